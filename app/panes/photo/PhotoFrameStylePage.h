#pragma once
// CPhotoFrameStylePage, "飾り枠塗り色": the page on which the user colours a
// 1-bit decorative frame: a solid colour from the shared palette grid, a
// gradient through the gradient picker, or (only for a frame whose fill
// already is one) a picture used as pattern. The page keeps its own fill
// and pattern; after every change it tells its owner, which reads the fill
// back with GetFill and applies it to the frame. It serves the photo sheet
// and the design sheet through CFrameFillOwner. Each time the page is shown
// it reloads itself from the owner's current frame.
#include "app/panes/common/FrameFillOwner.h"
#include "app/panes/photo/PhotoFrameStyleLogic.h"
#include "app/ui/controls/PalettePicker.h"

#include <QWidget>

class BitmapButton;
class GradientPicker;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class CPhotoFrameStylePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 763;
    enum ControlId : int32_t {
        kSolidRadio = 1702,
        kGradientRadio = 1706,
        kPictureRadio = 1709,
        kColourLabel = 1535,
        kColourButton = 1130,
        kPaletteEdit = 1177,
        kImageButton = 2229,
        kPreview = 1712,
    };

    // owner may be null: the page then reports no changes.
    explicit CPhotoFrameStylePage(CFrameFillOwner* owner, QWidget* parent = nullptr);
    ~CPhotoFrameStylePage() override;

    // A frame's fill and pattern item (or none) into the page.
    void SetFill(const FILL_PARAM& fill, const CVxImageItem* pattern);
    // 0 before the page was first shown (block untouched); else the page's
    // choice written into fill (see PhotoFrameStyleLogic::WriteFill) and 1.
    int32_t GetFill(CVxImageItem*& pattern, FILL_PARAM& fill) const;

    // The page became active: reloaded from the owner's current frame.
    void OnSetActive();
    // The page is to be left: false (after telling the user) while the
    // picture choice has no picture. As a tab of a QTabWidget the page also
    // comes back by itself when another tab was chosen in that state.
    bool OnKillActive();

    // The preview repainted and the owner told (kind 3), unless the picture
    // choice has no picture yet.
    void NotifyFrameFillChanged();
    // 1 when the owner has a current frame whose picture has 1 bit per pixel.
    int32_t IsRecolourableFrame() const;
    // The fill preview's client rectangle, and its repaint.
    QRect GetFillPreviewRect() const;
    void InvalidateFillPreview();

    // The pattern picture chosen through the file-open dialog.
    void OnSelectImage();
    // The palette editor; Cancel restores the palette.
    void OnEditPalette();

    const PhotoFrameStyleLogic& Logic() const { return m_logic; }
    const PalettePicker& Palette() const { return m_palette; }
    GradientPicker* Picker() const { return m_picker; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    // Radios and the controls of the current choice shown and enabled.
    void UpdateControls();
    void OnChoice(int32_t choice);
    // The logic's gradient shown again: grid scrolled, samples rebuilt.
    void RefreshGradientView();
    bool PaletteShown() const;
    // The tab area the page is a tab of, or null.
    QTabWidget* EnclosingTabs() const;

    CFrameFillOwner* m_owner;
    PhotoFrameStyleLogic m_logic;
    PalettePicker m_palette{*this};
    bool m_created = false;
    QRadioButton* m_radios[3] = {};
    QLabel* m_colourLabel = nullptr;
    QPushButton* m_colourButton = nullptr;
    BitmapButton* m_paletteEdit = nullptr;
    GradientPicker* m_picker = nullptr;
    QPushButton* m_imageButton = nullptr;
};
