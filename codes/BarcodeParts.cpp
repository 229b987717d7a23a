#include "codes/BarcodeParts.h"

#include "codes/BarcodeLibrary.h"
#include "codes/QrControl.h"
#include "codes/QrDraw.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/outside/QrEngine.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>

KADRI_IMPLEMENT_CLASS(CVxBarcodeParts, CVxRectParts, 9, true)

namespace {
constexpr uint32_t kBarcodeFaceString = 42048;
constexpr int32_t kBearerFrameFileVersion = 0x400;
constexpr int32_t kFaceNameGetSet = 1;

// Limits of fitting, in hundredths of the unit of each text.
constexpr int32_t kMinNarrowHundredths = 10;    // 0.1 mm
constexpr int32_t kMaxNarrowHundredths = 2500;  // 25.0 mm
constexpr int32_t kMinHeightHundredths = 10;    // 0.1 cm
constexpr int32_t kMaxHeightHundredths = 10000; // 100.0 cm
constexpr int32_t kMinTextSize = 10;

// The dpi of the QR control's screen rendering and the smallest module of a
// fitted QR code.
constexpr double kMinQrModuleMm = 0.35;
constexpr int32_t kMaxQrVersion = 10;

double TextValue(const std::string& text) { return c_number::ToDouble(text); }

std::string Hundredths(int32_t value) { return c_number::Fixed(value / 100.0, 2); }

// A value as the "%.2f" text stores it, in hundredths.
int32_t ToHundredths(double value) { return c_number::ToInt(c_number::Fixed(value * 100, 0)); }

// The value a shrinking loop stops at, stepping down by one (a hundredth of
// a length, a tenth of a point) from start: the largest that fits, or the
// lower limit (and false) when none does. fits is monotone: what fits stays
// fitting when the value shrinks.
bool ShrinkSteps(int32_t start, int32_t lower, const std::function<bool(int32_t)>& fits, int32_t& result)
{
    if (start < lower || !fits(lower)) {
        result = lower;
        return false;
    }
    if (fits(start)) {
        result = start;
        return true;
    }
    int32_t good = lower; // fits
    int32_t bad = start;  // does not
    while (bad - good > 1) {
        const int32_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    result = good;
    return true;
}

// The value a growing loop stops at, stepping up by one hundredth from
// start (whose size does not exceed the box): the first value whose size
// equals the box, else the last one below it; the upper limit when the
// sizes stay below. size is monotone.
int32_t GrowSteps(int32_t start, int32_t upper, int32_t box, const std::function<int32_t(int32_t)>& size)
{
    if (start > upper || size(upper) < box)
        return upper;
    int32_t below = start - 1; // size < box (or before the start)
    int32_t reached = upper;   // size >= box
    while (reached - below > 1) {
        const int32_t middle = below + (reached - below) / 2;
        (size(middle) >= box ? reached : below) = middle;
    }
    if (size(reached) == box || reached == start)
        return reached;
    return reached - 1;
}

bool OnScreen(const GdiDC& dc) { return !dc.IsPrinting(); }

// The longest head of the data, cut between characters and at least one
// byte long, that the settings' version holds. A head of a text that fits
// fits too, so the cut is searched rather than stepped byte by byte.
std::string FittingQrText(const QR_SETTINGS& settings, const std::string& data)
{
    constexpr std::size_t kMostQrBytes = 2953; // the largest symbol's byte capacity
    const auto head = [&](std::size_t bytes) { return data.substr(0, std::max<std::size_t>(cp932::SafeCutLength(data, bytes), 1)); };
    const auto fits = [&](const std::string& text) {
        QR_SETTINGS trial = settings;
        return CVxBarcodeParts::CheckQrFit(trial, 1000, text, true) != -1;
    };
    std::string text = head(kMostQrBytes);
    if (text.size() <= 1 || fits(text))
        return text;
    std::size_t good = 1;
    std::size_t bad = text.size();
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (fits(head(middle)) ? good : bad) = middle;
    }
    return head(good);
}
} // namespace

BarcodeDevice BarcodeDevice::Of(const GdiDC& dc)
{
    BarcodeDevice device;
    device.dpi = dc.GetDeviceCaps(LOGPIXELSX);
    device.snap = dc.IsPrinting() && Profile::User().GetInt("Config", "PrintDirect", 0) != 0;
    return device;
}

namespace {
// The default face of the code's text, converted once: every code made,
// read ones too, starts from it.
const std::string& DefaultFace()
{
    static const std::string face = FitFaceName(string_table::Load(kBarcodeFaceString));
    return face;
}
} // namespace

CVxBarcodeParts::CVxBarcodeParts() : faceName(DefaultFace()) {}

CVxBarcodeParts::CVxBarcodeParts(const CVxBarcodeParts& other)
    : CVxCodeParts(other), symbology(other.symbology),
      data(other.data), heightText(other.heightText), barWidthText(other.barWidthText),
      checkDigit(other.checkDigit), margins(other.margins), showText(other.showText), ratioText(other.ratioText),
      textSize(other.textSize), faceName(other.faceName), tooSmall(other.tooSmall), bearerFrame(other.bearerFrame),
      qr(other.qr), m_storedFace(other.m_storedFace)
{
    if (symbology == barcodeCode128) {
        specialCount = other.specialCount;
        specialCodes = other.specialCodes;
    }
}

CVxBarcodeParts::~CVxBarcodeParts() = default;

std::unique_ptr<CVxParts> CVxBarcodeParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxBarcodeParts(*this));
}

void CVxBarcodeParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << boxWidth << boxHeight << symbology << margins << showText << data << heightText << barWidthText;
        ar << checkDigit << ratioText << textSize << tooSmall << bearerFrame;
        const FaceNameField::Bytes face = m_storedFace.BytesFor(faceName);
        ar.WriteBytes(face.data(), face.size());
        if (symbology == barcodeCode128)
            StoreSpecialCodes(ar, specialCount, specialCodes);
        if (symbology == kBarcodeSymbologyQr)
            StoreQrSettings(ar, qr);
        return;
    }
    ar >> boxWidth >> boxHeight >> symbology >> margins >> showText >> data >> heightText >> barWidthText;
    ar >> checkDigit >> ratioText >> textSize >> tooSmall;
    bearerFrame = 0;
    if (ar.FileVersion() > kBearerFrameFileVersion)
        ar >> bearerFrame;
    std::array<uint8_t, kFaceFieldBytes> face{};
    ar.ReadBytes(face.data(), face.size());
    // The field may lack its terminator: the name ends at the field's end,
    // the stored bytes are kept for saving.
    m_storedFace = FaceNameField::FromBytes(face.data());
    faceName = m_storedFace.Name();
    if (symbology == barcodeCode128)
        LoadSpecialCodes(ar, specialCount, specialCodes);
    qr = MakeFreshQrSettings();
    if (symbology == kBarcodeSymbologyQr)
        LoadQrSettings(ar, qr);
}

bool CVxBarcodeParts::HasRatio(int32_t kind)
{
    return kind == barcodeCode39 || kind == barcodeNw7 || kind == barcodeItf;
}

bool CVxBarcodeParts::IsBarsKind(int32_t kind) { return HasRatio(kind) || kind == barcodeCode128; }

double CVxBarcodeParts::Ratio() const { return HasRatio(symbology) ? TextValue(ratioText) : 1.0; }

BARCODE_PARAM CVxBarcodeParts::Param() const
{
    BARCODE_PARAM param;
    param.type = symbology;
    param.data = cp932::Cut(data, BARCODE_PARAM::kDataBytes);
    param.heightCm = TextValue(heightText);
    param.narrowMm = TextValue(barWidthText);
    param.ratio = TextValue(ratioText);
    param.checkDigit = checkDigit;
    param.margins = margins;
    param.showText = showText;
    param.textSize = textSize;
    param.faceName = faceName;
    param.bearerFrame = bearerFrame;
    if (symbology == barcodeCode128) {
        param.specialCount = std::clamp(specialCount, 0, kMaxSpecialCodes);
        param.specialCodes = specialCodes;
    }
    return param;
}

// --- Measuring ---------------------------------------------------------------

CodeSize CVxBarcodeParts::Measure(const BarcodeDevice& device, const BarcodeTextMetrics& text) const
{
    // Summed wide: the texts of a damaged file may ask for any size.
    int64_t height = LengthToUnits(TextValue(heightText), 100);
    const double ratio = Ratio();
    const BarWidths widths = SnapBarWidths(symbology, TextValue(barWidthText), ratio, device.snap, device.dpi);
    const std::span<const int32_t> specials(specialCodes.data(),
                                            std::size_t(std::clamp(specialCount, 0, kMaxSpecialCodes)));
    int64_t width = FormulaBarWidth(symbology, data, widths, checkDigit != 0, specials);
    if (margins)
        width += 2 * int64_t(MarginUnits(ratio, widths.narrow));
    if (showText) {
        height += int64_t(text.height) + 3;
        if (!margins) {
            if (symbology == barcodeJan13)
                width += int64_t(text.aveCharWidth) + 1;
            else if (symbology == barcodeUpcA || symbology == barcodeUpcE)
                width += 2 * (int64_t(text.aveCharWidth) + 1);
        }
    }
    const auto clamped = [](int64_t value) {
        return int32_t(std::clamp<int64_t>(value - 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return {clamped(width), clamped(height)};
}

CodeSize CVxBarcodeParts::MeasureBars(const BarcodeDevice& device)
{
    return Measure(device, MeasureBarcodeText(faceName, textSize));
}

CodeSize CVxBarcodeParts::MeasureBars(const GdiDC& dc) { return MeasureBars(BarcodeDevice::Of(dc)); }

CodeSize CVxBarcodeParts::GetNaturalSize(const GdiDC& dc)
{
    if (symbology == kBarcodeSymbologyQr) {
        const int32_t side = RoundHalfAway(qr.GetQrSizeWithQuietZone());
        return {side, side};
    }
    return MeasureBars(dc);
}

void CVxBarcodeParts::StoreNaturalSize(const GdiDC& dc)
{
    const CodeSize size = GetNaturalSize(dc);
    boxWidth = size.width;
    boxHeight = size.height;
}

// --- Fitting -----------------------------------------------------------------

int64_t CVxBarcodeParts::FitToBox(const GdiDC& dc, int32_t& width, int32_t& height)
{
    return FitToBox(BarcodeDevice::Of(dc), width, height);
}

int64_t CVxBarcodeParts::FitToBox(const BarcodeDevice& device, int32_t& width, int32_t& height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    CodeSize natural = symbology == kBarcodeSymbologyQr
                           ? CodeSize{RoundHalfAway(qr.GetQrSizeWithQuietZone()), RoundHalfAway(qr.GetQrSizeWithQuietZone())}
                           : MeasureBars(device);
    if (natural.width > 0 && natural.height > 0) {
        const double sx = double(width) / natural.width;
        const double sy = double(height) / natural.height;
        if (IsBarsKind(symbology))
            natural = FitBars(device, sx, sy, width, height);
        else if (symbology >= barcodeJan8 && symbology <= barcodeUpcE)
            natural = FitBars(device, std::clamp(sx, 0.1, 9999.0), sy, width, height);
    }
    boxWidth = width;
    boxHeight = height;
    tooSmall = natural.width > width || natural.height > height ? 1 : 0;
    return 1 | (int64_t(width >= natural.width ? 1 : 0) << 32);
}

CodeSize CVxBarcodeParts::FitBars(const BarcodeDevice& device, double sx, double sy, int32_t width, int32_t height)
{
    // The text's font is measured once: only the text size changes it.
    BarcodeTextMetrics text = MeasureBarcodeText(faceName, textSize);
    if (sx != 1)
        FitWidth(device, text, sx, width);
    if (sy != 1)
        FitHeight(device, text, sy, height);
    return Measure(device, text);
}

void CVxBarcodeParts::FitWidth(const BarcodeDevice& device, const BarcodeTextMetrics& text, double sx, int32_t width)
{
    const int32_t start = ToHundredths(TextValue(barWidthText) * sx);
    barWidthText = Hundredths(start);
    // The width grows with the narrow bar: the value is searched, each
    // candidate measured as the stepping loop would measure it.
    const auto sizeAt = [&](int32_t value) {
        barWidthText = Hundredths(value);
        return Measure(device, text).width;
    };
    int32_t result = start;
    if (Measure(device, text).width > width) {
        ShrinkSteps(start, kMinNarrowHundredths, [&](int32_t value) { return sizeAt(value) <= width; }, result);
    } else {
        result = GrowSteps(start, kMaxNarrowHundredths, width, sizeAt);
    }
    barWidthText = Hundredths(result);
}

void CVxBarcodeParts::FitHeight(const BarcodeDevice& device, BarcodeTextMetrics& text, double sy, int32_t height)
{
    const int32_t start = ToHundredths(TextValue(heightText) * sy);
    heightText = Hundredths(start);
    const auto sizeAt = [&](int32_t value) {
        heightText = Hundredths(value);
        return Measure(device, text).height;
    };
    if (Measure(device, text).height > height) {
        int32_t result = start;
        const bool fitted =
            ShrinkSteps(start, kMinHeightHundredths, [&](int32_t value) { return sizeAt(value) <= height; }, result);
        heightText = Hundredths(result);
        if (!fitted && showText && textSize > 0) {
            // The text shrinks by whole tenths of a point, down to 1 point.
            int32_t size = textSize;
            ShrinkSteps(textSize, kMinTextSize, [&](int32_t value) {
                text = MeasureBarcodeText(faceName, value);
                return Measure(device, text).height <= height;
            }, size);
            textSize = size;
            text = MeasureBarcodeText(faceName, textSize);
        }
        return;
    }
    heightText = Hundredths(GrowSteps(start, kMaxHeightHundredths, height, sizeAt));
}

// --- Properties ------------------------------------------------------------------

int32_t CVxBarcodeParts::GetParam(int32_t code, void* block, int32_t)
{
    if (code != kFaceNameGetSet)
        return 0;
    static_cast<FaceNameList*>(block)->push_back(faceName);
    return 1;
}

int32_t CVxBarcodeParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code != kFaceNameGetSet)
        return 0;
    for (const auto& [from, to] : *static_cast<const FaceNameReplaceList*>(block)) {
        if (from == faceName) {
            faceName = FitFaceName(to);
            break;
        }
    }
    return 1;
}

// --- Drawing -----------------------------------------------------------------

void CVxBarcodeParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    if (GetPointCount() != 2)
        return;
    if (symbology == kBarcodeSymbologyQr) {
        // A print with automatic version draws with the adjusted copy; the
        // document keeps its own settings.
        QR_SETTINGS settings = qr;
        if (dc.IsPrinting() && settings.autoVersion == 1 && !data.empty())
            CheckQrFit(settings, std::min(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)), data, false);
        DrawQrCode(dc, event, settings);
        DrawGuide(dc, event);
        return;
    }
    DRect box = GetRectPoints();
    box.NormalizeRect();
    if (tooSmall) {
        if (ShowsCrossedBox(dc, event))
            DrawCrossedBox(dc, box);
        return;
    }
    const BarcodeDevice device = BarcodeDevice::Of(dc);
    BarcodeDraw(dc, device.snap ? 1 : 0, Param().Pack(), TruncToInt(box.left), TruncToInt(box.top),
                (m_mirror & kMirrorLeftRight) ? 1 : 0, (m_mirror & kMirrorTopBottom) ? 2 : 0, TruncToInt(m_angle * 10),
                0);
    DrawGuide(dc, event);
}

void CVxBarcodeParts::DrawQrCode(GdiDC& dc, CVxEventDefine* event, const QR_SETTINGS& settings)
{
    QrEngine* control = QrControl();
    if (data.empty() || !control)
        return;
    Corners corners;
    GetBoundCorners(corners, 0);
    DRect box = BoundingBox(corners.data(), int32_t(corners.size()));
    const double angle = NormalizeAngle360(m_angle);
    const bool quarterTurn = TruncToInt(angle) % 90 == 0;
    if (!quarterTurn) {
        DRect unturned = GetRectPoints();
        unturned.NormalizeRect();
        box = AngleFittedRect(angle, unturned);
    }
    const double code = settings.GetQrSize(true);
    const DPoint codeRounded = RoundDPoint(code, code, 1);
    const DPoint boxRounded = RoundDPoint(box.Width(), box.Height(), 1);
    if (codeRounded.x > boxRounded.x || codeRounded.y > boxRounded.y) {
        if (ShowsCrossedBox(dc, event))
            DrawCrossedBox(dc, box);
        return;
    }
    const DPoint centre = box.CenterPoint();
    // The white square stays inside the box the code was fitted into; a
    // stored quiet zone below zero turns it inside out, and nothing is filled.
    const DRect square{std::max(centre.x - code / 2, box.left), std::max(centre.y - code / 2, box.top),
                       std::min(centre.x + code / 2, box.right), std::min(centre.y + code / 2, box.bottom)};
    if (settings.fillWhite && square.left < square.right && square.top < square.bottom)
        FillQrGround(dc, square, quarterTurn ? 0.0 : angle);
    // On the screen a text too long for the version is shown cut to what
    // fits, never splitting a double-byte character.
    const std::string text = OnScreen(dc) ? FittingQrText(settings, data) : data;
    if (RenderQrThroughControl(*control, settings, 254, text) != QrEngine::kDrawn)
        return;
    const int32_t side = TruncToInt(settings.GetQrSize(false));
    if (side <= 0)
        return;
    if (!quarterTurn) {
        DrawTurnedQrModules(dc, control->Modules(), centre, side, angle);
        return;
    }
    DrawQrModulesOnGrid(dc, control->Modules(), (360 - TruncToInt(angle)) / 90, TruncToInt(centre.x - side / 2.0),
                        TruncToInt(centre.y - side / 2.0), side);
}

std::optional<QR_SETTINGS> CVxBarcodeParts::SettingsHolding(const QR_SETTINGS& settings, int32_t dpi,
                                                            const std::string& text)
{
    QR_SETTINGS trial = settings;
    const int32_t fit = CheckQrFit(trial, dpi, text, settings.autoVersion == 0);
    if (fit == 0 || fit == 1)
        return trial;
    return std::nullopt;
}

int32_t CVxBarcodeParts::CheckQrFit(QR_SETTINGS& settings, int32_t dpi, const std::string& text, bool noAdjust)
{
    QrEngine* control = QrControl();
    if (!control)
        return 2;
    const int32_t status = RenderQrThroughControl(*control, settings, 254, text);
    if (status == QrEngine::kDrawn)
        return 0;
    if (noAdjust)
        return status;
    if (settings.version >= kMaxQrVersion)
        return -1;
    dpi = dpi > 0 ? dpi : 254;
    const double side = settings.GetQrSize(false) / 10;
    const int32_t minimumDots = RoundHalfAway(dpi * kMinQrModuleMm / 25.4);
    QR_SETTINGS trial = settings;
    for (int32_t version = TrialBaseVersion(settings.version) + 1; 4 * version + 17 < 61; ++version) {
        const int32_t modules = 4 * version + 17;
        const double hundredths = std::trunc(side / modules * 100);
        const int32_t dots = std::max(TruncToInt(hundredths / 100 * dpi / 25.4), minimumDots);
        trial.moduleSize = std::trunc(dots * 25.4 / dpi * 100) / 100;
        trial.version = version;
        const int32_t result = RenderQrThroughControl(*control, trial, 254, text);
        if (result == QrEngine::kDoesNotFit)
            continue;
        if (result == 0 || result == 1) {
            settings = trial;
            return 1;
        }
        return result;
    }
    settings = trial;
    return -1;
}
