#pragma once
// The barcode and customer-barcode settings a merge frame holds for its
// barcode, QR and postal customer barcode content: the fields of the
// embedded code parts that the frame stores, fills and resets.
#include "codes/BarcodeParam.h"
#include "codes/CustomerBarcode.h"
#include "codes/QrSettings.h"
#include "framework/strings/FaceNameField.h"

#include <cstdint>
#include <string>

class Archive;

constexpr int32_t kSymbologyQr = 100;

struct FrameBarcode {
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t symbology = 0; // 0-7 the linear codes, kSymbologyQr
    std::string data;
    std::string heightText;   // centimetres
    std::string barWidthText; // millimetres
    int32_t checkDigit = 0;
    int32_t margins = 0;
    int32_t showText = 0;
    std::string ratioText;
    int32_t textSize = 0;     // tenths of a point
    int32_t tooSmall = 0;
    int32_t bearerFrame = 0;
    int32_t spareWord = 0;
    std::string faceName;     // at most 31 bytes
    FaceNameField storedFace; // the field as read, written back while it gives faceName
    int32_t specialCount = 0; // CODE 128 special codes
    SpecialCodes specialCodes{};
    QR_SETTINGS qr = MakeFreshQrSettings();

    // The settings of a linear code taken on first use (the face is still
    // empty): default face, flags, ratio, text size, and the bar height and
    // width of the current symbology.
    void ApplyLinearDefaults();
    // The frame's QR settings: fresh, small preset at level 1.
    void ResetQrSettings() { qr = MakeFreshQrSettings(); }

    // The stored form inside the frame record.
    void Store(Archive& ar) const;
    void Load(Archive& ar);

    friend bool operator==(const FrameBarcode&, const FrameBarcode&) = default;
};

// The bar height (cm) and narrow bar width (mm) texts a new linear code of
// the symbology gets; JAN-13's for values outside 0-7.
struct BarcodeSizeTexts {
    const char* height;
    const char* width;
};
BarcodeSizeTexts DefaultBarcodeSizeTexts(int32_t symbology);

// The postal customer barcode a frame embeds.
using FrameCustomerBarcode = CustomerBarcode;
