#include "text/FrameBarcode.h"

#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
constexpr uint32_t kBarcodeFaceString = 42048;
constexpr int32_t kFirstNewFaceTextSize = 100;
constexpr const char* kDefaultRatio = "2.5";
} // namespace

BarcodeSizeTexts DefaultBarcodeSizeTexts(int32_t symbology)
{
    switch (symbology) {
    case barcodeCode39:
    case barcodeCode128:
    case barcodeNw7:
    case barcodeItf: return {"1.27", "0.20"};
    default: return {"2.54", "0.33"};
    }
}

void FrameBarcode::ApplyLinearDefaults()
{
    faceName = FitFaceName(string_table::Load(kBarcodeFaceString));
    checkDigit = symbology == barcodeNw7 ? 0 : 1;
    margins = 1;
    showText = 1;
    ratioText = kDefaultRatio;
    textSize = kFirstNewFaceTextSize;
    bearerFrame = 0;
    const BarcodeSizeTexts texts = DefaultBarcodeSizeTexts(symbology);
    heightText = texts.height;
    barWidthText = texts.width;
}

void FrameBarcode::Store(Archive& ar) const
{
    ar << boxWidth << boxHeight << symbology << data << heightText << barWidthText;
    ar << checkDigit << margins << showText << ratioText << textSize;
    ar << tooSmall << bearerFrame << spareWord;
    const FaceNameField::Bytes face = storedFace.BytesFor(faceName);
    ar.WriteBytes(face.data(), face.size());
    if (symbology == barcodeCode128)
        StoreSpecialCodes(ar, specialCount, specialCodes);
    if (symbology == kSymbologyQr)
        StoreQrSettings(ar, qr);
}

void FrameBarcode::Load(Archive& ar)
{
    ar >> boxWidth >> boxHeight >> symbology >> data >> heightText >> barWidthText;
    ar >> checkDigit >> margins >> showText >> ratioText >> textSize;
    ar >> tooSmall >> bearerFrame >> spareWord;
    std::array<uint8_t, kFaceFieldBytes> face{};
    ar.ReadBytes(face.data(), face.size());
    storedFace = FaceNameField::FromBytes(face.data());
    faceName = storedFace.Name();
    if (symbology == barcodeNw7)
        checkDigit = 0;
    if (symbology == barcodeCode128)
        LoadSpecialCodes(ar, specialCount, specialCodes);
    ResetQrSettings();
    if (symbology == kSymbologyQr)
        LoadQrSettings(ar, qr);
}

void FrameCustomerBarcode::UpdateSizeTexts()
{
    heightText = c_number::Fixed(pointSize * 0.36 / 10, 3);
    barWidthText = c_number::Fixed(pointSize * 0.6 / 10, 2);
}

FrameCustomerBarcode::Size FrameCustomerBarcode::NaturalSize()
{
    UpdateSizeTexts();
    constexpr int32_t kMargins = 40;
    const double heightUnits = std::nearbyint(std::atof(heightText.c_str()) * 100);
    const double widthUnits = std::round(std::atof(barWidthText.c_str()) * 10 * 133);
    return {int32_t(widthUnits) + kMargins - 1, int32_t(heightUnits) + kMargins - 1};
}

FrameCustomerBarcode::Size FrameCustomerBarcode::FitPointSize(int32_t width, int32_t height)
{
    const auto fits = [&](const Size& size) { return size.width <= width && size.height <= height; };
    Size size = NaturalSize();
    if (size.width < width || size.height < height) {
        for (;;) {
            const double remembered = pointSize;
            if (pointSize > 11.5) {
                pointSize = 11.5;
                break;
            }
            pointSize += 0.1;
            if (!fits(NaturalSize())) {
                pointSize = remembered;
                break;
            }
        }
    }
    while (pointSize > 0) {
        if (fits(NaturalSize()))
            break;
        if (pointSize < 8) {
            pointSize = 8.0;
            break;
        }
        pointSize -= 0.1;
    }
    return NaturalSize();
}

void FrameCustomerBarcode::FitToBox(int32_t width, int32_t height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    Size size = NaturalSize();
    if (double(width) / size.width != 1 || double(height) / size.height != 1)
        size = FitPointSize(width, height);
    tooSmall = size.width > width || size.height > height ? 1 : 0;
}

BARCODE_PARAM FrameCustomerBarcode::Param() const
{
    BARCODE_PARAM param;
    param.type = barcodeCustomer;
    param.data = data.substr(0, BARCODE_PARAM::kDataBytes);
    param.heightCm = std::atof(heightText.c_str());
    param.narrowMm = std::atof(barWidthText.c_str());
    param.checkDigit = 1;
    param.margins = 1;
    param.textSize = 100;
    param.faceName = Sjis("ＭＳ 明朝");
    return param;
}
