#pragma once
// GradientPicker: the gradient part of the colour and fill pages: a grid of
// gradient styles drawn in the current colours (scrolled by rows), twelve
// colour sample buttons with their scroll bar, the detail dialog, reverse,
// reset and a preview. The rules are GradientPickerModel's; every change
// the user makes ends with changed().
#include "app/ui/controls/GradientPickerModel.h"

#include <QWidget>
#include <array>
#include <cstdint>

class CGradButton;
class GradientPreviewFrame;
class GradientStyleGrid;
class QScrollBar;

class GradientPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kStyleLabel = 1710, kStyleGrid = 1172, kStyleScroll = 1173, kSampleLabel = 1707,
                             kPresetFrame = 1714, kPresetScroll = 1175, kFirstPreset = 1730;
    static constexpr int32_t kDetail = 924, kReverse = 1568, kReset = 925, kPreview = 1712;
    // Every preview renders its gradient with a tile of this side.
    static constexpr int32_t kPreviewSide = 42;

    GradientPicker(GradientPickerModel& model, QWidget* parent);

    // After the model took a new gradient: the grid scrolled to its style,
    // the sample bar's range and the buttons.
    void Reload();
    // The style cell at a point of the grid (picker coordinates), -1 for none.
    int32_t CellAt(const QPoint& point) const;
    // Chooses a cell or a shown sample button as a click would.
    void ChooseCell(int32_t cell);
    void ChooseShownPreset(int32_t button);
    // True while the reset button's change is being reported.
    bool IsResetting() const { return m_resetting; }

signals:
    void changed();

private:
    void ShowPresetButtons();
    void Changed();
    void OnDetail();
    void OnReverse();
    void OnReset();
    void OnPresetScroll(int32_t position);

    GradientPickerModel& m_model;
    bool m_resetting = false;
    GradientStyleGrid* m_grid;
    QScrollBar* m_presetScroll;
    std::array<CGradButton*, gradient_presets::kShownPresets> m_presetButtons{};
    GradientPreviewFrame* m_preview;
};
