#pragma once
// CFigShapePage: the figure sheet's page "形状": the corner rounding of
// rounded rectangles, the vertex count, star form and inner ratio of
// polygons and stars, the choice of pie, chord or arc, and the closed flag
// of polylines and curves, with previews of the rounding and the polygon.
// Every change goes to the sheet at once; a typed number when it is taken.
#include "app/panes/figure/ShapePageFields.h"

#include <QWidget>
#include <functional>

class CFigureSheet;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class SpinArrows;

class CFigShapePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kRoundingXEdit = 1395, kRoundingYEdit = 1397, kVertexEdit = 1359, kRatioEdit = 1531,
                             kPolygonRadio = 1392, kStarRadio = 1530, kPieRadio = 1312, kChordRadio = 1633,
                             kArcRadio = 1132, kClosedCheck = 1069, kRoundingPreview = 1408,
                             kPolygonPreview = 1409;

    explicit CFigShapePage(CFigureSheet& sheet);

    void Load(const FigureBlocks& blocks);
    // The controls into the shape block, closed flag and fan choice, texts
    // limited to their ranges.
    void GetShapeParams(FIGSHAPE_PARAM& shape, int32_t& closed, int32_t& fanChoice);
    void Refresh();
    bool IsEditFocused() const;
    const ShapePageFields& Fields() const { return m_fields; }

private:
    // A slider, integer edit and spin arrows kept in step.
    struct NumberRow {
        QSlider* slider;
        QLineEdit* edit;
        SpinArrows* spin;
    };
    NumberRow AddNumberRow(class QGridLayout* grid, int row, const char* label, int32_t sliderId, int32_t editId,
                           int32_t spinId, int32_t low, int32_t high, bool percent);
    QGroupBox* BuildRoundingGroup();
    QGroupBox* BuildPolygonGroup();
    QGroupBox* BuildFanGroup();
    void FieldsToControls();
    void ControlsToFields();
    void EnableControls();
    void Changed();

    CFigureSheet& m_sheet;
    ShapePageFields m_fields;
    bool m_loading = false;
    NumberRow m_roundingX{}, m_roundingY{}, m_vertices{}, m_ratio{};
    QGroupBox* m_roundingGroup = nullptr;
    QGroupBox* m_polygonGroup = nullptr;
    QGroupBox* m_fanGroup = nullptr;
    QButtonGroup* m_star = nullptr;
    QButtonGroup* m_fan = nullptr;
    QCheckBox* m_closed = nullptr;
    QWidget* m_roundingPreview = nullptr;
    QWidget* m_polygonPreview = nullptr;
};
