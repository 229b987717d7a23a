/*
 * Tests how CVxFDC::SetDrawParams turns line, arrow and fill blocks and a picture source into the
 * context's public fields. The checks cover the arrow length taken from the pen width and length
 * mode, the angle presets, style normalisation, gradient stop copying and normalisation, and the
 * pattern colour, which only hatches keep. They also check which settings are ignored when a block
 * is null, and the state ResetDrawParams leaves. Each test draws nothing and works on an 8 by 8
 * white image.
 */
#include "framework/dc/VxFDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/dc/DcTestSupport.h"

#include <gtest/gtest.h>

using namespace dc_test;

namespace {
// Picture source returning a fixed DIB pointer, which may be null to stand for a picture without a
// DIB.
class FakePicture : public CVxDibSource {
public:
    explicit FakePicture(const std::vector<uint8_t>* dib) : m_dib(dib) {}
    const std::vector<uint8_t>* GetDibHandle() const override { return m_dib; }

private:
    const std::vector<uint8_t>* m_dib;
};

// Members initialise in declaration order, so the image exists before dc wraps it and dc before
// fdc uses it.
struct Fixture {
    QImage image = WhiteImage(8, 8);
    GdiDC dc{image};
    CVxFDC fdc{dc};
};
} // namespace

TEST(CVxFDC, LineAndArrowBlocks)
{
    Fixture f;
    LINE_PARAM line;
    line.style = lineDash;
    line.width = 2.0;
    line.color = 0x123456;
    ARROW_PARAM arrow;
    arrow.kind = arrowCircle;
    arrow.ends = arrowBoth;

    // Arrow settings are ignored without a line block.
    f.fdc.SetDrawParams(nullptr, &arrow, nullptr, nullptr);
    EXPECT_EQ(f.fdc.penStyle, lineNone);
    EXPECT_EQ(f.fdc.arrowEnds, arrowNoEnds);
    EXPECT_EQ(f.fdc.arrowKind, arrowOpenV);

    // Length from the width raised to 5: mode 0 once, 1 (and unknown) twice,
    // 2 three times, 3 the custom length.
    const std::pair<int32_t, double> lengths[] = {{0, 5.0}, {1, 10.0}, {2, 15.0}, {3, 15.0}, {7, 10.0}, {-1, 10.0}};
    for (auto [mode, length] : lengths) {
        arrow.lengthMode = mode;
        f.fdc.SetDrawParams(&line, &arrow, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(f.fdc.arrowLength, length) << "mode " << mode;
    }
    EXPECT_EQ(f.fdc.penStyle, lineDash);
    EXPECT_EQ(f.fdc.penWidth, 2.0);
    EXPECT_EQ(f.fdc.penColor, 0x123456u);
    EXPECT_EQ(f.fdc.arrowKind, arrowCircle);
    EXPECT_EQ(f.fdc.arrowEnds, arrowBoth);

    // Angle presets 15, 30, 45, 60, else the custom angle.
    const std::pair<int32_t, double> angles[] = {{0, 15.0}, {1, 30.0}, {2, 45.0}, {3, 60.0}, {7, 25.0}};
    arrow.customAngle = 25;
    for (auto [preset, angle] : angles) {
        arrow.anglePreset = preset;
        f.fdc.SetDrawParams(&line, &arrow, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(f.fdc.arrowAngle, angle) << "preset " << preset;
    }
    // An out-of-range style is normalised.
    line.style = 12;
    f.fdc.SetDrawParams(&line, nullptr, nullptr, nullptr);
    EXPECT_EQ(f.fdc.penStyle, lineSolid);
}

TEST(CVxFDC, FillBlockAndPatternPicture)
{
    Fixture f;
    const std::vector<uint8_t> first = MakePackedDib24(2, 2), second = MakePackedDib24(4, 4);
    FakePicture picture(&first);
    FILL_PARAM fill;
    // Resets the fill block to its defaults before the fields under test are set.
    InitDrawParams(nullptr, nullptr, &fill);
    fill.mode = fillSolid;
    fill.faceColor = 0xABCDEF;
    fill.patternColor = 0x111111;
    f.fdc.SetDrawParams(nullptr, nullptr, &fill, &picture);
    EXPECT_EQ(f.fdc.faceColor, 0xABCDEFu);
    // For a solid fill the pattern colour is set to white rather than copied.
    EXPECT_EQ(f.fdc.patternColor, 0xFFFFFFu); // only hatches take the pattern colour
    EXPECT_EQ(f.fdc.patternPicture, &first);

    // A gradient leaves the face colour as it was; 12 stops copy 8 and then
    // become 2 by normalisation.
    fill.mode = fillGradient;
    fill.faceColor = 0x222222;
    fill.stopCount = 12;
    for (int i = 0; i < kMaxGradientStops; ++i) {
        fill.stopPositions[i] = 90 - 10 * i;
        fill.stopColors[i] = COLORREF(i);
    }
    fill.detailWord1 = 0x00320101;
    fill.detailWord2 = 40;
    fill.detailHalfWord = 7;
    fill.gradientCenter = {25, 75};
    f.fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    EXPECT_EQ(f.fdc.faceColor, 0xABCDEFu);
    EXPECT_EQ(f.fdc.stopCount, 2);
    EXPECT_EQ(f.fdc.stopPositions[0], 80);
    EXPECT_EQ(f.fdc.stopColors[0], 1u);
    EXPECT_EQ(f.fdc.stopPositions[7], 20);
    EXPECT_EQ(f.fdc.detailWord1, 0x00320101u);
    EXPECT_EQ(f.fdc.detailWord2, 40u);
    EXPECT_EQ(f.fdc.detailHalfWord, 7);
    EXPECT_EQ(f.fdc.gradientCenterY, 75.0);
    // A null picture source keeps the picture set earlier.
    EXPECT_EQ(f.fdc.patternPicture, &first); // no picture given: kept

    // The picture is looked at only with a fill block.
    FakePicture other(&second);
    // A null fill block sets the fill mode to fillNone and leaves the picture unchanged.
    f.fdc.SetDrawParams(nullptr, nullptr, nullptr, &other);
    EXPECT_EQ(f.fdc.patternPicture, &first);
    EXPECT_EQ(f.fdc.fillMode, fillNone);
    FakePicture empty(nullptr);
    // A source whose DIB is null clears the pattern picture.
    f.fdc.SetDrawParams(nullptr, nullptr, &fill, &empty);
    EXPECT_EQ(f.fdc.patternPicture, nullptr);

    // A hatch takes both colours.
    fill.mode = fillHatch;
    fill.hatchKind = 3;
    f.fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    // Unlike the gradient, a hatch takes the face colour as well as the pattern colour.
    EXPECT_EQ(f.fdc.faceColor, 0x222222u);
    EXPECT_EQ(f.fdc.patternColor, 0x111111u);
    EXPECT_EQ(f.fdc.hatchKind, 3);
}

TEST(CVxFDC, ResetDrawParamsSetsTheFeedbackState)
{
    Fixture f;
    LINE_PARAM line;
    line.width = 8;
    ARROW_PARAM arrow;
    arrow.ends = arrowBoth;
    FILL_PARAM fill;
    fill.mode = fillSolid;
    f.fdc.SetDrawParams(&line, &arrow, &fill, nullptr);
    // Reset gives the feedback state: a thin white dotted pen, no arrowheads and no fill, and
    // returns 0.
    EXPECT_EQ(f.fdc.ResetDrawParams(), 0);
    EXPECT_EQ(f.fdc.penWidth, 0.0);
    EXPECT_EQ(f.fdc.penStyle, lineDot);
    EXPECT_EQ(f.fdc.penColor, 0xFFFFFFu);
    EXPECT_EQ(f.fdc.arrowEnds, arrowNoEnds);
    EXPECT_EQ(f.fdc.fillMode, fillNone);
}
