#include "codes/CustomerBarcode.h"

#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CustomerBarcode::UpdateSizeTexts()
{
    heightText = c_number::Fixed(pointSize * 0.36 / 10, 3);
    barWidthText = c_number::Fixed(pointSize * 0.6 / 10, 2);
}

namespace {
constexpr double kMinPointSize = 8.0;
constexpr double kMaxPointSize = 11.5;
constexpr double kDefaultPointSize = 10.0;
} // namespace

CustomerBarcode::Size CustomerBarcode::NaturalSize()
{
    UpdateSizeTexts();
    constexpr int32_t kMargins = 40;
    const double heightUnits = std::nearbyint(std::atof(heightText.c_str()) * 100);
    const double widthUnits = std::round(std::atof(barWidthText.c_str()) * 10 * 133);
    // A damaged point size gives sizes beyond any box, never beyond int32_t.
    return {TruncToInt(widthUnits + kMargins - 1), TruncToInt(heightUnits + kMargins - 1)};
}

CustomerBarcode::Size CustomerBarcode::FitPointSize(int32_t width, int32_t height)
{
    const auto fits = [&](const Size& size) { return size.width <= width && size.height <= height; };
    // A point size read from a damaged file starts within the fitting range,
    // so the steps of 0.1 end.
    if (!(pointSize >= kMinPointSize && pointSize <= kMaxPointSize))
        pointSize = std::isnan(pointSize) ? kDefaultPointSize : std::clamp(pointSize, kMinPointSize, kMaxPointSize);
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

void CustomerBarcode::FitToBox(int32_t width, int32_t height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    Size size = NaturalSize();
    if (double(width) / size.width != 1 || double(height) / size.height != 1)
        size = FitPointSize(width, height);
    tooSmall = size.width > width || size.height > height ? 1 : 0;
}

BARCODE_PARAM CustomerBarcode::Param() const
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

DPoint CustomerBarcode::DrawPosition(const DRect& box, double angle)
{
    // The drawing turns the bars about the centre of their natural box: that
    // centre is where the upright code's centre goes when it turns with the
    // box about the box's centre.
    const Size size = NaturalSize();
    DPoint centre{box.left + size.width / 2.0, box.top + size.height / 2.0};
    if (angle != 0) {
        const DPoint pivot = box.CenterPoint();
        RotatePoint(DegToRad(angle), pivot.x, pivot.y, centre);
    }
    return {centre.x - size.width / 2.0, centre.y - size.height / 2.0};
}
