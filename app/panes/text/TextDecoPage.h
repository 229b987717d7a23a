#pragma once
// CTextDecoPage: the colour page of the text sheet: the characters filled
// with one colour or a gradient (a grid of gradient styles drawn in the
// current colours, colour presets on twelve sample buttons, the detail
// dialog, reverse, reset and a preview). The rules are TextColourLogic's;
// every change ends with the sheet's OnPageChanged.
#include "app/panes/common/FillColourRows.h"
#include "app/panes/text/TextColourLogic.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class CColorButton;
class CTextSheet;
class QButtonGroup;
class QLabel;
class GradientPicker;

class CTextDecoPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kKindGroup = 1857, kTransparent = 1897, kColour = 1702, kPattern = 1704, kGradient = 1706;
    static constexpr int32_t kColourLabel = 1535, kColourButton = 1130, kBackgroundLabel = 1534,
                             kBackgroundButton = 1086, kPatternLabel = 1529, kPatternBox = 1092;

    explicit CTextDecoPage(CTextSheet& sheet);

    // The controls from the sheet's copy.
    void Reload();
    // The fill head (and the gradient for kind 3) into the copy.
    void Store();
    const TextColourLogic& Logic() const { return m_logic; }

private:
    void ShowKindControls();
    void LoadColours();
    void Changed();
    void OnKindClicked(int32_t kind);
    void OnColourButton(CColorButton* button, COLORREF& colour);

    CTextSheet& m_sheet;
    TextColourLogic m_logic;
    QButtonGroup* m_kind;
    std::unique_ptr<FillColourRows> m_fill;
    GradientPicker* m_gradientArea;
};
