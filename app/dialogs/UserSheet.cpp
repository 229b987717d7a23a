/*
 * Shows the user sheets as a list beside a preview of the selected one. UserSheetList holds the
 * sheets, the selection and the modified flag, and the controls are rebuilt from it after each
 * change. New and Edit open CUserSheetEdit on a blank or a copied record, and put its result back
 * by append or replace; Delete asks first. RunEditing loads the sheets under a wait cursor and
 * wait dialog, runs this dialog, and saves only when it closes with OK.
 */
#include "app/dialogs/UserSheet.h"

#include "app/dialogs/FormPreviewFrame.h"
#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/UserSheetEdit.h"
#include "app/dialogs/WaitDlg.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kAskDiscard = 42098; // "情報が更新されています。変更は保存されませんが、よろしいですか？"
constexpr uint32_t kAskDelete = 42104;  // "選択されている用紙を削除します。よろしいですか？"

// True only when the user answers Yes to the string-table message.
bool AskYes(uint32_t id, QWidget* parent)
{
    return message_box::Show(string_table::Load(id), uint32_t(message_box::yesNo) | message_box::iconQuestion, {},
                             parent)
        == message_box::idYes;
}
} // namespace

CUserSheet::CUserSheet(QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("ﾕｰｻﾞｰｼｰﾄ"));
    m_list = control_id::Set(new QListWidget(this), kList);
    m_list->setMinimumWidth(180);
    auto* listLabel = new QLabel(QStringLiteral("用紙名(&S)"), this);
    listLabel->setBuddy(m_list);
    m_preview = control_id::Set(new FormPreviewFrame(this), kPreview);
    m_preview->setFixedSize(180, 240);

    auto* ok = control_id::Set(new QPushButton(QStringLiteral("保存して終了(&O)"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kIdCancel);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), 57670);
    m_edit = control_id::Set(new QPushButton(QStringLiteral("修正(&E)"), this), kEdit);
    auto* create = control_id::Set(new QPushButton(QStringLiteral("新規作成(&N)"), this), kNew);
    m_delete = control_id::Set(new QPushButton(QStringLiteral("削除(&D)"), this), kDelete);
    ok->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    buttons->addSpacing(16);
    for (QPushButton* button : {m_edit, create, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(m_preview, 0, Qt::AlignTop);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &CUserSheet::OnSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CUserSheet::OnEdit);
    connect(create, &QPushButton::clicked, this, &CUserSheet::OnNew);
    connect(m_edit, &QPushButton::clicked, this, &CUserSheet::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CUserSheet::OnDelete);
    connect(ok, &QPushButton::clicked, this, [this] { done(kIdOk); });
    connect(cancel, &QPushButton::clicked, this, &CUserSheet::reject);
    // The help topic is the base plus the template number 570.
    const auto showHelp = [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);
}

CUserSheet::~CUserSheet() = default;

BOOL CUserSheet::RunEditing(const std::filesystem::path& userFolder, const std::filesystem::path& programFolder,
                            QWidget* parent, const std::filesystem::path& helpFile)
{
    // The dialog exists before loading, so it can parent the wait dialog when no parent is given.
    CUserSheet dialog(parent, helpFile);
    {
        // The wait cursor and wait dialog last only for this block, so both are gone before the
        // dialog shows.
        const WaitCursor cursor;
        CWaitDlg wait(parent ? parent : &dialog);
        const WaitText show = [&wait](const std::string& text) {
            // An empty progress text leaves the wait dialog's text as it is.
            if (!text.empty())
                wait.SetText(text);
        };
        // A failed load returns 0 without showing the dialog.
        if (!dialog.m_logic.LoadForEditing(userFolder, programFolder, show))
            return 0;
    }
    // Cancel, including a confirmed discard, returns 0, and nothing is saved.
    if (dialog.exec() != kIdOk)
        return 0;
    dialog.m_logic.SaveForEditing(userFolder);
    return 1;
}

void CUserSheet::showEvent(QShowEvent* event)
{
    // The list is filled on the first show only, with the first sheet selected; later shows keep
    // what the user did.
    if (!m_initialised) {
        m_initialised = true;
        m_logic.selection = 0;
        FillList();
    }
    QDialog::showEvent(event);
}

void CUserSheet::FillList()
{
    // Blocked so that clearing and refilling the list do not reach OnSelectionChanged and
    // overwrite the selection.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& name : m_logic.Names())
        m_list->addItem(cp932::ToQString(name));
    LoadControls();
}

void CUserSheet::LoadControls()
{
    {
        const QSignalBlocker block(m_list);
        // With no selection the list shows no current row (-1); signals are blocked for the same
        // reason as in FillList.
        m_list->setCurrentRow(m_logic.HasSelection() ? m_logic.selection : -1);
    }
    m_edit->setEnabled(m_logic.HasSelection());
    m_delete->setEnabled(m_logic.HasSelection());
    m_preview->SetForm(m_logic.GetSelectedSheet(), 1, 0);
    m_preview->InvalidatePreview(true);
}

void CUserSheet::OnSelectionChanged()
{
    const int32_t row = m_list->currentRow();
    // Only a real change of row reloads the controls and the preview.
    if (row == m_logic.selection)
        return;
    m_logic.selection = row;
    LoadControls();
}

void CUserSheet::OnNew() { RunEditor(nullptr); }

void CUserSheet::OnEdit()
{
    if (const FORMDATA* selected = m_logic.GetSelectedSheet())
        RunEditor(selected);
}

void CUserSheet::RunEditor(const FORMDATA* edited)
{
    CUserSheetEdit editor(this, m_helpFile);
    // createFlag is 1 for a new sheet and 0 for an edit. The editor sees the whole sheet list and
    // works on a copy, so cancelling it leaves the sheet as it was.
    editor.Logic().createFlag = edited ? 0 : 1;
    editor.Logic().sheetList = &m_logic.Sheets();
    if (edited)
        editor.Logic().record.CopyFrom(*edited);
    if (editor.exec() != kIdOk)
        return;
    // The edited record replaces the selected sheet or is appended, and the list is rebuilt from
    // the new names.
    m_logic.ChangeSheetList(editor.Logic().record, edited ? UserSheetList::kReplace : UserSheetList::kAppend);
    FillList();
}

void CUserSheet::OnDelete()
{
    const FORMDATA* selected = m_logic.GetSelectedSheet();
    // Nothing happens without a selection, or when the user answers No.
    if (!selected || !AskYes(kAskDelete, this))
        return;
    m_logic.ChangeSheetList(*selected, UserSheetList::kDelete);
    FillList();
}

void CUserSheet::reject()
{
    // Asks only when something changed; answering No keeps the dialog open.
    if (m_logic.modified && !AskYes(kAskDiscard, this))
        return;
    done(kIdCancel);
}
