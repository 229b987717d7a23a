/*
 * Keeps the palette editor's selected cell, its highlighted cell and whether the pointer is inside
 * the grid. Pointer moves, clicks and the change, restore and file commands become repaint lists,
 * start colours and message numbers. Palette entries are four bytes each, and the commands reach
 * an entry at index m_selection * 4.
 */
#include "app/ui/controls/PaletteEditorLogic.h"

#include "app/ui/controls/PaletteGrid.h"
#include "resources/OwnStrings.h"
#include "app/ui/ColorPalette.h"

PaletteEditorLogic::Move PaletteEditorLogic::OnMouseMove(int32_t cell)
{
    Move move;
    int32_t hot = m_hotCell;
    if (cell >= 0) {
        // The move that enters the grid only sets m_inside, so the tip and the new highlight start
        // with the second move inside.
        if (!m_inside) {
            m_inside = true;
            return move;
        }
        move.showTip = true;
        hot = cell;
    } else {
        m_inside = false;
        // HotCellOfColour can give -1, which leaves no cell highlighted.
        hot = HotCellOfColour(PaletteColour(m_selection));
    }
    if (hot != m_hotCell) {
        // Both the old and the new hot cell repaint; moving from cell 5 to cell 6 gives {5, 6}.
        move.repaint = {m_hotCell, hot};
        m_hotCell = hot;
    }
    return move;
}

std::vector<int32_t> PaletteEditorLogic::Select(int32_t cell)
{
    if (cell < 0 || cell >= kCellCount)
        return {};
    std::vector<int32_t> repaint = {m_selection, cell};
    m_selection = cell;
    return repaint;
}

COLORREF PaletteEditorLogic::ChangeStartColour()
{
    if (m_selection < 0 || m_selection >= kCellCount)
        m_selection = 0;
    return ColorPalette()[m_selection * 4 + 3] != 0 ? 0 : PaletteColour(m_selection);
}

void PaletteEditorLogic::StoreChange(COLORREF colour)
{
    // StoreChange relies on m_selection being a valid cell, which ChangeStartColour ensures when
    // it runs first.
    uint8_t* entry = ColorPalette().data() + m_selection * 4;
    // A COLORREF keeps red in its low byte, then green and blue, and these go to bytes 0 to 2 of
    // the entry.
    entry[0] = uint8_t(colour);
    entry[1] = uint8_t(colour >> 8);
    entry[2] = uint8_t(colour >> 16);
    entry[3] = 0;
}

void PaletteEditorLogic::RestoreDefault()
{
    ResetPaletteToDefault();
    m_selection = 0;
}

uint32_t PaletteEditorLogic::Load(const std::filesystem::path& file)
{
    return LoadPaletteFile(file) ? 0 : own_string::kPaletteNotLoaded;
}

uint32_t PaletteEditorLogic::Save(const std::filesystem::path& file)
{
    return SavePaletteFile(file) ? 0 : own_string::kPaletteNotSaved;
}
