/*
 * Lays out the Insert button and a hidden frame at fixed pixel positions, then places the
 * stock-shape picker over the frame's geometry. Insert and the picker's insertRequested both lead
 * to InsertStockShape. It turns the chosen record into a part and hands it to the sheet, raising
 * m_inserting only while the sheet inserts so IsInserting can answer during that call.
 */
#include "app/panes/figure/FigPartsPage.h"

#include "app/panes/common/PaneButtons.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/panes/figure/SelectPartsDialog.h"
#include "app/ui/controls/ImgTextButton.h"
#include "framework/parts/Parts.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

namespace {
constexpr uint32_t kNoShapeChosen = 42159;
// Page metrics in pixels.
constexpr int kMargin = 8, kFrameSide = 186;
} // namespace

CFigPartsPage::CFigPartsPage(CFigureSheet& sheet)
    : m_sheet(sheet), m_insert(pane_buttons::MakeInsertButton(this, kInsertId)),
      m_frame(control_id::Set(new QWidget(this), kFrameId))
{
    m_insert->move(kMargin, kMargin);
    m_frame->setGeometry(kMargin, kMargin + pane_buttons::kHeight + kMargin, kFrameSide, kFrameSide);
    // Width 8*2+186 = 202 px; height three margins plus the button height plus the 186 px frame.
    setMinimumSize(kMargin * 2 + kFrameSide, kMargin * 3 + pane_buttons::kHeight + kFrameSide);
    connect(m_insert, &QPushButton::clicked, this, [this] { InsertStockShape(-1); });
    ShowPicker();
    // Only the frame's geometry is used, to place the picker.
    m_frame->hide();
}

CFigPartsPage::~CFigPartsPage() = default;

void CFigPartsPage::ShowPicker()
{
    // Deleting the old picker also drops its connection; on the first call it is still null.
    delete m_picker;
    m_picker = new CSelectPartsDialog(this);
    connect(m_picker, &CSelectPartsDialog::insertRequested, this, &CFigPartsPage::InsertStockShape);
    if (m_picker->LoadPartsFile())
        m_picker->CreateInPlace(m_frame->geometry());
}

void CFigPartsPage::InsertStockShape(int32_t index)
{
    const PARTS_SHAPE* record = m_picker ? m_picker->GetShape(index) : nullptr;
    if (!record) {
        message_box::Show(string_table::Load(kNoShapeChosen), message_box::ok);
        return;
    }
    std::unique_ptr<CVxParts> part = stock_shapes::MakeStockShape(*record);
    if (part) {
        // The flag is raised only while InsertPart runs. On failure the unique_ptr still owns the
        // part and deletes it.
        m_inserting = 1;
        if (m_sheet.InsertPart(part.get()))
            (void)part.release(); // the card owns it now
        m_inserting = 0;
    }
    m_picker->ClearSelection();
}

int32_t CFigPartsPage::IsInserting(int32_t& closed) const
{
    if (!m_inserting)
        return 0;
    // closed is written only while inserting and is left alone otherwise.
    closed = 1;
    return 1;
}
