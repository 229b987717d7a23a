#pragma once
// The owner-drawn buttons of the thumbnail grids: a frame black with the
// focus, a cyan face when the entry is the one picked, darker while held
// down, and the entry's picture fitted above its file name, reduced
// smoothly so that a frame's thin lines stay visible.
#include <QPushButton>

#include <cstdint>
#include <string>
#include <string_view>

class CAlbumObj;
class QPainter;
struct GdiDeviceCaps;

// The caption under a thumbnail: the part of a CP932 path after its last
// separator, cut to what fits in width pixels (6 per byte) as its first
// fit - 3 bytes and "..." (a two-byte character is never split).
std::string ThumbnailCaption(std::string_view cp932Path, int32_t width);

// The screen device a thumbnail painter draws on, by its size: smooth
// drawing is bounded by it.
GdiDeviceCaps PainterDeviceCaps(const QPainter& painter);

class CThumbNailButton : public QPushButton {
    Q_OBJECT
public:
    explicit CThumbNailButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    // Set by the owning page for the entry the user picked.
    int32_t m_selected = 0;
};

class CNewThumbNailButton : public CThumbNailButton {
    Q_OBJECT
public:
    explicit CNewThumbNailButton(QWidget* parent = nullptr) : CThumbNailButton(parent) {}

    // The entry shown; it belongs to the page's list.
    CAlbumObj* m_entry = nullptr;

    void DrawItem(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
