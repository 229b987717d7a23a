/*
 * Edits person records through a CProfileEditorLogic member that holds the records, the kana
 * filter and the form of the current record. Kana row and letter radios filter the table, which a
 * PersonListModel draws from the logic's shown list. The form's boxes map to field positions 0 to
 * 13, read through the chosen group (personal or company) and language. Edits go to the logic
 * through SetFormField and are saved by Commit or CommitAndRefresh. The widgets are then redrawn
 * through FillList, LoadForm, UpdateKanaControls and UpdateButtons. The m_filling and m_loading
 * flags stop the selection and edit handlers from reacting while the dialog changes the table or
 * the boxes itself.
 */
#include "app/dialogs/ProfileDataDialog.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/ListConfigDialog.h"
#include "app/dialogs/PersonTable.h"
#include "app/dialogs/ProfSortDialog.h"
#include "app/dialogs/TextFind.h"
#include "app/dialogs/ViewFileDialog.h"
#include "app/dialogs/PersonListModel.h"
#include "app/dialogs/ZipFind.h"
#include "app/ui/controls/ImageButton.h"
#include "app/ui/controls/ScreenFitScroll.h"
#include "codes/ContactLabelTables.h"
#include "persons/ContactLabels.h"
#include "persons/PersonPreview.h"
#include "persons/ZipLookup.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ImeState.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kAskDiscardEdits = 42180;
constexpr uint32_t kAskDeletePerson = 42191;
// The three image-delete prompts are consecutive, so image i uses 42262 + i.
constexpr uint32_t kAskDeleteImage1 = 42262;
// The label strings of positions 0-2 and 8-12, Japanese and English.
constexpr uint32_t kPositionLabelStrings[14][2] = {
    {42119, 42120}, {42121, 42122}, {42123, 42124}, {}, {}, {}, {}, {},
    {42125, 42126}, {42127, 42128}, {42129, 42130}, {42131, 42132}, {42133, 42134}, {}};
constexpr int32_t kRowTexts = 13;
// Indexed by row up to kKanaRows in the constructor, so kKanaRows must not exceed these 13
// entries.
const char* const kRowRadioTexts[kRowTexts] = {"全部", "ア", "カ", "サ", "タ", "ナ", "ハ",
                                               "マ", "ヤ", "ラ", "ワ", "ABC", "他"};
// The boxes of form positions 0-13; 0 where a position has none.
constexpr int32_t kPositionBoxIds[14] = {1817, 1827, 1831, 1832, 1835, 1833, 1834, 1852,
                                         1836, 1838, 1839, 1840, 1841, 1855};
// Positions 3 to 7 have 0 here because their head is a label combo, not a label.
constexpr int32_t kPositionLabelIds[14] = {1844, 1845, 1846, 0, 0, 0, 0, 0, 1847, 1848, 1849, 1850, 1851, 1853};
// The combos for positions 3 to 7, in that order.
constexpr int32_t kLabelComboIds[5] = {902, 1002, 912, 961, 911};
constexpr int32_t kImageButtonIds[3] = {2044, 2045, 2047};
constexpr int32_t kImageDeleteIds[3] = {3, 5, 6};
constexpr const char* kImageDeleteTexts[3] = {"削除(&1)", "削除(&2)", "削除(&3)"};
// Positions 8 to 12 are the company rows, shown only for the company group; position 13 is shown
// only for the personal group.
constexpr int32_t kCompanyFirst = 8, kCompanyLast = 12, kSnsPosition = 13;

QString Text(uint32_t id) { return cp932::ToQString(string_table::Load(id)); }

// An empty stored value gives an empty path. Otherwise the stored form is resolved first, and if
// that fails the text is read as a CP932 path.
std::filesystem::path ImagePath(const std::string& stored)
{
    if (stored.empty())
        return {};
    if (auto resolved = ResolveStoredPath(stored))
        return *resolved;
    return path_text::FromCp932(stored);
}

const char* const kAddressLookupText = "住所検索...(&U)";

QPushButton* Button(QWidget* parent, const char* text, int32_t id)
{
    auto* button = control_id::Set(new QPushButton(QString::fromUtf8(text), parent), id);
    // With auto-default off, Enter does not press these buttons; keyPressEvent decides what Enter
    // does instead.
    button->setAutoDefault(false);
    return button;
}
// The title bar, the closing buttons and the dialog's margins.
constexpr int kTitleAndClosingHeight = 100;
} // namespace

const std::array<int32_t, kKanaRows> CProfileDataDialog::kRowRadioIds = {2224, 2226, 2228, 2231, 2235, 2237, 2238,
                                                                          2239, 2240, 2241, 2242, 2243, 2244};

CProfileDataDialog::CProfileDataDialog(std::filesystem::path helpFile, QWidget* parent)
    : QDialog(parent), m_helpFile(std::move(helpFile)), m_userDataFolder(ProgramFolders::UserDataFolder())
{
    setWindowTitle(QStringLiteral("名刺データ"));
    // Everything but OK and キャンセル scrolls on a screen too small for the
    // company group's rows.
    auto* body = new QWidget;
    auto* top = new QVBoxLayout(body);
    top->setContentsMargins(0, 0, 0, 0);

    // The kana filter: the rows, then the letters of the chosen row.
    auto* rows = new QHBoxLayout;
    m_rowRadios = new QButtonGroup(this);
    for (int32_t row = 0; row < kKanaRows; ++row) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(kRowRadioTexts[row]), this),
                                      kRowRadioIds[std::size_t(row)]);
        m_rowRadios->addButton(radio, row);
        rows->addWidget(radio);
    }
    rows->addStretch();
    auto* letters = new QHBoxLayout;
    m_letterRadios = new QButtonGroup(this);
    for (int32_t letter = 0; letter < kKanaLetters; ++letter) {
        // The letter radios start without text; UpdateKanaControls sets it for the current row.
        // Their ids run consecutively from kFirstLetter.
        auto* radio = control_id::Set(new QRadioButton(this), kFirstLetter + letter);
        radio->setMinimumWidth(48);
        m_letterRadios->addButton(radio, letter);
        letters->addWidget(radio);
    }
    letters->addStretch();
    top->addLayout(rows);
    top->addLayout(letters);

    // The list and the record buttons beside it.
    auto* middle = new QHBoxLayout;
    m_list = control_id::Set(new QTableView(this), kList);
    // The model reads the logic's shown list, so after the logic changes that list, FillList or
    // RefreshRow must tell the model.
    m_model = new PersonListModel(m_logic.Shown(), this);
    m_list->setModel(m_model);
    SetupPersonTable(m_list);
    // Movable sections let the user reorder columns; Columns() reads the order back so it can be
    // saved.
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->setMinimumHeight(180);
    middle->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    auto* add = Button(this, "追加(&L)", kAdd);
    auto* remove = Button(this, "削除(&T)", kDelete);
    auto* up = Button(this, "△上へ", kUp);
    auto* down = Button(this, "▽下へ", kDown);
    auto* find = Button(this, "検索(&C)", kFind);
    auto* sort = Button(this, "ソート(&X)", kSort);
    auto* setDefault = Button(this, "デフォルト設定(&E)", kDefault);
    auto* import = Button(this, "データ読み込み(&H)", kImport);
    auto* exportButton = Button(this, "データ保存(&W)", kExport);
    auto* columns = Button(this, "一覧表示設定", kColumns);
    for (QPushButton* button : {add, remove, up, down, find, sort, setDefault, import, exportButton, columns})
        buttons->addWidget(button);
    buttons->addStretch();
    middle->addLayout(buttons);
    top->addLayout(middle, 1);

    auto* form = new QGridLayout;
    BuildForm(form);
    // Called after BuildForm because it changes m_addressLookup, which BuildForm creates. The
    // button starts in its no-dictionary state.
    SetPostalDictionary(nullptr);
    top->addLayout(form);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    auto* ok = Button(this, "OK", kOk);
    auto* cancel = Button(this, "キャンセル", kCancel);
    closing->addWidget(ok);
    closing->addWidget(cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new ScreenFitScroll(body, kTitleAndClosingHeight, this), 1);
    outer->addLayout(closing);

    connect(m_rowRadios, &QButtonGroup::idClicked, this, &CProfileDataDialog::OnRowRadio);
    connect(m_letterRadios, &QButtonGroup::idClicked, this, &CProfileDataDialog::OnLetterRadio);
    // Selection moves made while m_filling is set reach OnCurrentCellChanged but are ignored
    // there.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentCellChanged(current.row()); });
    connect(add, &QPushButton::clicked, this, &CProfileDataDialog::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CProfileDataDialog::OnDelete);
    connect(up, &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(false); });
    connect(find, &QPushButton::clicked, this, &CProfileDataDialog::OnFind);
    connect(sort, &QPushButton::clicked, this, &CProfileDataDialog::OnSort);
    connect(setDefault, &QPushButton::clicked, this, &CProfileDataDialog::OnDefault);
    connect(columns, &QPushButton::clicked, this, &CProfileDataDialog::OnColumnSettings);
    connect(import, &QPushButton::clicked, this, &CProfileDataDialog::OnImport);
    connect(exportButton, &QPushButton::clicked, this, &CProfileDataDialog::OnExport);
    connect(ok, &QPushButton::clicked, this, &CProfileDataDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CProfileDataDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplate, this); });
}

CProfileDataDialog::~CProfileDataDialog()
{
    // The buttons point at the previews, which go first.
    for (CImageButton* button : m_imageButtons)
        button->m_picture = nullptr, button->m_metafile = nullptr;
}

void CProfileDataDialog::BuildForm(QGridLayout* form)
{
    // textEdited fires only on user typing, not on setText, so loading the form does not write
    // back through OnBoxEdited. editingFinished commits when the box loses focus or Enter is
    // pressed.
    auto box = [this](int32_t id) {
        auto* edit = control_id::Set(new QLineEdit(this), id);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { OnBoxEdited(edit); });
        connect(edit, &QLineEdit::editingFinished, this, &CProfileDataDialog::CommitAndRefresh);
        return edit;
    };
    auto label = [this](const QString& text, int32_t id, QWidget* buddy) {
        auto* shown = control_id::Set(new QLabel(text, this), id);
        shown->setBuddy(buddy);
        return shown;
    };
    // The name box catches the input method's reading for the automatic reading.
    m_name = new CImeEdit(this);
    m_name->Attach(kName, this, 0);
    connect(m_name, &QLineEdit::textEdited, this, [this] { OnBoxEdited(m_name); });
    connect(m_name, &QLineEdit::editingFinished, this, &CProfileDataDialog::CommitAndRefresh);
    m_reading = box(kReading);
    m_englishName = box(kEnglishName);
    m_nickname = box(kNickname);
    form->addWidget(label(QStringLiteral("名前(&N)"), 1842, m_name), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(label(QStringLiteral("フリガナ(&G)"), 1843, m_reading), 0, 2);
    form->addWidget(m_reading, 0, 3);
    form->addWidget(label(QStringLiteral("NAME(&A)"), 1854, m_englishName), 1, 0);
    form->addWidget(m_englishName, 1, 1);
    form->addWidget(label(QStringLiteral("NICKNAME(&K)"), 1856, m_nickname), 1, 2);
    form->addWidget(m_nickname, 1, 3);

    auto* switches = new QHBoxLayout;
    m_groupRadios = new QButtonGroup(this);
    m_languageRadios = new QButtonGroup(this);
    // The ids 0 and 1 become m_group and m_language through checkedId() in OnGroupOrLanguage.
    m_groupRadios->addButton(control_id::Set(new QRadioButton(QStringLiteral("個人情報(&I)"), this), kPersonal), 0);
    m_groupRadios->addButton(control_id::Set(new QRadioButton(QStringLiteral("会社情報(&F)"), this), kCompany), 1);
    m_languageRadios->addButton(control_id::Set(new QRadioButton(QStringLiteral("日本語(&J)"), this), kJapanese), 0);
    m_languageRadios->addButton(control_id::Set(new QRadioButton(QStringLiteral("英語(&E)"), this), kEnglish), 1);
    for (QAbstractButton* radio : m_groupRadios->buttons())
        switches->addWidget(radio);
    switches->addSpacing(24);
    for (QAbstractButton* radio : m_languageRadios->buttons())
        switches->addWidget(radio);
    switches->addStretch();
    m_groupRadios->button(0)->setChecked(true);
    m_languageRadios->button(0)->setChecked(true);
    form->addLayout(switches, 2, 0, 1, 4);
    connect(m_groupRadios, &QButtonGroup::idClicked, this, &CProfileDataDialog::OnGroupOrLanguage);
    connect(m_languageRadios, &QButtonGroup::idClicked, this, &CProfileDataDialog::OnGroupOrLanguage);

    // The company rows come above the postal code, shown for the company group only.
    int32_t gridRow = 3;
    // Positions 3 to 7 get a label combo as their head. The others get a label, blank except for
    // SNS, that SetLabelTexts fills by language. Position 0 shares its row with the address-lookup
    // button.
    auto addRow = [&](int32_t position) {
        m_positions[std::size_t(position)] = box(kPositionBoxIds[position]);
        QWidget* head = nullptr;
        if (position >= 3 && position <= 7) {
            const std::size_t row = std::size_t(position - 3);
            auto* combo = control_id::Set(new QComboBox(this), kLabelComboIds[row]);
            m_labelCombos[row] = combo;
            connect(combo, &QComboBox::activated, this, [this, row] { OnLabelChosen(int32_t(row)); });
            head = combo;
        } else {
            m_positionLabels[std::size_t(position)] =
                label(position == kSnsPosition ? QStringLiteral("SNS ID") : QString(), kPositionLabelIds[position],
                      m_positions[std::size_t(position)]);
            head = m_positionLabels[std::size_t(position)];
        }
        form->addWidget(head, gridRow, 0);
        if (position == 0) {
            m_addressLookup = Button(this, kAddressLookupText, kAddressLookup);
            connect(m_addressLookup, &QPushButton::clicked, this, &CProfileDataDialog::OnAddressLookup);
            form->addWidget(m_positions[0], gridRow, 1, 1, 2);
            form->addWidget(m_addressLookup, gridRow, 3);
        } else {
            form->addWidget(m_positions[std::size_t(position)], gridRow, 1, 1, 3);
        }
        ++gridRow;
    };
    // Grid rows 3 to 16, with the company rows placed first so they sit above the postal code.
    for (int32_t position : {8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7, 13})
        addRow(position);

    // The three pictures at the right of the form.
    auto* pictures = new QGridLayout;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = control_id::Set(new CImageButton(this), kImageButtonIds[i]);
        picture->setText(QStringLiteral("イメージ%1").arg(QChar(0xFF11 + int(i))));
        picture->setFixedSize(96, 96);
        picture->setAutoDefault(false);
        m_imageButtons[i] = picture;
        m_imageDeletes[i] = Button(this, kImageDeleteTexts[i], kImageDeleteIds[i]);
        pictures->addWidget(picture, 0, int(i));
        pictures->addWidget(m_imageDeletes[i], 1, int(i));
        connect(picture, &QPushButton::clicked, this, [this, i] { OnChooseImage(int32_t(i)); });
        connect(m_imageDeletes[i], &QPushButton::clicked, this, [this, i] { OnRemoveImage(int32_t(i)); });
    }
    pictures->setRowStretch(2, 1);
    // The picture grid spans form rows 0 to 5 in column 4, top-aligned.
    form->addLayout(pictures, 0, 4, 6, 1, Qt::AlignTop);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    // These boxes get the filter so that focus-in can switch the input method to hiragana.
    for (QLineEdit* box : {static_cast<QLineEdit*>(m_name), m_reading, m_positions[1], m_positions[2],
                           m_positions[8], m_positions[9], m_positions[10], m_positions[11], m_positions[12]})
        box->installEventFilter(this);
}

bool CProfileDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in creates a new input-method state set to hiragana, and focus-out drops it. The event
    // is always passed on.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The name and the reading always; addresses and companies in Japanese only.
        if (box == m_name || box == m_reading || m_language == 0) {
            m_ime = std::make_unique<CImeState>(box, 0, 0);
            m_ime->SetMode(CImeState::kHiragana, 1);
        }
    } else if (box && event->type() == QEvent::FocusOut) {
        m_ime.reset();
    }
    return QDialog::eventFilter(watched, event);
}

// Not called by the constructor. It sets the label texts and visibility, reads the saved column
// settings, and selects the all-rows kana filter. It then builds the columns and the list and
// loads the current form.
void CProfileDataDialog::Populate()
{
    SetLabelTexts();
    ShowGroupControls();
    m_columns = ListColumnSettings::Read(Profile::User());
    m_logic.ChooseRow(kKanaRowAll);
    m_logic.UpdateKanaEnables();
    SetupColumns();
    LoadForm(true);
    UpdateKanaControls();
    UpdateButtons();
}

// For each visual slot i, moves the logical column order[i] there, skipping out-of-range entries.
// A negative field gives a blank column title. m_filling covers the model and header changes, then
// FillList rebuilds the rows.
void CProfileDataDialog::SetupColumns()
{
    m_filling = true;
    QStringList titles;
    std::vector<int32_t> columnFields;
    const auto& fields = ListablePersonFields();
    for (std::size_t p = 0; p < m_columns.ids.size(); ++p) {
        const int32_t field = m_columns.FieldOfColumn(p);
        columnFields.push_back(field);
        titles << (field >= 0 ? cp932::ToQString(PersonFieldName(fields[std::size_t(field)])) : QString());
    }
    m_model->SetColumns(std::move(columnFields), titles);
    QHeaderView* header = m_list->horizontalHeader();
    for (std::size_t p = 0; p < m_columns.ids.size(); ++p)
        header->resizeSection(int(p), m_columns.WidthOfColumn(p));
    for (std::size_t i = 0; i < m_columns.order.size() && i < m_columns.ids.size(); ++i) {
        const int logical = m_columns.order[i];
        if (logical >= 0 && logical < header->count())
            header->moveSection(header->visualIndex(logical), int(i));
    }
    m_filling = false;
    FillList();
}

// The inverse of SetupColumns: widths are stored by logical index, and order[p] is the logical
// column shown at visual position p.
const ListColumnSettings& CProfileDataDialog::Columns()
{
    QHeaderView* header = m_list->horizontalHeader();
    m_columns.widths.resize(std::size_t(header->count()));
    m_columns.order.resize(std::size_t(header->count()));
    for (int p = 0; p < header->count(); ++p) {
        m_columns.widths[std::size_t(p)] = header->sectionSize(p);
        m_columns.order[std::size_t(p)] = header->logicalIndex(p);
    }
    return m_columns;
}

void CProfileDataDialog::FillList()
{
    m_filling = true;
    m_model->ResetRows();
    m_list->clearSelection();
    // If the logic's current row is still shown, it is selected again; otherwise the table has no
    // current index.
    if (m_logic.IsShownRow(m_logic.CurrentRow()))
        ShowCurrentRow(m_logic.CurrentRow());
    else
        m_list->setCurrentIndex({});
    m_filling = false;
}

void CProfileDataDialog::RefreshRow(int32_t row)
{
    if (m_logic.IsShownRow(row))
        m_model->RowChanged(row);
}

void CProfileDataDialog::ShowCurrentRow(int32_t row)
{
    const QModelIndex first = m_model->index(row, 0);
    m_list->setCurrentIndex(first);
    m_list->selectRow(row);
    m_list->scrollTo(first);
}

void CProfileDataDialog::SetBoxText(QLineEdit* box, const std::string& text)
{
    const QString shown = cp932::ToQString(text);
    // Comparing first avoids calling setText on an unchanged box, which would move the cursor and
    // reset undo.
    if (box->text() != shown)
        box->setText(shown);
}

void CProfileDataDialog::LoadForm(bool reloadImages)
{
    // m_loading makes OnBoxEdited and CommitAndRefresh return at once while the boxes are being
    // set.
    m_loading = true;
    const PROFILE_RECORD& form = m_logic.Form();
    SetBoxText(m_name, form.Name(0, 0));
    SetBoxText(m_reading, form.Name(0, 1));
    SetBoxText(m_englishName, form.Name(1, 0));
    SetBoxText(m_nickname, form.Name(1, 1));
    for (int32_t position = 0; position < 14; ++position) {
        QLineEdit* box = m_positions[std::size_t(position)];
        std::string value = CProfileStore::GetFieldByPosition(form, m_group, m_language, position);
        // SplitLabel strips the label from the stored contact value and updates selection to the
        // combo item of that label. The combo's current item is used as the starting value.
        if (position >= 3 && position <= 7) {
            QComboBox* combo = m_labelCombos[std::size_t(position - 3)];
            int32_t selection = combo->currentIndex();
            value = SplitLabel(position - 3, m_language, value, selection);
            combo->setCurrentIndex(selection);
        }
        SetBoxText(box, value);
    }
    // Clearing the cached previews makes SetImage read every image from disk. Without this,
    // SetImage reuses a preview unless it is empty.
    if (reloadImages)
        for (std::size_t i = 0; i < 3; ++i) {
            m_pictures[i].Clear();
            m_metafiles[i].Clear();
        }
    for (int32_t i = 0; i < 3; ++i)
        SetImage(i, form.Image(i), reloadImages);
    m_loading = false;
}

void CProfileDataDialog::UpdateButtons()
{
    const CProfileEditorLogic::Buttons b = m_logic.ButtonStates();
    const std::pair<int32_t, bool> states[] = {{kAdd, b.add},   {kDelete, b.remove}, {kUp, b.up},
                                               {kDown, b.down}, {kFind, b.find},     {kSort, b.sort},
                                               {kDefault, b.setDefault}};
    for (const auto& [id, enabled] : states)
        control_id::Find(this, id)->setEnabled(enabled);
    for (std::size_t i = 0; i < 3; ++i)
        m_imageDeletes[i]->setEnabled(!m_logic.Form().Image(i).empty());
}

void CProfileDataDialog::UpdateKanaControls()
{
    for (int32_t row = 0; row < kKanaRows; ++row)
        m_rowRadios->button(row)->setEnabled(m_logic.RowEnabled(row));
    if (QAbstractButton* chosen = m_rowRadios->button(m_logic.KanaRow()))
        chosen->setChecked(true);
    // Exclusivity is turned off so every letter radio can be unchecked when KanaLetter() matches
    // none of them. An exclusive group would keep one radio checked.
    m_letterRadios->setExclusive(false);
    for (int32_t letter = 0; letter < kKanaLetters; ++letter) {
        QAbstractButton* radio = m_letterRadios->button(letter);
        radio->setText(cp932::ToQString(KanaLetterText(m_logic.KanaRow(), letter)));
        radio->setEnabled(m_logic.LetterEnabled(letter));
        radio->setChecked(letter == m_logic.KanaLetter());
    }
    m_letterRadios->setExclusive(true);
}

void CProfileDataDialog::SetLabelTexts()
{
    for (int32_t position = 0; position < 14; ++position)
        if (kPositionLabelStrings[position][0] != 0)
            m_positionLabels[std::size_t(position)]->setText(Text(kPositionLabelStrings[position][m_language]));
    for (std::size_t row = 0; row < m_labelCombos.size(); ++row) {
        QComboBox* combo = m_labelCombos[row];
        combo->clear();
        for (const std::string& text : ContactLabelTable(m_language, int32_t(row)))
            combo->addItem(cp932::ToQString(text));
        combo->setCurrentIndex(0);
    }
}

void CProfileDataDialog::ShowGroupControls()
{
    // The company rows show only for the company group; SNS shows only for the personal group. The
    // postal code and its lookup button show only in Japanese.
    const bool company = m_group == kGroupCompany;
    for (int32_t position = kCompanyFirst; position <= kCompanyLast; ++position) {
        m_positions[std::size_t(position)]->setVisible(company);
        m_positionLabels[std::size_t(position)]->setVisible(company);
    }
    m_positions[0]->setVisible(m_language == 0);
    m_positionLabels[0]->setVisible(m_language == 0);
    m_addressLookup->setVisible(m_language == 0);
    m_positions[kSnsPosition]->setVisible(!company);
    m_positionLabels[kSnsPosition]->setVisible(!company);
}

void CProfileDataDialog::AfterFilterChange()
{
    FillList();
    LoadForm(true);
    UpdateKanaControls();
    UpdateButtons();
}

void CProfileDataDialog::OnRowRadio(int32_t row)
{
    m_logic.ChooseRow(row);
    AfterFilterChange();
}

void CProfileDataDialog::OnLetterRadio(int32_t letter)
{
    m_logic.ChooseLetter(letter);
    AfterFilterChange();
}

// Ignores selection changes made by the dialog itself, rows outside the shown list, and the row
// already current. Otherwise it saves the current form and redraws its old row if Commit reports a
// save. Only then does it switch the form to the new row.
void CProfileDataDialog::OnCurrentCellChanged(int32_t row)
{
    if (m_filling || !m_logic.IsShownRow(row) || row == m_logic.CurrentRow())
        return;
    const int32_t old = m_logic.CurrentRow();
    if (m_logic.Commit(false))
        RefreshRow(old);
    m_logic.ShowRecord(row);
    LoadForm(true);
    UpdateButtons();
}

// Used by the find dialog. It switches the record through OnCurrentCellChanged first, then moves
// the table selection under m_filling so the selection signal does not switch again.
void CProfileDataDialog::SelectRow(int32_t row)
{
    if (!m_logic.IsShownRow(row))
        return;
    OnCurrentCellChanged(row);
    m_filling = true;
    ShowCurrentRow(row);
    m_filling = false;
}

void CProfileDataDialog::OnBoxEdited(QLineEdit* box)
{
    // Also ignored while the dialog is hidden.
    if (m_loading || !isVisible())
        return;
    const std::string text = cp932::FromQString(box->text());
    if (box == m_name || box == m_reading || box == m_englishName || box == m_nickname) {
        // The four name boxes map to (index, language). For example, the reading gives (1, 0) and
        // the nickname gives (1, 1). They are written under kGroupNames whatever group is shown.
        const int32_t language = box == m_englishName || box == m_nickname ? 1 : 0;
        const int32_t index = box == m_reading || box == m_nickname ? 1 : 0;
        m_logic.SetFormField(index, text, kGroupNames, language);
        UpdateButtons();
        // The reading, and the name while the reading follows it, commit at once.
        if (box == m_reading || (box == m_name && Profile::User().GetInt("Config", Sjis("自動フリガナ"), 1) != 0))
            CommitAndRefresh();
        return;
    }
    for (int32_t position = 0; position < 14; ++position)
        if (m_positions[std::size_t(position)] == box) {
            const bool contact = position >= 3 && position <= 7;
            m_logic.SetFormField(position,
                                 contact ? ComposeLabel(position - 3, m_language,
                                                        m_labelCombos[std::size_t(position - 3)]->currentIndex(), text)
                                         : text,
                                 m_group, m_language);
        }
}

void CProfileDataDialog::SetPostalDictionary(const PostalDictionary* dictionary)
{
    // Only the button's text and tooltip change here. OnAddressLookup checks the pointer each time
    // it runs.
    m_postal = dictionary;
    m_addressLookup->setText(m_postal ? QString::fromUtf8(kAddressLookupText)
                                      : QString::fromStdString(string_table::LoadUtf8(own_string::kAddressLookupNoDictionary)));
    m_addressLookup->setToolTip(
        m_postal ? QString() : QString::fromStdString(string_table::LoadUtf8(own_string::kNoPostalDictionary)));
}

void CProfileDataDialog::OnAddressLookup()
{
    if (!m_postal) {
        message_box::Show(string_table::Load(own_string::kNoPostalDictionary),
                          message_box::ok | message_box::iconExclamation, {}, this);
        return;
    }
    // The telephone is taken from position 3, or from position 5 when 3 is empty. The direct
    // lookup runs first, and the search dialog runs only if it fails. If both fail, nothing
    // changes.
    const std::string oldCode = cp932::FromQString(m_positions[0]->text());
    const std::string oldAddress = cp932::FromQString(m_positions[1]->text());
    std::string code = oldCode, address = oldAddress, company;
    std::string telephone = cp932::FromQString(m_positions[3]->text());
    if (telephone.empty())
        telephone = cp932::FromQString(m_positions[5]->text());
    const ZipLookup lookup(*m_postal, {Profile::User().GetInt("Config", "ZipDicCheck", 1) != 0,
                                       Profile::User().GetInt("Config", "AddrHojinCheck", 0) != 0});
    if (!lookup.Lookup(code, address, company) && !RunAddressSearch(*m_postal, code, address, telephone, this))
        return;
    // The address is replaced only when the old one does not already contain the found text. The
    // company is filled only in the company group. The postal code is written only if it changed
    // and is at least 7 bytes long. Each change goes through OnBoxEdited so the logic sees it.
    if (!address.empty() && oldAddress.find(address) == std::string::npos) {
        SetBoxText(m_positions[1], address);
        OnBoxEdited(m_positions[1]);
    }
    if (m_group == kGroupCompany && !company.empty()) {
        SetBoxText(m_positions[8], company);
        OnBoxEdited(m_positions[8]);
    }
    if (code != oldCode && code.size() >= 7) {
        SetBoxText(m_positions[0], code);
        OnBoxEdited(m_positions[0]);
    }
    CommitAndRefresh();
    m_positions[1]->setFocus();
    m_positions[1]->end(false);
}

void CProfileDataDialog::OnLabelChosen(int32_t row)
{
    // Recomposes the row's value with the newly chosen label, then saves it.
    OnBoxEdited(m_positions[std::size_t(row + 3)]);
    CommitAndRefresh();
}

void CProfileDataDialog::CommitAndRefresh()
{
    if (m_loading)
        return;
    const CProfileEditorLogic::Refresh refresh = m_logic.CommitAndRefresh();
    // A filter switch rebuilds the whole list. A model with fewer rows than the shown list, as
    // after a newly added record is first saved, also needs a rebuild. Otherwise only the current
    // row is redrawn.
    if (refresh.filterSwitched) {
        FillList();
    } else if (refresh.changed) {
        if (m_model->rowCount() < int(m_logic.Shown().size()))
            FillList();
        else
            RefreshRow(m_logic.CurrentRow());
    }
    UpdateKanaControls();
    UpdateButtons();
}

void CProfileDataDialog::OnImeReading(const std::string& reading)
{
    // Acts only while automatic reading is on and the name box has focus. Writing through
    // OnBoxEdited on the reading box also commits at once.
    if (Profile::User().GetInt("Config", Sjis("自動フリガナ"), 1) == 0 || !m_name->hasFocus())
        return;
    const PROFILE_RECORD& form = m_logic.Form();
    const std::string next = ReadingAfterComposition(form.Name(0, 0), form.Name(0, 1), reading);
    if (next == form.Name(0, 1))
        return;
    m_reading->setText(cp932::ToQString(next));
    OnBoxEdited(m_reading);
}

void CProfileDataDialog::OnAdd()
{
    const int32_t old = m_logic.CurrentRow();
    // The current form is saved before the logic adds a record. The selection is cleared under
    // m_filling so that no row switch follows.
    if (m_logic.Commit(false))
        RefreshRow(old);
    m_logic.Add();
    m_filling = true;
    m_list->clearSelection();
    m_list->setCurrentIndex({});
    m_filling = false;
    LoadForm(true);
    UpdateButtons();
    m_name->setFocus();
}

void CProfileDataDialog::OnDelete()
{
    // Does nothing unless the current record is in the shown list and the user answers Yes.
    if (!m_logic.IsShownRow(m_logic.CurrentRow()) ||
        message_box::Show(string_table::Load(kAskDeletePerson), message_box::yesNo | message_box::iconQuestion, {},
                          this) != message_box::idYes)
        return;
    m_logic.Delete();
    AfterFilterChange();
}

void CProfileDataDialog::OnMove(bool up)
{
    if (!(up ? m_logic.MoveUp() : m_logic.MoveDown()))
        return;
    FillList();
    LoadForm(true);
    UpdateButtons();
}

void CProfileDataDialog::OnDefault() { m_logic.SetDefault(); }

void CProfileDataDialog::OnFind()
{
    // With fewer than two shown records, find and sort do nothing.
    if (m_logic.Shown().size() < 2)
        return;
    CTextFind dialog(m_logic.Store(), &m_logic.Shown(), m_helpFile, this);
    // The find dialog reads the current row and moves to a match through SelectRow.
    dialog.SetOwner([this] { return m_logic.CurrentRow(); }, [this](int32_t row) { SelectRow(row); });
    modal_dialog::Run(dialog);
}

void CProfileDataDialog::OnSort()
{
    if (m_logic.Shown().size() < 2)
        return;
    CProfSortDialog dialog(PersonFieldNames(PersonFieldsInUse()), m_helpFile, this);
    if (modal_dialog::Run(dialog) != message_box::idOk)
        return;
    if (m_logic.Sort(dialog.Keys(), dialog.CaseSensitive()))
        AfterFilterChange();
}

void CProfileDataDialog::OnColumnSettings()
{
    // Captures the current widths and column order first, so the settings dialog starts from what
    // is on screen.
    Columns();
    CListConfigDialog dialog(PersonFieldNames(ListablePersonFields()), m_columns.IdsInDisplayOrder(), this);
    if (modal_dialog::Run(dialog) != message_box::idOk)
        return;
    if (m_columns.Apply(dialog.Shown(), dialog.EqualWidths()))
        SetupColumns();
}

void CProfileDataDialog::OnGroupOrLanguage()
{
    const int32_t group = m_groupRadios->checkedId();
    const int32_t language = m_languageRadios->checkedId();
    if (group == m_group && language == m_language)
        return;
    const bool languageChanged = language != m_language;
    m_group = group;
    m_language = language;
    SetLabelTexts();
    ShowGroupControls();
    // The images reload only when the language changed; a group switch keeps the cached previews.
    LoadForm(languageChanged);
    UpdateButtons();
}

// Results 2 and 1 point the button at the metafile or the picture. Results 0 and -1 clear both
// previews. Any other result, such as -2, leaves the button's pointers unchanged.
int32_t CProfileDataDialog::SetImage(int32_t image, const std::string& storedPath, bool loadNow)
{
    const std::size_t i = std::size_t(image);
    const std::filesystem::path path = ImagePath(storedPath);
    CDIB& picture = m_pictures[i];
    CWMF& metafile = m_metafiles[i];
    int32_t result = loadNow ? LoadPersonPreview(path, picture, metafile) : PersonImageKind(path);
    // A kind not yet read is read now.
    if (!loadNow && ((result == 2 && metafile.GetBits().empty()) || (result == 1 && picture.IsEmpty())))
        result = LoadPersonPreview(path, picture, metafile);
    CImageButton* button = m_imageButtons[i];
    switch (result) {
    case 2: button->m_picture = nullptr, button->m_metafile = &metafile; break;
    case 1: button->m_picture = &picture, button->m_metafile = nullptr; break;
    case 0:
    case -1:
        picture.Clear();
        metafile.Clear();
        button->m_picture = nullptr, button->m_metafile = nullptr;
        break;
    default: break;
    }
    button->update();
    return result;
}

void CProfileDataDialog::OnChooseImage(int32_t image)
{
    const std::filesystem::path chosen = ChoosePictureFile(
        QStringLiteral("イメージファイルの読み込み"),
        path_text::FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)), this);
    if (chosen.empty())
        return;
    const std::string stored = path_text::ToCp932(chosen);
    // On -2 the chosen path is not stored in the form.
    if (SetImage(image, stored, true) == -2)
        return;
    m_logic.SetFormField(image, stored, kGroupImages, 0);
    UpdateButtons();
}

void CProfileDataDialog::OnRemoveImage(int32_t image)
{
    if (message_box::Show(string_table::Load(kAskDeleteImage1 + uint32_t(image)),
                          message_box::yesNo | message_box::iconQuestion, {}, this) != message_box::idYes)
        return;
    // The path is cleared in the logic first, then the preview and the button are cleared.
    m_logic.SetFormField(image, {}, kGroupImages, 0);
    SetImage(image, {}, true);
    UpdateButtons();
}

void CProfileDataDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter closes only from the OK button; elsewhere it moves to the next control.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == control_id::Find(this, kOk))
            accept();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CProfileDataDialog::accept()
{
    // Saves the form, then writes the column widths and order to the user profile, before closing
    // with idOk.
    m_logic.Commit(true);
    Columns().Write(Profile::User());
    done(message_box::idOk);
}

void CProfileDataDialog::reject()
{
    // Asks before closing only when the logic reports changes; answering No keeps the dialog open.
    if (m_logic.Modified() &&
        message_box::Show(string_table::Load(kAskDiscardEdits), message_box::yesNo | message_box::iconQuestion, {},
                          this) != message_box::idYes)
        return;
    done(message_box::idCancel);
}
