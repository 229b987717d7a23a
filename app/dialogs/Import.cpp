/*
 * The column-assignment dialog builds the controls and forwards each action to CImportLogic. After
 * each change it rebuilds both lists and the button states from the logic. The caller opens the
 * source, then calls OnInitDialog, which offers to load the saved assignment and shows record 0.
 * m_filling is set while the code itself changes list rows, so that the resulting
 * currentRowChanged signals do not re-run the selection checks. accept stores the chosen mode,
 * saves the definition, and closes whatever the save outcome is.
 */
#include "app/dialogs/Import.h"

#include "app/dialogs/HtmlHelp.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// This matches help_topics::kDialogBase. Plus kTemplate 638, it gives the context that the help
// table maps to "persons.html#import".
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kNoDefinition = 42194;
constexpr uint32_t kDefinitionUnreadable = 42195;
constexpr uint32_t kAskAutoAssign = 42208;
constexpr int32_t kPageStep = 10;

QPushButton* Button(QWidget* parent, const char* text, int32_t id)
{
    auto* button = control_id::Set(new QPushButton(QString::fromUtf8(text), parent), id);
    // With auto-default off on every button, Enter triggers only the OK button, which is made the
    // default below.
    button->setAutoDefault(false);
    return button;
}

QListWidget* List(QWidget* parent, int32_t id)
{
    auto* list = control_id::Set(new QListWidget(parent), id);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(260, 300);
    return list;
}

void Fill(QListWidget* list, const std::vector<std::string>& texts)
{
    list->clear();
    // The item texts are CP932 and are converted for display.
    for (const std::string& text : texts)
        list->addItem(cp932::ToQString(text));
}
} // namespace

CImport::CImport(std::filesystem::path userDataFolder, std::filesystem::path helpFile, QWidget* parent)
    : QDialog(parent), m_userDataFolder(std::move(userDataFolder)), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("読み込み項目の割り当て"));
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;

    auto* dataGroup = new QGroupBox(QStringLiteral("読み込むデータ"), this);
    auto* dataBox = new QVBoxLayout(dataGroup);
    m_dataList = List(dataGroup, kDataList);
    m_recordBar = control_id::Set(new QScrollBar(Qt::Horizontal, dataGroup), kRecordBar);
    // Without tracking, valueChanged fires only when the thumb is released, so intermediate thumb
    // positions never load a record.
    m_recordBar->setTracking(false); // the record follows the thumb when it is let go
    // Page Up and Page Down on the bar move 10 records.
    m_recordBar->setPageStep(kPageStep);
    m_position = control_id::Set(new QLabel(QStringLiteral("NO./ALL"), dataGroup), kPosition);
    m_position->setAlignment(Qt::AlignCenter);
    dataBox->addWidget(m_dataList, 1);
    dataBox->addWidget(m_recordBar);
    dataBox->addWidget(m_position);
    lists->addWidget(dataGroup, 1);

    auto* middle = new QVBoxLayout;
    m_assign = Button(this, "割り当て(&A)→", kAssign);
    m_unassign = Button(this, "←解除(&D)", kUnassign);
    m_clearAll = Button(this, "全解除(&R)", kClearAll);
    middle->addStretch();
    for (QPushButton* button : {m_assign, m_unassign, m_clearAll})
        middle->addWidget(button);
    middle->addStretch();
    lists->addLayout(middle);

    auto* itemGroup = new QGroupBox(QStringLiteral("割り当て先項目"), this);
    auto* itemBox = new QVBoxLayout(itemGroup);
    m_itemList = List(itemGroup, kItemList);
    itemBox->addWidget(m_itemList);
    lists->addWidget(itemGroup, 1);
    top->addLayout(lists, 1);

    auto* bottom = new QHBoxLayout;
    m_mode = new QButtonGroup(this);
    auto* add = control_id::Set(new QRadioButton(QStringLiteral("現在データに追加"), this), kAddMode);
    auto* replace = control_id::Set(new QRadioButton(QStringLiteral("現在データと置き換え"), this), kReplaceMode);
    m_mode->addButton(add, CImportLogic::kAdd);
    m_mode->addButton(replace, CImportLogic::kReplace);
    bottom->addWidget(add);
    bottom->addWidget(replace);
    bottom->addStretch();
    m_ok = Button(this, "OK", kOk);
    m_ok->setDefault(true);
    auto* cancel = Button(this, "ｷｬﾝｾﾙ", kCancel);
    auto* help = Button(this, "ヘルプ", kHelp);
    for (QPushButton* button : {m_ok, cancel, help})
        bottom->addWidget(button);
    top->addLayout(bottom);

    // Selecting a data column runs the blocked-column check. Selecting an item only re-evaluates
    // the buttons.
    connect(m_dataList, &QListWidget::currentRowChanged, this, [this] { OnDataSelected(); });
    connect(m_itemList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_assign, &QPushButton::clicked, this, &CImport::OnAssign);
    connect(m_unassign, &QPushButton::clicked, this, &CImport::OnUnassign);
    connect(m_clearAll, &QPushButton::clicked, this, &CImport::OnClearAll);
    connect(m_recordBar, &QScrollBar::valueChanged, this, &CImport::OnRecordChanged);
    connect(m_ok, &QPushButton::clicked, this, &CImport::accept);
    connect(cancel, &QPushButton::clicked, this, &CImport::reject);
    auto showHelp = [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplate, this); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);
}

bool CImport::OpenSource(const std::filesystem::path& path) { return m_logic.Source().Open(path); }

void CImport::OnInitDialog()
{
    // With no records, the count minus one is -1. This clamps the range to 0..0 so that the bar
    // stays valid.
    m_recordBar->setRange(0, std::max(m_logic.RecordCount() - 1, 0));
    // Any saved assignment is offered before the lists are filled, so a loaded definition is shown
    // at once.
    AskAutoAssign();
    m_mode->button(CImportLogic::kAdd)->setChecked(true);
    m_logic.ShowRecord(0);
    // The value may equal the bar's current value and emit nothing, so the record and position
    // text are shown explicitly here.
    m_recordBar->setValue(0);
    m_position->setText(QString::fromLatin1(m_logic.PositionText()));
    FillLists();
}

void CImport::AskAutoAssign()
{
    std::error_code ec;
    // With no saved definition there is nothing to offer, and the question is skipped.
    if (!std::filesystem::exists(ColumnDefinitionPath(m_userDataFolder), ec))
        return;
    if (message_box::Show(string_table::Load(kAskAutoAssign), message_box::yesNo | message_box::iconQuestion, {}, this)
        == message_box::idYes)
        LoadDefinition();
}

void CImport::LoadDefinition()
{
    switch (m_logic.LoadDefinition(ColumnDefinitionPath(m_userDataFolder))) {
    case CImportLogic::LoadOutcome::cannotOpen:
        message_box::Show(string_table::Load(kDefinitionUnreadable), message_box::iconExclamation, {}, this);
        break;
    case CImportLogic::LoadOutcome::noDefinition:
        message_box::Show(string_table::Load(kNoDefinition), message_box::iconExclamation, {}, this);
        break;
    case CImportLogic::LoadOutcome::loaded:
        // Only a successful load changes the assignments, so only then are the lists rebuilt.
        FillLists();
        break;
    }
}

void CImport::FillLists()
{
    m_filling = true;
    // The item row is kept across the refill. The data row is not kept, because refilling clears
    // it.
    const int32_t item = m_itemList->currentRow();
    // While m_filling is set, Fill's clear and refill do not trigger OnDataSelected.
    Fill(m_dataList, m_logic.DataListTexts());
    Fill(m_itemList, m_logic.ItemListTexts());
    m_itemList->setCurrentRow(item);
    m_filling = false;
    // Called last, so the buttons reflect the rows as they stand after the refill.
    UpdateButtons();
}

void CImport::UpdateButtons()
{
    const auto buttons = m_logic.ButtonStates(m_dataList->currentRow(), m_itemList->currentRow());
    m_assign->setEnabled(buttons.assign);
    m_unassign->setEnabled(buttons.unassign);
    m_clearAll->setEnabled(buttons.clearAll);
    m_ok->setEnabled(buttons.ok);
}

void CImport::OnDataSelected()
{
    if (m_filling)
        return;
    // A blocked column is refused: the user is told, and the selection is removed under m_filling
    // so that the deselection does not trigger the check again.
    if (m_logic.IsBlockedEntry(m_dataList->currentRow())) {
        message_box::Show(string_table::Load(own_string::kBlockedImportColumn), message_box::iconExclamation, {}, this);
        m_filling = true;
        m_dataList->setCurrentRow(-1);
        m_filling = false;
    }
    UpdateButtons();
}

void CImport::OnAssign()
{
    // Assign returns the data row to select next. The refill that follows clears the data
    // selection, so the row is set after it.
    const int32_t next = m_logic.Assign(m_dataList->currentRow(), m_itemList->currentRow());
    FillLists();
    m_filling = true;
    m_dataList->setCurrentRow(next);
    m_filling = false;
    UpdateButtons();
}

void CImport::OnUnassign()
{
    m_logic.Unassign(m_itemList->currentRow());
    FillLists();
}

void CImport::OnClearAll()
{
    m_logic.ClearAll();
    FillLists();
}

void CImport::OnRecordChanged(int value)
{
    // A false return from ShowRecord leaves the lists and position text unchanged.
    if (!m_logic.ShowRecord(value))
        return;
    m_position->setText(QString::fromLatin1(m_logic.PositionText()));
    FillLists();
}

void CImport::accept()
{
    // The checked button's id is one of the logic's mode values, because the radio buttons were
    // added with kAdd and kReplace as their ids.
    m_logic.SetImportMode(m_mode->checkedId());
    switch (m_logic.SaveDefinition(ColumnDefinitionPath(m_userDataFolder))) {
    case CImportLogic::SaveOutcome::nothingAssigned:
        // With nothing assigned there is no definition to save, so the user only hears a beep. The
        // dialog still closes below.
        QApplication::beep();
        break;
    case CImportLogic::SaveOutcome::cannotWrite:
        message_box::Show(string_table::Load(own_string::kDefinitionNotSaved), message_box::iconExclamation, {}, this);
        break;
    case CImportLogic::SaveOutcome::saved:
        break;
    }
    // The dialog is accepted for every save outcome, including a failed write.
    QDialog::accept();
}
