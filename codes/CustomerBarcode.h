#pragma once
// The postal customer barcode's size rules, shared by the customer barcode
// object and the merge frame that shows a person's address as one.
#include "codes/BarcodeParam.h"
#include "framework/geometry/Geometry.h"

#include <cstdint>
#include <string>

// The postal customer barcode: data and point size, the size texts derived
// from the point size.
struct CustomerBarcode {
    std::string data;
    std::string heightText;
    std::string barWidthText;
    int32_t tooSmall = 0;
    double pointSize = 10.0;

    // heightText = "%.3f" of pointSize x 0.36 / 10, barWidthText = "%.2f" of
    // pointSize x 0.6 / 10.
    void UpdateSizeTexts();

    struct Size {
        int32_t width;
        int32_t height;
    };
    // The size in document units after deriving the texts: 133 bar widths
    // by the long-bar height, with a margin of 2 mm on every side.
    Size NaturalSize();
    // Chooses the point size for a box (a side of 0 counts as 1): grown in
    // steps of 0.1 while the code still fits, up to 11.5; shrunk while it
    // does not, down to 8.0. tooSmall when even then it exceeds the box.
    void FitToBox(int32_t width, int32_t height);
    // The parameter block the barcode library draws it from.
    BARCODE_PARAM Param() const;

    // Where the library draws a code of the natural size whose box is turned
    // by angle degrees: the first corner of the natural rectangle whose
    // centre is the upright code's centre turned about the box's centre.
    DPoint DrawPosition(const DRect& box, double angle);

    friend bool operator==(const CustomerBarcode&, const CustomerBarcode&) = default;

private:
    Size FitPointSize(int32_t width, int32_t height);
};

