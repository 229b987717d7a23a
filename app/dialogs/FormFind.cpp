/*
 * Builds the paper-search dialog, whose controls mirror the fields of FormFindLogic. StoreControls
 * copies every control into m_logic. GetEnables then decides which count and size controls apply
 * for the chosen options. accept closes the dialog only once HasCriterion agrees. SetSource is
 * called after construction to fill the group, maker and model boxes. The help button opens the
 * help file at a context derived from the template id.
 */
#include "app/dialogs/FormFind.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/WaitDlg.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr uint32_t kHelpContextBase = 0x20000;
constexpr uint32_t kNoCriterion = 42061; // "用紙情報を検索できる条件が見つかりません。"

QComboBox* NameBox(QWidget* parent, int32_t id)
{
    // Typed names are never added to the box's own list. They only become search text.
    auto* box = control_id::Set(new QComboBox(parent), id);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(200);
    return box;
}

QComboBox* ItemBox(QWidget* parent, int32_t id, std::initializer_list<const char*> items)
{
    auto* box = control_id::Set(new QComboBox(parent), id);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

QButtonGroup* Radios(QWidget* parent, QBoxLayout* layout, std::initializer_list<std::pair<int32_t, const char*>> items)
{
    // Each radio's id in the group is its position, not its control id. So checkedId gives 0, 1, 2
    // and so on in the order the items are listed. Checking the first radio means a group always
    // has a selection.
    auto* group = new QButtonGroup(parent);
    int32_t index = 0;
    for (const auto& [id, text] : items) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return group;
}

QSpinBox* CountBox(QWidget* parent, int32_t id)
{
    // Counts start at 10, inside FormFindLogic's count range.
    auto* box = control_id::Set(new QSpinBox(parent), id);
    box->setRange(FormFindLogic::kMinCount, FormFindLogic::kMaxCount);
    box->setValue(10);
    return box;
}

QDoubleSpinBox* SizeBox(QWidget* parent, int32_t id)
{
    // Sizes use one decimal place and start at 1.0, inside the logic's size range.
    auto* box = control_id::Set(new QDoubleSpinBox(parent), id);
    box->setRange(FormFindLogic::kMinSize, FormFindLogic::kMaxSize);
    box->setDecimals(1);
    box->setValue(1.0);
    return box;
}

// A labelled control in a row of the layout.
void AddRow(QGridLayout* grid, int row, const char* label, QWidget* control)
{
    // The label shares the control's parent, so a label for a group-box control sits in that box.
    // setBuddy lets the label's & key move focus to the control.
    auto* text = new QLabel(QString::fromUtf8(label), control->parentWidget());
    text->setBuddy(control);
    grid->addWidget(text, row, 0);
    grid->addWidget(control, row, 1);
}

// Converts the shown text, whether typed or chosen, to CP932.
std::string Text(const QComboBox* box) { return cp932::FromQString(box->currentText()); }
} // namespace

CFormFind::CFormFind(QWidget* parent, std::filesystem::path helpFile) : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("用紙情報の検索"));
    auto* names = new QGridLayout;
    m_group = NameBox(this, kGroup);
    m_maker = NameBox(this, kMaker);
    m_model = NameBox(this, kModel);
    AddRow(names, 0, "ｸﾞﾙｰﾌﾟ名(&G)", m_group);
    AddRow(names, 1, "ﾒｰｶｰ(&M)", m_maker);
    AddRow(names, 2, "型番(&N)", m_model);

    auto* layoutBox = new QGroupBox(QStringLiteral("面付け"), this);
    auto* layoutColumn = new QVBoxLayout(layoutBox);
    m_layout = Radios(layoutBox, layoutColumn,
                      {{kLayoutNone, "検索しない"}, {kLayoutRowsColumns, "縦横の枚数で検索"}, {kLayoutTotal, "合計枚数で検索"}});
    auto* counts = new QGridLayout;
    // The axis box's index, 0 to 2 in item order, is stored as countAxes unchanged. The size axis
    // box below works the same way.
    m_countAxes = ItemBox(layoutBox, kCountAxes, {"縦と横を使う", "縦だけ使う", "横だけ使う"});
    m_rows = CountBox(layoutBox, kRows);
    m_columns = CountBox(layoutBox, kColumns);
    m_total = CountBox(layoutBox, kTotal);
    counts->addWidget(m_countAxes, 0, 0, 1, 2);
    AddRow(counts, 1, "縦(&V)", m_rows);
    AddRow(counts, 2, "横(&H)", m_columns);
    AddRow(counts, 3, "合計(&X)", m_total);
    layoutColumn->addLayout(counts);

    auto* sizeBox = new QGroupBox(QStringLiteral("サイズ"), this);
    auto* sizeColumn = new QVBoxLayout(sizeBox);
    m_size = Radios(sizeBox, sizeColumn,
                    {{kSizeNone, "検索しない"}, {kSizePaper, "用紙ｻｲｽﾞで検索"}, {kSizeLabel, "ﾗﾍﾞﾙｻｲｽﾞで検索"},
                     {kSizeBoth, "用紙ｻｲｽﾞとﾗﾍﾞﾙｻｲｽﾞで検索"}});
    auto* sizes = new QGridLayout;
    m_paperSize = control_id::Set(new QComboBox(sizeBox), kPaperSize);
    // The items come from FormFindLogic, so paperSizeItem indexes the same list the logic reads.
    for (const char* item : FormFindLogic::PaperSizeItems())
        m_paperSize->addItem(QString::fromUtf8(item));
    m_sizeAxes = ItemBox(sizeBox, kSizeAxes, {"縦と横を使う", "縦だけ使う", "横だけ使う"});
    m_height = SizeBox(sizeBox, kLabelHeight);
    m_width = SizeBox(sizeBox, kLabelWidth);
    AddRow(sizes, 0, "用紙ｻｲｽﾞ(&P)", m_paperSize);
    AddRow(sizes, 1, "ﾗﾍﾞﾙｻｲｽﾞ(&L)", m_sizeAxes);
    AddRow(sizes, 2, "縦(&T)", m_height);
    AddRow(sizes, 3, "横(&Y)", m_width);
    sizeColumn->addLayout(sizes);

    auto* others = new QGridLayout;
    m_use = control_id::Set(new QLineEdit(this), kUse);
    m_shape = ItemBox(this, kShape, {"検索しない", "四角形のﾗﾍﾞﾙ", "円形のﾗﾍﾞﾙ"});
    AddRow(others, 0, "用途(&U)", m_use);
    AddRow(others, 1, "ﾗﾍﾞﾙ形状(&S)", m_shape);

    auto* ok = control_id::Set(new QPushButton(QStringLiteral("検索(&S)"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this), kIdCancel);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), kHelpButton);
    // Enter runs the search.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(layoutBox);
    boxes->addWidget(sizeBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addLayout(boxes);
    layout->addLayout(others);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CFormFind::accept);
    connect(cancel, &QPushButton::clicked, this, &CFormFind::reject);
    // The help context is kHelpContextBase plus this dialog's template id.
    connect(help, &QPushButton::clicked, this, [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); });
    // Enables are recomputed only on radio clicks and axis changes. Typed names and counts do not
    // change which controls are enabled.
    for (QButtonGroup* group : {m_layout, m_size})
        connect(group, &QButtonGroup::idClicked, this, &CFormFind::UpdateEnables);
    for (QComboBox* box : {m_countAxes, m_sizeAxes})
        connect(box, &QComboBox::currentIndexChanged, this, &CFormFind::UpdateEnables);
    // Sets the enables for the initial state, where the first radio of each group is checked.
    UpdateEnables();
}

void CFormFind::SetSource(const std::vector<std::string>& groupNames, const FormRefs& records)
{
    // The wait cursor stays for the whole fill, including the name lists.
    const WaitCursor cursor;
    for (const std::string& group : groupNames)
        m_group->addItem(cp932::ToQString(group));
    m_group->model()->sort(0);
    // After sorting, index -1 leaves the box blank, so no group counts as a criterion until the
    // user enters one.
    m_group->setCurrentIndex(-1);
    // With no records, the maker and model boxes stay empty and no wait dialog appears.
    if (records.empty())
        return;
    // The wait dialog lives until the method returns, covering the list building and the filling
    // of both boxes.
    CWaitDlg wait(this);
    wait.SetText(Sjis("検索情報を整理中です."));
    std::vector<std::string> makers, models;
    FormFindLogic::FillNameLists(records, makers, models);
    for (const auto& [box, items] : {std::pair{m_maker, &makers}, std::pair{m_model, &models}}) {
        for (const std::string& item : *items)
            box->addItem(cp932::ToQString(item));
        // Each box is sorted and cleared the same way as the group box.
        box->model()->sort(0);
        box->setCurrentIndex(-1);
    }
}

void CFormFind::StoreControls()
{
    m_logic.group = Text(m_group);
    m_logic.maker = Text(m_maker);
    m_logic.model = Text(m_model);
    // This is the radio's position as set by Radios, e.g. 2 for the third layout choice.
    m_logic.layoutMode = m_layout->checkedId();
    m_logic.countAxes = m_countAxes->currentIndex();
    m_logic.rowCount = m_rows->value();
    m_logic.columnCount = m_columns->value();
    m_logic.totalCount = m_total->value();
    m_logic.sizeMode = m_size->checkedId();
    m_logic.paperSizeItem = m_paperSize->currentIndex();
    m_logic.sizeAxes = m_sizeAxes->currentIndex();
    m_logic.labelHeight = m_height->value();
    m_logic.labelWidth = m_width->value();
    m_logic.use = cp932::FromQString(m_use->text());
    m_logic.labelShape = m_shape->currentIndex();
}

void CFormFind::UpdateEnables()
{
    // GetEnables reads the stored fields, so m_logic must be refreshed from the controls first.
    StoreControls();
    const FormFindLogic::Enables enables = m_logic.GetEnables();
    m_countAxes->setEnabled(enables.countAxes);
    m_rows->setEnabled(enables.rows);
    m_columns->setEnabled(enables.columns);
    m_total->setEnabled(enables.total);
    m_paperSize->setEnabled(enables.paperSize);
    m_sizeAxes->setEnabled(enables.sizeAxes);
    m_height->setEnabled(enables.height);
    m_width->setEnabled(enables.width);
}

void CFormFind::accept()
{
    StoreControls();
    // With no criterion, a warning is shown and the dialog stays open.
    if (!m_logic.HasCriterion()) {
        message_box::Show(string_table::Load(kNoCriterion), message_box::ok | message_box::iconExclamation, {}, this);
        return;
    }
    // done(1) gives exec the value 1, the same as QDialog::Accepted.
    done(kIdOk);
}

// reject ends with 2, not QDialog::Rejected (0), so callers must compare exec's result with these
// ids.
void CFormFind::reject() { done(kIdCancel); }
