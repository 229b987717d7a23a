// A gradient's stop count comes from the file: anything but 2..8 in a fill
// that draws its gradient refuses the document with the archive's error
// before the stops are read, and the open document stays as it was; an
// unused count reads as 2.
#include "tests/document/DocumentTestSupport.h"
#include "tests/shapes/ShapeSupport.h"
#include "tests/support/TestSupport.h"

#include "text/FrameParts.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace doc_test;
using namespace shape_test;

namespace {

// Each pair of colours belongs to one gradient and has a zero high byte, so its first two stop
// colours form a byte run that can be found in the saved file.
constexpr COLORREF kFillFirst = 0x0A0B0C, kFillLast = 0x0D0E0F;
constexpr COLORREF kTextFirst = 0x1A1B1C, kTextLast = 0x1D1E1F;

// Offset of the stop count of the gradient whose first two colours are given.
std::size_t StopCountOffset(const std::vector<uint8_t>& bytes, COLORREF first, COLORREF second)
{
    const uint8_t pattern[8] = {uint8_t(first), uint8_t(first >> 8), uint8_t(first >> 16), 0,
                                uint8_t(second), uint8_t(second >> 8), uint8_t(second >> 16), 0};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    EXPECT_NE(at, bytes.end());
    return std::size_t(at - bytes.begin()) - 4 - 4 * kMaxGradientStops;
}

// The front card gets a rectangle with a fill gradient and a frame with a text gradient, both
// drawn as gradients. The document is saved once into bytes for each test to patch.
class GradientLoad : public testing::Test, protected TwoBlockDocument {
protected:
    void SetUp() override
    {
        CVxPartsPage& card = Front();
        card.AddPart(NewFigure(figRect, DRect{0, 0, 100, 50}, Gradient(0, kFillFirst, kFillLast), Pen(lineSolid, 1, 0)));
        auto* frame = new CVxFrameParts;
        frame->SetRectPoints(DRect{0, 100, 200, 150});
        frame->Style().gradient.stopColors[0] = kTextFirst;
        frame->Style().gradient.stopColors[1] = kTextLast;
        frame->Style().fill.kind = fillGradient;
        card.AddPart(frame);
        bytes = SaveBytes(doc);
    }

    // Opens the bytes with the stop count at offset replaced.
    int32_t OpenWithCount(std::size_t offset, int32_t count, std::vector<std::string>& messages)
    {
        // Writes the count as 4 little-endian bytes over a copy of the saved bytes and stores them
        // as a file in a fresh folder.
        std::vector<uint8_t> changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[offset + i] = uint8_t(uint32_t(count) >> (8 * i));
        const auto path = test_support::FreshFolder("gradient-load") / "stops.kd5";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(changed.data()), changed.size());
        // The target gets paper and reset cards first, so after a refused open its front card must
        // still hold no parts.
        CKadri7Doc target;
        target.SetAppServices(&app);
        target.Paper() = TwoBlocksOf2x5();
        target.ResetCards(0);
        MessageLog log;
        const int32_t opened = target.OnOpenDocument(path);
        messages = log.texts;
        if (!opened) {
            EXPECT_EQ(target.FrontCards()[0]->GetPartCount(), 0) << "the open document is left alone";
        }
        return opened;
    }

    std::vector<uint8_t> bytes;
};

} // namespace

TEST_F(GradientLoad, StopCountsOutsideTwoToEightRefuseTheDocument)
{
    const std::size_t fill = StopCountOffset(bytes, kFillFirst, kFillLast);
    const std::size_t text = StopCountOffset(bytes, kTextFirst, kTextLast);
    for (const std::size_t offset : {fill, text}) {
        // Both gradients were saved with 2 stops, which confirms the offset is right.
        ASSERT_EQ(bytes[offset], 2) << offset;
        // Zero, one, nine, -1 and the int32 maximum each refuse the file with exactly one message,
        // either of the two expected texts. Counts 2 and 8 open with no message.
        for (const int32_t count : {0, 1, 9, -1, 0x7FFFFFFF}) {
            std::vector<std::string> messages;
            EXPECT_EQ(OpenWithCount(offset, count, messages), 0) << offset << " count " << count;
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0] == "予期しないファイル形式です。" ||
                        messages[0] == "ドキュメントを開くことに失敗しました。")
                << messages[0];
        }
        for (const int32_t count : {2, 8}) {
            std::vector<std::string> messages;
            EXPECT_EQ(OpenWithCount(offset, count, messages), 1) << offset << " count " << count;
            EXPECT_TRUE(messages.empty());
        }
    }
    // Fills that do not draw their gradient keep opening.
    CVxPartsPage& card = *doc.FrontCards()[0];
    FILL_PARAM solid = Solid(0x123456);
    solid.stopColors[0] = kFillFirst;
    solid.stopColors[1] = kFillLast;
    for (CVxParts* part : card.GetPartList()) {
        if (auto* frame = dynamic_cast<CVxFrameParts*>(part))
            frame->Style().fill.kind = 1;
        else
            part->SetParam(propFill, &solid, 0);
    }
    bytes = SaveBytes(doc);
    for (const std::size_t offset : {StopCountOffset(bytes, kFillFirst, kFillLast),
                                     StopCountOffset(bytes, kTextFirst, kTextLast)}) {
        std::vector<std::string> messages;
        EXPECT_EQ(OpenWithCount(offset, 0, messages), 1) << offset;
        EXPECT_TRUE(messages.empty());
    }
    // A 9 written into the figure's unused count loads as 2 stops and keeps the second colour.
    std::vector<uint8_t> unused = bytes;
    unused[StopCountOffset(bytes, kFillFirst, kFillLast)] = 9;
    CKadri7Doc read;
    read.SetAppServices(&app);
    LoadBytes(read, unused);
    for (CVxParts* part : read.FrontCards()[0]->GetPartList())
        if (dynamic_cast<CVxFigParts*>(part)) {
            FILL_PARAM loaded;
            part->GetParam(propFill, &loaded, 0);
            EXPECT_EQ(loaded.stopCount, 2);
            EXPECT_EQ(loaded.stopColors[1], kFillLast);
        }
}

// A count of 9 in a drawn gradient must end the load with ArchiveException badIndex. Any other
// exception propagates and fails the test.
TEST_F(GradientLoad, DamagedCountRaisesTheArchivesOwnError)
{
    const std::size_t fill = StopCountOffset(bytes, kFillFirst, kFillLast);
    // The archive's own error, not a crash or a read past the stops.
    std::vector<uint8_t> changed = bytes;
    changed[fill] = 9;
    CKadri7Doc target;
    target.SetAppServices(&app);
    try {
        LoadBytes(target, changed);
        ADD_FAILURE() << "a stop count of 9 was read";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), ArchiveException::badIndex);
    }
}
