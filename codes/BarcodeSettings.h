#pragma once
// BARCODE_SETTINGS: the barcode pane's working record of a linear barcode,
// copied to and from a barcode object.
#include "codes/BarcodeParam.h"

#include <cstdint>
#include <string>

class CVxBarcodeParts;

struct BARCODE_SETTINGS {
    int32_t symbology = barcodeJan13;
    std::string data;
    std::string heightText;
    std::string barWidthText;
    int32_t checkDigit = 1;
    int32_t margins = 1;
    int32_t showText = 1;
    std::string ratioText;
    int32_t textSize = 100;
    std::string faceName;
    int32_t bearerFrame = 0;
    int32_t specialCount = 0;
    SpecialCodes specialCodes{};

    // A fresh record: JAN-13, empty texts, check digit, margins and text on,
    // 10 points in the default face.
    static BARCODE_SETTINGS Defaults();
    // The object's fields; the special codes only for CODE 128.
    static BARCODE_SETTINGS FromPart(const CVxBarcodeParts& part);
    // Into the object: kind, data, texts, flags, size, face, frame, and for
    // CODE 128 the special codes.
    void ApplyTo(CVxBarcodeParts& part) const;

    friend bool operator==(const BARCODE_SETTINGS&, const BARCODE_SETTINGS&) = default;
};
