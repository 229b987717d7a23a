/*
 * Shows PersonPickerLogic's rows in a table: column 0 holds the mark text and the other columns
 * hold field texts. A click asks the logic to toggle a row, and only the rows it returns get their
 * mark cells rewritten. Select-all and clear-all rebuild every row. Each change runs the owner's
 * callback and then refreshes the buttons. m_filling keeps a rebuild from moving the logic's focus
 * row.
 */
#include "app/dialogs/PersonPickerPanel.h"

#include "app/dialogs/PersonTable.h"
#include "app/dialogs/TextFind.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The string id of the mark column's header text.
constexpr uint32_t kMarkHeader = 42187; // "印刷"

QPushButton* Button(QWidget* parent, const char* text, int32_t id)
{
    auto* button = control_id::Set(new QPushButton(QString::fromUtf8(text), parent), id);
    // Not auto-default, so Enter goes to the dialog's default button.
    button->setAutoDefault(false);
    return button;
}
} // namespace

PersonPickerPanel::PersonPickerPanel(PersonPickerLogic& logic, const char* selectAllText,
                                     std::filesystem::path helpFile, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_helpFile(std::move(helpFile))
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    m_list = control_id::Set(new QTableWidget(this), kList);
    SetupPersonTable(m_list);
    // Header clicks are turned off.
    m_list->horizontalHeader()->setSectionsClickable(false);
    top->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    m_selectAll = Button(this, selectAllText, kSelectAll);
    m_clearAll = Button(this, "選択解除(&R)", kClearAll);
    m_search = Button(this, "検索(&S)", kSearch);
    for (QPushButton* button : {m_selectAll, m_clearAll, m_search})
        buttons->addWidget(button);
    buttons->addStretch();
    top->addLayout(buttons);

    // A click on any cell of a row toggles that person.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row) { ToggleRow(row); });
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) {
        // clearContents and setRowCount fire this signal while rows are rebuilt; m_filling stops
        // those calls from reaching the logic.
        if (!m_filling && row >= 0 && row < m_logic.Count())
            m_logic.SetFocusRow(row);
    });
    connect(m_selectAll, &QPushButton::clicked, this, &PersonPickerPanel::OnSelectAll);
    connect(m_clearAll, &QPushButton::clicked, this, &PersonPickerPanel::OnClearAll);
    connect(m_search, &QPushButton::clicked, this, &PersonPickerPanel::OnSearch);
}

void PersonPickerPanel::LoadList()
{
    const std::vector<std::string> headers = PersonPickerLogic::FieldHeaders();
    const std::vector<int32_t> widths = PersonPickerLogic::ColumnWidths();
    m_list->setColumnCount(int(widths.size()));
    // The mark column's title comes first, then one title per field; the column count comes from
    // the width list.
    QStringList labels{cp932::ToQString(string_table::Load(kMarkHeader))};
    for (const std::string& header : headers)
        labels << cp932::ToQString(header);
    m_list->setHorizontalHeaderLabels(labels);
    for (std::size_t column = 0; column < widths.size(); ++column)
        m_list->setColumnWidth(int(column), widths[column]);
    FillRows();
}

void PersonPickerPanel::FillRows()
{
    m_filling = true;
    m_list->clearContents();
    // Every item is created anew, so earlier items and their texts are gone.
    m_list->setRowCount(m_logic.Count());
    for (int32_t row = 0; row < m_logic.Count(); ++row) {
        const std::vector<std::string> texts = m_logic.RowTexts(row);
        for (std::size_t column = 0; column < texts.size(); ++column)
            m_list->setItem(row, int(column), new QTableWidgetItem(cp932::ToQString(texts[column])));
    }
    m_filling = false;
}

void PersonPickerPanel::UpdateMarks(const std::vector<int32_t>& rows)
{
    // Rows that have no item are skipped.
    for (int32_t row : rows)
        if (QTableWidgetItem* item = m_list->item(row, 0))
            item->setText(cp932::ToQString(m_logic.MarkText(row)));
}

void PersonPickerPanel::UpdateButtons()
{
    const PersonPickerLogic::Buttons buttons = m_logic.ButtonStates();
    m_selectAll->setEnabled(buttons.selectAll);
    m_clearAll->setEnabled(buttons.clearAll);
    m_search->setEnabled(buttons.search);
}

void PersonPickerPanel::Changed()
{
    if (m_onChange)
        m_onChange();
    UpdateButtons();
}

void PersonPickerPanel::ToggleRow(int32_t row)
{
    if (row < 0)
        return;
    // The logic returns every row whose mark changed, and only those cells are rewritten.
    UpdateMarks(m_logic.ToggleRow(row));
    Changed();
}

void PersonPickerPanel::SetFocusRow(int32_t row)
{
    // If the logic refuses the row, the list is left where it was.
    if (!m_logic.SetFocusRow(row))
        return;
    m_list->setCurrentCell(row, 0);
    m_list->selectRow(row);
    m_list->scrollToItem(m_list->item(row, 0));
}

void PersonPickerPanel::OnSelectAll()
{
    if (!m_logic.SelectAll())
        return;
    FillRows();
    Changed();
    (m_focusAfterSelectAll ? m_focusAfterSelectAll : m_list)->setFocus();
}

void PersonPickerPanel::OnClearAll()
{
    if (!m_logic.ClearAll())
        return;
    FillRows();
    Changed();
    m_list->setFocus();
}

void PersonPickerPanel::OnSearch()
{
    // With fewer than two persons there is nothing to search between.
    if (m_logic.Count() < 2)
        return;
    CTextFind dialog(m_logic.Store(), nullptr, m_helpFile, this);
    // The search reads the row to start from through GetFocusRow and moves to a found row through
    // SetFocusRow, which selects the row and scrolls to it.
    dialog.SetOwner([this] { return GetFocusRow(); }, [this](int32_t row) { SetFocusRow(row); });
    modal_dialog::Run(dialog);
}
