#pragma once
// The fill rows the text colour and shadow pages share: a colour button
// (the colour, or a pattern's foreground), a hatch pattern box and a
// background colour button, each after its label, in rows of a grid.
#include <cstdint>

class CColorButton;
class CFillModeComboBox;
class QGridLayout;
class QLabel;
class QWidget;

struct FillColourRows {
    static constexpr int32_t kColourButton = 1130, kBackgroundButton = 1086, kPatternLabel = 1529, kPatternBox = 1092;

    // The rows from row `first` on; the labels' texts (UTF-8) and ids are the page's.
    FillColourRows(QWidget* parent, QGridLayout* grid, int first, int32_t colourLabelId, const char* colourText,
                   int32_t backgroundLabelId);

    // Shows the colour row, and with a pattern the pattern and background
    // rows; the colour label reads colourText (UTF-8).
    void Show(bool colour, bool pattern, const char* colourText);

    QLabel* colourLabel;
    CColorButton* colourButton;
    QLabel* patternLabel;
    CFillModeComboBox* patternBox;
    QLabel* backgroundLabel;
    CColorButton* backgroundButton;
};
