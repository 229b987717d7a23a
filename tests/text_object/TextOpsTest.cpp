// Operations of the free text object: style changes over the style table,
// handle drags with their keys, mirroring, standard proportions and the
// style values the property pages read.
#include "tests/text_object/TextTestSupport.h"

#include "framework/parts/EventDefine.h"

#include <gtest/gtest.h>

using namespace text_test;

namespace {
// The style count is readable only in the expanded buffer, so the part is expanded and then
// compacted again.
int32_t StyleCount(CVxTextParts& part)
{
    part.ExpandText();
    const int32_t count = part.Buffer()->styleCount;
    part.CompactText();
    return count;
}
} // namespace

TEST(TextStyleChange, SameStyleIsReusedAndUnusedStylesAreDropped)
{
    // The code list pairs code 1 with the face name; the comments below call it a change of face.
    auto part = MakeText("あいう", {0, 0, 500, 100});
    const std::string mincho = Sjis("ＭＳ 明朝");
    const TextStyleCodeList toMincho{{1, mincho.c_str()}};
    int32_t status = 0;
    // Two characters to the other face: two records.
    EXPECT_EQ(part->ApplyStyleCodesToRange(true, 0, 4, toMincho, &status), 1);
    EXPECT_EQ(StyleCount(*part), 2);
    // The last one too: the existing record is reused, the old one dropped.
    EXPECT_EQ(part->ApplyStyleCodesToRange(true, 4, 6, toMincho, &status), 1);
    EXPECT_EQ(StyleCount(*part), 1);
    EXPECT_EQ(part->GetByteStyle(5).Face(), mincho);
    // Nothing to change: answers 0.
    EXPECT_EQ(part->ApplyStyleCodes(true, toMincho, &status), 0);
    EXPECT_EQ(status, CVxTextParts::kStatusDone);
}

TEST(TextStyleChange, A257thStyleStopsTheChangeWithStatus101)
{
    // 300 single-byte characters, so each byte index is one character.
    std::string text(300, 'a');
    auto part = MakeText(text.c_str(), {0, 0, 2000, 100});
    // 255 characters their own colour and the rest the first style: 256
    // records, then the table is full.
    for (int32_t i = 0; i < 255; ++i) {
        // Colours 1 to 255 are all different, so each of characters 0–254 needs a record of its
        // own. Characters 255–299 keep the original one.
        const int32_t colour = i + 1;
        int32_t status = 0;
        part->ApplyStyleCodesToRange(false, i, i + 1, {{23, &colour}}, &status);
        ASSERT_EQ(status, CVxTextParts::kStatusDone) << i;
    }
    EXPECT_EQ(StyleCount(*part), 256);
    const int32_t colour = 0x123456;
    int32_t status = 0;
    // Bytes 255–257 would need a 257th record. The change stops with the full status, and byte 255
    // keeps its colour 0.
    part->ApplyStyleCodesToRange(false, 255, 257, {{23, &colour}}, &status);
    EXPECT_EQ(status, CVxTextParts::kStatusStylesFull);
    EXPECT_EQ(part->GetByteStyle(255).faceColor, 0u);
    // Through ChangeStyle the full table answers 0.
    EXPECT_EQ(part->ChangeStyle(4, &colour, nullptr, &status), 0);
}

TEST(TextStyleChange, FlagsAndValuesReportWhetherAllCharactersAgree)
{
    auto part = MakeText("ab", {0, 0, 500, 100});
    const int32_t flags[4] = {1, 0, 1, 0};
    const int32_t switches[4] = {1, 0, 0, 0};
    int32_t status = 0;
    // The first call changes the style and answers 1. With every switch zero the second call
    // changes nothing, answers 0 and sets status 1.
    EXPECT_EQ(part->ChangeStyle(3, flags, switches, &status), 1);
    const int32_t none[4] = {0, 0, 0, 0};
    EXPECT_EQ(part->ChangeStyle(3, flags, none, &status), 0);
    EXPECT_EQ(status, 1);
    const int32_t underline = 1;
    // Only byte 1, "b", is underlined (code 9). Entry 0 still agrees over both characters, while
    // entry 2 is reported as not uniform.
    part->ApplyStyleCodesToRange(false, 1, 2, {{9, &underline}}, &status);
    TextFlagValues values;
    EXPECT_EQ(part->GetParam(propTextFlags, &values, 0), 1);
    EXPECT_EQ(values.value[0], 1);
    EXPECT_EQ(values.uniform[0], 1);
    EXPECT_EQ(values.uniform[2], 0);
    EXPECT_EQ(values.value[2], 1);
    uint16_t size = 0;
    // The default size is 120. Once the first character is 240, the sizes disagree and GetParam
    // answers 0.
    EXPECT_EQ(part->GetParam(propTextSize, &size, 0), 1);
    EXPECT_EQ(size, 120);
    const uint16_t bigger = 240;
    part->ApplyStyleCodesToRange(true, 0, 1, {{2, &bigger}}, &status);
    EXPECT_EQ(part->GetParam(propTextSize, &size, 0), 0);
}

TEST(TextGeometry, ControlDragOfTheRightHandleReflowsAndThePreviewFollowsTheBottom)
{
    // With key value 8, handle 3 is reported back as handle 4. The delta gains a downward y,
    // because the narrower text needs more lines. The drag keeps the size, moves the right edge to
    // left + 250 and lowers the bottom.
    auto part = MakeText("あいうえおかきくけこ", {0, 0, 500, 100});
    const DRect before = part->Box();
    const uint16_t sizeBefore = part->GetByteStyle(0).size;
    CVxEventDefine host;
    int32_t handle = 3;
    DPoint delta{-250, 0};
    part->SetDragKeys(&host, 8, handle, delta, {});
    EXPECT_EQ(handle, 4);
    EXPECT_GT(delta.y, 0); // the bottom moves down with the extra lines
    part->MoveHandle(&host, 3, -250, 0);
    EXPECT_EQ(part->GetByteStyle(0).size, sizeBefore);
    EXPECT_DOUBLE_EQ(part->Box().right, before.left + 250);
    EXPECT_GT(part->Box().bottom, before.bottom);

    // The top middle handle with Control changes nothing.
    handle = 1;
    delta = {0, -80};
    // With the same keys, handle 1 gets a zero delta.
    part->SetDragKeys(&host, 8, handle, delta, {});
    EXPECT_EQ(delta, (DPoint{0, 0}));
}

TEST(TextGeometry, PlainDragScalesTheCharactersAndShiftKeepsTheirProportions)
{
    auto part = MakeText("あい", {0, 0, 500, 100});
    CVxEventDefine host;
    int32_t handle = 4;
    DPoint delta{250, 100};
    // Key value 0 stretches the characters unevenly, so their width mode is no longer 0. Key value
    // 4 grows them evenly, keeping width mode 0 with a size above 120.
    part->SetDragKeys(&host, 0, handle, delta, {});
    part->MoveHandle(&host, 4, 250, 100);
    TEXT_STYLE s = part->GetByteStyle(0);
    EXPECT_NE(s.widthMode, 0); // stretched unevenly

    auto even = MakeText("あい", {0, 0, 500, 100});
    handle = 4;
    delta = {250, 100};
    even->SetDragKeys(&host, 4, handle, delta, {});
    even->MoveHandle(&host, 4, 250, 100);
    s = even->GetByteStyle(0);
    EXPECT_EQ(s.widthMode, 0);
    EXPECT_GT(s.size, 120);
}

TEST(TextGeometry, FlippingAHalfTurnBothWaysIsNoTurnAndStandardRatioOnlyForStartAlignment)
{
    auto part = MakeText("あ", {0, 0, 300, 100});
    // A half turn followed by flips both ways leaves angle 0 and no mirror.
    part->SetAngle(180);
    part->Flip(nullptr, 1);
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->GetAngle(), 0);
    EXPECT_EQ(part->GetMirror(), 0);

    // Standard proportions are offered only for an unlocked text with start alignment; locking the
    // text or centring it answers 0.
    EXPECT_EQ(part->CanSetStandardRatio(), 1);
    part->SetLocked(1);
    EXPECT_EQ(part->CanSetStandardRatio(), 0);
    auto centred = MakeText("あ", {0, 0, 300, 100}, CVxTextParts::kHorizontal, 1);
    EXPECT_EQ(centred->CanSetStandardRatio(), 0);

    auto fitted = MakeText("あいう", {10, 20, 600, 300});
    // The box keeps its top-left corner and shrinks to less than 300 wide for three characters.
    fitted->SetStandardRatio();
    const DRect box = fitted->Box();
    EXPECT_DOUBLE_EQ(box.left, 10);
    EXPECT_DOUBLE_EQ(box.top, 20);
    EXPECT_LT(box.Width(), 300);
}

TEST(TextGeometry, TurningToVerticalWritingExchangesTheBoxSides)
{
    auto part = MakeText("あいう", {0, 0, 400, 60});
    const DRect before = part->Box();
    const int32_t vertical = 1;
    // Code 6 with 1 turns the text vertical, and the box's height takes the former width. The
    // second call answers 0 because the text is already vertical.
    EXPECT_EQ(part->ChangeStyle(6, &vertical, nullptr, nullptr), 1);
    EXPECT_EQ(part->GetDirection(), CVxTextParts::kVertical);
    EXPECT_NEAR(part->Box().Height(), before.Width(), 1e-9);
    EXPECT_EQ(part->ChangeStyle(6, &vertical, nullptr, nullptr), 0);
}
