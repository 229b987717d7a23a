/*
 * Lets the user mark the persons to make cards for, working on m_working, a copy of the
 * application's store. m_logic keeps the marks on that copy and the panel shows them. OnInitDialog
 * has to run before the dialog is shown, because it makes the copy and fills the list. OK writes
 * the marks, replaces the application's persons with the copy and saves them through the callback.
 * The card-data editor edits yet another copy, which replaces m_working only when the editor
 * returns OK.
 */
#include "app/dialogs/NameSelectDialog.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The help topic is this base plus the dialog's template number.
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kAskGoOnWithoutPersons = 42202;
constexpr uint32_t kCardDataNotSaved = 42251;
} // namespace

CNameSelectDialog::CNameSelectDialog(CProfileStore& store, std::function<bool()> saveStore,
                                     std::filesystem::path helpFile, QWidget* parent)
    : QDialog(parent), m_appStore(store), m_saveStore(std::move(saveStore)), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("名刺を作る人を指定"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("名刺を作成する人を指定してください。"), this));
    // The panel shares m_logic, which refers to m_working, so both are built before this line
    // (they are declared first).
    m_panel = new PersonPickerPanel(m_logic, "全部選択(&A)", m_helpFile, this);
    top->addWidget(m_panel, 1);
    auto* bottom = new QHBoxLayout;
    auto* create = control_id::Set(new QPushButton(QStringLiteral("名刺データ作成(&N)"), this), kCreateCardData);
    create->setAutoDefault(false);
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kOk);
    ok->setDefault(true);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kCancel);
    cancel->setAutoDefault(false);
    bottom->addWidget(create);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    top->addLayout(bottom);
    // After "全部選択" the focus goes to OK, so Enter then confirms.
    m_panel->SetFocusAfterSelectAll(ok);
    resize(720, 460);

    connect(create, &QPushButton::clicked, this, &CNameSelectDialog::OnCreateCardData);
    connect(ok, &QPushButton::clicked, this, &CNameSelectDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CNameSelectDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplate, this); });
}

void CNameSelectDialog::OnInitDialog()
{
    m_working.CopyFrom(m_appStore);
    m_logic.LoadMarks(false);
    m_logic.Refresh(false);
    m_panel->LoadList();
    m_panel->UpdateButtons();
}

void CNameSelectDialog::accept()
{
    // Enter on the list toggles the person there and keeps the dialog open.
    if (m_panel->List()->hasFocus()) {
        m_panel->ToggleRow(m_panel->List()->currentRow());
        return;
    }
    // The question is asked only when there are no persons or the mark state is -1; any answer but
    // Yes keeps the dialog open.
    if ((m_working.GetCount() == 0 || m_logic.GetMarkState() == -1)
        && message_box::Show(string_table::Load(kAskGoOnWithoutPersons), message_box::yesNo | message_box::iconQuestion,
                             {}, this) != message_box::idYes)
        return;
    m_logic.WriteMarks();
    // The application store is emptied and then given the working persons.
    m_appStore.RemoveAll();
    m_appStore.CopyFrom(m_working);
    // A failed save only warns; the dialog still confirms and closes.
    if (!m_saveStore())
        message_box::Show(string_table::Load(kCardDataNotSaved), message_box::iconExclamation, {}, this);
    // This is the only place m_confirmed becomes 1.
    m_confirmed = 1;
    QDialog::accept();
}

void CNameSelectDialog::OnCreateCardData()
{
    // The editor works on its own copy, so leaving it without OK changes nothing here.
    CProfileDataDialog editor(m_helpFile, this);
    editor.Store().CopyFrom(m_working);
    editor.SetNoDefault(m_logic.SeveralPersons() ? 1 : 0);
    editor.Populate();
    if (modal_dialog::Run(editor) != message_box::idOk)
        return;
    // The edited persons replace the working ones; the marks are reloaded and the rows refilled,
    // while the columns stay as they were.
    m_working.RemoveAll();
    m_working.CopyFrom(editor.Store());
    m_logic.LoadMarks(true);
    m_panel->FillRows();
    m_panel->UpdateButtons();
}
