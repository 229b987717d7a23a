/*
 * Shows the chosen colour in a swatch above a grid of the shared palette, with a palette-edit
 * button below the grid. Layout sizes square cells from the page width and runs again on every
 * resize. Mouse moves frame the cell under the pointer and place a colour tip near that cell or
 * the swatch, kept within the screen. A left-button release on a cell makes that the current
 * colour and passes it to the commit callback. EditPalette copies the palette first, so any result
 * but OK from the editor puts the copy back before the hot cell is found again.
 */
#include "app/panes/BackGroundColorPage.h"

#include "app/ui/controls/PaletteConfigDlg.h"
#include "platform/ui/ControlId.h"
#include "view/ColorPalette.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kSwatchHeight = 24;
constexpr int kIdOk = 1;
} // namespace

CBackGroundColorPage::CBackGroundColorPage(std::function<void(COLORREF)> commit, QWidget* parent)
    : QWidget(parent), m_commit(std::move(commit))
{
    setMouseTracking(true);
    m_edit = control_id::Set(new QPushButton(QStringLiteral("パレット編集"), this), kPaletteEdit);
    m_edit->setFixedSize(96, 23);
    connect(m_edit, &QPushButton::clicked, this, &CBackGroundColorPage::EditPalette);
    Layout();
}

void CBackGroundColorPage::Layout()
{
    // Square cells over the page's width less the margins.
    const int32_t cell = std::max(8, (width() - 2 * kMargin) / kPaletteColumns);
    // Cells are at least 8 and at most 24 pixels square: a quotient of 17 gives 17-pixel cells, 40
    // gives 24.
    m_grid.cellWidth = m_grid.cellHeight = std::min<int32_t>(cell, 24);
    // The grid starts below a margin, the 24-pixel swatch and a second margin, so its top is at 10
    // + 10 + 24 = 44.
    m_grid.origin = QPoint(kMargin, kMargin + kMargin + kSwatchHeight);
    const QRect bounds = m_grid.Bounds();
    // The button's right edge sits just past the grid's right edge, and its top is a margin plus
    // two pixels below the grid.
    m_edit->move(bounds.right() + 2 - m_edit->width(), bounds.bottom() + 2 + kMargin);
}

QRect CBackGroundColorPage::SwatchRect() const
{
    // The swatch starts at the grid's left edge and is exactly as wide as the grid.
    return QRect(m_grid.origin.x(), kMargin, m_grid.Bounds().width(), kSwatchHeight);
}

void CBackGroundColorPage::SetCurrentColour(COLORREF colour)
{
    m_current = colour;
    SetHotCell(HotCellOfColour(colour));
    update();
}

bool CBackGroundColorPage::LabelIsWhite(COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // The label is white when blue plus green or green plus red is under 200, or blue plus red is
    // under 200 with green under 160. Pure red (255, 0, 0) has blue plus green at 0 and gets
    // white; yellow (255, 255, 0) meets no test and gets black.
    return b + g < 200 || (b + r < 200 && g < 160) || g + r < 200;
}

namespace {
// The tip's left edge kept within the screen's width.
QPoint WithinScreenWidth(QPoint at, const QRect& screen, QSize tip)
{
    // The upper bound is never below the screen's left edge, so std::clamp keeps a valid range and
    // a tip wider than the screen starts at the left edge.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - tip.width())));
    return at;
}
} // namespace

QPoint CBackGroundColorPage::TipPlace(const QRect& cell, const QRect& screen, QSize tip)
{
    const int eighth = cell.width() / 8;
    // For a 24-pixel cell the eighth is 3, so the tip goes 3 pixels right of the cell's left edge
    // and 3 × 24 + 3 = 75 below its top.
    QPoint at(cell.left() + eighth, cell.top() + 3 * cell.height() + eighth);
    if (at.y() + tip.height() > screen.bottom() + 1)
        at.setY(cell.bottom() + 1 - tip.height());
    return WithinScreenWidth(at, screen, tip);
}

QPoint CBackGroundColorPage::SwatchTipPlace(const QRect& swatch, int32_t cellHeight, const QRect& screen, QSize tip)
{
    // For a 200-pixel swatch and 20-pixel cells, the tip starts 50 pixels in and 10 pixels below
    // the swatch.
    QPoint at(swatch.left() + swatch.width() / 4, swatch.bottom() + 1 + cellHeight / 2);
    if (at.y() + tip.height() > screen.bottom() + 1)
        at.setY(swatch.top() - tip.height());
    return WithinScreenWidth(at, screen, tip);
}

void CBackGroundColorPage::SetHotCell(int32_t cell)
{
    // An unchanged cell causes no repaint.
    if (cell == m_hotCell)
        return;
    m_hotCell = cell;
    update();
}

void CBackGroundColorPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect swatch = SwatchRect();
    painter.fillRect(swatch, QColorOf(m_current));
    painter.setPen(LabelIsWhite(m_current) ? Qt::white : Qt::black);
    painter.drawText(swatch, Qt::AlignCenter, QStringLiteral("選択中の色"));
    PaintPaletteGrid(painter, m_grid, ColorPalette(), m_hotCell);
}

void CBackGroundColorPage::ShowTip(COLORREF colour, const QPoint& mouse,
                                   const std::function<QPoint(QPoint, const QRect&)>& place)
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QScreen* screen = QGuiApplication::screenAt(origin + mouse);
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    m_tip.SetColor(colour);
    m_tip.Show(this);
    m_tip.MoveTo(place(origin, screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16)));
}

void CBackGroundColorPage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int32_t cell = m_grid.CellAt(point);
    if (cell >= 0) {
        SetHotCell(cell);
        // The lambda captures the cell index and gets the cell's rectangle moved into screen
        // coordinates.
        ShowTip(PaletteColour(cell), point, [this, cell](QPoint origin, const QRect& screen) {
            return TipPlace(m_grid.CellRect(cell).translated(origin), screen, CColTip::Size());
        });
        return;
    }
    // Away from the grid, the frame goes back to the cell of the current colour.
    SetHotCell(HotCellOfColour(m_current));
    if (SwatchRect().contains(point))
        ShowTip(m_current, point, [this](QPoint origin, const QRect& screen) {
            return SwatchTipPlace(SwatchRect().translated(origin), m_grid.cellHeight, screen, CColTip::Size());
        });
    else
        m_tip.Hide();
}

void CBackGroundColorPage::mouseReleaseEvent(QMouseEvent* event)
{
    const int32_t cell = m_grid.CellAt(event->position().toPoint());
    // A release with another button, or outside every cell, changes nothing.
    if (event->button() != Qt::LeftButton || cell < 0)
        return;
    m_tip.Hide();
    SetCurrentColour(PaletteColour(cell));
    // Runs after m_current is set, so the callback gets the new colour.
    m_commit(m_current);
}

void CBackGroundColorPage::leaveEvent(QEvent*)
{
    m_tip.Hide();
    SetHotCell(HotCellOfColour(m_current));
}

void CBackGroundColorPage::hideEvent(QHideEvent*) { m_tip.Hide(); }

void CBackGroundColorPage::resizeEvent(QResizeEvent*) { Layout(); }

void CBackGroundColorPage::EditPalette()
{
    m_tip.Hide();
    const PaletteTable saved = ColorPalette();
    // Any result other than 1 restores the palette as it was before the editor opened.
    if (CPaletteConfigDlg(this).DoModal() != kIdOk)
        ColorPalette() = saved; // the editor's changes undone
    SetHotCell(HotCellOfColour(m_current));
    update();
}
