#include "text/FrameBarcode.h"

#include "platform/core/Archive.h"
#include "platform/core/NumberText.h"
#include "resources/StringTable.h"
#include "text/FrameTextStyle.h"

#include <array>
#include <cstring>

namespace {
constexpr uint32_t kBarcodeFaceString = 42048;
constexpr int32_t kFirstNewFaceTextSize = 100;
constexpr const char* kDefaultRatio = "2.5";

// Reads a 32-byte zero-padded face field, cut to what the field holds.
std::string ReadFaceField(Archive& ar)
{
    std::array<char, kFaceFieldBytes> field{};
    ar.ReadBytes(field.data(), field.size());
    return FitFaceName(std::string(field.data(), strnlen(field.data(), field.size())));
}

void WriteFaceField(Archive& ar, const std::string& face)
{
    std::array<char, kFaceFieldBytes> field{};
    const std::string fitted = FitFaceName(face);
    std::memcpy(field.data(), fitted.data(), fitted.size());
    ar.WriteBytes(field.data(), field.size());
}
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
    WriteFaceField(ar, faceName);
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
    faceName = ReadFaceField(ar);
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
