#pragma once
// CDibFrame: the cut-out page of the image adjustment sheet: a grid of the
// cut-out shapes, the cut-out's size and offset in percent, and a rectangle
// with eight handles over the preview to drag them. With a bound picture
// part the part's box follows the cut-out.
#include "app/panes/picture/DibAdjustPage.h"
#include "framework/bitmap/Dib.h"
#include "pictures/adjust/AdjustRules.h"

#include <QImage>
#include <array>
#include <optional>
#include <vector>

class CVxParts;
class QLineEdit;
class QPushButton;
class SpinArrows;

class CDibFrame : public CDibAdjustPage {
    Q_OBJECT
public:
    static constexpr int32_t kGrid = 2204, kPreview = 1398, kWidthEdit = 1116, kHeightEdit = 1126,
                             kOffsetXEdit = 1115, kOffsetYEdit = 1127, kWidthSpin = 1513, kHeightSpin = 1524,
                             kOffsetXSpin = 1512, kOffsetYSpin = 1523, kResetButton = 1103, kStandardButton = 1053;
    static constexpr int32_t kChangeKind = 6;

    explicit CDibFrame(CDibSheet& sheet, QWidget* parent = nullptr);
    ~CDibFrame() override;

    // The picture's box from the cut-out's to the whole picture's, and back.
    void GrowToWholePicture(CVxParts& part) override;
    void ShrinkToCutout(CVxParts& part) override;
    void Reload() override;
    void Store() override;
    bool IsEditFocused() const override;

    RECT GridRect() const;
    RECT PictureRect() const { return m_pictureRect; }
    RECT CutRect() const { return m_cut; }
    // The shape icons, drawn from the renderer's cut-out outlines.
    static const std::vector<QImage>& ShapeIcons();

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowRecord();
    void ShowSizeControls();
    void Layout();
    adjust::cutout::Values TextValues() const;
    void SetTexts(const adjust::cutout::Values& v);
    void OnTextEdited();
    void OnSpin(QLineEdit* edit, int32_t low, int32_t high, int32_t delta);
    void OnReset();
    void ChooseCell(int32_t index);
    void Changed(int32_t flag = 0);

    int32_t m_sheetKind;
    std::array<QLineEdit*, 4> m_edits{};
    std::array<SpinArrows*, 4> m_spins{};
    QWidget* m_sizeControls;
    QPushButton* m_reset;
    QPushButton* m_standard;
    QWidget* m_grid;
    QWidget* m_preview;
    CDIB m_scaled;
    RECT m_pictureRect{};
    RECT m_cut{};
    std::optional<adjust::cutout::Drag> m_drag;
    bool m_loading = false;
};
