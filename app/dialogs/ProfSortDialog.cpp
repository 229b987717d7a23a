/*
 * Builds a sort dialog with three groups, each a field combo plus an ascending/descending radio
 * pair, and a case check. In each combo, item 0 means no condition and items from 1 on are
 * fieldNames in order. A key's field is therefore 0 for none, or the field position plus 1. Keys
 * reads the widgets into SortKey values. UpdateOk and accept both use Keys, so the dialog closes
 * with OK only when at least one key names a field.
 */
#include "app/dialogs/ProfSortDialog.h"

#include "app/dialogs/HtmlHelp.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The help context is this base plus kTemplate: 0x20000 + 664 gives 0x20298.
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr int32_t kHelpButton = 57670;
const char* const kGroupTitles[3] = {"ソート条件１", "ソート条件2", "ソート条件3"};
} // namespace

CProfSortDialog::CProfSortDialog(const std::vector<std::string>& fieldNames, std::filesystem::path helpFile,
                                 QWidget* parent)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("ソート"));
    auto* top = new QVBoxLayout(this);
    for (std::size_t k = 0; k < 3; ++k) {
        auto* group = new QGroupBox(QString::fromUtf8(kGroupTitles[k]), this);
        auto* row = new QHBoxLayout(group);
        m_keys[k] = control_id::Set(new QComboBox(group), kKeyIds[k]);
        m_keys[k]->addItem(QStringLiteral("(条件なし)"));
        for (const std::string& name : fieldNames)
            m_keys[k]->addItem(cp932::ToQString(name));
        // The first key starts on item 1, the first field name; the other keys start on "no
        // condition".
        m_keys[k]->setCurrentIndex(k == 0 ? 1 : 0);
        m_directions[k] = new QButtonGroup(group);
        auto* ascending = control_id::Set(new QRadioButton(QStringLiteral("昇順"), group), kAscendingIds[k]);
        auto* descending = control_id::Set(new QRadioButton(QStringLiteral("降順"), group), kDescendingIds[k]);
        // The ids 0 and 1 make checkedId() equal 1 exactly when descending is chosen.
        m_directions[k]->addButton(ascending, 0);
        m_directions[k]->addButton(descending, 1);
        ascending->setChecked(true);
        row->addWidget(m_keys[k], 1);
        row->addWidget(ascending);
        row->addWidget(descending);
        top->addWidget(group);
        // The connection comes after the initial setCurrentIndex, so the OK button starts enabled
        // without UpdateOk having run.
        connect(m_keys[k], &QComboBox::currentIndexChanged, this, &CProfSortDialog::UpdateOk);
    }
    m_case = control_id::Set(new QCheckBox(QStringLiteral("大／小文字を区別する"), this), kCaseCheck);
    m_case->setChecked(true);
    top->addWidget(m_case);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), 1);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), 2);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), kHelpButton);
    ok->setDefault(true);
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    top->addLayout(buttons);
    auto showHelp = [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplate, this); };
    connect(ok, &QPushButton::clicked, this, &CProfSortDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CProfSortDialog::reject);
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);
}

std::array<SortKey, 3> CProfSortDialog::Keys() const
{
    std::array<SortKey, 3> keys;
    for (std::size_t k = 0; k < 3; ++k)
        keys[k] = {m_keys[k]->currentIndex(), m_directions[k]->checkedId() == 1 ? 1 : 0};
    return keys;
}

int32_t CProfSortDialog::CaseSensitive() const { return m_case->isChecked() ? 1 : 0; }

void CProfSortDialog::UpdateOk()
{
    bool any = false;
    for (const SortKey& key : Keys())
        any = any || key.field != 0;
    // Id 1 is the OK button set up in the constructor. It is disabled while all three combos sit
    // on "no condition".
    control_id::Find(this, 1)->setEnabled(any);
}

void CProfSortDialog::accept()
{
    // With no key naming a field, done is never reached. The dialog shows a warning and stays
    // open.
    for (const SortKey& key : Keys())
        if (key.field != 0)
            return done(1);
    message_box::Show(string_table::Load(own_string::kNoSortKey), message_box::iconExclamation, {}, this);
}
