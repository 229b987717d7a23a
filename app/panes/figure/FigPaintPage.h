#pragma once
// CFigPaintPage: the figure sheet's fill page ("塗り色"): no fill, a solid
// colour, a hatch (its radio shows only for a figure already hatched) or a
// gradient chosen in the gradient picker. Every change goes to the sheet at
// once.
#include "app/panes/common/FillColourRows.h"
#include "app/panes/figure/FillPageFields.h"

#include <QWidget>
#include <memory>

class CColorButton;
class CFigureSheet;
class GradientPicker;
class QButtonGroup;

class CFigPaintPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTypeGroup = 1857, kNone = 1897, kColour = 1702, kHatch = 1704, kGradient = 1706,
                             kColourLabel = 1535, kPatternColourLabel = 1534;

    explicit CFigPaintPage(CFigureSheet& sheet);

    // The sheet's fill and kind mask into the fields and controls.
    void Load(const FILL_PARAM& fill, int32_t kindMask);
    // The fields into the fill (see FillPageFields::Get).
    void GetFillParams(FILL_PARAM& fill) const { m_fields.Get(fill); }
    const FillPageFields& Fields() const { return m_fields; }
    GradientPicker* Picker() const { return m_picker; }

protected:
    // The type buttons and the shown controls again each time the page shows.
    void showEvent(QShowEvent* event) override;

private:
    void EnableFillControls();
    void ApplyTypeLabels();
    void Changed();
    void OnTypeClicked(int32_t type);
    void OnColourButton(CColorButton* button, COLORREF& colour);

    CFigureSheet& m_sheet;
    FillPageFields m_fields;
    QButtonGroup* m_types;
    std::unique_ptr<FillColourRows> m_colours;
    GradientPicker* m_picker;
};
