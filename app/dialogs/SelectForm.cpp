/*
 * Builds the paper-choice dialog's widgets and keeps them in step with a SelectFormLogic that
 * holds every choice and list. Each handler first copies the radio choices into the logic with
 * StoreControls, lets the logic react, and, when it reports a change, redraws every control from
 * it with LoadControls. List refills and tab switches made in code are signal-blocked, so they
 * never re-enter those handlers. The logic is initialised on the first show only, and OK is
 * refused with a beep while the logic's OnOK fails.
 */
#include "app/dialogs/SelectForm.h"

#include "app/dialogs/FormFind.h"
#include "app/dialogs/FormPreviewFrame.h"
#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/SheetInfoDialog.h"
#include "app/dialogs/UserSheet.h"
#include "app/dialogs/WaitDlg.h"
#include "paper/FormLoader.h"
#include "paper/PaperStrings.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/gdi/FontFaces.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// These are the dialog's results: exec answers 1 after OK and 2 after cancel, not
// QDialog::Rejected (0), so callers compare with these values.
constexpr int32_t kIdOk = 1, kIdCancel = 2;
// F1 opens the help topic at this base plus the template id: 0x20000 + 552 = 0x20228.
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kNothingFound = 42060; // "検索の結果、該当する用紙情報が見つかりませんでした"

// A radio pair: index 0 and 1 of the group, with the ids of the template.
QButtonGroup* RadioPair(QWidget* parent, QBoxLayout* layout, int32_t firstId, const char* first, int32_t secondId,
                        const char* second)
{
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    int32_t index = 0;
    for (const auto& [id, text] : {std::pair{firstId, first}, std::pair{secondId, second}}) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
        // The buttons get group ids 0 and 1 by position, apart from their control ids, so
        // checkedId answers the 0/1 index the logic's choices use, or -1 while neither is checked.
        group->addButton(radio, index++);
        row->addWidget(radio);
    }
    row->addStretch();
    layout->addLayout(row);
    return group;
}

// The list's lines (CP932), replaced only when they changed, and its selection.
void ShowLines(QListWidget* list, const std::vector<std::string>& lines, int32_t selected)
{
    // Blocks currentRowChanged while refilling, so filling the list from the logic never calls
    // back into OnMakerChanged or OnModelChanged.
    const QSignalBlocker block(list);
    QStringList texts;
    for (const std::string& line : lines)
        texts << cp932::ToQString(line);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // Rebuilding only on a difference leaves an unchanged list's items in place rather than
    // clearing and re-adding them.
    if (shown != texts) {
        list->clear();
        list->addItems(texts);
    }
    // A selection outside the rows clears the current row: selected 5 with three lines, or -1,
    // gives -1.
    list->setCurrentRow(selected >= 0 && selected < list->count() ? selected : -1);
}

void CheckRadio(QButtonGroup* group, int32_t index)
{
    // An index with no button (anything but 0 or 1) changes nothing, so the previous check stays.
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

void EnableRadios(QButtonGroup* group, bool enabled)
{
    for (QAbstractButton* button : group->buttons())
        button->setEnabled(enabled);
}
} // namespace

CSelectForm::CSelectForm(SelectFormLogic& choice, QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_logic(choice), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("用紙の設定"));

    m_tabs = control_id::Set(new QTabBar(this), kTab);
    m_tabs->setExpanding(true);
    for (const SelectFormLogic::Tab& tab : SelectFormLogic::Tabs())
        m_tabs->addTab(QString::fromUtf8(tab.text));

    m_makers = control_id::Set(new QListWidget(this), kMakerList);
    m_makers->setMinimumWidth(150);
    m_models = control_id::Set(new QListWidget(this), kModelList);
    // The model lines align their columns by bytes: a fixed-pitch face.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // setFamilies tries the families in order, with the system fixed-pitch family after the first
    // as the fallback.
    fixed.setFamilies({InstalledFamilyName(QStringLiteral("IPAGothic")), fixed.family()});
    m_models->setFont(fixed);
    m_models->setMinimumWidth(300);
    auto* makerLabel = new QLabel(QStringLiteral("会社名(&C)"), this);
    makerLabel->setBuddy(m_makers);
    auto* modelLabel = new QLabel(QStringLiteral("型番・面付け(&T)"), this);
    modelLabel->setBuddy(m_models);
    auto* lists = new QGridLayout;
    lists->addWidget(makerLabel, 0, 0);
    lists->addWidget(modelLabel, 0, 1);
    lists->addWidget(m_makers, 1, 0);
    lists->addWidget(m_models, 1, 1);
    lists->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(m_tabs);
    auto* page = new QWidget(this);
    page->setLayout(lists);
    left->addWidget(page, 1);

    m_preview = new FormPreviewFrame(this);
    m_preview->setFixedSize(200, 240);
    auto* right = new QVBoxLayout;
    right->addWidget(m_preview, 0, Qt::AlignHCenter);
    m_orientation = RadioPair(this, right, kPortrait, "縦置き", kLandscape, "横置き");
    m_design = RadioPair(this, right, kSameDesign, "全て同じデザイン", kDesignPerCard, "名刺単位にデザイン");
    m_persons = RadioPair(this, right, kOnePerson, "一人分を作る", kSeveralPersons, "複数人分を作る");
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);

    auto* info = control_id::Set(new QPushButton(QStringLiteral("用紙情報(&I)"), this), kSheetInfo);
    m_userSheet = control_id::Set(new QPushButton(QStringLiteral("ユーザーシート作成(&U)"), this), kUserSheet);
    m_search = control_id::Set(new QPushButton(QStringLiteral("検索(&S)"), this), kSearch);
    m_cancelSearch = control_id::Set(new QPushButton(QStringLiteral("検索解除(&N)"), this), kCancelSearch);
    // Search and cancel-search are created disabled and hidden; LoadControls later sets
    // cancel-search's enabled state while both stay hidden.
    for (QPushButton* hidden : {m_search, m_cancelSearch}) {
        hidden->setEnabled(false);
        hidden->hide();
    }
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kIdCancel);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {info, m_userSheet, m_search, m_cancelSearch})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_tabs, &QTabBar::currentChanged, this, &CSelectForm::OnTabChanged);
    connect(m_makers, &QListWidget::currentRowChanged, this, &CSelectForm::OnMakerChanged);
    connect(m_models, &QListWidget::currentRowChanged, this, &CSelectForm::OnModelChanged);
    connect(m_orientation, &QButtonGroup::idClicked, this, &CSelectForm::OnOrientationClicked);
    connect(info, &QPushButton::clicked, this, &CSelectForm::OnSheetInfo);
    connect(m_userSheet, &QPushButton::clicked, this, &CSelectForm::OnUserSheet);
    connect(m_search, &QPushButton::clicked, this, &CSelectForm::OnSearch);
    connect(m_cancelSearch, &QPushButton::clicked, this, &CSelectForm::OnCancelSearch);
    connect(ok, &QPushButton::clicked, this, &CSelectForm::accept);
    connect(cancel, &QPushButton::clicked, this, &CSelectForm::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); });
}

CSelectForm::~CSelectForm() = default;

BOOL CSelectForm::LoadFormFiles()
{
    const WaitCursor cursor;
    CWaitDlg wait(parentWidget() ? parentWidget() : this);
    wait.SetText(Sjis("用紙情報を読込み中です."));
    // The records are cleared first, so a second call starts from an empty list.
    m_logic.ClearRecords();
    return LoadStandardForms(m_logic.Records(), [&wait](const std::string& text) {
        // Empty progress texts are skipped, keeping the last message in the wait box.
        if (!text.empty())
            wait.SetText(text);
    });
}

void CSelectForm::showEvent(QShowEvent* event)
{
    // The logic is initialised and the controls loaded on the first show only; later shows keep
    // the state as it is.
    if (!m_initialised) {
        m_initialised = true;
        m_logic.OnInitDialog();
        // Blocking the tab bar stops setCurrentIndex from calling OnTabChanged, whose
        // StoreControls would copy the still-unchecked radios into the logic as 0 (checkedId -1
        // clamped) before LoadControls has set them.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_logic.GetGroupTabIndex());
        LoadControls();
        m_models->setFocus();
    }
    QDialog::showEvent(event);
}

void CSelectForm::LoadControls()
{
    ShowLines(m_makers, m_logic.MakerLines(), m_logic.makerIndex);
    // With no model lines the selection is forced to -1, whatever modelIndex holds.
    ShowLines(m_models, m_logic.ModelLines(), m_logic.ModelLines().empty() ? -1 : m_logic.modelIndex);
    CheckRadio(m_orientation, m_logic.orientationChoice);
    CheckRadio(m_design, m_logic.designChoice);
    CheckRadio(m_persons, m_logic.personsChoice);
    EnableRadios(m_design, m_logic.DesignEnabled());
    EnableRadios(m_persons, m_logic.PersonsEnabled());
    m_cancelSearch->setEnabled(m_logic.CancelSearchEnabled());
    // The preview is redrawn here without erasing; orientation clicks and user-sheet edits redraw
    // it with erase.
    RefreshPreview(false);
}

void CSelectForm::StoreControls()
{
    // checkedId is -1 while no radio of the pair is checked; max then stores 0, the first radio.
    m_logic.orientationChoice = std::max(m_orientation->checkedId(), 0);
    m_logic.designChoice = std::max(m_design->checkedId(), 0);
    m_logic.personsChoice = std::max(m_persons->checkedId(), 0);
}

void CSelectForm::RefreshPreview(bool erase)
{
    // The second argument is 1 when the first orientation radio (index 0) is chosen and 0
    // otherwise.
    m_preview->SetForm(m_logic.FindSelectedForm(), m_logic.orientationChoice == 0 ? 1 : 0, m_logic.LabelReverse());
    m_preview->InvalidatePreview(erase);
}

void CSelectForm::OnTabChanged(int index)
{
    StoreControls();
    // The logic answers whether its lists or choices changed; only then are the controls reloaded.
    if (m_logic.OnTabChanged(index))
        LoadControls();
}

void CSelectForm::OnMakerChanged()
{
    // Row changes while the dialog is hidden are ignored, leaving the logic's maker as it is.
    if (!isVisible())
        return;
    StoreControls();
    if (m_logic.OnMakerChanged(m_makers->currentRow()))
        LoadControls();
}

void CSelectForm::OnModelChanged()
{
    StoreControls();
    if (m_logic.OnModelChanged(m_models->currentRow()))
        LoadControls();
}

void CSelectForm::OnOrientationClicked()
{
    if (!isVisible())
        return;
    StoreControls();
    // Orientation affects only the preview, so the lists are not reloaded.
    RefreshPreview(true);
}

void CSelectForm::OnSheetInfo()
{
    CSheetInfoDialog dialog(this);
    dialog.SetRecord(m_logic.FindSelectedForm());
    dialog.exec();
}

void CSelectForm::OnUserSheet()
{
    if (!isVisible())
        return;
    const std::filesystem::path userFolder = ProgramFolders::UserDataFolder();
    // When RunEditing answers false, nothing is reloaded.
    if (!CUserSheet::RunEditing(userFolder, ProgramFolders::ProgramDataFolder(), this, m_helpFile))
        return;
    // The user sheets are reread from the definition file found in the user data folder. The
    // logic's group tab is then selected with signals blocked, so OnTabChanged does not store or
    // reload in between.
    m_logic.ReloadUserSheets(FindDefinitionFile(userFolder, paper_string::Load(paper_string::kUserFile)));
    RefreshPreview(true);
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(m_logic.GetGroupTabIndex());
    LoadControls();
}

void CSelectForm::OnSearch()
{
    if (!isVisible())
        return;
    CFormFind dialog(this, m_helpFile);
    // The search dialog gets the group names and the list now active in the logic.
    const FormRefs active = m_logic.GetActiveList();
    dialog.SetSource(m_logic.GroupNames(), active);
    // Any result other than OK (1) leaves the logic untouched.
    if (dialog.exec() != kIdOk)
        return;
    // An empty result is reported, but the tab and controls are reloaded whether or not anything
    // was found.
    if (!m_logic.ApplySearch(dialog.Logic()))
        message_box::Show(string_table::Load(kNothingFound), message_box::ok | message_box::iconInformation, {}, this);
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(m_logic.GetGroupTabIndex());
    LoadControls();
}

void CSelectForm::OnCancelSearch()
{
    // Without search results there is nothing to undo, and the lists stay as they are.
    if (!isVisible() || m_logic.SearchResults().empty())
        return;
    m_logic.CancelSearch();
    LoadControls();
}

void CSelectForm::accept()
{
    // The radios go into the logic first, so OnOK judges the choices on screen.
    StoreControls();
    if (!m_logic.OnOK()) {
        // A refused OK keeps the dialog open with only a beep.
        QApplication::beep();
        return;
    }
    // The controls are reloaded from what OnOK settled before the dialog closes with 1.
    LoadControls();
    done(kIdOk);
}

void CSelectForm::reject() { done(kIdCancel); }
