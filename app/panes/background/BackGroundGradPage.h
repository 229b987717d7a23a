#pragma once
// CBackGroundGradPage: the "グラデーション" page of the background sheet,
// the gradient picker over the working copy's gradient. A style, a colour
// sample, the detail dialog or the reversal makes the background a gradient
// and commits it; "リセット(&R)" resets the stored gradient but leaves the
// kind of background as it is (a picture stays a picture).
#include "app/ui/controls/GradientPickerModel.h"

#include <QWidget>
#include <functional>

class GradientPicker;

class CBackGroundGradPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int { kDetail = 1610 };
    // commit(gradient, makeGradient): the gradient stored in the background
    // and committed; makeGradient turns the background into a gradient.
    using Commit = std::function<void(const GRADIENT_PARAM&, bool makeGradient)>;
    CBackGroundGradPage(Commit commit, QWidget* parent = nullptr);

    // The background's gradient shown; a negative kind shows (and gives
    // back through Load's result) entry 0 of the first style cell.
    GRADIENT_PARAM Load(const GRADIENT_PARAM& gradient);
    GradientPickerModel& Model() { return m_model; }
    GradientPicker* Picker() const { return m_picker; }

private:
    void Changed();

    Commit m_commit;
    GradientPickerModel m_model;
    GradientPicker* m_picker = nullptr;
    bool m_loading = false;
};
