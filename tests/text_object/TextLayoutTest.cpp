// Layout of the free text object: the line-breaking sets, breaking with
// squeezing and spreading, alignment, the line limit, box fitting and
// scaling.
#include "tests/text_object/TextTestSupport.h"

#include "text/Kinsoku.h"
#include "platform/gdi/GdiFont.h"

#include <gtest/gtest.h>

using namespace text_test;

namespace {

// Converts through CP932 and takes the first code, so the character must be non-empty; an empty
// string makes at() throw.
uint32_t Code(const char* utf8) { return Cp932Codes(Sjis(utf8)).at(0); }

// A laid-out text whose characters all advance by the given amounts
// (one per character), broken again in a box of that width.
struct Laid {
    // The part owns the text object; b points into its expanded buffer and is valid only while
    // part is alive and expanded.
    std::unique_ptr<CVxTextParts> part;
    TEXT_BUFFER* b = nullptr;
    // The part is first made in a 1000-wide box, so that the settings and the first layout do not
    // depend on the test width. It is then narrowed, expanded, given the chosen advances and
    // broken again.
    Laid(const char* utf8, double width, const std::vector<double>& advances, int32_t alignment = 0,
         int16_t spacing = 0)
    {
        part = MakeText(utf8, {0, 0, 1000, 100}, CVxTextParts::kHorizontal, alignment);
        if (spacing != 0) {
            // The spacing goes in as uint16_t, so a negative value such as -100 is passed as its
            // 16-bit pattern.
            int32_t values[4] = {CVxTextParts::kHorizontal, alignment, 1, uint16_t(spacing)};
            TextSettings settings;
            settings.values = values;
            part->ApplyTextSettings(nullptr, &settings);
        }
        // The box is narrowed only after the settings, so the relayout below breaks at the test
        // width.
        part->SetRectPoints({0, 0, width, 100});
        part->ExpandText();
        b = part->Buffer();
        // c counts characters, not bytes. The advance index is clamped to the last entry, so {10}
        // gives every character 10, and {10, 10, 10, 20} gives the fourth character and any later
        // one 20.
        std::size_t c = 0;
        for (int32_t i = 0; i < b->byteCount; ++i) {
            // For a double-byte character the lead byte carries the whole advance and the trail
            // byte 0, and i skips over the trail byte.
            const bool lead = cp932::IsLeadByte(b->text[std::size_t(i)]);
            b->advances[std::size_t(i)] = advances.at(std::min(c, advances.size() - 1));
            if (lead)
                b->advances[std::size_t(++i)] = 0;
            ++c;
        }
        // Breaks the lines again with the advances written above in place of the measured ones.
        part->RelayoutLines(0);
    }
    // Gives line j back as UTF-8, so it can be compared with the literals in the tests.
    std::string Line(int32_t j) const
    {
        const TEXT_LINE& l = b->lines[std::size_t(j)];
        return cp932::ToUtf8(std::string(reinterpret_cast<const char*>(&b->text[l.first]), l.count));
    }
};

} // namespace

TEST(Kinsoku, TablesHoldClosingMarksSmallKanaAndOpeningBrackets)
{
    // The counts pin the size of each table, so an entry added to or dropped from either one fails
    // here.
    EXPECT_EQ(kinsoku::NoStartCodes().size(), 54u);
    EXPECT_EQ(kinsoku::NoEndCodes().size(), 15u);
    const struct {
        const char* character;
        bool noStart, noEnd;
    } cases[] = {
        {"。", true, false}, {"、", true, false},  {"」", true, false}, {"』", true, false}, {"）", true, false},
        {"】", true, false}, {"っ", true, false},  {"ゃ", true, false}, {"ッ", true, false}, {"ョ", true, false},
        {"ー", true, false}, {"ｯ", true, false},   {"｡", true, false},  {")", true, false},  {".", true, false},
        {"「", false, true}, {"『", false, true},  {"（", false, true}, {"【", false, true}, {"(", false, true},
        {"｢", false, true},  {"“", false, true},   {"あ", false, false}, {"A", false, false}, {"漢", false, false},
    };
    // Each character is checked against both tables. In these cases none is in both, and the plain
    // kana, letter and kanji are in neither.
    for (const auto& c : cases) {
        EXPECT_EQ(kinsoku::MayNotStartLine(Code(c.character)), c.noStart) << c.character;
        EXPECT_EQ(kinsoku::MayNotEndLine(Code(c.character)), c.noEnd) << c.character;
    }
}

// A full stop that cannot be squeezed in takes the character before it
// along, so that it never starts a line; alone with one character it must.
TEST(TextLayout, FullStopPastTheLimitIsSqueezedInOrTakesItsNeighbourAlong)
{
    // Four characters of 10 make 40, over the 35 limit, so the full stop is squeezed in. The line
    // keeps a negative spacing of its own, and its extent stays within 35 (1e-9 allows for
    // rounding).
    Laid fits("あいう。", 35, {10});
    ASSERT_EQ(fits.b->lineCount, 1);
    EXPECT_EQ(fits.b->lines[0].mode, TEXT_LINE::kOwnSpacing);
    EXPECT_LT(fits.b->lines[0].spacing, 0);
    EXPECT_LE(fits.b->lines[0].extent, 35.0 + 1e-9);

    // Here the stop is 20 wide, making 50 against 32, too much to squeeze. う moves down with the
    // stop, and the first line keeps its own spacing.
    Laid moves("あいう。", 32, {10, 10, 10, 20});
    ASSERT_EQ(moves.b->lineCount, 2);
    EXPECT_EQ(moves.Line(0), "あい");
    EXPECT_EQ(moves.Line(1), "う。");
    EXPECT_EQ(moves.b->lines[0].mode, TEXT_LINE::kOwnSpacing);

    // "う。" is 30 wide in a box of 12. Taking う along would leave the first line empty, so the stop
    // starts the second line alone.
    Laid alone("う。", 12, {10, 20});
    ASSERT_EQ(alone.b->lineCount, 2);
    EXPECT_EQ(alone.Line(1), "。");
}

TEST(TextLayout, OpeningBracketMovesToTheNextLineAndTheRestIsSpread)
{
    // "あいう" and the bracket make 40 against 35. Breaking after 「 would end a line with it, so it
    // moves down with う, and "あい" (20 wide) is spread with a positive spacing.
    Laid spread("あい「う", 35, {10});
    ASSERT_EQ(spread.b->lineCount, 2);
    EXPECT_EQ(spread.Line(0), "あい");
    EXPECT_EQ(spread.Line(1), "「う");
    EXPECT_EQ(spread.b->lines[0].mode, TEXT_LINE::kOwnSpacing);
    EXPECT_GT(spread.b->lines[0].spacing, 0);

    // With only 「 before う, moving it would leave an empty first line, so here the bracket does
    // end a line.
    Laid pair("「う", 15, {10});
    ASSERT_EQ(pair.b->lineCount, 2);
    EXPECT_EQ(pair.Line(0), "「");
    EXPECT_EQ(pair.Line(1), "う");
}

TEST(TextLayout, NoLineOfRealTextStartsWithAClosingMarkOrEndsWithAnOpeningOne)
{
    // The text mixes closing and opening marks, small kana and long vowel marks, and it is broken
    // at many widths.
    const char* text = "「吾輩は猫である。」名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
                       "何でも薄暗い（じめじめした）所でニャーニャー泣いていた事だけは記憶している。"
                       "ちょっとキャッチャーがいた『っ』と。";
    // The widths run 150, 163, … up to 592, so the breaks fall at many different places in the
    // text.
    for (double width = 150; width <= 600; width += 13) {
        auto part = MakeText(text, {0, 0, width, 50});
        part->ExpandText();
        const TEXT_BUFFER& b = *part->Buffer();
        // At least two lines are required, so that the start and end rules are really tested.
        ASSERT_GT(b.lineCount, 1);
        for (int32_t j = 0; j < b.lineCount; ++j) {
            const TEXT_LINE& l = b.lines[std::size_t(j)];
            const std::vector<uint32_t> codes =
                Cp932Codes(std::string(reinterpret_cast<const char*>(&b.text[l.first]), l.count));
            ASSERT_FALSE(codes.empty());
            // The first line may start with anything, and the last line may end with anything;
            // only the breaks between lines are checked.
            if (j > 0) {
                EXPECT_FALSE(kinsoku::MayNotStartLine(codes.front())) << "width " << width << " line " << j;
            }
            if (j + 1 < b.lineCount) {
                EXPECT_FALSE(kinsoku::MayNotEndLine(codes.back())) << "width " << width << " line " << j;
            }
            // Every line must also fit its width; 1e-6 allows for floating rounding.
            EXPECT_LE(l.extent, width + 1e-6) << "width " << width << " line " << j;
        }
    }
}

TEST(TextLayout, AlignmentPlacesEachLineAndJustifyCentresSingleCharacters)
{
    const struct {
        int32_t alignment;
        double offset;
    } cases[] = {{0, 0}, {1, 35}, {2, 70}};
    for (const auto& c : cases) {
        Laid laid("あいう", 100, {10}, c.alignment);
        EXPECT_DOUBLE_EQ(laid.b->lines[0].offset, c.offset) << c.alignment;
    }
    // With alignment 3 (justify, as the test name says), the spare 70 is shared by two gaps of 35.
    // い goes to 10 + 35 = 45, う to 20 + 70 = 90, and the extent is 100. The single-character line
    // "え" is centred at (100 − 10) / 2 = 45.
    Laid justified("あいう\nえ", 100, {10}, 3);
    ASSERT_EQ(justified.b->lineCount, 2);
    EXPECT_DOUBLE_EQ(justified.b->positions[2], 45.0); // い moved by 70 / 2 - 0 ... i × F / (k - 1)
    EXPECT_DOUBLE_EQ(justified.b->positions[4], 90.0);
    EXPECT_DOUBLE_EQ(justified.b->lines[0].extent, 100.0);
    EXPECT_DOUBLE_EQ(justified.b->lines[1].offset, 45.0);
    // A squeezed line keeps its positions under justification.
    Laid squeezed("あいう。", 35, {10}, 3);
    // The squeezed line is neither moved nor spread: its offset stays 0 and its extent stays under
    // 35.
    EXPECT_EQ(squeezed.b->lines[0].offset, 0);
    EXPECT_LT(squeezed.b->lines[0].extent, 35.0 + 1e-9);
}

TEST(TextLayout, NegativeSpacingPullsBackByAtMostHalfTheCharacterBefore)
{
    // い would be at 10. A spacing of -100 pulls it back by no more than half of あ's 10, which
    // gives 5.
    Laid laid("あい", 100, {10}, 0, -100);
    laid.part->PlaceLine(0);
    EXPECT_DOUBLE_EQ(laid.b->positions[2], 5.0);
}

TEST(TextLayout, TextNeedingMoreThan511LinesKeeps511)
{
    // In a box 1 unit wide each of the 600 characters needs a line of its own. The layout keeps
    // 511 lines, that is 1022 bytes, and CompactText keeps the text cut to that length.
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += "あ";
    auto part = MakeText(text.c_str(), {0, 0, 1, 50});
    part->ExpandText();
    EXPECT_EQ(part->Buffer()->lineCount, 511);
    EXPECT_EQ(part->Buffer()->byteCount, 511 * 2);
    part->CompactText();
    EXPECT_EQ(part->GetText().size(), 511u * 2);
}

TEST(TextLayout, VerticalBoxGrowsLeftForLinesAndUpForALongCharacter)
{
    // Three vertical columns overflow 100 units. The box keeps its right and top edges and grows
    // leftwards.
    auto part = MakeText("縦書き\n二行目\n三行目", {0, 0, 100, 400}, CVxTextParts::kVertical);
    const DRect box = part->Box();
    EXPECT_DOUBLE_EQ(box.right, 100.0);
    EXPECT_LT(box.left, 0.0); // three columns of 12 points are wider than 100 units
    EXPECT_DOUBLE_EQ(box.top, 0.0);

    // One vertical character taller than the 10-unit box keeps the bottom edge, and the box grows
    // upwards.
    auto tall = MakeText("字", {0, 0, 100, 10}, CVxTextParts::kVertical);
    EXPECT_DOUBLE_EQ(tall->Box().bottom, 10.0);
    EXPECT_LT(tall->Box().top, 0.0);
}

TEST(TextLayout, UniformScalingKeepsTheLineCount)
{
    // Scaling by 3 both ways leaves two lines. The size grows past 300, from the 120 that the
    // helper's default style reports in the operations tests.
    auto part = MakeText("一行目\n二行目", {0, 0, 300, 100});
    part->Scale(nullptr, 3.0, 3.0, 0, 0);
    part->ExpandText();
    EXPECT_EQ(part->Buffer()->lineCount, 2);
    EXPECT_GT(part->Buffer()->styles[0].size, 300);
}

TEST(TextLayout, ClickPlacementMakesAnInchWideBoxOfFiveAndAHalfLines)
{
    // With size 100, the box placed by the rect setting is at least 254 units wide. It is 540 =
    // 5.4 × 100 high, the same 5.4 factor the click test checks.
    TEXT_STYLE style = Style();
    style.sizeUnit = 2;
    style.size = 100;
    auto part = MakeText("", {50, 50, 55, 55}, CVxTextParts::kHorizontal, 0, style);
    const DRect placement{0, 0, 30, 40};
    part->SetRectPoints({50, 50, 55, 55});
    TextSettings settings;
    settings.rect = &placement;
    part->ApplyTextSettings(nullptr, &settings);
    const DRect box = part->Box();
    EXPECT_GE(box.Width(), 254.0);
    EXPECT_DOUBLE_EQ(box.Height(), 540.0);
}
