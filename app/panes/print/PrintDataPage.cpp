/*
 * Builds the print-data page (mode radios, a per-person card count, a list of the profile store's
 * persons with a mark column, and select-all, clear and find buttons) and keeps it in step with a
 * PrintDataLogic that holds the marks, the mode and the card count. The constructor attaches the
 * logic to the document and loads its marks before building the columns and rows, since the rows
 * read marks from it. Each handler asks the logic first and changes widgets only when the logic
 * reports a change. Mark changes only repaint the merge frames, while mode and card-count changes
 * go through Apply, which writes the logic into the document.
 */
#include "app/panes/print/PrintDataPage.h"

#include "app/dialogs/TextFind.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/common/CountEdit.h"
#include "persons/PersonFields.h"
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kPrintColumn = 42187;   // "印刷"
constexpr uint32_t kChoosePersons = 42204; // "印刷したい人を指定してください。"
constexpr int32_t kMarkWidth = 50;
constexpr int32_t kFieldWidth = 75;

// An unmarked person gets an empty cell.
QString MarkText(bool marked) { return marked ? QStringLiteral("  ◎") : QString(); }
} // namespace

CPrintDataPage::CPrintDataPage(CKadri7Doc& doc, CKadri7View& view, CProfileStore* store,
                               std::filesystem::path helpFile, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_view(view), m_store(store), m_helpFile(std::move(helpFile)), m_logic(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    auto* modeBox = new QGroupBox(QStringLiteral("印刷する人数(&M)"), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    m_modes = new QButtonGroup(this);
    auto* one = control_id::Set(new QRadioButton(QStringLiteral("1人だけ"), modeBox), kOnePerson);
    auto* several = control_id::Set(new QRadioButton(QStringLiteral("複数人"), modeBox), kSeveralPersons);
    // The group ids are the logic's mode values, so GetMode picks the radio directly in
    // FillControls.
    m_modes->addButton(one, PrintDataLogic::kOnePerson);
    m_modes->addButton(several, PrintDataLogic::kSeveralPersons);
    modeLayout->addWidget(one);
    modeLayout->addWidget(several);
    top->addWidget(modeBox);
    auto* cardsBox = new QGroupBox(QStringLiteral("一人分の印刷枚数(&N)"), this);
    auto* cardsLayout = new QVBoxLayout(cardsBox);
    m_cards = new CountEdit(kCards, kCardsSpin, cardsBox);
    cardsLayout->addWidget(m_cards);
    auto* hidden = control_id::Set(new QLabel(QStringLiteral("1/2"), cardsBox), kHiddenText);
    hidden->hide();
    top->addWidget(cardsBox);
    layout->addLayout(top);

    m_list = control_id::Set(new QTreeWidget(this), kList);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformRowHeights(true);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_selectAll = control_id::Set(new QPushButton(QStringLiteral("全部選択(&W)"), this), kSelectAll);
    m_clearAll = control_id::Set(new QPushButton(QStringLiteral("選択解除(&R)"), this), kClearAll);
    m_find = control_id::Set(new QPushButton(QStringLiteral("検索(&S)"), this), kFind);
    for (QPushButton* button : {m_selectAll, m_clearAll, m_find})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    m_logic.Attach(m_doc);
    m_logic.LoadMarks();
    BuildColumns();
    BuildRows();
    EnableControls();
    FillControls();

    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnRowClicked(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        const int32_t row = item ? m_list->indexOfTopLevelItem(item) : -1;
        // A null current item or an out-of-range row keeps the previous focus row.
        if (row >= 0 && row < m_logic.PersonCount())
            m_focusRow = row;
    });
    connect(m_modes, &QButtonGroup::idClicked, this, &CPrintDataPage::OnModeClicked);
    connect(m_cards, &CountEdit::ValueChanged, this, [this](int32_t cards) {
        m_logic.SetCardsPerPerson(cards);
        Apply();
    });
    connect(m_selectAll, &QPushButton::clicked, this, &CPrintDataPage::OnSelectAll);
    connect(m_clearAll, &QPushButton::clicked, this, &CPrintDataPage::OnClearAll);
    connect(m_find, &QPushButton::clicked, this, &CPrintDataPage::OnFind);
}

void CPrintDataPage::BuildColumns()
{
    // The first column is the print mark; the field columns follow in the order of
    // ListablePersonFields, so column f + 1 holds fields[f] in BuildRows.
    QStringList headers{QString::fromStdString(string_table::LoadUtf8(kPrintColumn))};
    for (const std::string& name : PersonFieldNames(ListablePersonFields()))
        headers << cp932::ToQString(name);
    m_list->setHeaderLabels(headers);
    // Without stretching the last section the fixed widths below hold.
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(0, kMarkWidth);
    for (int32_t column = 1; column < headers.size(); ++column)
        m_list->setColumnWidth(column, kFieldWidth);
}

void CPrintDataPage::BuildRows()
{
    // With no store or no persons the list is left as it is.
    if (!m_store || m_logic.PersonCount() == 0)
        return;
    m_list->clear();
    const std::vector<PersonField>& fields = ListablePersonFields();
    QList<QTreeWidgetItem*> items;
    for (int32_t row = 0; row < m_logic.PersonCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, MarkText(m_logic.IsMarked(row)));
        for (std::size_t f = 0; f < fields.size(); ++f)
            item->setText(int(f + 1), cp932::ToQString(m_store->GetFieldByIndex(row, fields[f].group,
                                                                                 fields[f].language, fields[f].index)));
        items << item;
    }
    m_list->addTopLevelItems(items);
}

void CPrintDataPage::UpdateMarks(const std::vector<int32_t>& rows)
{
    // Only the mark cells of the rows ClickRow reported are rewritten; rows missing from the list
    // are skipped.
    for (int32_t row : rows)
        if (QTreeWidgetItem* item = m_list->topLevelItem(row))
            item->setText(0, MarkText(m_logic.IsMarked(row)));
}

void CPrintDataPage::EnableControls()
{
    const PrintDataLogic::Enables enables = m_logic.GetEnables();
    m_cards->setEnabled(enables.cardsPerPerson);
    m_selectAll->setEnabled(enables.selectAll);
    m_clearAll->setEnabled(enables.clearAll);
    m_find->setEnabled(enables.find);
}

void CPrintDataPage::FillControls()
{
    // The group's signals are blocked while it is set from the logic.
    const QSignalBlocker block(m_modes);
    if (QAbstractButton* radio = m_modes->button(m_logic.GetMode()))
        radio->setChecked(true);
    m_cards->SetValue(m_logic.GetCardsPerPerson());
}

void CPrintDataPage::RedrawMergeFrames() { m_view.InvalidateAll(true); }

void CPrintDataPage::OnRowClicked(int32_t row)
{
    // ClickRow returns the rows whose marks changed; an empty result means nothing to redraw.
    const std::vector<int32_t> changed = m_logic.ClickRow(row);
    if (changed.empty())
        return;
    RedrawMergeFrames();
    UpdateMarks(changed);
    EnableControls();
}

void CPrintDataPage::OnModeClicked(int32_t mode)
{
    // SetMode's result only decides whether to prompt for persons; whether anything is rebuilt
    // depends on ModeChanged.
    const bool tell = m_logic.SetMode(mode);
    if (!m_logic.ModeChanged())
        return;
    BuildRows();
    EnableControls();
    FillControls();
    Apply();
    if (tell)
        message_box::Show(string_table::Load(kChoosePersons), message_box::ok | message_box::iconExclamation);
}

void CPrintDataPage::OnSelectAll()
{
    if (!m_logic.SelectAll())
        return;
    BuildRows();
    EnableControls();
    RedrawMergeFrames();
    m_list->setFocus();
}

void CPrintDataPage::OnClearAll()
{
    if (!m_logic.ClearAll())
        return;
    // Clearing every mark also drops the remembered focus row.
    m_focusRow = -1;
    BuildRows();
    EnableControls();
    RedrawMergeFrames();
    m_list->setFocus();
}

void CPrintDataPage::OnFind()
{
    // Searching needs a store and at least two persons.
    if (!m_store || m_logic.PersonCount() < 2)
        return;
    CTextFind find(*m_store, nullptr, m_helpFile, this);
    // The find dialog reads the focus row to start from and moves it through SetFocusRow, which
    // selects and scrolls to the found row.
    find.SetOwner([this] { return m_focusRow; }, [this](int32_t row) { SetFocusRow(row); });
    modal_dialog::Run(find);
}

void CPrintDataPage::SetFocusRow(int32_t row)
{
    // Negative rows are ignored; a row beyond the list still becomes m_focusRow but selects
    // nothing.
    if (row < 0)
        return;
    m_focusRow = row;
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
        m_list->setFocus();
    }
}

bool CPrintDataPage::IsCardsFocused() const { return m_cards->Edit()->hasFocus(); }

void CPrintDataPage::Apply()
{
    // The logic writes the mode, card count and marks into the document; the merge frames and the
    // status bar's pattern are then refreshed.
    m_logic.Apply(m_doc);
    RedrawMergeFrames();
    m_doc.ShowPatternInStatusBar();
}
