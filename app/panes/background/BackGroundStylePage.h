#pragma once
// CBackGroundStylePage: the "調整" page of the background sheet: the soft
// edge and its sides, how the picture fits the card, a trimming frame
// dragged on a preview with a rotation, the fading, and the 画質調整 dialog.
// Every change goes into the working copy and is committed at once. The
// photo's adjustment page is the same page in its photo variant.
#include "app/panes/background/TrimPreview.h"
#include "framework/params/DrawParams.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CDIB;
class CVxBackGround;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QScrollBar;
class QSlider;
class TrimArea;

class CBackGroundStylePage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int {
        kPreview = 2058, kTrackbar = 2057, kRotation = 1106, kReset = 2060, kAdjust = 1352, kSpin = 1503,
        kEdgeGroup = 2048,
    };
    static constexpr std::array<int, 4> kStrengthIds{2045, 2047, 2059, 2050};
    static constexpr std::array<int, 4> kSideIds{2083, 2084, 2085, 2086};
    static constexpr std::array<int, 4> kFitIds{2051, 2052, 2055, 2056};
    static constexpr std::array<int, 4> kFadeIds{1912, 1917, 1920, 1924};

    struct Host {
        std::function<CVxBackGround*()> working;          // the sheet's working copy
        std::function<void()> commit;                      // the working copy committed
        std::function<void(std::unique_ptr<CVxBackGround>)> commitAdjusted; // a background made here
        std::function<DRect()> cardRect;                   // the card of the editing view
    };
    // What the photo's page does otherwise: its edge caption and widths, an
    // up-down control beside the rotation box, no 画質調整 button, and a
    // frame resized in its own proportions.
    struct Variant {
        QString edgeCaption = QStringLiteral("背景のフチぼかし");
        int32_t (*widthOfStrength)(int32_t) = &SoftEdgeWidth;
        int32_t (*strengthOfWidth)(int32_t) = &StrengthOfWidth;
        bool adjustButton = true;
        bool rotationSpin = false;
        bool resizeInFrameProportions = false;
    };
    explicit CBackGroundStylePage(Host host, QWidget* parent = nullptr);
    CBackGroundStylePage(Host host, Variant variant, QWidget* parent = nullptr);
    ~CBackGroundStylePage() override;

    // The working copy shown anew (the frame from the stored percentages).
    void Refresh();
    // The page's settings into the background: soft edge and sides, fit
    // mode, rotation and fade.
    void StoreStyleToObject(CVxBackGround& background) const;

    // Fit choice 0-3 as stored (0, 1, 3, 4; none: 0) and back.
    static int32_t FitModeOfChoice(int32_t choice);
    static int32_t ChoiceOfFitMode(int32_t mode);
    // The soft-edge width of a strength (0, 5, 10, 20) and back.
    static int32_t SoftEdgeWidth(int32_t strength);
    static int32_t StrengthOfWidth(int32_t width);
    // A rotation text corrected on leaving: empty or negative 0, 360 on 359.
    static int32_t CorrectedRotation(const QString& text);

    const TrimPreview& Trim() const { return m_trim; }
    bool IsTrimming() const;
    const CDIB* PictureDib() const;
    bool IsRotationFocused() const;

protected:
    // The crop back to the whole reference box and the rotation to 0, in
    // the working copy and the controls; nothing is committed.
    void ClearTrim();
    const Host& PageHost() const { return m_host; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TrimArea;
    void Load();
    void ApplyEnableRules();
    void ResetTrimRect();
    void StoreTrim();
    void Notify();
    void OnStrength(int32_t index);
    void OnRotationTyped(const QString& text);
    void ShowRotation(int32_t value);
    void OnReset();
    void OnAdjust();

    Host m_host;
    Variant m_variant;
    int32_t m_strength = 0, m_fitChoice = -1, m_fade = 0;
    uint16_t m_sides = 0;
    double m_rotation = 0;
    bool m_loading = false;
    TrimPreview m_trim;
    QGroupBox* m_fitGroup = nullptr;
    QGroupBox* m_fadeGroup = nullptr;
    QButtonGroup* m_strengths = nullptr;
    QButtonGroup* m_fits = nullptr;
    QButtonGroup* m_fades = nullptr;
    std::array<QCheckBox*, 4> m_sideBoxes{};
    TrimArea* m_area = nullptr;
    QSlider* m_trackbar = nullptr;
    QLineEdit* m_rotationEdit = nullptr;
    QScrollBar* m_spin = nullptr;
    QAbstractButton* m_reset = nullptr;
    QAbstractButton* m_adjust = nullptr;
};
