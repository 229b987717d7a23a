/*
 * A rectangle part that shows a serial number, either as text in its own NUMBER_FONT or as a
 * barcode through the embedded CVxBarcodeParts. Draw gets the current value (startText unless the
 * event supplies one), formats it under numberPicture into numberText, then draws it as text or as
 * a code. Fitting to a box works differently for each form. For text it scales the font size by
 * the height ratio and sets startOffset and extraSpacing through AlignNumber, condensing the font
 * when the characters would overlap. For a barcode the barcode fits itself. Serialize writes the
 * number fields, the fixed-layout font record and the barcode fields; the code's data and QR
 * record are rebuilt rather than stored.
 */
#include "codes/NumberingParts.h"

#include "codes/BarcodeCheckSub.h"
#include "codes/BarcodeLibrary.h"
#include "codes/CodeFonts.h"
#include "codes/NumberFormat.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiFont.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

KADRI_IMPLEMENT_CLASS(CVxNumberingParts, CVxRectParts, 9, true)

static_assert(sizeof(NUMBER_FONT) == NUMBER_FONT::kBytes);

namespace {
// The only GetParam/SetParam code handled, which lists or replaces the number font's face name.
constexpr int32_t kFaceNameGetSet = 1;
// Only files with a version above this carry the barcode's bearer frame field.
constexpr int32_t kBearerFrameFileVersion = 0x400;
constexpr int32_t kMaxFontSize = 9990;

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A value printed as "%.0f" prints it, read back as a whole number.
int32_t RoundedAsPrinted(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.0f", std::clamp(value, -1e9, 1e9));
    return int32_t(std::strtol(buffer, nullptr, 10));
}

// The characters written as one glyph run of the face in document units
// (upright faces of regular weight only); false when the face cannot.
bool WriteGlyphRun(QPainter& painter, const GdiFont& font, const std::vector<std::string>& chars,
                   const std::vector<double>& xs, const DRect& box, const QColor& colour)
{
    const LOGFONTA& lf = font.LogFont();
    // Italic and bold faces return false, and so does an empty character list; the caller then
    // draws outlines.
    if (lf.lfItalic || lf.lfWeight >= kEmboldenedWeight || chars.empty())
        return false;
    QFont qfont(ResolveFaceName(FaceField(lf.lfFaceName, LF_FACESIZE)));
    // With no font merging a missing character maps to glyph 0 instead of a glyph taken from
    // another face, and that is rejected below.
    qfont.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid())
        return false;
    // Sizes the raw font in document units, so the glyph run lines up with the GDI font's
    // measurements.
    raw.setPixelSize(font.EmPixels() / font.PixelsPerUnit());
    std::string bytes;
    for (const std::string& c : chars)
        bytes += c;
    const QString characters = cp932::ToQString(bytes);
    const QList<quint32> glyphs = raw.glyphIndexesForString(characters);
    // Every CP932 character must become exactly one UTF-16 unit and one real glyph; otherwise the
    // positions in xs would not match the glyphs.
    if (glyphs.size() != characters.size() || std::size_t(characters.size()) != chars.size() || glyphs.contains(0))
        return false;
    const double widthScale = font.WidthScale();
    QList<QPointF> positions;
    for (const double x : xs)
        positions.append(QPointF((x - xs.front()) / widthScale, 0));
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const double ascent = font.GetTextMetrics().tmAscent;
    painter.save();
    painter.setPen(colour);
    // The run's origin is its baseline, so it sits one ascent below the box top.
    painter.translate(box.left + xs.front(), box.top + ascent);
    painter.scale(widthScale, 1);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
    return true;
}

std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        // A length of at least 1 means a byte that cp932 counts as zero length still moves the
        // loop forward.
        const std::size_t n = std::max<std::size_t>(cp932::CharLength(text, i), 1);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}
} // namespace

// Fixed little-endian layout: the face bytes at the start, then size, style, width mode, width
// percent, reserved, alignment and colour at offsets 32 to 48. FromBytes reads the same offsets.
NUMBER_FONT::Bytes NUMBER_FONT::ToBytes() const
{
    Bytes b{};
    std::memcpy(b.data(), face, sizeof(face));
    WriteLe16(b.data() + 32, size);
    WriteLe16(b.data() + 34, style);
    WriteLe32(b.data() + 36, uint32_t(widthMode));
    WriteLe16(b.data() + 40, widthPercent);
    WriteLe16(b.data() + 42, reserved);
    WriteLe32(b.data() + 44, uint32_t(alignment));
    WriteLe32(b.data() + 48, color);
    return b;
}

NUMBER_FONT NUMBER_FONT::FromBytes(const Bytes& b)
{
    NUMBER_FONT f;
    std::memcpy(f.face, b.data(), sizeof(f.face));
    f.size = ReadLe16(b.data() + 32);
    f.style = ReadLe16(b.data() + 34);
    f.widthMode = int32_t(ReadLe32(b.data() + 36));
    f.widthPercent = ReadLe16(b.data() + 40);
    f.reserved = ReadLe16(b.data() + 42);
    f.alignment = int32_t(ReadLe32(b.data() + 44));
    f.color = ReadLe32(b.data() + 48);
    return f;
}

// 254/720 of the size, via MulDiv: size 100 gives about 35.3, so 35.
int32_t NUMBER_FONT::HeightUnits() const { return MulDiv(254, size, 720); }

// A new part starts as plain text, not a barcode.
CVxNumberingParts::CVxNumberingParts() { barcode.symbology = kTextSymbology; }

CVxNumberingParts::CVxNumberingParts(const CVxNumberingParts& other)
    : CVxTurnableParts(other), boxWidth(other.boxWidth), boxHeight(other.boxHeight), stepText(other.stepText),
      startText(other.startText), numberPicture(other.numberPicture), extraSpacing(other.extraSpacing),
      startOffset(other.startOffset), font(other.font), barcode(other.barcode), specialIndex(other.specialIndex),
      m_barcodeFace(other.m_barcodeFace)
{
    // The copy keeps the code's fields, not its special codes or QR record.
    barcode.specialCount = 0;
    barcode.specialCodes = {};
    barcode.qr = MakeFreshQrSettings();
}

CVxNumberingParts::~CVxNumberingParts() = default;

std::unique_ptr<CVxParts> CVxNumberingParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxNumberingParts(*this));
}

// The stored order must match the load order below field for field, after the base rectangle's
// data.
void CVxNumberingParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    CVxBarcodeParts& b = barcode;
    if (ar.IsStoring()) {
        ar << boxWidth << boxHeight << stepText << startText << numberPicture << extraSpacing << startOffset;
        const NUMBER_FONT::Bytes fontBytes = font.ToBytes();
        ar.WriteBytes(fontBytes.data(), fontBytes.size());
        ar << b.boxWidth << b.boxHeight << b.symbology << b.heightText << b.barWidthText << b.checkDigit << b.margins
           << b.showText << b.ratioText << b.textSize << b.tooSmall << b.bearerFrame << specialIndex;
        // The barcode face is written through m_barcodeFace, as a fixed-size field.
        const FaceNameField::Bytes face = m_barcodeFace.BytesFor(b.faceName);
        ar.WriteBytes(face.data(), face.size());
        // Special codes are written only for CODE 128; loading reads them under the same test.
        if (b.symbology == barcodeCode128)
            StoreSpecialCodes(ar, b.specialCount, b.specialCodes);
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ar >> boxWidth >> boxHeight >> stepText >> startText >> numberPicture >> extraSpacing >> startOffset;
    NUMBER_FONT::Bytes fontBytes{};
    ar.ReadBytes(fontBytes.data(), fontBytes.size());
    font = NUMBER_FONT::FromBytes(fontBytes);
    // The code's data and QR record are never stored.
    b.data.clear();
    b.specialCount = 0;
    b.specialCodes = {};
    b.qr = MakeFreshQrSettings();
    m_barcodeFace = FaceNameField();
    // Objects of schema 0 end after the font record, so their number is plain text.
    if (schema == 0) {
        b.symbology = kTextSymbology;
        return;
    }
    ar >> b.boxWidth >> b.boxHeight >> b.symbology >> b.heightText >> b.barWidthText >> b.checkDigit >> b.margins >>
        b.showText >> b.ratioText >> b.textSize >> b.tooSmall;
    b.bearerFrame = 0;
    // In files from version 0x400 and below the bearer frame is missing and reads as 0.
    if (ar.FileVersion() > kBearerFrameFileVersion)
        ar >> b.bearerFrame;
    ar >> specialIndex;
    std::array<uint8_t, kFaceFieldBytes> face{};
    ar.ReadBytes(face.data(), face.size());
    m_barcodeFace = FaceNameField::FromBytes(face.data());
    // The barcode's face name is taken from the stored field, not kept separately.
    b.faceName = m_barcodeFace.Name();
    if (b.symbology == barcodeCode128)
        LoadSpecialCodes(ar, b.specialCount, b.specialCodes);
}

// --- Text ------------------------------------------------------------------------

int32_t CVxNumberingParts::CountChars(const std::string& text) { return int32_t(Characters(text).size()); }

void CVxNumberingParts::FormatNumber(const std::string& valueText)
{
    numberText = number_format::FormatNumber(numberPicture, valueText, stepText, startText);
}

// The negative lfHeight gives a character height of at least one unit. In width mode 1 the font is
// first made at its natural width, then lfWidth is set to widthPercent of that font's average
// character width: 80 percent of 50 gives 40, and it is never below 1.
std::optional<GdiFont> CVxNumberingParts::CreateNumberFont(int32_t escapement) const
{
    LOGFONTA lf;
    lf.lfHeight = -std::max(font.HeightUnits(), 1);
    lf.lfWeight = (font.style & NUMBER_FONT::kBold) ? 700 : 400;
    lf.lfItalic = (font.style & NUMBER_FONT::kItalic) ? 1 : 0;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    CopyFaceField(lf.lfFaceName, sizeof(lf.lfFaceName), FaceField(font.face, sizeof(font.face)));
    if (font.widthMode == 1) {
        const std::optional<GdiFont> natural = CreateFontOrDefault(lf);
        if (natural)
            lf.lfWidth = std::max(1, int32_t(int64_t(font.widthPercent) * natural->GetTextMetrics().tmAveCharWidth / 100));
    }
    return CreateFontOrDefault(lf);
}

// In barcode form this sets barcode.data to the text as a side effect and returns the code's
// natural size. For text, the width is the larger of the whole-string extent and the sum of each
// character's extent. Italic adds half the last character's width and bold adds a fifth of it.
// extra is added once per gap, so 3 characters of 40 with extra 5 give 130. An empty text or a
// missing font gives an empty size.
CodeSize CVxNumberingParts::MeasureNumber(const GdiDC& dc, const std::string& text, int32_t extra)
{
    if (!IsText()) {
        barcode.data = text;
        return barcode.GetNaturalSize(dc);
    }
    const std::optional<GdiFont> f = CreateNumberFont(0);
    if (!f || text.empty())
        return {};
    const std::vector<std::string> chars = Characters(text);
    int32_t singles = 0;
    int32_t last = 0;
    for (const std::string& c : chars) {
        last = f->GetTextExtent(c).cx;
        singles += last;
    }
    const SIZE whole = f->GetTextExtent(text);
    int32_t width = std::max(whole.cx, singles);
    if (font.style & NUMBER_FONT::kItalic)
        width += last / 2;
    if (font.style & NUMBER_FONT::kBold)
        width += last / 5;
    const int64_t spaced = int64_t(width) + (int64_t(chars.size()) - 1) * extra;
    return {int32_t(std::clamp<int64_t>(spaced, INT32_MIN, INT32_MAX)), whole.cy};
}

// When the text fits and alignment is 0, 1 or 2, the spare width becomes a start offset of 0, half
// or all of it: available 100, measured 70 and alignment 1 give an offset of 15. Otherwise, that
// is when the text is too wide or any other alignment is set, the spare width is shared among the
// gaps: 100 against 130 over 4 characters gives -10 per gap. A single character gets 0.
void CVxNumberingParts::AlignNumber(int32_t characters, int32_t available, int32_t measured)
{
    const int64_t spare = int64_t(available) - measured;
    if (spare >= 0 && font.alignment >= 0 && font.alignment <= 2) {
        extraSpacing = 0;
        startOffset = int32_t(std::min<int64_t>(font.alignment == 0 ? 0 : font.alignment == 1 ? spare / 2 : spare, INT32_MAX));
        return;
    }
    startOffset = 0;
    extraSpacing = characters < 2 ? 0 : int32_t(std::max<int64_t>(spare / (characters - 1), INT32_MIN));
}

// Returns 1 when the part took the new box. In barcode form the barcode fits itself and its box is
// copied, and the result is 0 when it leaves a zero side. For text a zero width or height is
// refused with 0.
int32_t CVxNumberingParts::FitNumberToBox(const GdiDC& dc, int32_t& width, int32_t& height)
{
    if (!IsText()) {
        barcode.data = numberText;
        barcode.FitToBox(dc, width, height);
        boxWidth = barcode.boxWidth;
        boxHeight = barcode.boxHeight;
        return width != 0 && height != 0 ? 1 : 0;
    }
    if (width == 0 || height == 0)
        return 0;
    if (boxHeight != 0)
        font.size = uint16_t(std::clamp(RoundedAsPrinted(double(height) / boxHeight * font.size), 0, kMaxFontSize));
    extraSpacing = 0;
    font.widthMode = 0;
    font.widthPercent = 0;
    const int32_t chars = CountChars(numberText);
    CodeSize measured = MeasureNumber(dc, numberText, 0);
    AlignNumber(chars, width, measured.width);
    // Overlapping characters (negative spacing), or a single character wider than the box,
    // condense the font to width / measured: 90 against 120 gives 75 percent, never below 10. The
    // text is then measured and aligned again.
    if ((extraSpacing < 0 || (numberText.size() == 1 && width < measured.width)) && measured.width > 0) {
        font.widthPercent = uint16_t(std::clamp(RoundedAsPrinted(double(width) / measured.width * 100), 10, 65535));
        font.widthMode = 1;
        measured = MeasureNumber(dc, numberText, 0);
        AlignNumber(chars, width, measured.width);
    }
    boxWidth = width;
    boxHeight = height;
    return 1;
}

// --- Geometry --------------------------------------------------------------------

void CVxNumberingParts::FitAfterScale(double sx, double sy)
{
    // The new box is the old one times the scale factors, refitted with the screen DC.
    int32_t width = TruncToInt(boxWidth * sx);
    int32_t height = TruncToInt(boxHeight * sy);
    FitNumberToBox(BarcodeScreenDC(), width, height);
}

void CVxNumberingParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // A locked part neither scales nor refits.
    if (m_locked)
        return;
    CVxTurnableParts::Scale(event, sx, sy, ax, ay);
    FitAfterScale(sx, sy);
}

void CVxNumberingParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked)
        return;
    double sx = 1;
    double sy = 1;
    // Factors of exactly 1 mean the drag changed nothing. Only their sizes reach the fit, since a
    // factor can come back negative.
    DragHandle(handle, dx, dy, sx, sy);
    if (sx == 1 && sy == 1)
        return;
    FitAfterScale(std::fabs(sx), std::fabs(sy));
}

void CVxNumberingParts::SetStandardRatio()
{
    // Works only when the part has its two points.
    if (GetPointCount() != 2)
        return;
    // Left-aligned text goes back to its natural width, and the box becomes the number's natural
    // size.
    if (font.alignment == 0) {
        font.widthMode = 0;
        const CodeSize natural = MeasureNumber(BarcodeScreenDC(), numberText, 0);
        boxWidth = natural.width;
        boxHeight = natural.height;
    }
    ResizeBoxFromBoundsTopLeft(boxWidth, boxHeight);
}

void CVxNumberingParts::FitNaturalSize(const DPoint*, CVxEventDefine*)
{
    ResizeBoxFromFirstPoint(boxWidth, boxHeight);
}

void CVxNumberingParts::Flip(CVxEventDefine*, int32_t leftRight) { FlipFoldingHalfTurns(leftRight); }

int32_t CVxNumberingParts::GetParam(int32_t code, void* block, int32_t)
{
    // Only the number font's face is reported; other codes return 0 and leave the block untouched.
    if (code != kFaceNameGetSet)
        return 0;
    static_cast<FaceNameList*>(block)->push_back(FaceField(font.face, sizeof(font.face)));
    return 1;
}

int32_t CVxNumberingParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code != kFaceNameGetSet)
        return 0;
    const std::string face = FaceField(font.face, sizeof(font.face));
    for (const auto& [from, to] : *static_cast<const FaceNameReplaceList*>(block)) {
        if (from == face) {
            // The field is cleared first, so a shorter new name leaves no bytes of the old one;
            // only the first matching pair applies.
            std::memset(font.face, 0, sizeof(font.face));
            CopyFaceField(font.face, sizeof(font.face), to);
            break;
        }
    }
    return 1;
}

// --- Drawing ---------------------------------------------------------------------

void CVxNumberingParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    // Only the guide is drawn until the part has both points.
    if (m_points.size() != 2)
        return;
    std::string value = startText;
    if (event)
        event->GetNumberingText(dc.IsPrinting() ? 1 : 0, startText, stepText, value);
    FormatNumber(value);
    if (IsText())
        DrawNumberText(dc);
    else
        DrawNumberBarcode(dc);
}

void CVxNumberingParts::DrawNumberText(GdiDC& dc)
{
    const std::optional<GdiFont> f = CreateNumberFont(0);
    if (!f || numberText.empty())
        return;
    // The spacing and offset are recomputed for this box while drawing and restored afterwards, so
    // drawing leaves the stored fields unchanged.
    const int32_t savedSpacing = extraSpacing, savedOffset = startOffset;
    const std::vector<std::string> chars = Characters(numberText);
    const CodeSize first = MeasureNumber(dc, numberText, 0);
    AlignNumber(int32_t(chars.size()), boxWidth, first.width);
    DRect box = GetRectPoints();
    box.NormalizeRect();

    // Each character at its place along the line, in document units.
    std::vector<double> xs;
    // Each character starts after the previous one's own extent plus extraSpacing, beginning at
    // startOffset.
    double x = startOffset;
    for (const std::string& c : chars) {
        xs.push_back(x);
        x += f->GetTextExtent(c).cx + extraSpacing;
    }
    QPainterPath underline;
    if (font.style & NUMBER_FONT::kUnderline) {
        const TEXTMETRICA tm = f->GetTextMetrics();
        // The thickness is 6 percent of the height minus 1, at least 1: a height of 35 gives 2
        // minus 1, so 1. The line sits midway between the ascent and the full height. It runs from
        // the start offset to the last character's start plus one average character width.
        const double thickness = std::max(1, TruncToInt(font.HeightUnits() * 0.06) - 1);
        const double y = (tm.tmHeight + tm.tmAscent) / 2;
        underline.addRect(QRectF(box.left + startOffset, box.top + y, xs.back() + tm.tmAveCharWidth - startOffset, thickness));
    }
    QTransform toDevice;
    const QPointF origin = dc.MapToDevice(0, 0);
    toDevice.translate(origin.x(), origin.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The content transform is applied in document units first; then the document origin and scale
    // map it to the device.
    painter.setTransform(ContentTransform(box) * toDevice);
    const QColor colour = Colour(font.color);
    // Printers and PDF get the characters as text where the face allows;
    // otherwise, and on the screen, as their filled outlines.
    if (!dc.IsPrinting() || !WriteGlyphRun(painter, *f, chars, xs, box, colour)) {
        QPainterPath path;
        for (std::size_t i = 0; i < chars.size(); ++i)
            path.addPath(f->TextPath(box.left + xs[i], box.top, chars[i]));
        painter.fillPath(path, colour);
    }
    painter.fillPath(underline, colour);
    painter.restore();
    extraSpacing = savedSpacing;
    startOffset = savedOffset;
}

// Checks the number against the code's length and character rules, cutting it in place where
// needed. EAN-8 and EAN-13 keep only the first 7 or 12 characters and refuse shorter texts. UPC-A
// needs exactly 11 digits and UPC-E exactly 6. CODE 39, CODE 128, NW-7 and ITF allow up to 32
// characters. Any other symbology is accepted.
bool CVxNumberingParts::AcceptNumberText(const CVxBarcodeParts& code, std::string& text)
{
    const CBarcodeCheckSub check;
    const auto cutDigits = [&](std::size_t length) {
        if (text.size() < length)
            return false;
        text.resize(length);
        return check.IsDigits(text) != 0;
    };
    switch (code.symbology) {
    case barcodeJan8: return cutDigits(7);
    case barcodeJan13: return cutDigits(12);
    case barcodeCode39: return text.size() <= 32 && check.IsCode39Text(text) != 0;
    case barcodeCode128: return text.size() <= 32 && check.IsCode128Text(text, code.specialCount) != 0;
    case barcodeUpcA: return text.size() == 11 && check.IsDigits(text) != 0;
    case barcodeUpcE: return text.size() == 6 && check.IsDigits(text) != 0;
    case barcodeNw7: return text.size() <= 32 && check.IsNw7Text(text, 0) != 0;
    case barcodeItf: return text.size() <= 32 && check.IsDigits(text) != 0;
    default: return true;
    }
}

// A box with both diagonals in the part's rectangle; RestoreDC(-1) brings back the pen and brush
// saved by SaveDC.
void CVxNumberingParts::DrawPlaceholder(GdiDC& dc)
{
    DRect box = GetRectPoints();
    box.NormalizeRect();
    const int32_t l = TruncToInt(box.left), t = TruncToInt(box.top);
    const int32_t r = TruncToInt(box.right), b = TruncToInt(box.bottom);
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0xFF0000));
    dc.SelectBrush(GdiBrush::Null());
    dc.Rectangle(l, t, r, b);
    dc.MoveTo(l, t);
    dc.LineTo(r, b);
    dc.MoveTo(r, t);
    dc.LineTo(l, b);
    dc.RestoreDC(-1);
}

void CVxNumberingParts::DrawNumberBarcode(GdiDC& dc)
{
    std::string text = numberText;
    if (text.empty() || !AcceptNumberText(barcode, text) || barcode.tooSmall) {
        // Only the screen tells that this card's number cannot be a code.
        if (!dc.IsPrinting())
            DrawPlaceholder(dc);
        return;
    }
    // The size is not used; the call loads the cut text into barcode.data for the drawing below.
    MeasureNumber(dc, text, 0);
    DRect box = GetRectPoints();
    box.NormalizeRect();
    const BarcodeDevice device = BarcodeDevice::Of(dc);
    // Mirroring goes as flags 1 and 2, and the angle as m_angle times ten, truncated.
    BarcodeDraw(dc, device.snap ? 1 : 0, barcode.Param().Pack(), TruncToInt(box.left), TruncToInt(box.top),
                (m_mirror & kMirrorLeftRight) ? 1 : 0, (m_mirror & kMirrorTopBottom) ? 2 : 0, TruncToInt(m_angle * 10), 0);
}
