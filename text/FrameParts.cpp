/*
 * Implements the merge frame's construction, copying, geometry, property access, content
 * switching, picture loading and picture borders. The constructors, FitNaturalSize and ResetLayout
 * share the layout defaults. SetContent settles the content type and frees the old pictures before
 * LoadPicture fills the screen or print slot, or the held metafile. Property reads and writes pass
 * untyped blocks whose type each code fixes: SetParam handles face names and style bit masks and
 * hands the rest to SetFrameParam, which ChangeByCode also reuses. Photo CD reading consults one
 * process-wide callback installed through SetPhotoCdOptions.
 */
#include "text/FrameParts.h"

#include "framework/bitmap/Dib.h"
#include "framework/bitmap/FreeFormCutout.h"
#include "framework/bitmap/PictureFile.h"
#include "framework/dc/VxFDC.h"
#include "framework/metafile/WMF.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsViewPort.h"
#include "pictures/PCD.h"
#include "platform/core/Cp932.h"
#include "platform/core/StoredPath.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxFrameParts, CVxRectParts, CVxFrameParts::kSchema, true)

namespace {
// Handle-size widths the invalidated area reaches beyond the drawn extent.
constexpr double kInvalidateHandleWidths = 1.5;

// One callback shared by every frame; until SetPhotoCdOptions installs one it stays empty, and
// Photo CD pictures then load as empty pictures.
PhotoCdOptions& InstalledPhotoCdOptions()
{
    static PhotoCdOptions options;
    return options;
}

// Converted once: every frame made starts with it.
const std::string& DefaultHyphenText()
{
    static const std::string text = cp932::FromUtf8("の");
    return text;
}
} // namespace

void CVxFrameParts::SetPhotoCdOptions(PhotoCdOptions options) { InstalledPhotoCdOptions() = std::move(options); }

CVxFrameParts::CVxFrameParts()
{
    // Starts the layout box from the bounding box of whatever points the frame holds at
    // construction.
    ResetLayout(BoundingBox(m_points.data(), int32_t(m_points.size())));
}

// Only these fields are copied; the processed pictures, layout values, cell caches, host pointer
// and flags keep their defaults in the copy.
CVxFrameParts::CVxFrameParts(const CVxFrameParts& other)
    : CVxRectParts(other), TextFrameFields(other), m_group(other.m_group), m_contentType(other.m_contentType),
      m_reserved(other.m_reserved), m_item(other.m_item), m_freeText(other.m_freeText), m_itemText(other.m_itemText),
      m_savedMirror(other.m_savedMirror), m_savedAngle(other.m_savedAngle), m_style(other.m_style),
      m_hyphenText(other.m_hyphenText), m_numbers(other.m_numbers), m_unitsPerInch(other.m_unitsPerInch),
      m_spareWidth(other.m_spareWidth), m_defaultSize(other.m_defaultSize), m_spareSpacing(other.m_spareSpacing),
      m_displayFormat(other.m_displayFormat), m_postalBoxes(other.m_postalBoxes), m_isMetafile(other.m_isMetafile),
      m_effect(other.m_effect), m_fitMode(other.m_fitMode), m_barcode(other.m_barcode),
      m_customerBarcode(other.m_customerBarcode), m_qrData(other.m_qrData), m_box(other.m_box),
      m_cornerBox(other.m_cornerBox), m_lineOffset(other.m_lineOffset)
{
    // The print picture belongs to one printing and is not copied.
    if (other.m_screenPicture)
        m_screenPicture = other.m_screenPicture->Clone();
    // The copy gets a metafile object of its own rather than sharing the source's.
    if (other.m_metafile) {
        m_metafile = std::make_unique<CWMF>();
        m_metafile->Copy(*other.m_metafile);
    }
    // Cut polygons carry over only for a free-form cutout of a held screen picture; otherwise the
    // copy starts with none.
    if (m_screenPicture && m_effect.CutoutShape == kCutoutFreeForm)
        m_cutPolygons = other.m_cutPolygons;
}

CVxFrameParts::~CVxFrameParts() = default;

// The share argument is ignored: every clone is a full copy made by the copy constructor.
std::unique_ptr<CVxParts> CVxFrameParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxFrameParts(*this)); }

// Content, pictures and geometry are untouched; only the style, hyphen text, number list, spare
// values and box return to defaults matching the member initialisers.
void CVxFrameParts::ResetLayout(const DRect& box)
{
    m_style = FRAME_TEXT_STYLE{};
    m_hyphenText = DefaultHyphenText();
    m_numbers.clear();
    m_spareWidth = 100.0;
    m_defaultSize = 140.0;
    m_spareSpacing = 10.0;
    m_box = box;
}

// --- Geometry ----------------------------------------------------------------

double CVxFrameParts::AngleAfterTurn(double degrees) const { return MirroredAngleAfterTurn(degrees); }

void CVxFrameParts::Rotate(double degrees, const DPoint* centre)
{
    // A locked frame ignores the turn entirely, so its saved angle and mirror stay as they were.
    if (m_locked)
        return;
    CVxRectParts::Rotate(degrees, centre);
    UnmirrorHalfTurn();
    // The saved pair records the state after every accepted turn, including whatever
    // UnmirrorHalfTurn changed.
    m_savedAngle = m_angle;
    m_savedMirror = m_mirror;
}

void CVxFrameParts::SetStandardRatio()
{
    // Needs a metafile of positive size and a two-point box; anything else leaves the box alone.
    if (!m_metafile || m_metafile->GetWidth() <= 0 || m_metafile->GetHeight() <= 0 || GetPointCount() != 2)
        return;
    const double ratio = double(m_metafile->GetHeight()) / m_metafile->GetWidth();
    double w = m_points[1].x - m_points[0].x;
    double h = m_points[1].y - m_points[0].y;
    // The side that is too long for the ratio shrinks, and the first point stays put: with ratio
    // 0.5 and a 100 x 80 box, 80 > 50, so h becomes 50.
    if (h > w * ratio)
        h = w * ratio;
    else
        w = h / ratio;
    // Each side keeps at least one unit so the box cannot collapse.
    m_points[1] = {m_points[0].x + std::max(w, 1.0), m_points[0].y + std::max(h, 1.0)};
    RecalcPoints();
}

void CVxFrameParts::FitNaturalSize(const DPoint* bound, CVxEventDefine*)
{
    if (GetPointCount() != 2)
        return;
    const bool text = m_contentType == contentText;
    double w = kNaturalWidth;
    // Text height comes from the default size in tenths of a point: 140 × 254 / 720 ≈ 49.4 units
    // at the defaults; other content takes the fixed natural height.
    double h = text ? m_defaultSize * m_unitsPerInch / 720 : kNaturalContentHeight;
    // Inside a bound, non-text content scales both sides to keep its shape; with bound (170, 500),
    // w 340 becomes 170 and h 190 becomes 95. Text only clips, and when too tall takes the bound's
    // full width.
    if (bound) {
        if (w > bound->x) {
            if (!text)
                h *= bound->x / w;
            w = bound->x;
        }
        if (h > bound->y) {
            if (!text)
                w *= bound->y / h;
            else
                w = bound->x;
            h = bound->y;
        }
    }
    m_points[1] = {m_points[0].x + std::max(w, kMinNaturalSide), m_points[0].y + std::max(h, kMinNaturalSide)};
    RecalcPoints();
    // The layout resets to the new box, discarding any fitted style.
    ResetLayout(BoundingBox(m_points.data(), int32_t(m_points.size())));
}

void CVxFrameParts::Invalidate(CVxEventDefine* event, int32_t)
{
    // Nothing can be repainted without a view.
    if (!event || !event->GetView())
        return;
    Corners corners;
    // The margin uses only the x of the handle size.
    GetExtentCorners(corners, kInvalidateHandleWidths * event->GetHandleSize(this).x);
    QPolygonF polygon;
    for (DPoint point : corners) {
        event->DocToDevicePoint(point);
        polygon << QPointF(point.x, point.y);
    }
    QPainterPath region;
    region.addPolygon(polygon);
    region.closeSubpath();
    // The turned polygon is preferred; when it is empty or degenerate, its bounding rectangle is
    // invalidated instead, the +1 making right and bottom exclusive.
    if (!region.isEmpty() && region.boundingRect().isValid()) {
        event->GetView()->InvalidateRegion(region, true);
        return;
    }
    const QRectF box = polygon.boundingRect();
    event->GetView()->InvalidateRect({TruncToInt(box.left()), TruncToInt(box.top()), TruncToInt(box.right()) + 1,
                                      TruncToInt(box.bottom()) + 1},
                                     true);
}

// --- Properties ----------------------------------------------------------------

bool CVxFrameParts::ReplaceFace(FRAME_FONT& font, const FaceNameReplaceList& pairs)
{
    // An empty face is left alone and reports failure; otherwise success is reported whether or
    // not a pair matched, and only the first matching pair applies.
    if (font.face.empty())
        return false;
    for (const auto& [from, to] : pairs)
        if (font.face == from) {
            font.face = FitFaceName(to);
            break;
        }
    return true;
}

int32_t CVxFrameParts::GetParam(int32_t code, void* block, int32_t)
{
    // A null block or an unknown code returns 0; each known code writes the type it fixes.
    if (!block)
        return 0;
    switch (code) {
    case propFaceNames: static_cast<FaceNameList*>(block)->push_back(m_style.fontJapanese.face); return 1;
    case propAlphaFaceNames: static_cast<FaceNameList*>(block)->push_back(m_style.fontAlpha.face); return 1;
    // Stored in tenths of a point and read as points: 140 becomes 14.0.
    case propTextSize: *static_cast<double*>(block) = m_defaultSize / 10; return 1;
    case propTextStyle: {
        auto* values = static_cast<int32_t*>(block);
        // Bits 0-2 of the Japanese font's style fill the first three values; the alpha font's
        // style is not reported.
        for (int bit = 0; bit < 3; ++bit)
            values[bit] = (m_style.fontJapanese.style >> bit) & 1;
        values[3] = 0;
        return 1;
    }
    case propTextColor: *static_cast<COLORREF*>(block) = m_style.fill.color; return 1;
    case propTextAlignment: *static_cast<int32_t*>(block) = m_style.alignment; return 1;
    case propTextDirection: *static_cast<int32_t*>(block) = m_style.direction; return 1;
    case propBlockEffect: *static_cast<BLOCK_EFFECT_PARAM*>(block) = m_blockEffect; return 1;
    case propImageEffect: *static_cast<ImageEffect*>(block) = m_effect; return 1;
    case propFitBlock: *static_cast<int32_t*>(block) = m_fitMode; return 1;
    default: return 0;
    }
}

int32_t CVxFrameParts::SetFrameParam(int32_t code, const void* block)
{
    switch (code) {
    case propTextSize: {
        // The int value is stored as is, while the style size converts it by 72 / 25.4, truncated:
        // 140 gives 396.
        const int32_t value = *static_cast<const int32_t*>(block);
        m_defaultSize = value;
        m_style.size = int16_t(TruncToInt(value * 72 / 25.4));
        return 1;
    }
    case propTextColor: m_style.fill.color = *static_cast<const COLORREF*>(block); return 1;
    case propTextAlignment: m_style.alignment = *static_cast<const int32_t*>(block); return 1;
    case propTextDirection: m_style.direction = *static_cast<const int32_t*>(block); return 1;
    case propBlockEffect: m_blockEffect = *static_cast<const BLOCK_EFFECT_PARAM*>(block); return 1;
    case propImageEffect: {
        const auto& next = *static_cast<const ImageEffect*>(block);
        // The helper needs the old effect still in place to compare with the new one, so the
        // assignment follows it.
        DropPolygonsLeavingFreeForm(m_effect, next, m_cutPolygons);
        m_effect = next;
        return 1;
    }
    case propFitBlock: m_fitMode = *static_cast<const int32_t*>(block); return 1;
    default: return 0;
    }
}

int32_t CVxFrameParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (!block)
        return 0;
    switch (code) {
    // Returns 0 when the font has no face to replace.
    case propFaceNames: return ReplaceFace(m_style.fontJapanese, *static_cast<const FaceNameReplaceList*>(block)) ? 1 : 0;
    case propAlphaFaceNames: return ReplaceFace(m_style.fontAlpha, *static_cast<const FaceNameReplaceList*>(block)) ? 1 : 0;
    case propTextStyle: {
        // Four values, then four masks.
        const auto* values = static_cast<const int32_t*>(block);
        // Only bits whose mask entry (values 4-6) is non-zero change: {1,0,0,0, 1,0,0,0} sets bit
        // 0 and leaves bits 1 and 2 as they were.
        for (int bit = 0; bit < 3; ++bit)
            if (values[4 + bit] != 0)
                m_style.fontJapanese.style = uint16_t(values[bit] ? m_style.fontJapanese.style | (1u << bit)
                                                                  : m_style.fontJapanese.style & ~(1u << bit));
        return 1;
    }
    default: return SetFrameParam(code, block);
    }
}

int32_t CVxFrameParts::ChangeByCode(CVxEventDefine*, int32_t code, const void* value, int32_t mask)
{
    if (!value)
        return 0;
    switch (code) {
    // Unlike SetParam, the value is one face name that replaces the Japanese face directly.
    case propFaceNames: m_style.fontJapanese.face = FitFaceName(*static_cast<const std::string*>(value)); return 1;
    case propTextStyle: {
        // Three values; bit n of the mask selects value n.
        const auto* values = static_cast<const int32_t*>(value);
        // Builds SetParam's eight-entry block: mask 5 yields masks {1,0,4}, so only bits 0 and 2
        // change, since any non-zero mask entry counts.
        const int32_t block[8] = {values[0], values[1], values[2], 0, mask & 1, mask & 2, mask & 4, 0};
        return SetParam(propTextStyle, block, 0);
    }
    default: return SetFrameParam(code, value);
    }
}

// --- Content -----------------------------------------------------------------

void CVxFrameParts::FreePictures(int32_t printCopy)
{
    // Only the slot of the given kind is freed, but the metafile flag clears either way.
    if (printCopy)
        m_printPicture.reset();
    else
        m_screenPicture.reset();
    m_isMetafile = 0;
}

void CVxFrameParts::SetContent(int32_t type, const std::string& data, int32_t force, int32_t printCopy)
{
    // Picture paths name files, whose names differ by case here.
    const bool sameData = type == contentPicture ? data == m_itemText : cp932::EqualsNoCase(data, m_itemText);
    // A picture for the printer is reloaded every time, even for the same path.
    const bool changed = (type == contentPicture && printCopy) || !sameData || type != m_contentType || force;
    if (!changed)
        return;
    // Checked before the type is overwritten, so QR settings reset only on the switch into QR and
    // survive later data changes.
    const bool becomesQr = type == contentQr && m_contentType != contentQr;
    m_contentType = type;
    FreePictures(printCopy);
    // The held metafile is dropped on every change, print loads included.
    m_metafile.reset();
    switch (type) {
    case contentText: m_itemText = data; break;
    case contentPicture:
        m_itemText = data;
        // The path is stored even when it does not resolve; only a resolved path is loaded.
        if (ResolveStoredPath(m_itemText))
            LoadPicture(m_itemText, printCopy);
        break;
    case contentCustomerBarcode:
        m_customerBarcode.data = data;
        m_customerBarcode.pointSize = 10.0;
        m_customerBarcode.UpdateSizeTexts();
        break;
    case contentQr:
        m_barcode.data = data;
        // A frame that shows a QR code keeps its settings (its white
        // ground, size and version) while its data change, as they do for
        // every person merged and printed.
        if (becomesQr)
            m_barcode.ResetQrSettings();
        break;
    default:
        // Types 2-9 are linear barcodes; defaults apply only while no face is set, so an existing
        // face and its settings are kept. Other types, such as the empty picture, change nothing
        // beyond the type.
        if (type >= contentFirstBarcode && type <= contentLastBarcode) {
            m_barcode.data = data;
            if (m_barcode.faceName.empty())
                m_barcode.ApplyLinearDefaults();
        }
        break;
    }
}

int32_t CVxFrameParts::LoadPicture(const std::string& path, int32_t printCopy)
{
    // The target slot is freed first, so every failure below leaves it empty.
    FreePictures(printCopy);
    const std::optional<std::filesystem::path> file = ResolveStoredPath(path);
    if (!file)
        return 0;
    auto picture = std::make_unique<CDIB>();
    // The kind is judged from the file's content, not its name.
    switch (SniffPictureFile(*file)) {
    case PictureFileKind::unreadable: return 0;
    case PictureFileKind::windowsMetafile:
    case PictureFileKind::enhancedMetafile: {
        // A metafile that fails to read stays held, but is not the picture.
        m_metafile = std::make_unique<CWMF>();
        // The file is sniffed a second time to choose the metafile kind.
        const auto kind = SniffPictureFile(*file) == PictureFileKind::enhancedMetafile ? CWMF::enhancedMetafile
                                                                                       : CWMF::windowsMetafile;
        if (m_metafile->ReadFile(*file, kind) != PictureIoResult::ok)
            return 0;
        // A readable metafile sets the flag and returns with both picture slots empty.
        m_isMetafile = 1;
        return 1;
    }
    case PictureFileKind::photoCd: {
        // Without a choice of resolution the picture stays empty.
        int32_t resolution = 0;
        int32_t colour = 0;
        const PhotoCdOptions& options = InstalledPhotoCdOptions();
        // The callback may set resolution and colour, both starting at 0; with no callback or a
        // zero answer, reading is skipped, yet the empty picture is still stored and 1 returned.
        if (options && options(resolution, colour) != 0) {
            CPCD pcd;
            DibBlock block;
            // A non-zero LoadImage result counts as failure.
            if (pcd.LoadImage(*file, resolution, colour, block) != 0
                || picture->Attach(std::move(block)) != PictureIoResult::ok)
                return 0;
        }
        break;
    }
    default:
        if (ReadRasterPictureFile(*file, *picture) != PictureIoResult::ok)
            return 0;
        break;
    }
    (printCopy ? m_printPicture : m_screenPicture) = std::move(picture);
    return 1;
}

// --- Content queries -----------------------------------------------------------

QPainterPath CVxFrameParts::CreatePictureClipRegion(GdiDC& dc, const ImageEffect& effect)
{
    // Integer half: an outline width of 5 grows each side by 2.
    const int32_t h = effect.outlineWidth / 2;
    DRect box = BoundingBox(m_points.data(), int32_t(m_points.size()));
    box.Inflate(h, h);
    Corners corners;
    RotatedRectCorners(DegToRad(m_angle), box.left, box.top, box.right, box.bottom, corners);
    QPolygonF polygon;
    for (const DPoint& corner : corners) {
        // Corners are rounded to whole logical points before the DC maps them to device points.
        const POINT device = dc.LPtoDP(POINT{RoundToInt(corner.x), RoundToInt(corner.y)});
        polygon << QPointF(device.x, device.y);
    }
    QPainterPath region;
    region.setFillRule(Qt::OddEvenFill);
    region.addPolygon(polygon);
    region.closeSubpath();
    return region;
}

void CVxFrameParts::DrawPictureBorder(GdiDC& dc, const DRect& rect, const ImageEffect& effect, double angle)
{
    // A solid pen of the effect's outline width and colour; no other drawing parameters are set.
    const LINE_PARAM line{lineSolid, double(effect.outlineWidth), effect.outlineColor};
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&line, nullptr, nullptr, nullptr);
    std::vector<POINT> outline;
    if (effect.CutoutShape != kCutoutNone)
        outline = CDIB::BuildCutoutPolygon({TruncToInt(rect.left), TruncToInt(rect.top), TruncToInt(rect.right),
                                            TruncToInt(rect.bottom)},
                                           effect, 0, TruncToInt(angle));
    // An empty polygon, whether from no cutout or from a shape that yields none, falls back to the
    // rectangle turned about its centre.
    if (!outline.empty()) {
        std::vector<DPoint> points;
        for (const POINT& p : outline)
            points.push_back({double(p.x), double(p.y)});
        fdc.DrawPolygon(points.data(), int32_t(points.size()), 0);
        return;
    }
    const DPoint centre = rect.CenterPoint();
    fdc.DrawRect(rect.left, rect.top, rect.right, rect.bottom, angle, centre.x, centre.y);
}
