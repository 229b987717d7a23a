/*
 * Keeps the defaults and the stored form of a merge frame's barcode settings.
 * DefaultBarcodeSizeTexts chooses the bar height and narrow bar texts per symbology, and
 * ApplyLinearDefaults copies them together with the face, flags, ratio and text size. Store and
 * Load go through the fields in one fixed order, then the face field bytes, then a trailing block
 * only for CODE 128 (special codes) or QR (its settings), so the two must change together.
 */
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
    // NW-7 is given no check digit, and Load forces the same on every NW-7 frame it reads.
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
    // The face is written as a fixed-size byte field built from the stored field and the current
    // name, which Load reads back with the same size.
    const FaceNameField::Bytes face = storedFace.BytesFor(faceName);
    ar.WriteBytes(face.data(), face.size());
    // The trailing blocks depend on the symbology written above, which Load has already read back
    // when it decides whether to read them.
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
    // Settings are reset before the optional read, so a frame that is not QR never keeps QR
    // settings from before the load.
    ResetQrSettings();
    if (symbology == kSymbologyQr)
        LoadQrSettings(ar, qr);
}

