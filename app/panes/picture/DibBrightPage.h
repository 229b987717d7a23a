#pragma once
// CDibBright: the brightness and tone page of the image adjustment sheet:
// contrast, brightness, gamma and a one-colour tint, with a preview of the
// page picture as they make it.
#include "app/panes/picture/DibAdjustPage.h"
#include "framework/bitmap/Dib.h"
#include "pictures/adjust/AdjustRules.h"

#include <memory>

class CColorButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSlider;
class SpinArrows;

class CDibBright : public CDibAdjustPage {
    Q_OBJECT
public:
    static constexpr int32_t kContrastBar = 1493, kBrightnessBar = 1492, kGammaEdit = 1110, kGammaSpin = 1506,
                             kNoneRadio = 1276, kMonoRadio = 1275, kSepiaRadio = 1278, kColourRadio = 1277,
                             kColourButton = 1279, kResetButton = 1382, kPreview = 1398;

    explicit CDibBright(CDibSheet& sheet, QWidget* parent = nullptr);
    ~CDibBright() override;

    void Reload() override;
    void Store() override;
    bool IsEditFocused() const override;
    // The reset button, also run when the sheet is cancelled.
    void OnReset();

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowRecord();
    void Changed();
    void OnTrack(adjust::ToneRules::Track which, int32_t position);
    void OnGammaEdited();
    void OnSpin(int32_t delta);
    void OnTint(int32_t mode);
    void OnColour();
    void InvalidatePreview();
    adjust::ToneRules& Rules();

    std::unique_ptr<adjust::ToneRules> m_rules;
    const ImageEffect* m_rulesRecord = nullptr;
    QSlider* m_contrast;
    QSlider* m_brightness;
    QLineEdit* m_gamma;
    SpinArrows* m_spin;
    QButtonGroup* m_tints;
    CColorButton* m_colour;
    QPushButton* m_reset;
    QWidget* m_preview;
    CDIB m_scaled;    // the page picture at the preview's size, made once
    CDIB m_processed; // the scaled copy with the tone applied
    bool m_loading = false;
};
