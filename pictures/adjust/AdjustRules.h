#pragma once
// The rules of the five picture adjustment pages (tone, fit, cut-out, border,
// transparency), apart from their widgets: value mapping, what a typed text
// gives while typing and what storing clamps, and the geometry of the
// previews. Each rule set edits the effect record it is bound to.
#include "framework/bitmap/ImageEffect.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <QString>
class CDIB;
#include <array>
#include <functional>
#include <optional>

namespace adjust {

// Where a page preview shows a picture of w x h in area: shrunk only when
// larger, proportions kept, centred.
RECT PlacePreview(const RECT& area, int32_t w, int32_t h);

// ---- Tone -------------------------------------------------------------
class ToneRules {
public:
    static constexpr double kMinGamma = 0.01;
    static constexpr double kMaxGamma = 5.0;
    static constexpr COLORREF kSepia = 0x4080C0;
    enum Track { Contrast, Brightness };
    enum Tint { TintNone, TintMono, TintSepia, TintColour };

    explicit ToneRules(ImageEffect& record) : m_record(record), m_gamma(record.gamma) {}
    void Load() { m_gamma = m_record.gamma; }

    static int32_t TrackPosition(int32_t value) { return value + 100; }
    int32_t Position(Track which) const;
    // The track bar moved; true when the record changed.
    bool MoveTrack(Track which, int32_t position);

    double Gamma() const { return m_gamma; }
    int32_t SpinPosition() const { return static_cast<int32_t>(m_gamma * 100 + 0.5); }
    QString GammaText() const { return QString::asprintf("%.2f", m_gamma); }
    // The gamma box changed: a number within range is taken; true when taken.
    bool TypeGamma(const QString& text);
    // The spin button clicked by delta hundredths; true when the gamma changed.
    bool Spin(int32_t delta);
    // Storing: the typed gamma clamped into range (an unreadable text keeps it).
    void Store(const QString& text);

    void ChooseTint(int32_t mode);
    bool ColourButtonShown() const { return m_record.tint == TintColour; }
    void SetTintColour(COLORREF colour) { m_record.tintColor = colour; }
    void Reset();

private:
    ImageEffect& m_record;
    double m_gamma;
};

// The tone preview: a copy of source with the record's contrast, brightness
// and fade at the given gamma, then its tint; false when memory runs out.
bool ApplyTonePreview(const CDIB& source, const ImageEffect& record, double gamma, CDIB& out);

// ---- Fit into a merge frame --------------------------------------------
namespace fit {
// Radio index from the stored mode and back (0 and 0, 1 and 1, 2 and 3,
// 3 and 2; other modes show index 0).
int32_t IndexFromMode(int32_t mode);
int32_t ModeFromIndex(int32_t index);
// The largest box of the frame's proportions bw : bh inside p, centred;
// nullopt for a frame without width or height.
std::optional<RECT> FrameBox(const RECT& p, double bw, double bh);
// Where a picture of w x h goes for the fit mode in box b.
RECT PictureInBox(const RECT& b, int32_t w, int32_t h, int32_t mode);
} // namespace fit

// ---- Cut-out ----------------------------------------------------------
namespace cutout {
constexpr int32_t kShapeCount = 55;
constexpr int32_t kColumns = 8;
constexpr int32_t kCellPitch = 35;

struct Values {
    int32_t width = 100, height = 100, offsetX = 0, offsetY = 0;
    friend bool operator==(const Values&, const Values&) = default;
};
struct Texts {
    QString width, height, offsetX, offsetY;
};
Texts TextsOf(const Values& v);
// The values storing takes from the texts: sizes 10-100 (an empty text
// gives 10), offsets -50-50 (an empty text gives 0); no cut-out gives the
// whole picture.
Values StoreValues(const Texts& texts, int32_t shape);
// The whole picture's box from the box of a cut-out of W x H percent; a
// size of 0 (damaged records) counts as 100.
DRect GrowToWholePicture(const DRect& box, int32_t w, int32_t h);
// The cut-out's box inside the whole picture's box.
DRect ShrinkToCutout(const DRect& box, int32_t shape, int32_t w, int32_t h);

// The cut rectangle over the picture rectangle from the texts' values
// (values out of range are skipped), and the values back from a rectangle.
RECT CutRect(const RECT& picture, const Values& v);
Values ValuesOf(const RECT& picture, const RECT& cut);

// The grid: the cell under a click (or -1), and a cell's frame.
int32_t CellAt(const RECT& grid, int32_t x, int32_t y);
RECT CellFrame(const RECT& grid, int32_t index);
// Handles 0-7 clockwise from the top-left corner; the hit test answers -1.
POINT HandlePoint(const RECT& r, int32_t handle);
int32_t HandleAt(const RECT& r, int32_t x, int32_t y);

// Choosing a cell; true when the shape changed. The picture drops its
// free-form polygons when the record reaches it (DropPolygonsLeavingFreeForm).
bool ChooseShape(ImageEffect& record, int32_t kind);

// A drag of a handle (0-7) or of the whole rectangle (-1) over the picture.
class Drag {
public:
    Drag(const RECT& picture, const RECT& start, int32_t handle, POINT pointer)
        : m_picture(picture), m_start(start), m_current(start), m_handle(handle), m_pointer(pointer) {}
    // The pointer moved; true when the rectangle changed.
    bool Move(POINT pointer);
    // A right click: the rectangle from before the drag.
    RECT Cancel() { m_current = m_start; return m_start; }
    RECT Rect() const { return m_current; }

private:
    RECT m_picture, m_start, m_current;
    int32_t m_handle;
    POINT m_pointer;
};
} // namespace cutout

// ---- Border -----------------------------------------------------------
class BorderRules {
public:
    static constexpr int32_t kMaxWidth = 20; // 0.1 mm
    explicit BorderRules(ImageEffect& record) : m_record(record) {}

    int32_t RadioIndex() const { return m_record.outline != 0 ? 0 : 1; }
    bool RadiosEnabled() const { return m_record.CutoutShape != kCutoutFreeForm; }
    void ChooseRadio(int32_t index) { m_record.outline = index == 0 ? 1 : 0; }
    static QString WidthText(int32_t v) { return QString::asprintf("%.1f", v / 10.0); }
    // The width box changed: a width of 0.0-2.0 mm is taken; true when taken.
    bool TypeWidth(const QString& text);
    void Track(int32_t v) { m_record.outlineWidth = v; }
    // The spin button from the box's text by delta; answers the new width.
    int32_t Spin(const QString& text, int32_t delta);
    void Store(const QString& text);
    static int32_t PreviewPen(int32_t width);
    // The page's change kind: its index in the sheet.
    static int32_t ChangeKind(int32_t sheetKind) { return sheetKind == 2 ? 0 : 3; }

private:
    ImageEffect& m_record;
};

// ---- Transparency -----------------------------------------------------
class TransparencyRules {
public:
    static constexpr uint32_t kAutomatic = 2; // flags bit: slot 0 from the top-left pixel
    static constexpr COLORREF kPreviewGround = 0x818181;
    using PixelAt = std::function<COLORREF(int32_t x, int32_t y)>;

    TransparencyRules(ImageEffect& record, PixelAt pixel) : m_record(record), m_pixel(std::move(pixel)) {}

    int32_t RadioIndex() const { return (m_record.flags & kEffectTransparent) ? 0 : 1; }
    bool Automatic() const { return (m_record.flags & kAutomatic) != 0; }
    bool ColourControlsShown() const { return RadioIndex() == 0; }
    bool CheckEnabled() const { return RadioIndex() == 0; }
    int32_t SelectedSlot() const { return m_selected; }
    QString ToleranceText() const { return QString::number(m_record.tolerance); }

    // Each answers true when something changed.
    bool ChooseRadio(int32_t index);
    bool SetAutomatic(bool on);
    void ClearSelectedSlot();
    bool TypeTolerance(const QString& text);
    void Store(const QString& text);
    bool CanPick() const { return !(Automatic() && m_selected == 0); }
    // A click on the preview: a colour picked inside the picture rectangle,
    // or another slot chosen inside its box.
    bool Click(POINT p, const RECT& picture, int32_t pictureW, int32_t pictureH, const std::array<RECT, 4>& boxes);
    // The picture's pixel under a point of the picture rectangle.
    static POINT PixelUnder(POINT p, const RECT& picture, int32_t pictureW, int32_t pictureH);

private:
    ImageEffect& m_record;
    PixelAt m_pixel;
    int32_t m_selected = 0;
};

} // namespace adjust
