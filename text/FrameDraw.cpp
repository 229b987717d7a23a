// Drawing a merge frame: free text, or the content of a bound frame or the
// QR object refreshed from the person being drawn (text, picture or
// metafile, barcode, QR code), and the frame's outline.
#include "text/FrameParts.h"

#include "codes/BarcodeCheckSub.h"
#include "codes/BarcodeLibrary.h"
#include "codes/BarcodeParts.h"
#include "codes/QrControl.h"
#include "codes/QrDraw.h"
#include "framework/bitmap/Dib.h"
#include "framework/metafile/WMF.h"
#include "framework/parts/EventDefine.h"
#include "framework/render/DrawImage.h"
#include "pictures/ImageEffectRecord.h"
#include "platform/core/Cp932.h"
#include "platform/core/StoredPath.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/outside/QrEngine.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "text/FrameTextDrawer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kQrObjectItem = 15;
// Colour of the frame outline drawn on screen.
constexpr COLORREF kOutlineColor = 0x9E9E9E;
// Longest data, in bytes, accepted for CODE 39, CODE 128, NW-7 and ITF.
constexpr std::size_t kMaxLinearBytes = 32;
// Narrowest bar, in millimetres, before a code counts as too small for its box.
constexpr double kMinNarrowMm = 0.1;

std::string Trimmed(const std::string& text)
{
    // A text of whitespace alone gives an empty string; otherwise both ends are cut, e.g. "  12
    // \n" gives "12".
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool AllDigits(std::string_view text)
{
    // An empty text is never all digits, so empty data is refused by every check that uses this.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The data a symbology accepts of a text (a fixed-length code keeps its
// leading digits); nullopt when the text cannot be encoded.
std::optional<std::string> AcceptedBarcodeData(int32_t symbology, const std::string& text, int32_t markers)
{
    const CBarcodeCheckSub check;
    // A fixed-length code takes text of exactly its data length or its full length, keeps only the
    // data digits and drops the last one of a full-length text, e.g. 13 digits for JAN-13 give
    // their first 12.
    const auto leadingDigits = [&text](std::size_t digits, std::size_t longest) -> std::optional<std::string> {
        if ((text.size() == digits || text.size() == longest) && AllDigits(std::string_view(text).substr(0, digits)))
            return text.substr(0, digits);
        return std::nullopt;
    };
    switch (symbology) {
    case barcodeJan8: return leadingDigits(7, 8);
    case barcodeJan13: return leadingDigits(12, 13);
    case barcodeUpcA: return leadingDigits(11, 12);
    case barcodeUpcE: return leadingDigits(6, 7);
    case barcodeCode39:
        return text.size() <= kMaxLinearBytes && check.IsCode39Text(text) ? std::optional(text) : std::nullopt;
    case barcodeCode128:
        return text.size() <= kMaxLinearBytes && check.IsCode128Text(text, markers) ? std::optional(text)
                                                                                      : std::nullopt;
    case barcodeNw7:
        return text.size() <= kMaxLinearBytes && check.IsNw7Text(text, 0) ? std::optional(text) : std::nullopt;
    case barcodeItf: return text.size() <= kMaxLinearBytes && AllDigits(text) ? std::optional(text) : std::nullopt;
    case kSymbologyQr: return check.IsQrText(text) ? std::optional(text) : std::nullopt;
    // Any other symbology takes its text unchanged.
    default: return text;
    }
}

// The QR object the QR pane inserts, whose text is built from its records.
bool IsQrObject(int32_t item, int32_t group) { return item == kQrObjectItem && group == frameFreeText; }

BARCODE_PARAM ParamOf(const FrameBarcode& barcode)
{
    BARCODE_PARAM param;
    param.type = barcode.symbology;
    // Data beyond the parameter's capacity is cut off, and texts atof cannot read give 0.
    param.data = barcode.data.substr(0, BARCODE_PARAM::kDataBytes);
    param.heightCm = std::atof(barcode.heightText.c_str());
    param.narrowMm = std::atof(barcode.barWidthText.c_str());
    param.checkDigit = barcode.checkDigit;
    param.margins = barcode.margins;
    param.showText = barcode.showText;
    param.ratio = std::atof(barcode.ratioText.c_str());
    param.textSize = barcode.textSize;
    param.faceName = barcode.faceName;
    if (barcode.symbology == barcodeCode128) {
        param.specialCount = barcode.specialCount;
        param.specialCodes = barcode.specialCodes;
    }
    param.bearerFrame = barcode.spareWord;
    return param;
}

// Narrows the bars and shortens them until the symbol fits the box; the
// too-small flag is set when even the narrowest bars do not fit.
void FitBarcodeToBox(FrameBarcode& barcode, BARCODE_PARAM& param, double width, double height)
{
    barcode.tooSmall = 0;
    BarcodeLayout layout;
    // When the layout fails the parameters stay as given and the code is not marked too small.
    if (!LayoutBarcode(param, false, 254, layout))
        return;
    if (layout.width > width && layout.width > 0) {
        // The narrow bar shrinks in proportion to the overflow, e.g. a symbol 200 wide in a box
        // 100 wide takes 0.33 mm to 0.165 mm, then the layout is redone at the new width.
        param.narrowMm *= width / layout.width;
        if (param.narrowMm < kMinNarrowMm) {
            barcode.tooSmall = 1;
            return;
        }
        layout = {};
        LayoutBarcode(param, false, 254, layout);
    }
    if (layout.height > height) {
        // The excess height, divided by 100, comes off the bar height, e.g. an excess of 50 takes
        // 0.5 off; a height at or below zero marks the code too small.
        param.heightCm -= (layout.height - height) / 100.0;
        if (param.heightCm <= 0)
            barcode.tooSmall = 1;
    }
}

} // namespace

void CVxFrameParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    // Printing merges each person into the frame, fits its text to them and
    // loads the pictures for the printer: a copy takes all that, so the
    // frame keeps what the document stores.
    if (dc.IsPrinting()) {
        CVxFrameParts printed(*this);
        printed.DrawOwnContent(dc, event);
        return;
    }
    DrawOwnContent(dc, event);
}

void CVxFrameParts::DrawOwnContent(GdiDC& dc, CVxEventDefine* event)
{
    // The host and box are kept on the frame for the drawing helpers called below.
    m_host = event;
    m_box = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    // Free text frames, except the QR object, draw only their own text and outline and skip
    // merging.
    if (m_group == frameFreeText && m_item != kQrObjectItem) {
        DrawTextComposited(dc, m_freeText);
        DrawFrameOutline(dc, event);
        return;
    }
    DrawContent(dc, event);
}

void CVxFrameParts::DrawFrameOutline(GdiDC& dc, CVxEventDefine* host)
{
    // The outline is never printed and is also hidden when the host's display mode is 0.
    if (dc.IsPrinting() || (host && host->m_displayMode == 0))
        return;
    Corners c;
    GetBoundCorners(c, 0);
    // The saved state is restored so the outline pen does not stay selected in the device context.
    const int32_t saved = dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, kOutlineColor));
    DrawQuad(dc, c);
    dc.RestoreDC(saved);
}

void CVxFrameParts::DrawContent(GdiDC& dc, CVxEventDefine* host)
{
    // With no host nothing is merged: the item text is cleared and only the outline is drawn.
    if (!host) {
        m_itemText.clear();
        DrawFrameOutline(dc, host);
        m_savedMirror = m_mirror;
        return;
    }
    m_unitsPerInch = host->GetUnitsPerInch();
    // The stored angle is swapped for the drawing angle and points are recalculated; every path
    // below reaches the end, where both are restored.
    m_savedAngle = m_angle;
    m_angle = GetDrawAngle(m_angle);
    RecalcPoints();
    const bool printing = dc.IsPrinting();
    const bool qrObject = IsQrObject(m_item, m_group);

    std::string text = m_itemText;
    int32_t type = m_contentType;
    if (qrObject) {
        // A QR object builds its text from its own records rather than from the merge.
        text = BuildQrText(&dc, m_barcode.qr, m_qrData);
        type = contentQr;
    } else if (host->IsDataMerge()) {
        std::string merged;
        int32_t kind = type;
        const int32_t option = m_contentType == contentQr ? m_barcode.qr.phoneBookForm : 0;
        // A failed merge keeps the text and content type the frame already holds.
        if (host->GetMergeText(merged, MergeTextRequest{0, m_item, printing ? 1 : 0}, kind, m_group, option)) {
            text = merged;
            type = kind;
        }
    }

    // The content is set again when its type changes, when printing, or when a picture's path
    // differs from the last one; otherwise the loaded content is kept.
    const bool changed = type == contentPicture && text != m_itemText;
    if (!(type == m_contentType && !printing && !changed)) {
        if (type == contentPicture) {
            SetContent(contentPicture, text, 0, printing ? 1 : 0);
        } else if (type >= contentFirstBarcode && type <= contentLastBarcode) {
            // Barcode content types map to symbologies by their distance from the first barcode
            // type.
            m_barcode.symbology = type - contentFirstBarcode;
            SetContent(type, text, 0, 0);
        } else if (type == contentCustomerBarcode) {
            m_barcode.symbology = barcodeCustomer;
            SetContent(type, text, 0, 0);
        } else if (type == contentQr) {
            m_barcode.symbology = kSymbologyQr;
            if (qrObject)
                SetBarcodeText(text);
            else
                SetContent(contentQr, text, 0, 0);
        } else if (type != contentText) {
            m_contentType = contentText;
        }
    }
    m_itemText = text;

    switch (m_contentType) {
    case contentText:
        // Japanese name, personal and company fields go through the person field drawer; free text
        // frames draw no item text here.
        if (m_group == frameNameJapanese || m_group == framePersonalJapanese || m_group == frameCompanyJapanese)
            DrawPersonFieldText(dc, *this);
        else if (m_group != frameFreeText)
            DrawTextComposited(dc, m_itemText);
        break;
    case contentPicture: DrawPictureContent(dc); break;
    case contentCustomerBarcode: DrawCustomerBarcodeContent(dc); break;
    case contentEmptyPicture: break;
    default:
        if ((m_contentType >= contentFirstBarcode && m_contentType <= contentLastBarcode) ||
            m_contentType == contentQr)
            DrawBarcodeContent(dc);
        break;
    }
    DrawFrameOutline(dc, host);
    m_savedMirror = m_mirror;
    m_angle = m_savedAngle;
    RecalcPoints();
}

void CVxFrameParts::DrawItemCaption(GdiDC& dc)
{
    if (dc.IsPrinting())
        return;
    // Items 2 to 4 take consecutive caption strings; every other item takes the first.
    const int32_t id = m_item >= 2 && m_item <= 4 ? 33140 + (m_item - 2) : 33140;
    DrawPlaceholderLabel(dc, string_table::Load(uint32_t(id)));
}

void CVxFrameParts::DrawPictureContent(GdiDC& dc)
{
    const bool printing = dc.IsPrinting();
    // A picture with no path, or a path that cannot be resolved, shows the item's caption on
    // screen.
    if (m_itemText.empty() || !ResolveStoredPath(m_itemText)) {
        DrawItemCaption(dc);
        return;
    }
    const CDIB* picture = printing ? m_printPicture.get() : m_screenPicture.get();
    if (!picture) {
        // Without a bitmap a loaded metafile is played into the box, placed with mode 2 and fitted
        // to the angle; with neither the caption shows.
        if (m_isMetafile && m_metafile) {
            const DRect fitted = AngleFittedRect(
                DegToRad(m_angle), PlacePicture(m_box, m_metafile->GetWidth(), m_metafile->GetHeight(), 2));
            m_metafile->Play(dc, RECT{TruncToInt(fitted.left), TruncToInt(fitted.top), TruncToInt(fitted.right),
                                      TruncToInt(fitted.bottom)});
        } else {
            DrawItemCaption(dc);
        }
        return;
    }
    ImageEffect effect = m_effect;
    const DRect placed = PlacePicture(m_box, picture->Width(), picture->Height(), m_fitMode);
    const RECT rect{TruncToInt(placed.left), TruncToInt(placed.top), TruncToInt(placed.right),
                    TruncToInt(placed.bottom)};
    // Effects are processed only when at least one is set; a cutout counts only together with its
    // cut process.
    const bool anyEffect = effect.brightness || effect.contrast || effect.gamma != 1.0 || effect.tint ||
                           effect.fade || (effect.CutoutShape != kCutoutNone && effect.cutProcess);
    if (anyEffect) {
        // On screen the effects are worked on the picture at no more than
        // the screen's size, and while a control is dragged on no more than
        // the small display picture.
        CDIB* source = const_cast<CDIB*>(picture);
        if (!printing) {
            ImageEffect none;
            // While quick processing is on, the small display picture stands in for the full one.
            if (CDIB* small = m_quickProcessing ? m_smallPicture.Get(*source, none, SmallDisplayPicture) : nullptr)
                source = small;
            source = m_screenSized.ForScreen(dc, *source, rect);
        }
        ProcessedPicture& processed = printing ? m_printProcessed : m_screenProcessed;
        // The processed picture replaces the source only when processing gives a result; otherwise
        // the unprocessed picture is drawn.
        if (const CDIB* affected = processed.Get(*source, effect, ApplyImageEffect))
            picture = affected;
    }
    const CutoutPolygonList* polygons =
        effect.CutoutShape == kCutoutFreeForm && !m_cutPolygons.empty() ? &m_cutPolygons : nullptr;
    // The stored angle is used here, since the frame's angle holds the drawing angle during
    // DrawContent.
    const int32_t angle = TruncToInt(m_savedAngle);
    // The picture pointer is copied in when the lambda is made, so it draws the processed picture
    // chosen above.
    const auto drawPicture = [&, picture](GdiDC& target) {
        const int32_t saved = target.SaveDC();
        const QPainterPath clip = CreatePictureClipRegion(target, ImageEffect{});
        const QRegion region(clip.toFillPolygon().toPolygon());
        target.ExtSelectClipRgn(&region, RGN_AND);
        const_cast<CDIB*>(picture)->DrawPicture(target, rect, &effect, m_mirror, angle, 0, 0, polygons, 0, 0);
        target.RestoreDC(saved);
        if (effect.outline)
            DrawPictureBorder(target, placed, effect, angle);
    };
    const BLOCK_EFFECT_PARAM& block = GetBlockEffect();
    // Block transparency or edge blur sends the picture through an off-screen drawing; without
    // them it is drawn straight onto the device context.
    if (block.transparency == 0 && block.edgeBlur == 0) {
        drawPicture(dc);
    } else {
        OffScreenDrawing drawing;
        drawing.draw = drawPicture;
        drawing.softenPasses = 1;
        drawing.edgeFlags = 15;
        drawing.records = [this] {
            StockParams records;
            records.push_back(std::make_unique<CStockParamRectParts>(m_angle, int32_t(m_mirror)));
            records.push_back(std::make_unique<CStockParamBlocks>(std::vector<uint8_t>(m_itemText.begin(),
                                                                                          m_itemText.end())));
            return records;
        };
        DrawOffScreen(dc, *this, drawing);
    }
}

void CVxFrameParts::DrawBarcodeContent(GdiDC& dc)
{
    // The symbology is taken again from the content type, as in DrawContent, so drawing does not
    // rely on an earlier setting.
    m_barcode.symbology = m_contentType == contentQr ? kSymbologyQr : m_contentType - contentFirstBarcode;
    const bool qr = m_barcode.symbology == kSymbologyQr;
    std::string text = m_itemText;
    // Text is trimmed for every linear code but CODE 39 and CODE 128, whose data keep their
    // surrounding spaces.
    if (!qr && m_barcode.symbology != barcodeCode39 && m_barcode.symbology != barcodeCode128)
        text = Trimmed(text);
    const std::optional<std::string> data =
        text.empty() ? std::nullopt : AcceptedBarcodeData(m_barcode.symbology, text, m_barcode.specialCount);
    if (qr) {
        // A QR code that cannot be drawn shows its placeholder, never its data as text.
        if (data) {
            m_barcode.data = *data;
            DrawQrCode(dc);
        } else {
            DrawQrPlaceholder(dc);
        }
        return;
    }
    if (data) {
        m_barcode.data = *data;
        BARCODE_PARAM param = ParamOf(m_barcode);
        FitBarcodeToBox(m_barcode, param, std::trunc(m_box.Width()), std::trunc(m_box.Height()));
        // A code too small for its box falls through and is drawn as its text.
        if (!m_barcode.tooSmall) {
            BarcodeDraw(dc, dc.IsPrinting() ? 1 : 0, param.Pack(), TruncToInt(m_box.left), TruncToInt(m_box.top),
                        (m_mirror & kMirrorLeftRight) ? 1 : 0, (m_mirror & kMirrorTopBottom) ? 2 : 0,
                        TruncToInt(m_savedAngle * 10), 0);
            return;
        }
    }
    // Data no symbology accepts, or a code too small for the box, is shown as the item's text.
    DrawTextComposited(dc, m_itemText);
}

void CVxFrameParts::DrawQrPlaceholder(GdiDC& dc)
{
    // The placeholder is only drawn on screen; a printed page leaves the box empty.
    if (!dc.IsPrinting())
        DrawPlaceholderLabel(dc, string_table::Load(own_string::kQrPlaceholder));
}

std::optional<QR_SETTINGS> CVxFrameParts::QrSettingsForText(int32_t dpi, const std::string& text) const
{
    const std::optional<std::string> data =
        text.empty() ? std::nullopt : AcceptedBarcodeData(kSymbologyQr, text, m_barcode.specialCount);
    if (!data)
        return std::nullopt;
    return CVxBarcodeParts::SettingsHolding(m_barcode.qr, dpi, *data);
}

bool CVxFrameParts::ShowsQrCode() const
{
    // A QR object's text comes from its records, so an edit tells before
    // the frame is drawn again; other frames have the text last merged.
    if (IsQrObject(m_item, m_group)) {
        const std::string text = BuildQrText(nullptr, m_barcode.qr, m_qrData);
        // An empty text counts as showing, as does any text the QR settings can hold at 254.
        return text.empty() || QrSettingsForText(254, text).has_value();
    }
    return m_contentType != contentQr || m_itemText.empty() || QrSettingsForText(254, m_itemText).has_value();
}

void CVxFrameParts::DrawCustomerBarcodeContent(GdiDC& dc)
{
    const std::string text = Trimmed(m_itemText);
    const CBarcodeCheckSub check;
    // Text must start with a postal code head and carry an address code from byte 7 on; anything
    // else is drawn as text.
    if (check.IsPostalCodeHead(text) && check.IsAddressCode(std::string_view(text).substr(7))) {
        m_customerBarcode.data = text;
        m_customerBarcode.FitToBox(TruncToInt(m_box.Width()), TruncToInt(m_box.Height()));
        if (!m_customerBarcode.tooSmall) {
            const DPoint position = m_customerBarcode.DrawPosition(m_box, m_savedAngle);
            BarcodeDraw(dc, dc.IsPrinting() ? 1 : 0, m_customerBarcode.Param().Pack(), TruncToInt(position.x),
                        TruncToInt(position.y), (m_mirror & kMirrorLeftRight) ? 1 : 0,
                        (m_mirror & kMirrorTopBottom) ? 2 : 0, TruncToInt(m_savedAngle * 10), 0);
            return;
        }
    }
    DrawTextComposited(dc, text);
}

void CVxFrameParts::DrawQrCode(GdiDC& dc)
{
    // Data longer than the version hold go to the version that holds them
    // when the version is automatic; the document keeps its own settings.
    QrEngine* control = QrControl();
    // The resolution used is the smaller of the device's two; without a QR control there are no
    // settings and the placeholder shows.
    const std::optional<QR_SETTINGS> settings =
        control ? CVxBarcodeParts::SettingsHolding(
                      m_barcode.qr, std::min(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)),
                      m_barcode.data)
                : std::nullopt;
    // The placeholder also shows when the control does not report the symbol as drawn.
    if (!settings || RenderQrThroughControl(*control, *settings, 254, m_barcode.data) != QrEngine::kDrawn) {
        DrawQrPlaceholder(dc);
        return;
    }
    // The symbol with its quiet zone, in whole document units per module,
    // centred in the frame's own box and turned with the frame about its
    // centre.
    const int32_t modules = control->GetModuleCount();
    const int32_t quiet = std::max(settings->quietZone, 0);
    const DRect own = BoundingBox(m_points.data(), int32_t(m_points.size()));
    // The module size is the smaller side over the modules plus both quiet zones, truncated, e.g.
    // a side of 300 with 25 modules and quiet 4 gives 300 / 33 → 9, a symbol of 225 and a margin
    // of 36.
    const int32_t unit = TruncToInt(std::min(own.Width(), own.Height()) / (modules + 2 * quiet));
    if (modules <= 0 || unit < 1) {
        DrawQrPlaceholder(dc);
        return;
    }
    const int32_t drawn = unit * modules;
    const int32_t margin = unit * quiet;
    const double angle = NormalizeAngle360(m_angle);
    // Angles that are not quarter turns draw the symbol centred on the frame's own box and turned
    // about that centre.
    if (std::fmod(angle, 90.0) != 0.0) {
        const DPoint centre = own.CenterPoint();
        const double half = drawn / 2.0 + margin;
        if (settings->fillWhite)
            FillQrGround(dc, DRect{centre.x - half, centre.y - half, centre.x + half, centre.y + half}, angle);
        DrawTurnedQrModules(dc, control->Modules(), centre, drawn, angle);
        return;
    }
    // Quarter turns turn the modules themselves, so that they stay on the
    // device grid: the angle counts counter-clockwise on the page.
    const int32_t x = TruncToInt(m_box.left + (m_box.Width() - drawn) / 2);
    const int32_t y = TruncToInt(m_box.top + (m_box.Height() - drawn) / 2);
    if (settings->fillWhite) {
        const DRect square{double(x - margin), double(y - margin), double(x + drawn + margin),
                           double(y + drawn + margin)};
        FillQrGround(dc, square, 0.0);
    }
    // The turn count is (360 − angle) / 90, e.g. 0° gives 4, 90° gives 3 and 270° gives 1.
    DrawQrModulesOnGrid(dc, control->Modules(), (360 - TruncToInt(angle)) / 90, x, y, drawn);
}
