#pragma once
// CBackGroundColorPage: the "単色" page of the background sheet. The shared
// palette as a grid of square cells under a swatch of the chosen colour;
// hovering frames a cell and shows its colour in a colour tip, a click makes
// the background a solid colour of that cell at once. The bitmap button
// opens the palette editor; cancelling it restores the palette shown.
#include "app/ui/controls/PalettePicker.h"

#include <QWidget>
#include <functional>

class BitmapButton;

class CBackGroundColorPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int { kSwatch = 1539, kPaletteEdit = 1177 };
    static constexpr int32_t kMargin = 10;

    // commit: the chosen colour made the background's solid colour.
    CBackGroundColorPage(std::function<void(COLORREF)> commit, QWidget* parent = nullptr);

    // The working copy's face colour shown and framed in the grid.
    void SetCurrentColour(COLORREF colour);
    COLORREF CurrentColour() const { return m_palette.CurrentColour(); }
    int32_t HotCell() const { return m_palette.HotCell(); }
    const PaletteGrid& Grid() const { return m_palette.grid; }
    const CColTip& Tip() const { return m_palette.Tip(); }
    QRect SwatchRect() const;
    // The swatch label's colour: white on dark colours, else black.
    static bool LabelIsWhite(COLORREF colour);
    // Where the tip of the current colour goes over the swatch: a quarter
    // into it and half a cell below it, or above it when that leaves the
    // screen at the bottom; always within the screen's width.
    static QPoint SwatchTipPlace(const QRect& swatch, int32_t cellHeight, const QRect& screen, QSize tip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    std::function<void(COLORREF)> m_commit;
    PalettePicker m_palette{*this};
    BitmapButton* m_edit = nullptr;
};
