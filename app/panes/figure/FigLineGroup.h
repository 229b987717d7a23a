#pragma once
// CFigLineGroup: the group "線" that the figure sheet's line page and
// freehand page share: the style combo box, the colour button and the width
// as slider, edit (millimetres, one decimal) and spin arrows. The page sets
// what it shows and hears what the user changed; a typed width is taken on
// Enter or when the edit is left.
#include "platform/core/WinTypes.h"

#include <QGroupBox>

class CColorButton;
class CPenStyleComboBox;
class QLineEdit;
class QSlider;
class SpinArrows;

class CFigLineGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int32_t kStyleId = 1342, kColourId = 1341, kWidthEditId = 1343, kWidthSpinId = 1345,
                             kWidthSliderId = 1994;

    explicit CFigLineGroup(QWidget* parent);

    // Shows the values without reporting them.
    void Show(int32_t style, COLORREF colour, const QString& widthText);
    int32_t Style() const;
    COLORREF Colour() const;
    QString WidthText() const;
    void Enable(bool style, bool colourAndWidth);
    bool IsEditFocused() const;

signals:
    void StyleChosen();
    void ColourChosen();
    void WidthChanged();

private:
    CPenStyleComboBox* m_style;
    CColorButton* m_colour;
    QSlider* m_widthSlider;
    QLineEdit* m_widthEdit;
    SpinArrows* m_widthSpin;
};

// A horizontal slider with steps of 1 and a tick every 10.
QSlider* MakeTickSlider(int32_t id, int32_t low, int32_t high, QWidget* parent);

// A slider, edit and spin arrows that hold a length of 0-10 mm in tenths.
namespace millimetre_edit {
// The edit's text taken: the slider follows a value within its range.
void Taken(QLineEdit* edit, QSlider* slider);
// A spin arrow step of 0.1 mm: edit and slider follow.
void Step(QLineEdit* edit, QSlider* slider, int32_t delta);
// The slider moved: the edit shows its value.
void SliderMoved(QLineEdit* edit, int value);
} // namespace millimetre_edit
