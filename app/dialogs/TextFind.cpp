/*
 * Builds the find dialog and runs each search. The field, text and case choice become a
 * PersonFindQuery, and FindPerson looks through the store or the shown rows, starting from the
 * owner's current row. A hit is handed to the owner's select callback. The text history is read
 * from the user profile when the dialog opens, and written back on every search.
 */
#include "app/dialogs/TextFind.h"

#include "app/dialogs/HtmlHelp.h"
#include "persons/ComboHistory.h"
#include "persons/PersonFields.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

CTextFind::CTextFind(const CProfileStore& store, const std::vector<PROFILE_RECORD*>* shown,
                     std::filesystem::path helpFile, QWidget* parent)
    : QDialog(parent), m_store(store), m_shown(shown), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("文字列の検索"));
    auto* grid = new QGridLayout(this);
    m_field = control_id::Set(new QComboBox(this), kField);
    m_text = control_id::Set(new QComboBox(this), kText);
    m_text->setEditable(true);
    // The combo never adds typed text itself; the history list decides its items.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    m_case = control_id::Set(new QCheckBox(QStringLiteral("大/小文字を区別する(&S)"), this), kCase);
    m_case->setChecked(true);
    auto* up = control_id::Set(new QPushButton(QStringLiteral("検索↑(&F)"), this), kUp);
    auto* down = control_id::Set(new QPushButton(QStringLiteral("検索↓(&B)"), this), kDown);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), 2);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), kHelp);
    for (QPushButton* button : {up, cancel, help})
        button->setAutoDefault(false);
    // Enter searches downwards; the other buttons are kept from becoming the default.
    down->setDefault(true);
    grid->addWidget(new QLabel(QStringLiteral("検索項目"), this), 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("検索文字列"), this), 1, 0);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(m_case, 2, 1);
    grid->addWidget(up, 0, 2);
    grid->addWidget(down, 1, 2);
    grid->addWidget(cancel, 2, 2);
    grid->addWidget(help, 3, 2);
    grid->setColumnMinimumWidth(1, 220);

    m_history = ReadFindHistory(Profile::User());
    FillComboFromLists(*m_text, {m_history.begin(), m_history.end()});
    m_text->setCurrentIndex(-1);
    // Index 0 searches all fields, and index n the n-th field in use, because the query takes the
    // combo's index as it stands.
    m_field->addItem(QStringLiteral("＜全項目＞"));
    for (const std::string& name : PersonFieldNames(PersonFieldsInUse()))
        m_field->addItem(cp932::ToQString(name));
    m_field->setCurrentIndex(0);

    auto showHelp = [this] { ShowHtmlHelp(m_helpFile, kHelpContext, this); };
    connect(up, &QPushButton::clicked, this, [this] { Search(true); });
    connect(down, &QPushButton::clicked, this, [this] { Search(false); });
    connect(cancel, &QPushButton::clicked, this, &CTextFind::reject);
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);
}

void CTextFind::SetOwner(std::function<int32_t()> currentRow, std::function<void(int32_t)> selectRow)
{
    m_currentRow = std::move(currentRow);
    m_selectRow = std::move(selectRow);
}

void CTextFind::Search(bool upwards)
{
    // The case flag is 1 when the box is checked, which it is from the start, and 0 otherwise.
    const PersonFindQuery query{cp932::FromQString(m_text->currentText()), m_field->currentIndex(),
                                m_case->isChecked() ? 1 : 0};
    // The history and the profile are updated before the search, whatever it then finds.
    // AddComboHistory is given the combo itself, so the edit text is set back to the searched text
    // afterwards.
    AddComboHistory(*m_text, query.text, m_history, kFindHistoryMax);
    m_text->setEditText(cp932::ToQString(query.text));
    WriteFindHistory(Profile::User(), m_history);
    // Without an owner, the search starts from row 0.
    const int32_t current = m_currentRow ? m_currentRow() : 0;
    const PersonFindResult result = FindPerson(m_store, m_shown, current, query, upwards);
    switch (result.outcome) {
    case PersonFindResult::found:
        // A hit selects the row only if SetOwner gave a select callback.
        if (m_selectRow)
            m_selectRow(result.row);
        break;
    case PersonFindResult::emptyText:
        message_box::Show(string_table::Load(own_string::kEnterFindText), message_box::iconExclamation, {}, this);
        break;
    case PersonFindResult::noData:
        message_box::Show(string_table::Load(own_string::kNoPersonFound), message_box::iconInformation, {}, this);
        break;
    }
}
