// The seal's block, its archive form and its text layout.
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "shapes/StampParts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a laid-out seal: the UTF-8 text is converted to CP932 before it goes into the block, and
// the block is set before Relayout so that the cells and the character size read by the tests come
// from this text, orientation and shape at the given size.
std::unique_ptr<CVxStampParts> NewSeal(const char* utf8Text, uint16_t horizontal = 0, uint16_t shape = 0,
                                       DPoint size = {165, 165})
{
    auto seal = std::make_unique<CVxStampParts>();
    STAMP_PARAM param = DefaultStampParam();
    param.SetText(cp932::FromUtf8(utf8Text));
    param.SetHorizontal(horizontal);
    param.SetShape(shape);
    seal->SetBlock(param);
    seal->Relayout(&size, true);
    return seal;
}

TEST(SealBlock, RoundTripKeepsEveryByteAndTheNaturalSize)
{
    CVxStampParts seal;
    STAMP_PARAM param = DefaultStampParam();
    // Bytes no accessor touches still have to survive the round trip; each gets its own value,
    // e.g. 291 % 7 = 4 gives 0xA4 and 294 % 7 = 0 gives 0xA0.
    for (std::size_t filler : {291u, 294u, 295u, 306u, 307u, 316u, 319u})
        param.bytes[filler] = uint8_t(0xA0 + filler % 7);
    // Index 255 is the last of the 256 cell slots, so the round trip also covers the end of the
    // cell table.
    param.SetCell(255, {1, 2, 3, 4});
    seal.SetBlock(param);
    seal.SetNatural({165.5, 99.25});
    seal.SetRectPoints({10, 20, 175.5, 119.25});
    const std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { ar.WriteObject(&seal); });
    std::unique_ptr<CVxStampParts> read;
    // The object is read back through the same Archive type that wrote it and is owned by the
    // unique_ptr, so a failed read leaves it null for the assertion below.
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { read.reset(ar.ReadOwnedObjectOf<CVxStampParts>()); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Block().bytes, param.bytes);
    EXPECT_EQ(read->Natural().x, 165.5);
    EXPECT_EQ(read->Natural().y, 99.25);
    // The block is stored raw right after the natural size.
    const auto at = std::search(bytes.begin(), bytes.end(), param.bytes.begin(), param.bytes.end());
    EXPECT_NE(at, bytes.end());
}

TEST(SealBlock, CloneStartsWithoutDragKeys)
{
    CVxStampParts seal;
    int32_t handle = 0;
    DPoint delta, start;
    seal.SetDragKeys(nullptr, CVxStampParts::kShiftKey, handle, delta, start);
    ASSERT_EQ(seal.DragKeys(), CVxStampParts::kShiftKey);
    // The clone must start with no modifier keys even though the source still holds Shift.
    EXPECT_EQ(static_cast<CVxStampParts&>(*seal.Clone(0)).DragKeys(), 0u);
}

TEST(SealBlock, TextIsBoundedByLengthFieldAndZeroByte)
{
    STAMP_PARAM param;
    // No terminator in the whole field and a length past it: the face after
    // the field is never read as text.
    std::fill_n(param.bytes.begin() + 2, 257, uint8_t('A'));
    param.SetFace("Face");
    param.SetTextLen(400);
    EXPECT_EQ(param.Text(), std::string(256, 'A'));
    // A length shorter than the field wins over the zero-byte search.
    param.SetTextLen(3);
    EXPECT_EQ(param.Text(), "AAA");
    // More than 256 characters take 256 cells.
    const auto lines = SealLines(std::string(300, 'A'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), STAMP_PARAM::kMaxCells);
}

TEST(SealLayout, InnerBoxOfA165Seal)
{
    auto seal = NewSeal("印鑑");
    // The thin frame is 165 / 40 = 4.125, and a round seal's inner box is the middle three
    // quarters of the inset box: 4.125 + 156.75 / 8 = 23.71875 and 160.875 - 19.59375 = 141.28125.
    // The thick frame doubles the width to 165 / 20 = 8.25.
    EXPECT_DOUBLE_EQ(seal->GetFrameWidth(165, 165), 4.125);
    const DRect inner = seal->InnerBox(165, 165);
    EXPECT_DOUBLE_EQ(inner.left, 23.71875);
    EXPECT_DOUBLE_EQ(inner.top, 23.71875);
    EXPECT_DOUBLE_EQ(inner.right, 141.28125);
    EXPECT_DOUBLE_EQ(inner.bottom, 141.28125);
    STAMP_PARAM thick = seal->Block();
    thick.SetThickFrame(1);
    seal->SetBlock(thick);
    EXPECT_DOUBLE_EQ(seal->GetFrameWidth(165, 165), 8.25);
    // A square seal (and any shape but round) uses the whole inset box.
    for (uint16_t shape : {1, 2}) {
        STAMP_PARAM square = seal->Block();
        square.SetShape(shape);
        // The thick frame is cleared so that the inset is again 4.125 on each side, which the
        // square and other shapes then use whole.
        square.SetThickFrame(0);
        seal->SetBlock(square);
        const DRect box = seal->InnerBox(165, 165);
        EXPECT_DOUBLE_EQ(box.left, 4.125) << shape;
        EXPECT_DOUBLE_EQ(box.right, 160.875) << shape;
    }
}

TEST(SealLayout, LineCounts)
{
    // The counts are of characters, not CP932 bytes. An empty text gives no lines, a trailing CRLF
    // adds no line, and an empty line between two others counts as 0.
    struct Case {
        const char* text;
        std::vector<uint16_t> counts;
    } cases[] = {
        {"", {}},
        {"印鑑", {2}},
        {"印鑑\r\n", {2}},
        {"山田\r\n\r\n太郎", {2, 0, 2}},
        {"株式会社\r\n山田", {4, 2}},
    };
    for (const Case& c : cases) {
        CVxStampParts seal;
        STAMP_PARAM param;
        param.SetText(cp932::FromUtf8(c.text));
        seal.SetBlock(param);
        EXPECT_EQ(seal.CountLineChars(), c.counts) << c.text;
    }
}

TEST(SealLayout, VerticalOneColumnUpperCellFirst)
{
    auto seal = NewSeal("印鑑");
    const DRect inner = seal->InnerBox(165, 165);
    const DRect first = seal->Block().Cell(0), second = seal->Block().Cell(1);
    // In a single vertical column the first character takes the upper half and the second the
    // lower half, centred at a quarter and at three quarters of the inner height.
    EXPECT_LT(first.bottom, second.top + 1e-9);
    EXPECT_NEAR((first.left + first.right) / 2, (inner.left + inner.right) / 2, 1e-9);
    EXPECT_NEAR((first.top + first.bottom) / 2, inner.top + inner.Height() / 4, 1e-9);
    EXPECT_NEAR((second.top + second.bottom) / 2, inner.top + inner.Height() * 3 / 4, 1e-9);
    // Each character keeps a real extent in its cell.
    for (const DRect& cell : {first, second}) {
        EXPECT_GT(cell.Width(), inner.Width() / 4);
        EXPECT_GT(cell.Height(), inner.Height() / 4);
    }
}

TEST(SealLayout, TwoVerticalLinesFirstAtTheRight)
{
    auto seal = NewSeal("山田\r\n太郎");
    const DRect inner = seal->InnerBox(165, 165);
    const double mid = (inner.left + inner.right) / 2;
    // Vertical lines run right to left, so the first line's two cells lie right of the middle and
    // the second line's cells lie left of it.
    EXPECT_GT(seal->Block().Cell(0).left, mid - 1e-9);
    EXPECT_GT(seal->Block().Cell(1).left, mid - 1e-9);
    EXPECT_LT(seal->Block().Cell(2).right, mid + 1e-9);
    EXPECT_LT(seal->Block().Cell(3).right, mid + 1e-9);
}

TEST(SealLayout, HorizontalFourAndTwoCharactersLowerCellsTwiceAsWide)
{
    // Horizontal text (1) on shape 1: the four characters of the upper row share the width in
    // quarters, and the two of the lower row share it in halves; the rows meet at half the inner
    // height.
    auto seal = NewSeal("株式会社\r\n山田", 1, 1);
    const DRect inner = seal->InnerBox(165, 165);
    const double upperCell = inner.Width() / 4, lowerCell = inner.Width() / 2;
    for (int i = 0; i < 4; ++i) {
        const DRect c = seal->Block().Cell(std::size_t(i));
        EXPECT_NEAR((c.left + c.right) / 2, inner.left + (i + 0.5) * upperCell, 1e-9) << i;
        EXPECT_LT(c.bottom, inner.top + inner.Height() / 2 + 1e-9);
        EXPECT_LE(c.Width(), upperCell + 1e-9);
    }
    for (int i = 0; i < 2; ++i) {
        const DRect c = seal->Block().Cell(std::size_t(4 + i));
        EXPECT_NEAR((c.left + c.right) / 2, inner.left + (i + 0.5) * lowerCell, 1e-9) << i;
        EXPECT_GT(c.top, inner.top + inner.Height() / 2 - 1e-9);
        // Never wider than the measured proportions allow at the row height.
        EXPECT_LE(c.Width(), c.Height() * 1.2);
    }
}

TEST(SealLayout, EmptyMiddleLineKeepsItsColumnEmpty)
{
    auto seal = NewSeal("山田\r\n\r\n太郎");
    const DRect inner = seal->InnerBox(165, 165);
    // Three lines give three columns of width / 3; the first line sits in the right column and the
    // third in the left, so the empty middle line leaves the centre column blank.
    const double column = inner.Width() / 3;
    EXPECT_GT(seal->Block().Cell(0).left, inner.right - column - 1e-9);
    EXPECT_LT(seal->Block().Cell(2).right, inner.left + column + 1e-9);
}

TEST(SealLayout, RescaleFollowsTheVerticalFactorWithinLimits)
{
    auto seal = NewSeal("印鑑");
    STAMP_PARAM param = seal->Block();
    param.SetSize(140);
    seal->SetBlock(param);
    // Only the second factor counts. 140 × 1 stays 140, 140 × 0.001 is clamped up to 10, and 140 ×
    // 5000 is clamped down to 9990.
    seal->Rescale(2, 1);
    EXPECT_EQ(seal->Block().Size(), 140);
    seal->Rescale(1, 0.001);
    EXPECT_EQ(seal->Block().Size(), 10);
    seal->Rescale(1, 5000);
    EXPECT_EQ(seal->Block().Size(), 9990);
}

TEST(SealLayout, FitCharSizeLeavesTheSizeAndEmptyTextKeepsIt)
{
    auto seal = NewSeal("印鑑");
    const uint16_t fitted = seal->Block().Size();
    EXPECT_GT(fitted, 100);
    STAMP_PARAM param = seal->Block();
    param.SetSize(77);
    seal->SetBlock(param);
    // FitCharSize returns the size the layout would fit without storing it; with empty text it
    // returns the stored size, 77, unchanged.
    EXPECT_EQ(seal->FitCharSize(165, 165), fitted);
    EXPECT_EQ(seal->Block().Size(), 77);
    param.SetText("");
    seal->SetBlock(param);
    EXPECT_EQ(seal->FitCharSize(165, 165), 77);
}

TEST(SealLayout, RelayoutMakesTextFullWidthWithinTheField)
{
    auto seal = NewSeal("ab");
    // Half-width letters become full-width, 2 bytes each, so "ab" ends up 4 bytes long.
    EXPECT_EQ(seal->Block().Text(), cp932::FromUtf8("ａｂ"));
    EXPECT_EQ(seal->Block().TextLen(), 4);
    // 200 half-width letters would need 400 bytes: cut to 256 on a character.
    STAMP_PARAM param = seal->Block();
    // Converted to full-width, 200 letters would be 400 bytes. They are cut to 256 bytes, which is
    // 128 whole characters, and the byte after the field is zero.
    param.SetText(std::string(200, 'a'));
    seal->SetBlock(param);
    seal->Relayout(nullptr, false);
    EXPECT_EQ(seal->Block().TextLen(), 256);
    std::string expected;
    for (int i = 0; i < 128; ++i)
        expected += cp932::FromUtf8("ａ");
    EXPECT_EQ(seal->Block().Text(), expected);
    EXPECT_EQ(seal->Block().bytes[2 + 256], 0);
    // A face that is not installed becomes the default face.
    param = seal->Block();
    param.SetFace("NoSuchFace");
    seal->SetBlock(param);
    seal->Relayout(nullptr, false);
    EXPECT_EQ(seal->Block().Face(), cp932::FromUtf8("ＭＳ 明朝"));
}

TEST(SealLayout, FaceNamesByPropertyCode)
{
    auto seal = NewSeal("印鑑");
    FaceNameList names;
    // Property code 2 yields 0 and leaves the list empty; propFaceNames yields 1 and the seal's
    // single face.
    EXPECT_EQ(seal->GetParam(2, &names, 0), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(seal->GetParam(propFaceNames, &names, 0), 1);
    EXPECT_EQ(names, FaceNameList{cp932::FromUtf8("ＭＳ 明朝")});
    // A replacement list with no matching old name still returns 1 but leaves the face as it was.
    FaceNameReplaceList none{{"Other", "X"}};
    EXPECT_EQ(seal->SetParam(propFaceNames, &none, 0), 1);
    EXPECT_EQ(seal->Block().Face(), names[0]);
    FaceNameReplaceList replace{{names[0], "IPAGothic"}};
    seal->SetParam(propFaceNames, &replace, 0);
    EXPECT_EQ(seal->Block().Face(), "IPAGothic");
}

} // namespace

namespace {

TEST(SealGeometry, HandleDragsScaleTheCharacterSize)
{
    struct Case {
        const char* name;
        uint32_t keys;
        double dx, dy; // the bottom-right handle's move
        uint16_t size;
    } cases[] = {
        {"vertical factor without Shift", 0, 165, 82.5, 210},
        {"smaller factor with Shift", CVxStampParts::kShiftKey, 165, 82.5, 210},
        {"Shift, width shrinks", CVxStampParts::kShiftKey, -82.5, 0, 70},
        {"width alone without Shift", 0, -82.5, 0, 140},
        {"no change", 0, 0, 0, 140},
    };
    // Handle 4 is the bottom-right one on a 165 × 165 seal of size 140. A move of (165, 82.5)
    // gives factors 2 and 1.5: without Shift the vertical factor gives 140 × 1.5 = 210, and with
    // Shift the smaller factor gives the same. A move of -82.5 in x gives a width factor of 0.5,
    // which Shift takes (70) and no Shift ignores (140).
    for (const Case& c : cases) {
        auto seal = NewSeal("印鑑");
        STAMP_PARAM param = seal->Block();
        param.SetSize(140);
        seal->SetBlock(param);
        int32_t handle = 4;
        DPoint delta{c.dx, c.dy}, start;
        seal->SetDragKeys(nullptr, c.keys, handle, delta, start);
        seal->MoveHandle(nullptr, 4, c.dx, c.dy);
        EXPECT_EQ(seal->Block().Size(), c.size) << c.name;
        // The keys last only for one drag; MoveHandle clears them.
        EXPECT_EQ(seal->DragKeys(), 0u) << c.name;
    }
}

TEST(SealGeometry, HandleFeedbackShowsTheMirroredDragsResult)
{
    CVxEventDefine host;
    // Bit 0 mirrors with Flip(1) and bit 1 with Flip(0), so every mirror combination is tried on
    // each handle after an offset and a 30-degree rotation.
    for (uint16_t mirror : {0, 1, 2, 3})
        for (int32_t handle : {0, 2, 4, 5, 7}) {
            auto seal = NewSeal("印鑑");
            seal->Offset(20, 30);
            seal->Rotate(30, nullptr);
            if (mirror & 1)
                seal->Flip(nullptr, 1);
            if (mirror & 2)
                seal->Flip(nullptr, 0);
            seal->DrawMoveHandleFeedback(&host, handle, 25, -15);
            const DRect shown = seal->GetFeedbackBox();
            seal->MoveHandle(&host, handle, 25, -15);
            const DRect box = seal->Box();
            EXPECT_NEAR(shown.left, box.left, 1e-9) << mirror << " " << handle;
            EXPECT_NEAR(shown.bottom, box.bottom, 1e-9) << mirror << " " << handle;
        }
}

TEST(SealGeometry, SquareRotationAndMirrorRules)
{
    auto seal = NewSeal("印鑑", 0, 0, {200, 100});
    STAMP_PARAM param = seal->Block();
    param.SetSize(140);
    seal->SetBlock(param);
    seal->Offset(30, 40);
    // On a 200 × 100 box the seal becomes a 100-sided square that keeps its top-left corner at
    // (30, 40), and the natural width follows it.
    seal->SetStandardRatio();
    const DRect box = seal->Box();
    EXPECT_DOUBLE_EQ(box.left, 30);
    EXPECT_DOUBLE_EQ(box.top, 40);
    EXPECT_DOUBLE_EQ(box.Width(), 100);
    EXPECT_DOUBLE_EQ(box.Height(), 100);
    EXPECT_EQ(seal->Block().Size(), 140); // side / old height = 1
    EXPECT_DOUBLE_EQ(seal->Natural().x, 100);

    auto mirrored = NewSeal("印鑑");
    // The expected angle is 10 and not 30, so the rotation made before the flip does not carry
    // over into the result.
    mirrored->Rotate(20, nullptr);
    mirrored->Flip(nullptr, 1);
    mirrored->Rotate(10, nullptr);
    EXPECT_DOUBLE_EQ(mirrored->GetAngle(), 10);
    auto both = NewSeal("印鑑");
    // A 180-degree turn followed by flips on both axes must cancel out to no rotation and no
    // mirror.
    both->Rotate(180, nullptr);
    both->Flip(nullptr, 1);
    both->Flip(nullptr, 0);
    EXPECT_EQ(both->GetAngle(), 0);
    EXPECT_EQ(both->GetMirror(), 0);
    // The natural size puts the box back.
    both->SetRectPoints({0, 0, 50, 60});
    // Fitting to the natural size brings the seal back to 165 wide from the 50 × 60 rectangle set
    // just before.
    both->FitNaturalSize(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(both->Box().Width(), 165);
}

} // namespace
