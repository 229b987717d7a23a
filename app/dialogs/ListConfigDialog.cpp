/*
 * Builds the column chooser, which has an "available" list and a "shown" list of field ids held by
 * m_choice; m_names turns an id into its CP932 name. Each button changes m_choice first and then
 * calls Refill, which rebuilds both lists from it and selects the moved entry, so the list widgets
 * keep no state of their own. UpdateButtons sets the enabled states from the current rows and
 * counts. OK is refused while no column is shown.
 */
#include "app/dialogs/ListConfigDialog.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CListConfigDialog::CListConfigDialog(std::vector<std::string> fieldNames, std::vector<int32_t> shown, QWidget* parent)
    : QDialog(parent), m_names(std::move(fieldNames)), m_choice(std::move(shown))
{
    setWindowTitle(QStringLiteral("一覧表の設定"));
    auto* grid = new QGridLayout(this);
    m_available = control_id::Set(new QListWidget(this), kAvailable);
    m_shown = control_id::Set(new QListWidget(this), kShown);
    auto* availableLabel = new QLabel(QStringLiteral("表示できる項目(&I)"), this);
    auto* shownLabel = new QLabel(QStringLiteral("表示する項目(&V)"), this);
    availableLabel->setBuddy(m_available);
    shownLabel->setBuddy(m_shown);
    auto* middle = new QVBoxLayout;
    // The arrow buttons are not auto-default, so Enter goes to OK and not to whichever arrow has
    // focus.
    auto button = [this, middle](const char* text, int32_t id) {
        auto* made = control_id::Set(new QPushButton(QString::fromUtf8(text), this), id);
        made->setAutoDefault(false);
        middle->addWidget(made);
        return made;
    };
    middle->addStretch();
    auto* add = button("追加(&A) ->", kAdd);
    auto* remove = button("<- 削除(&D) ", kRemove);
    auto* addAll = button("全項目追加(&L) ->", kAddAll);
    auto* removeAll = button("<- 全項目削除(&E) ", kRemoveAll);
    middle->addStretch();
    m_equal = control_id::Set(new QCheckBox(QStringLiteral("項目幅を揃える(&Q)"), this), kEqualWidths);
    // Ids 1 and 2 match the results accept and reject return; UpdateButtons finds OK by id 1.
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), 1);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), 2);
    ok->setDefault(true);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(shownLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_shown, 1, 2);
    grid->addWidget(m_equal, 2, 0);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    grid->addLayout(closing, 3, 0, 1, 3);

    connect(m_available, &QListWidget::currentRowChanged, this, &CListConfigDialog::UpdateButtons);
    connect(m_shown, &QListWidget::currentRowChanged, this, &CListConfigDialog::UpdateButtons);
    connect(add, &QPushButton::clicked, this, [this] {
        // The available list is taken before the add because the row indexes into it; the new
        // column goes to the end of the shown list.
        const auto available = m_choice.Available();
        const int row = m_available->currentRow();
        if (row < 0 || std::size_t(row) >= available.size())
            return;
        m_choice.Add(available[std::size_t(row)]);
        // The added field is the last shown one: adding a third column selects shown row 2.
        Refill(-1, int32_t(m_choice.Shown().size()) - 1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_shown->currentRow();
        if (row < 0 || std::size_t(row) >= m_choice.Shown().size())
            return;
        // The id is read before Remove, because the row number no longer names it afterwards; the
        // removed field is then selected at its new place in the available list.
        const int32_t id = m_choice.Shown()[std::size_t(row)];
        m_choice.Remove(std::size_t(row));
        const auto available = m_choice.Available();
        Refill(int32_t(std::find(available.begin(), available.end(), id) - available.begin()), -1);
    });
    connect(addAll, &QPushButton::clicked, this, [this] {
        m_choice.AddAll();
        // After adding everything, the first shown column is selected; removing everything selects
        // the first available one.
        Refill(-1, 0);
    });
    connect(removeAll, &QPushButton::clicked, this, [this] {
        m_choice.RemoveAll();
        Refill(0, -1);
    });
    connect(ok, &QPushButton::clicked, this, &CListConfigDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CListConfigDialog::reject);
    // The first fill selects nothing and sets the initial button states.
    Refill(-1, -1);
}

bool CListConfigDialog::EqualWidths() const { return m_equal->isChecked(); }

void CListConfigDialog::Refill(int32_t availableRow, int32_t shownRow)
{
    // With signals blocked, clear, addItem and setCurrentRow do not call UpdateButtons while the
    // lists are half built; it runs once at the end instead.
    const QSignalBlocker blockAvailable(m_available);
    const QSignalBlocker blockShown(m_shown);
    m_available->clear();
    m_shown->clear();
    for (int32_t id : m_choice.Available())
        m_available->addItem(cp932::ToQString(m_names[std::size_t(id)]));
    for (int32_t id : m_choice.Shown())
        m_shown->addItem(cp932::ToQString(id >= 0 && std::size_t(id) < m_names.size() ? m_names[std::size_t(id)] : ""));
    m_available->setCurrentRow(availableRow);
    m_shown->setCurrentRow(shownRow);
    UpdateButtons();
}

void CListConfigDialog::UpdateButtons()
{
    control_id::Find(this, kAdd)->setEnabled(m_available->currentRow() >= 0);
    control_id::Find(this, kRemove)->setEnabled(m_shown->currentRow() >= 0);
    control_id::Find(this, kAddAll)->setEnabled(m_available->count() > 0);
    control_id::Find(this, kRemoveAll)->setEnabled(m_shown->count() > 0);
    // OK stays disabled while nothing is shown; accept checks the same condition again.
    control_id::Find(this, 1)->setEnabled(!m_choice.Shown().empty());
}

void CListConfigDialog::accept()
{
    // The dialog stays open after the warning.
    if (m_choice.Shown().empty()) {
        message_box::Show(string_table::Load(own_string::kNoListColumn), message_box::iconExclamation, {}, this);
        return;
    }
    // The results 1 and 2 match the OK and cancel ids, as reject's done(2) does.
    done(1);
}
