#pragma once
// CFigLinePage: the figure sheet's first page ("図形"): the six buttons that
// start drawing a line, rounded rectangle, ellipse, pie, polygon or
// polyline, the line's style, colour and width, and the arrowheads' kind,
// ends, angle and length. Every change goes to the sheet at once; a typed
// number when it is taken (Enter or leaving its edit).
#include "app/panes/figure/LinePageFields.h"

#include <QWidget>
#include <array>

class CFigLineGroup;
class CFigureSheet;
class QButtonGroup;
class QLineEdit;
class QSlider;
class SpinArrows;

class CFigLinePage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int32_t, 6> kDrawButtonIds{921, 923, 930, 931, 932, 933};
    static constexpr int32_t kWidthEditId = 1343, kHeadKindId = 1926, kEndsId = 1938, kAngleSliderId = 1995,
                             kAngleEditId = 975, kAngleSpinId = 981, kLengthSliderId = 1996, kLengthEditId = 985,
                             kLengthSpinId = 987;

    explicit CFigLinePage(CFigureSheet& sheet);

    // The sheet's blocks into the fields and controls; hasCurrent and
    // openPath decide the arrowheads' controls.
    void Load(const FigureBlocks& blocks, bool hasCurrent, bool openPath);
    // The bound figure's kinds and whether it is an open path (closing a
    // polyline takes its arrowheads away) after an edit of the sheet.
    void SetKindAndPath(int32_t mask, bool openPath)
    {
        m_fields.kindMask = mask;
        m_openPath = openPath;
    }
    // The controls into the blocks, texts limited to their ranges.
    void GetLineParams(LINE_PARAM& line, ARROW_PARAM& arrow);
    void Refresh();
    bool IsEditFocused() const;

private:
    void BuildDrawButtons(class QGridLayout* layout);
    void BuildLineGroup(class QGridLayout* layout);
    void BuildArrowGroup(class QGridLayout* layout);
    void FieldsToControls();
    void ControlsToFields();
    void EnableControls();
    void Changed();

    CFigureSheet& m_sheet;
    LinePageFields m_fields;
    bool m_hasCurrent = false;
    bool m_openPath = false;
    bool m_loading = false;
    CFigLineGroup* m_line;
    QButtonGroup* m_headKinds;
    QButtonGroup* m_ends;
    QSlider* m_angleSlider;
    QLineEdit* m_angleEdit;
    SpinArrows* m_angleSpin;
    QSlider* m_lengthSlider;
    QLineEdit* m_lengthEdit;
    SpinArrows* m_lengthSpin;
};
