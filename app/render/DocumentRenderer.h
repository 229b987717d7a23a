#pragma once
// The drawing of a document's cards and sheets: one card at its label
// (background, objects from the bottom of the z-order to the top, handles on
// screen, outline and guide lines), the clip regions and outlines of label
// shapes, crop marks, the header and footer, and the whole sheet with the
// persons merged per label, drawn directly or through off-screen bands.
//
// Every DC handed in is mapped so that one logical unit is 0.1 mm and the
// sheet's centre is the logical origin, y downwards (SetSheetMapping).
#include "app/render/HeaderFooter.h"
#include "app/render/SheetDrawView.h"
#include "app/render/SheetLabels.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>
#include <optional>

class CFontFaceList;
class CKadri7Doc;
class CVxEventDefine;
class CVxParts;
class CVxPartsPage;
class GdiDC;
struct GdiBrush;

// Modes of RenderCard.
enum CardRenderMode : int32_t {
    kCardOutlineOnly = 1, // labels drawn empty: outline and guide lines
    kCardContent = 2,     // labels of a sheet
    kCardCurrent = 3,     // the current card in card view (the view draws the background)
};

// The objects a drawing of the current card in card view takes: all, only
// those under the split object (with nothing drawn over them: no handles),
// or the split object and those above it with the handles. An edit keeps
// the drawing under the object it changes and draws the rest over it.
struct PartLayer {
    enum Side : int32_t { all, under, upper };
    Side side = all;
    const CVxParts* split = nullptr;
};

// Part filters: every part; all but the phone-book QR frames; only those.
enum PartFilter : int32_t { kFilterAll = 0, kFilterNoPhoneBook = 1, kFilterPhoneBookOnly = 2 };

// Frame-line kinds of printed labels.
enum FrameLineKind : int32_t { kFrameNone = 0, kFrameSolid = 1, kFrameDotted = 2, kFrameCorners = 3 };

// The printer's resolution (dots per inch) and, in 0.1 mm, the offset of the
// printable area on the page and its size; valid 0 until a printer answered.
struct PrinterMetrics {
    int32_t valid = 0;
    int32_t resolutionX = 0;
    int32_t resolutionY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PrinterMetrics&, const PrinterMetrics&) = default;
};

// Maps a DC so that one logical unit is 0.1 mm and the centre of a sheet of
// the given size is the logical origin; the sheet's top-left corner falls on
// the device point (left, top). The one mapping of screen images, printers
// and PDF pages.
void SetSheetMapping(GdiDC& dc, double sheetWidth, double sheetHeight, int32_t left = 0, int32_t top = 0);

class DocumentRenderer {
public:
    explicit DocumentRenderer(CKadri7Doc& document, SheetDrawView* view = nullptr);

    void SetView(SheetDrawView* view) { m_view = view; }
    void SetPrinterMetrics(const std::optional<PrinterMetrics>& metrics) { m_metrics = metrics; }
    // The layer the current card's drawings in card view take from now on.
    void SetPartLayer(const PartLayer& layer) { m_layer = layer; }
    // The faces the header and footer are looked up in; null uses a list of
    // the installed faces read once.
    void SetInstalledFaces(const CFontFaceList* faces) { m_faces = faces; }

    // ---- Sheets --------------------------------------------------------------
    // The current card alone (card view) or every label of the side shown
    // (sheet view, printing), then header/footer and crop marks. Throws what
    // the drawing throws; std::invalid_argument when the cards do not cover
    // the labels.
    void DrawSheet(GdiDC& dc);
    // DrawSheet for event handlers and print loops: nothing escapes. A sheet
    // that cannot be drawn is reported once (until a sheet is drawn again);
    // false then.
    bool DrawSheetSafely(GdiDC& dc);
    // DrawSheet onto a new white 32-bit image of the sheet at dpi (screen
    // DC); a null image when it cannot be made.
    QImage RenderSheetImage(int32_t dpi);
    // Whether cards may go through off-screen bands: a printer DC and
    // "Config"/"PrintDirect" 0 (read once for a sheet).
    static bool BandsAllowed(GdiDC& dc);
    // 1 when the card goes through off-screen bands: bands allowed and a
    // card with a background or a part.
    static int32_t UseBandedPrinting(bool bandsAllowed, CVxPartsPage* card);
    void DrawSheetHeaderFooter(GdiDC& dc);
    int32_t DrawHeaderFooter(GdiDC& dc, int32_t page, int32_t count);

    // ---- Cards ---------------------------------------------------------------
    // One card: with a place the origin moves to the label's centre and the
    // outline (highlight: pen width in device pixels, negative in white) and
    // guide lines follow the content.
    void RenderCard(GdiDC& dc, CVxPartsPage* card, int32_t mode, CVxEventDefine* host, const LabelPlace* place,
                    int32_t highlight, int32_t filter, int32_t skipOutline);
    // The card's background alone, clipped to the card's label shape.
    void DrawCardBackground(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host);
    static int32_t PassesPartFilter(CVxParts* part, int32_t filter);

    // ---- Label regions and outlines --------------------------------------------
    // Moves the window origin (given as origin) so that the label's centre
    // becomes logical (0, 0).
    static void SetOriginToLabelCentre(GdiDC& dc, POINT origin, const DRect& sheet, const LabelPlace& place);
    // The device region of a label shape centred on the origin, enlarged by
    // the bleed, with the disc hole cut out; false on a plain sheet or for a
    // shape without a region.
    bool MakeLabelRegion(GdiDC& dc, QRegion& region, double w, double h, int32_t shape, int32_t bleed,
                         int32_t hole) const;
    // Narrows the clip in force to the card's label region (centred, no
    // bleed); answers whether it did.
    bool ClipToCardShape(GdiDC& dc, CVxPartsPage* card, int32_t& shape);
    // Narrows the clip in force to a label enlarged by the bleed, minus every
    // other label when ownIndex is not negative.
    void ClipToLabelWithBleed(GdiDC& dc, int32_t ownIndex, const LabelPlace& place, const FormLabelBase& record);
    void ClipToSheetOutsideLabels(GdiDC& dc);
    // A label shape's outline with the selected pen: frame-line kind 3 draws
    // corner marks (rectangles) or a dotted outline (round shapes).
    static void DrawShapeOutline(GdiDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t shape,
                                 int32_t kind, const GdiBrush* brush);
    // The outline of the card's label, centred on the origin.
    void DrawCardShape(GdiDC& dc, CVxPartsPage* card, int32_t pen, int32_t kind, const GdiBrush* brush);
    // The outline of label index at its place on the sheet; nothing on a plain sheet.
    void DrawLabelShapeAt(GdiDC& dc, int32_t index, const GdiBrush* brush, BOOL front);
    void DrawLabelGuides(GdiDC& dc, CVxPartsPage* card, const DPoint& size, const GdiBrush* brush);
    void DrawCropMarks(GdiDC& dc);
    static void DrawCornerCropMarks(GdiDC& dc, const RECT& box, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom);
    // Lengths at the left, top, right and bottom of a label at column c of
    // n and row r of m with the block's gaps.
    static std::array<int32_t, 4> GetCropMarkLengths(int32_t c, int32_t n, int32_t r, int32_t m, double gapX,
                                                     double gapY);

    // ---- What the host and the view say for a DC ---------------------------------
    int32_t GetFrameLineKind(const GdiDC& dc) const;
    int32_t GetPrintGuides(const GdiDC& dc) const;
    int32_t GetCropMarks(const GdiDC& dc) const;
    // 30 (3 mm) when the view's bleed flag is set and the drawing is for print.
    int32_t GetBleed(const GdiDC& dc) const;

    CHeaderFooter& HeaderFooter() { return m_headerFooter; }

private:
    std::vector<SheetLabel> SheetLabels(BOOL front) const;
    const FormLabelBase* LabelRecordOf(const CVxPartsPage* card) const;
    CVxEventDefine* Host() const;
    bool PrintImage() const;
    bool PlainImage() const;
    bool FrontShown() const;
    void DrawCardParts(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host, int32_t filter, const PartLayer& layer);
    bool IsPartDrawn(const GdiDC& dc, CVxEventDefine* host, CVxParts* part);
    void RenderBackground(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host, int32_t bleed);
    void DrawBandedLabel(GdiDC& dc, CVxPartsPage* card, const LabelPlace& place, const FormLabelBase* record,
                         int32_t index, bool content, int32_t highlight);
    void DrawWholeSheet(GdiDC& dc, bool printing, bool outlineOnly, int32_t previous);
    const CFontFaceList* Faces() const;

    CKadri7Doc& m_doc;
    SheetDrawView* m_view = nullptr;
    std::optional<PrinterMetrics> m_metrics;
    PartLayer m_layer;
    const CFontFaceList* m_faces = nullptr;
    CHeaderFooter m_headerFooter;
    bool m_inSheetWalk = false;
    bool m_failed = false;
};
