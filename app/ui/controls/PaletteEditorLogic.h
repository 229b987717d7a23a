#pragma once
// The rules of the palette editor without its window: the selected and the
// highlighted cell, what the pointer does to them, the "change", "restore"
// and file commands on the shared palette, and the message to show when a
// palette file cannot be read or written.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class PaletteEditorLogic {
public:
    static constexpr int32_t kCellCount = 144;

    int32_t Selection() const { return m_selection; }
    int32_t HotCell() const { return m_hotCell; }

    // What a pointer move asks of the window.
    struct Move {
        bool showTip = false;
        std::vector<int32_t> repaint; // cells whose look changed
    };
    // The pointer moved to a cell (-1: outside the grid). The first move
    // inside only arms the tip; later moves show it and follow the pointer.
    // Outside, the highlight returns to the first cell holding the selected
    // colour.
    Move OnMouseMove(int32_t cell);
    // A left click on a cell selects it; returns the old and new selection.
    std::vector<int32_t> Select(int32_t cell);
    // The colour the colour dialog starts with for "変更": the selected
    // entry's, or black for an entry whose fourth byte is not 0. A selection
    // outside the palette becomes the first cell.
    COLORREF ChangeStartColour();
    // Stores the chosen colour in the selected entry (fourth byte 0).
    void StoreChange(COLORREF colour);
    // "標準に戻す": the built-in palette, the first cell selected.
    void RestoreDefault();
    // "読み込み" and "保存": 0 when done, else the number of the message to
    // show (its "%1" is the file).
    uint32_t Load(const std::filesystem::path& file);
    uint32_t Save(const std::filesystem::path& file);

private:
    int32_t m_selection = 0;
    int32_t m_hotCell = 0;
    bool m_inside = false;
};
