#pragma once
// CVxFrameParts: the merge frame. One class serves as the ordinary text box
// (item group 0), as a field bound to a person's data (groups 1-6: text,
// picture, barcode, postal customer barcode or QR code) and as the QR object
// (group 0, item 15, showing a QR code of its own data).
#include "codes/QrData.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/bitmap/ProcessedPicture.h"
#include "framework/parts/RectParts.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiFont.h"
#include "text/FrameBarcode.h"
#include "text/FrameFit.h"
#include "text/FrameTextStyle.h"
#include "text/NameAlignTable.h"
#include "text/TextFrameFields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDIB;
class CWMF;

enum FrameItemGroup : int32_t {
    frameFreeText = 0,
    frameNameJapanese = 1,
    frameNameEnglish = 2,
    framePersonalJapanese = 3,
    framePersonalEnglish = 4,
    frameCompanyJapanese = 5,
    frameCompanyEnglish = 6,
};

enum FrameContentType : int32_t {
    contentText = 0,
    contentPicture = 1,
    contentFirstBarcode = 2, // symbology = type - 2
    contentLastBarcode = 9,
    contentCustomerBarcode = 10,
    contentEmptyPicture = 11, // stored form of a picture frame without picture
    contentQr = 12,
};

// The boxes of a postal code in 0.1 mm: three boxes at a pitch, a gap, four
// boxes at another pitch; stored as six ints and a colour.
struct POSTAL_BOX_LAYOUT {
    int32_t boxWidth = 60;
    int32_t firstPitch = 70;
    int32_t gap = 15;
    int32_t lastBoxWidth = 60;
    int32_t lastPitch = 68;
    int32_t boxHeight = 85;
    COLORREF color = 0x2040F0;
    static constexpr std::size_t kStoredSize = 28;
    friend bool operator==(const POSTAL_BOX_LAYOUT&, const POSTAL_BOX_LAYOUT&) = default;
};

// The working values of a frame's text layout, filled by the draw-time
// preparation: spacings in percent, the character size in document units,
// the first-line offset across the lines from the top (right) edge, the
// offsets along the line and the name gaps of the name road.
struct FrameLayoutValues {
    double lineSpacing = 0.0;
    double charSpacing = 0.0;
    double charSize = 1.0;
    double widthRatio = 100.0;
    double firstLineOffset = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double familyGap = 0.0;
    double nameGap = 0.0;
    double givenGap = 0.0;
};

// The CP932 code of the first character: lead × 256 + trail, or the byte; 0
// for an empty text.
uint32_t GetFirstCharCode(std::string_view text);

// Asked before a Photo CD picture is read: non-zero to read it with the
// resolution and colour codes it sets, 0 to keep an empty picture.
using PhotoCdOptions = std::function<int32_t(int32_t& resolution, int32_t& colour)>;

// The frame's own property codes beside the shared ones.
enum FramePropertyCode : int32_t {
    propTextSize = 2,      // get: double points; set: int32 size
    propTextStyle = 3,     // get: four int32 (bold, italic, underline, 0); set: four values, four masks
    propTextColor = 4,     // COLORREF
    propTextAlignment = 5, // int32
    propTextDirection = 6, // int32
    propAlphaFaceNames = 7,
};

class CVxFrameParts : public CVxRectParts, public TextFrameFields {
    KADRI_DECLARE_CLASS(CVxFrameParts)
public:
    static constexpr uint16_t kSchema = 9;
    static constexpr double kNaturalWidth = 340.0;
    static constexpr double kNaturalContentHeight = 190.0;
    static constexpr double kMinNaturalSide = 10.0;
    // Sane maxima of the lists a stored frame holds.
    static constexpr int32_t kMaxCutPolygons = 0x10000;
    static constexpr int32_t kMaxPolygonPoints = 0x100000;

    CVxFrameParts();
    ~CVxFrameParts() override;

    // --- Slots of the part protocol --------------------------------------
    void Serialize(Archive& ar) override;
    void Rotate(double degrees, const DPoint* centre) override;
    // The box takes the held metafile's proportions.
    void SetStandardRatio() override;
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    int32_t CanFlip() override { return 0; }
    int32_t CanSetStandardRatio() override { return 0; }
    void Invalidate(CVxEventDefine* event, int32_t erase) override;
    // Free text, or the content refreshed from the host, and the outline;
    // a printing DC gets a copy drawn, which leaves the frame as stored.
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;
    // Set-property codes with plain values: 1 a face name, 2-6, 50, 60 and
    // 70 as SetParam; 1 when the code is known.
    virtual int32_t ChangeByCode(CVxEventDefine* event, int32_t code, const void* value, int32_t mask);

    // --- Content ----------------------------------------------------------
    // Restores the text style defaults and the spare values; box = box.
    void ResetLayout(const DRect& box);
    // Changes the content when the type, the data (ignoring case) or force
    // says so, or for a picture loaded for the printer.
    void SetContent(int32_t type, const std::string& data, int32_t force, int32_t printCopy);
    // Loads a picture file by its content into the screen or print slot; 1
    // on success.
    int32_t LoadPicture(const std::string& path, int32_t printCopy);
    // The choice asked before Photo CD pictures are read; the view installs it.
    static void SetPhotoCdOptions(PhotoCdOptions options);

    // --- Content queries ---------------------------------------------------
    int32_t IsPictureContent() const { return m_contentType == contentPicture ? 1 : 0; }
    // The frame's box grown by half the border width (integer half), turned
    // by the angle, as a polygon region in the DC's device points.
    QPainterPath CreatePictureClipRegion(GdiDC& dc, const ImageEffect& effect);
    // The border of a picture drawn into rect with the effect's border colour
    // and width: along the outline of its cut-out shape when it has one, else
    // the rectangle turned by angle about its centre.
    void DrawPictureBorder(GdiDC& dc, const DRect& rect, const ImageEffect& effect, double angle);
    void SetBarcodeText(const std::string& text) { m_barcode.data = text; }

    // --- Fields -------------------------------------------------------------
    int32_t GetItemGroup() const override { return m_group; }
    int32_t GetContentType() const override { return m_contentType; }
    int32_t GetItemIndex() const override { return m_item; }
    const std::string& GetFreeText() const override { return m_freeText; }
    const std::string& GetItemText() const override { return m_itemText; }
    void SetItemGroup(int32_t group) { m_group = group; }
    void SetItemIndex(int32_t item) { m_item = item; }
    void SetFreeText(const std::string& text) { m_freeText = text; }
    void SetItemText(const std::string& text) { m_itemText = text; }
    FRAME_TEXT_STYLE& Style() { return m_style; }
    const FRAME_TEXT_STYLE& Style() const { return m_style; }
    const std::string& GetHyphenText() const { return m_hyphenText; }
    double GetDefaultSize() const { return m_defaultSize; }
    double GetUnitsPerInch() const { return m_unitsPerInch; }
    const ImageEffect& GetEffect() const { return m_effect; }
    int32_t GetFitMode() const { return m_fitMode; }
    const CutoutPolygonList& GetCutPolygons() const { return m_cutPolygons; }
    // False for a QR frame whose card data no version holds (the card then
    // shows the placeholder).
    bool ShowsQrCode() const;
    FrameBarcode& Barcode() { return m_barcode; }
    const FrameBarcode& Barcode() const { return m_barcode; }
    FrameCustomerBarcode& CustomerBarcode() { return m_customerBarcode; }
    QR_DATA& QrData() { return m_qrData; }
    const QR_DATA& QrData() const { return m_qrData; }
    const POSTAL_BOX_LAYOUT& GetPostalBoxes() const { return m_postalBoxes; }
    const CDIB* GetScreenPicture() const { return m_screenPicture.get(); }
    // While the user drags a control the screen shows the picture's effects
    // worked on its small display picture; switching back works them on the
    // whole picture at the next drawing.
    void SetQuickProcessing(bool on) { m_quickProcessing = on; }
    const CDIB* GetPrintPicture() const { return m_printPicture.get(); }
    const CWMF* GetMetafile() const { return m_metafile.get(); }
    int32_t IsMetafile() const { return m_isMetafile; }
    const DRect& GetBox() const { return m_box; }
    double GetSavedAngle() const { return m_savedAngle; }
    uint16_t GetSavedMirror() const { return m_savedMirror; }

    // --- Text: lines, fonts, measuring ---------------------------------------
    // Text is measured at the virtual resolution of GdiFont (kMeasureDpi),
    // whatever device it is drawn on, so that every road lays out alike.
    static int32_t SplitLines(std::string_view text, std::vector<std::string>& lines, int32_t fullWidth,
                              int32_t kanji, const LOGFONTA* japanese, const LOGFONTA* alpha);
    static std::string ToKanjiNumerals(std::string_view text);
    static int32_t CountChars(std::string_view text);
    // Takes the next layout unit off rest: one double-byte character, or a
    // run of single-byte characters (singleByte 1). False at the end.
    static bool NextUnit(std::string_view& rest, std::string& unit, int32_t& singleByte);
    static int32_t CountUnits(std::string_view text);
    // The LOGFONT of a face record from the installed faces, with the
    // record's weight and italic.
    static LOGFONTA StyleLogFont(const FRAME_FONT& face);
    // A font at size (document units) and width percentage, turned for the
    // angle, the writing direction and the mirror flags; 1 when created.
    int32_t CreateLayoutFont(std::optional<GdiFont>& out, const LOGFONTA& logFont, double size, double width,
                             double angle, int32_t upright) const;
    int32_t CreateStyleFont(std::optional<GdiFont>& out, const FRAME_FONT& face, double size, double width,
                            double angle, int32_t upright) const;
    static double MeasureLineRun(std::string_view line, const GdiFont* japanese, const GdiFont* alpha,
                                 double spacing);
    double MeasureLine(std::string_view line, const LOGFONTA& japanese, const LOGFONTA& alpha, double size,
                       double width, double spacing) const;
    double MeasureLongestLine(const std::vector<std::string>& lines, const LOGFONTA& japanese,
                              const LOGFONTA& alpha, double size, double width, double spacing) const;
    // The centred label of an empty picture or QR field.
    void DrawPlaceholderLabel(GdiDC& dc, std::string_view label);

    // --- Text: fitting and preparation --------------------------------------
    // Splits the text and fits size, width and spacing into the style.
    void FitText(std::string_view text, std::vector<std::string>& lines);
    int32_t PrepareLayout(std::string_view text, std::vector<std::string>& lines);
    void MeasureJustifySpacing(std::string_view text);
    const FrameLayoutValues& LayoutValues() const { return m_layout; }

    // --- Text: geometry -------------------------------------------------------
    double GetDrawAngle(double angle);
    void GetCornerExtent(double& top, double& left, double& bottom, double& right);
    const DRect& GetCornerBox();
    // The text box (turned for vertical writing) into box and cornerBox;
    // returns the turn angle.
    double GetTextBox();
    static DRect PlacePicture(const DRect& box, double width, double height, int32_t fitMode);
    // The glyph of a CP932 code in the font, placed with its origin at
    // (x, y) and reflected about mirrorX / mirrorY by the mirror flags:
    // filled and outlined, or added to the open path. 1 when every contour
    // was added, 0 for a glyph without contours.
    int32_t FillGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y, double mirrorX,
                             double mirrorY);
    int32_t AddGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y, double mirrorX,
                            double mirrorY);
    // The cell of the next character: position runs along the line.
    void GetLineBox(double& position, const DPoint& cellSize, DRect& out, int32_t line) const;
    // The box of a laid-out line; sets the line offset of its alignment.
    DRect PlaceSingleLine(std::string_view text, const GdiFont* japanese, const GdiFont* alpha, int32_t line);
    void DrawUnderline(GdiDC& dc, double x1, double y1, double x2, double y2);

    // --- Text: layout ---------------------------------------------------------
    // Fits the frame's text (free text or person field) into the style.
    void LayoutText();
    void LayoutFreeText(std::string_view text);
    void LayoutPersonItem();
    // The size (tenths of a point) LayoutText would choose; the frame is
    // left unchanged.
    double ProbeFittedSize();
    // The field kind of the frame's person item (CProfileStore kinds).
    int32_t GetFieldKind() const;
    DPoint GetContentSize();
    DPoint MeasureTextBlock(std::string_view text) const;
    // The character cells of the general road, one per character in reading
    // order, in document units relative to the first point, unturned; one
    // cache for screens and one for printers.
    std::vector<DRect>& GetLayoutCache(const GdiDC& dc);
    void ClearLayoutCache(const GdiDC* dc);
    int32_t LayoutGlyphs(const GdiDC& dc, std::string_view text);
    // What the frame covers on the card: its box grown by the margin and,
    // for text, by the decorations at the stored size (GetExtentCorners) or
    // at the size fitting would choose (GetDrawnExtent); turned by the angle.
    void GetExtentCorners(Corners& out, double margin) override;
    void GetDrawnExtent(Corners& out, double margin);
    // The rectangle grown by italics, shadow and layered outline.
    DRect ExpandTextExtent(const DRect& rect, double size) const;
    void DrawCellUnderline(GdiDC& dc, const DRect& first, const DRect& last);
    void DrawUnderlineBand(GdiDC& dc, double x1, double y1, double x2, double y2);

    // --- Drawing ----------------------------------------------------------------
    // The general road's laid-out characters of one pass: solid, hatched
    // inside the glyphs only, or a gradient clipped to the glyph outlines.
    // Hatch and gradient mirror about the frame's centre.
    void FillText(GdiDC& dc, std::string_view text, const FRAME_FILL& fill, double dx, double dy, int32_t underline);
    void FillTextGradient(GdiDC& dc, std::string_view text, const GRADIENT_PARAM& gradient, double dx, double dy);
    // The same over the address road's layout units; a gradient per line.
    void FillAddressText(GdiDC& dc, int32_t lineFlag, std::string_view text, const FRAME_FILL& fill, double dx,
                         double dy, int32_t underline);
    void FillAddressTextGradient(GdiDC& dc, int32_t lineFlag, std::string_view text, const GRADIENT_PARAM& gradient,
                                 double dx, double dy);
    // One pass of the general road (the shadow pass draws only when the
    // shadow is on).
    void DrawTextPass(GdiDC& dc, std::string_view text, int32_t shadowPass);
    // The laid-out text's outline stroked at a width (document units); with
    // widen, each glyph contour is grown by half the width and filled whole,
    // so thick rims close the counters of letters.
    void StrokeTextOutline(GdiDC& dc, std::string_view text, double width, COLORREF colour, int32_t joinKind,
                           bool widen = false);
    // The layers of a layered outline around the laid-out text.
    void DrawLayeredOutline(GdiDC& dc, std::string_view text);
    // Shadow and main pass, straight into the DC or, with transparency or
    // an edge blur, off screen and blended.
    void DrawTextComposited(GdiDC& dc, std::string_view text);
    // Runs the passes straight into the DC, or with the block effect off
    // screen and blends the result; nothing for an empty text.
    void ComposeText(GdiDC& dc, const std::string& text, const std::function<void(GdiDC&)>& passes);
    // What Draw draws, with this frame's own fields.
    void DrawOwnContent(GdiDC& dc, CVxEventDefine* event);
    // The content of a bound frame or the QR object, refreshed from the host.
    void DrawContent(GdiDC& dc, CVxEventDefine* host);
    // The grey outline (screen only, when the host shows block frames).
    void DrawFrameOutline(GdiDC& dc, CVxEventDefine* host);

    // --- Text: the address road ---------------------------------------------
    // Address fields shown with toFullWidth: the address rewritten into its
    // lines (house number with kanji or half-width digits, dashes replaced),
    // fitted as one line and laid out by layout units. lineFlag: 0 address
    // line 1, 1 address line 2.
    void SplitAddressLines(std::string_view text, std::vector<std::string>& lines, int32_t lineFlag) const;
    void FitAddressLine(int32_t lineFlag, std::string_view text, std::vector<std::string>& lines);
    // A line's length; null LOGFONTs take the style's faces.
    double MeasureAddressLine(std::string_view line, const LOGFONTA* japanese, const LOGFONTA* alpha, double size,
                              double width, double spacing) const;
    void PrepareAddressLine(std::string_view text, std::vector<std::string>& lines, int32_t lineFlag);
    // One cell per layout unit into the cache of dc's kind: 1 when built,
    // 0 when there is nothing to draw or no room for the cache.
    int32_t LayoutAddressGlyphs(const GdiDC& dc, int32_t lineFlag, std::string_view text);
    static int32_t CountUnitsInLines(const std::vector<std::string>& lines);

    // --- Text: the even-spaced name road -------------------------------------
    // Names shown with nameArrange: family and given name spaced by the
    // name-alignment table and fitted as one line.
    void FitSpacedName(std::string_view text);
    // The name's length after fitting.
    double FitSpacedNameText(std::string_view family, std::string_view given, const NAME_ALIGN_ENTRY* entry);
    // The name's length at the stored size and width.
    double MeasureNameWidth(std::string_view family, std::string_view given, const NAME_ALIGN_ENTRY* entry) const;
    void PrepareSpacedName(std::string_view family, std::string_view given, const NAME_ALIGN_ENTRY* entry);
    // One cell per character plus an empty one after the last, from (0, 0).
    void LayoutNameGlyphs(std::vector<DRect>& cells, std::string_view family, std::string_view given) const;
    // One outline layer of the spaced name, moved by (dx, dy).
    void OutlineNameText(GdiDC& dc, std::string_view text, double dx, double dy, int32_t joinKind);
    // The spaced name filled in its name-road cells, solid or hatched, or
    // with a gradient clipped to its glyphs, moved by (dx, dy).
    void FillNameText(GdiDC& dc, std::string_view text, const FRAME_FILL& fill, double dx, double dy,
                      int32_t underline);
    void FillNameTextGradient(GdiDC& dc, std::string_view text, const GRADIENT_PARAM& gradient, double dx, double dy);
    // The spaced name's characters in their name-road cells, moved by
    // (dx, dy), with the turned fonts they are written with; nothing when
    // the text is not a name of the alignment table's form.
    void PlaceNameText(std::string_view text, double dx, double dy, struct FramePlacedText& out);
    // The outline pen: the style's current outline width (per mille of the
    // character size) and colour; mitred, bevelled or round joins for join
    // kind 1, 2 or any other.
    GdiPen SetupOutlinePen(int32_t joinKind) const;
    // Strokes the outline of one character drawn from the top of its cell
    // at (x, y) along the font's escapement, mirrored by the frame's flags.
    void DrawGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y, const GdiPen& pen);

protected:
    CVxFrameParts(const CVxFrameParts& other);
    double AngleAfterTurn(double degrees) const override;

private:
    // While it lives, the frame stands with its first point at (0, 0),
    // unturned: the cell caches are laid out so.
    class AtOrigin {
    public:
        explicit AtOrigin(CVxFrameParts& frame);
        ~AtOrigin();
        AtOrigin(const AtOrigin&) = delete;
        AtOrigin& operator=(const AtOrigin&) = delete;

    private:
        CVxFrameParts& m_frame;
        std::vector<DPoint> m_points;
        double m_angle;
    };
    // The box's extents along and across the writing direction, for fitting.
    FitBox TextFitBox();
    // The working values afresh from the style after fitting: spacings
    // (in fit-to-frame mode the spacing fitting chose), size and width.
    void ResetLayoutValues();
    // The length of a spaced name at size s and width percentage w.
    double SpacedNameLength(std::string_view family, std::string_view given, const NAME_ALIGN_ENTRY* entry,
                            double s, double w) const;
    void LoadEffect(Archive& ar, int32_t schema);
    void StorePicture(Archive& ar) const;
    void LoadEmbeddedPicture(Archive& ar, int32_t schema);
    void LoadCutPolygons(Archive& ar, int32_t count);
    void StorePostalBoxes(Archive& ar) const;
    void LoadPostalBoxes(Archive& ar);
    void FreePictures(int32_t printCopy);
    static bool ReplaceFace(FRAME_FONT& font, const FaceNameReplaceList& pairs);
    int32_t SetFrameParam(int32_t code, const void* block);
    void DrawItemCaption(GdiDC& dc);
    void DrawPictureContent(GdiDC& dc);
    void DrawBarcodeContent(GdiDC& dc);
    void DrawCustomerBarcodeContent(GdiDC& dc);
    // 1 when the QR code (or its caption) was drawn, 0 when its text does
    // not encode.
    // The QR code of the data, or the placeholder when no version holds them.
    void DrawQrCode(GdiDC& dc);
    void DrawQrPlaceholder(GdiDC& dc);
    std::optional<QR_SETTINGS> QrSettingsForText(int32_t dpi, const std::string& text) const;
    void FillPlaced(GdiDC& dc, const struct FramePlacedText& placed, const FRAME_FILL& fill, int32_t underline);
    void FillPlacedGradient(GdiDC& dc, const QPainterPath& path, const GRADIENT_PARAM& gradient);

    int32_t m_group = frameFreeText;
    int32_t m_contentType = contentText;
    int32_t m_reserved = -1;
    int32_t m_item = -1;
    std::string m_freeText;
    std::string m_itemText;
    uint16_t m_savedMirror = 0;
    double m_savedAngle = 0.0;
    FRAME_TEXT_STYLE m_style;
    std::string m_hyphenText;
    std::vector<int32_t> m_numbers;
    double m_unitsPerInch = 254.0;
    double m_spareWidth = 100.0;
    double m_defaultSize = 140.0;
    double m_spareSpacing = 10.0;
    int32_t m_displayFormat = 0;
    POSTAL_BOX_LAYOUT m_postalBoxes;
    std::unique_ptr<CDIB> m_screenPicture;
    int32_t m_isMetafile = 0;
    std::unique_ptr<CWMF> m_metafile;
    std::unique_ptr<CDIB> m_printPicture;
    // The picture with its effects, as last drawn on screen and on paper,
    // and the reduced pictures the screen's is made from (the small display
    // picture during a drag).
    ProcessedPicture m_screenSized;
    ProcessedPicture m_screenProcessed;
    ProcessedPicture m_printProcessed;
    ProcessedPicture m_smallPicture;
    bool m_quickProcessing = false;
    ImageEffect m_effect;
    int32_t m_fitMode = 2;
    CutoutPolygonList m_cutPolygons;
    FrameBarcode m_barcode;
    FrameCustomerBarcode m_customerBarcode;
    QR_DATA m_qrData;
    DRect m_box;
    DRect m_cornerBox;
    double m_lineOffset = 0.0;
    FrameLayoutValues m_layout;
    std::vector<DRect> m_screenCells;
    std::vector<DRect> m_printCells;
    CVxEventDefine* m_host = nullptr;
    bool m_aliasedText = false; // text drawn without smoothing (off-screen passes)
};
