/*
 * Binds a PaletteGrid to its owner widget. Pointer moves from the owner move the hot cell and a
 * colour tip, and clicks set the current colour. Each change of the hot cell repaints the grid
 * together with its outer frame. When the pointer leaves the grid, the highlight goes back to the
 * cell of m_current. EditPalette copies the shared palette before the modal editor, so any result
 * other than OK writes the copy back.
 */
#include "app/ui/controls/PalettePicker.h"

#include "app/ui/controls/PaletteConfigDlg.h"
#include "app/ui/ColorPalette.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// The DoModal result that counts as OK.
constexpr int32_t kIdOk = 1;
} // namespace

void PalettePicker::SetCurrentColour(COLORREF colour)
{
    m_current = colour;
    SetHotCell(HotCellOfColour(colour));
    // Repaints even when the hot cell stays the same, since the current colour changed.
    m_owner.update(grid.Bounds().adjusted(-1, -1, 1, 1));
}

void PalettePicker::SetHotCell(int32_t cell)
{
    if (cell == m_hotCell)
        return;
    m_hotCell = cell;
    m_owner.update(grid.Bounds().adjusted(-1, -1, 1, 1));
}

void PalettePicker::Paint(QPainter& painter) const { PaintPaletteGrid(painter, grid, ColorPalette(), m_hotCell); }

QPoint PalettePicker::TipPlace(const QRect& cell, const QRect& screen, QSize tip)
{
    const int eighth = cell.width() / 8;
    // For a 16 x 16 cell at (100, 200), eighth is 2, so the tip's corner is (102, 250).
    QPoint at(cell.left() + eighth, cell.top() + 3 * cell.height() + eighth);
    // screen.bottom() + 1 is one row past the screen. A tip that would reach it gets its bottom
    // aligned with the cell's bottom edge.
    if (at.y() + tip.height() > screen.bottom() + 1)
        at.setY(cell.bottom() + 1 - tip.height());
    return WithinScreenWidth(at, screen, tip);
}

QPoint PalettePicker::WithinScreenWidth(QPoint at, const QRect& screen, QSize tip)
{
    // The max keeps the upper bound no lower than the lower one. A tip wider than the screen
    // therefore starts at the screen's left, and clamp's precondition holds.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - tip.width())));
    return at;
}

void PalettePicker::ShowTip(QPoint point, COLORREF colour, const TipPlacer& place)
{
    const QPoint origin = m_owner.mapToGlobal(QPoint(0, 0));
    // Takes the screen under the pointer, then the owner's, then the primary. A large rectangle
    // stands in only when no screen is found.
    const QScreen* screen = QGuiApplication::screenAt(origin + point);
    if (!screen)
        screen = m_owner.screen() ? m_owner.screen() : QGuiApplication::primaryScreen();
    m_tip.SetColor(colour);
    m_tip.Show(&m_owner);
    // The placer gets the owner's global origin and the screen rectangle. The tip moves after it
    // is shown.
    m_tip.MoveTo(place(origin, screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16)));
}

void PalettePicker::MouseMove(QPoint point)
{
    const int32_t cell = grid.CellAt(point);
    if (cell < 0) {
        Leave();
        return;
    }
    SetHotCell(cell);
    ShowTip(point, PaletteColour(cell), [this, cell](QPoint origin, const QRect& screen) {
        // The cell's rectangle is in owner coordinates, and translating it by the global origin
        // puts it in screen coordinates.
        return TipPlace(grid.CellRect(cell).translated(origin), screen, CColTip::Size());
    });
}

void PalettePicker::HoverOutsideGrid(QPoint point, COLORREF colour, const TipPlacer& place)
{
    // Outside the grid the highlight returns to the current colour's cell. The caller still
    // supplies the tip's colour and its placement.
    SetHotCell(HotCellOfColour(m_current));
    ShowTip(point, colour, place);
}

void PalettePicker::Leave()
{
    m_tip.Hide();
    SetHotCell(HotCellOfColour(m_current));
}

std::optional<COLORREF> PalettePicker::Click(QPoint point)
{
    const int32_t cell = grid.CellAt(point);
    if (cell < 0)
        return std::nullopt;
    m_tip.Hide();
    SetCurrentColour(PaletteColour(cell));
    return m_current;
}

bool PalettePicker::EditPalette()
{
    m_tip.Hide();
    // A full copy of the table, taken before the editor can change it.
    const PaletteTable saved = ColorPalette();
    const bool accepted = CPaletteConfigDlg(&m_owner).DoModal() == kIdOk;
    if (!accepted)
        ColorPalette() = saved; // the editor's changes undone
    // Set directly and followed by a repaint of the whole owner, because the palette's colours may
    // have changed.
    m_hotCell = HotCellOfColour(m_current);
    m_owner.update();
    return accepted;
}
