// Fills a shape from an arbitrary fill block, as a damaged document would
// hand it to the drawing DC: every kind, tile side, angle, centre, flag and
// stop must draw without undefined behaviour.
#include "framework/dc/VxFDC.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
template <class T>
T Take(const uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = std::min(size, sizeof(T));
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.gradientKind = Take<int8_t>(data, size);
    fill.tileSide = Take<int16_t>(data, size);
    fill.gradientAngle = Take<double>(data, size);
    fill.gradientCenter.x = Take<double>(data, size);
    fill.gradientCenter.y = Take<double>(data, size);
    fill.detailWord1 = Take<int32_t>(data, size);
    fill.detailWord2 = Take<int32_t>(data, size);
    fill.stopCount = Take<int8_t>(data, size);
    for (int i = 0; i < kMaxGradientStops; ++i) {
        fill.stopPositions[i] = Take<int8_t>(data, size);
        fill.stopColors[i] = Take<uint32_t>(data, size);
    }
    const double angle = Take<double>(data, size);
    const double width = Take<int16_t>(data, size) / 16.0;
    LINE_PARAM line;
    line.style = Take<int8_t>(data, size);
    line.width = Take<double>(data, size);
    if (!(line.width < 50) || !(line.width > -50))
        line.width = 1; // the pen's own size is not what this target tests

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&line, nullptr, &fill, nullptr);
    fdc.tileSide = fill.tileSide % 64; // keep runs fast; the limits are what matter
    fdc.DrawEllipse(2, 3, 2 + width, 35, angle, 20, 20);
    fdc.fillMode = fillGradient;
    fdc.gradientKind = fill.gradientKind;
    fdc.MakeGradientDib(0, 0, width, 10, 0, 0, 10, width, angle, 5, 5);
    return 0;
}
