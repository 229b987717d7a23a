/*
 * Shows the stock shapes of the parts file as a grid of four columns with four rows visible at a
 * time. PartsGrid holds the arithmetic (record count, first visible row, cell side). The dialog
 * holds the records, the selected index and a scroll bar whose value mirrors firstRow. Scroll
 * actions and the wheel pass through RowAfter and then SetFirstRow, and clicks pass through
 * IndexAt. The constructor hides the picker until CreateInPlace sizes and shows it.
 */
#include "app/panes/figure/SelectPartsDialog.h"

#include "platform/core/ProgramFolders.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

int32_t PartsGrid::IndexAt(int32_t x, int32_t y) const
{
    // Example: side 32, firstRow 1, point (40, 70): column (40-4)/32 = 1, row (70-4)/32 + 1 = 3,
    // index 1 + 3*4 = 13, kept only when count exceeds 13. A side of 0 or less gives -1.
    const int32_t right = kMargin + kColumns * side, bottom = kMargin + kRows * side;
    if (side <= 0 || x < kMargin || y < kMargin || x >= right || y >= bottom)
        return -1;
    const int32_t index = (x - kMargin) / side + ((y - kMargin) / side + firstRow) * kColumns;
    return index < count ? index : -1;
}

int32_t PartsGrid::RowAfter(Scroll request, int32_t position) const
{
    // Page up from row 1 gives -1, which is clamped to 0. With 18 records LargestFirstRow is
    // (18+3)/4 - 4 = 1.
    int32_t row = firstRow;
    switch (request) {
    case Scroll::lineUp: row -= 1; break;
    case Scroll::lineDown: row += 1; break;
    case Scroll::pageUp: row -= 2; break;
    case Scroll::pageDown: row += 2; break;
    case Scroll::top: row = 0; break;
    case Scroll::bottom: row = LargestFirstRow(); break;
    case Scroll::thumb: row = position; break;
    case Scroll::other: break;
    }
    return std::clamp(row, 0, LargestFirstRow());
}

CSelectPartsDialog::CSelectPartsDialog(QWidget* owner)
    : QWidget(owner), m_scroll(control_id::Set(new QScrollBar(Qt::Vertical, this), kScrollBarId))
{
    // Steps of 1 and 2 rows match RowAfter. When actionTriggered fires, Qt has already moved
    // sliderPosition for a drag, so the thumb case reads the new position; SetFirstRow then sets
    // the value to the clamped row.
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(2);
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) {
        using S = PartsGrid::Scroll;
        S request = S::other;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: request = S::lineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: request = S::lineDown; break;
        case QAbstractSlider::SliderPageStepSub: request = S::pageUp; break;
        case QAbstractSlider::SliderPageStepAdd: request = S::pageDown; break;
        case QAbstractSlider::SliderToMinimum: request = S::top; break;
        case QAbstractSlider::SliderToMaximum: request = S::bottom; break;
        case QAbstractSlider::SliderMove: request = S::thumb; break;
        default: break;
        }
        SetFirstRow(m_grid.RowAfter(request, m_scroll->sliderPosition()));
    });
    hide();
}

int32_t CSelectPartsDialog::LoadPartsFile()
{
    std::vector<PARTS_SHAPE> records;
    const bool read =
        stock_shapes::ReadPartsFile(ProgramFolders::ProgramDataFolder() / stock_shapes::kFileName, records);
    // The records replace the old ones even when reading fails, so the grid shows what was read
    // and the message follows.
    SetRecords(std::move(records));
    if (!read) {
        message_box::Show(string_table::Load(own_string::kPartsFileUnreadable), message_box::ok);
        return 0;
    }
    return 1;
}

void CSelectPartsDialog::SetRecords(std::vector<PARTS_SHAPE> records)
{
    m_records = std::move(records);
    m_grid.count = int32_t(m_records.size());
    // A new list scrolls to the top and drops the selection, whose old index may lie past the end.
    m_grid.firstRow = 0;
    m_selected = -1;
    m_scroll->setRange(0, m_grid.LargestFirstRow());
    m_scroll->setValue(0);
    update();
}

void CSelectPartsDialog::CreateInPlace(const QRect& placement)
{
    const QRect inset = placement.adjusted(1, 1, -1, -1);
    const int32_t barWidth = m_scroll->sizeHint().width();
    // Example: a placement 170 wide gives an inset of 168. With a 16-pixel bar the side is
    // (168-16-8)/4 = 36, the cell area 144 wide from x 4, the bar at x 149 and the widget 169
    // wide. The side is never below 8.
    m_grid.side = std::max(8, (inset.width() - barWidth - 8) / PartsGrid::kColumns);
    const QRect area = CellArea();
    m_scroll->setGeometry(area.right() + 2, area.top(), barWidth, area.height());
    m_scroll->setRange(0, m_grid.LargestFirstRow());
    setGeometry(placement.left() + 2, placement.top() + 2, area.right() + 2 + barWidth + PartsGrid::kMargin,
                area.bottom() + 1 + PartsGrid::kMargin);
    show();
}

QRect CSelectPartsDialog::CellArea() const
{
    return QRect(PartsGrid::kMargin, PartsGrid::kMargin, PartsGrid::kColumns * m_grid.side,
                 PartsGrid::kRows * m_grid.side);
}

const PARTS_SHAPE* CSelectPartsDialog::GetShape(int32_t index) const
{
    // With nothing selected m_selected is also -1, so the range check gives null.
    if (index == -1)
        index = m_selected;
    return index >= 0 && index < int32_t(m_records.size()) ? &m_records[std::size_t(index)] : nullptr;
}

void CSelectPartsDialog::ClearSelection()
{
    m_selected = -1;
    update(CellArea());
}

void CSelectPartsDialog::SetFirstRow(int32_t row)
{
    m_grid.firstRow = row;
    m_scroll->setValue(row);
    update(CellArea());
}

void CSelectPartsDialog::paintEvent(QPaintEvent*)
{
    // The cells are drawn with GDI calls into an off-screen image, which is then copied onto the
    // widget in one step.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    {
        GdiDC dc(image);
        const int32_t side = m_grid.side;
        for (int32_t j = 0; j < PartsGrid::kRows; ++j)
            for (int32_t k = 0; k < PartsGrid::kColumns; ++k) {
                const int32_t i = (m_grid.firstRow + j) * PartsGrid::kColumns + k;
                if (i >= m_grid.count)
                    continue;
                // Each cell gets a black one-pixel frame with a white inside, and the shape is
                // drawn one more pixel in.
                RECT cell{k * side + 4, j * side + 4, (k + 1) * side + 4, (j + 1) * side + 4};
                dc.FillSolidRect(cell, 0);
                RECT r{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
                dc.FillSolidRect(r, 0xFFFFFF);
                r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
                const PARTS_SHAPE& record = m_records[std::size_t(i)];
                // Shape points lie in a 256-by-256 space mapped onto the inner square less 2
                // pixels on each side. SaveDC and RestoreDC keep that mapping and pen away from
                // the selection frame, which is drawn in pixels.
                const int32_t saved = dc.SaveDC();
                dc.SetMapMode(MM_ANISOTROPIC);
                dc.SetWindowExt(256, 256);
                dc.SetViewportOrg(r.left + 2, r.top + 2);
                dc.SetViewportExt(r.right - r.left - 4, r.bottom - r.top - 4);
                dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
                dc.SelectBrush(GdiBrush::Null());
                dc.SetBkMode(TRANSPARENT);
                // A record of too few points leaves its cell empty.
                const int32_t n = int32_t(record.points.size());
                if (stock_shapes::MakesShape(record)) {
                    if (record.kind == PARTS_SHAPE::kBezier)
                        dc.PolyBezier(record.points.data(), n);
                    else if (record.closed)
                        dc.Polygon(record.points.data(), n);
                    else
                        dc.Polyline(record.points.data(), n);
                }
                dc.RestoreDC(saved);
                if (i == m_selected) {
                    dc.SelectPen(GdiPen::Create(PS_SOLID, 3, 0xFF0000));
                    dc.SelectBrush(GdiBrush::Null());
                    dc.Rectangle(r.left + 2, r.top + 2, r.right - 1, r.bottom - 1);
                }
            }
    }
    QPainter(this).drawImage(0, 0, image);
}

void CSelectPartsDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int32_t index = m_grid.IndexAt(event->position().toPoint().x(), event->position().toPoint().y());
    // A press outside the cells keeps the current selection.
    if (index >= 0) {
        m_selected = index;
        update(CellArea());
    }
}

void CSelectPartsDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int32_t index = m_grid.IndexAt(event->position().toPoint().x(), event->position().toPoint().y());
    if (index < 0)
        return;
    ClearSelection();
    // Posted: the owner inserts once the click has been handled.
    QMetaObject::invokeMethod(this, [this, index] { emit insertRequested(index); }, Qt::QueuedConnection);
}

void CSelectPartsDialog::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    // Every upward turn scrolls one row up and every downward turn one row down, whatever the size
    // of the delta.
    if (dy != 0)
        SetFirstRow(m_grid.RowAfter(dy > 0 ? PartsGrid::Scroll::lineUp : PartsGrid::Scroll::lineDown, 0));
}
