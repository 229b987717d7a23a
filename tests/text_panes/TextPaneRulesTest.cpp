// The text sheet's rules without widgets: the defaults of a new frame (as
// stored bytes), the refresh kind an edit asks for, the field kinds of frame
// items, the size texts of the style page, and the frame page's enabling
// matrix and spacing clamps.
#include "app/panes/text/TextFrameLogic.h"
#include "app/panes/text/TextSheetLogic.h"
#include "app/panes/text/TextStyleLogic.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Profile.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSheetDefaults, StoredBlockHoldsTheDefaultsOfANewFrame)
{
    // The profile key is removed so that SetDefaults falls back to its built-in Japanese face.
    Profile::User().Remove("Config", "DefaultFontJpn");
    TextSheetLogic copy;
    // Non-default values are set first, so the checks prove that SetDefaults overwrites them.
    copy.group = 3;
    copy.text = "x";
    copy.style.size = 99;
    copy.SetDefaults();
    EXPECT_EQ(copy.group, 0);
    EXPECT_EQ(copy.fieldKind, 0);
    EXPECT_TRUE(copy.text.empty());
    // Pack gives the stored byte block, and every check below reads that block rather than the
    // fields.
    const FRAME_TEXT_STYLE::Block b = copy.style.Pack();
    const std::string mincho = cp932::FromUtf8("ＭＳ 明朝");
    // The Japanese face sits at offset 16 and the Latin face at 52. Each is read as a
    // NUL-terminated string, and both hold the built-in face.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 16)), mincho);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 52)), mincho);
    // One little-endian field of the block: its offset, its width in bytes, the expected value and
    // a label for the failure message.
    struct Field {
        std::size_t offset;
        int size; // 2 or 4 bytes
        uint32_t value;
        const char* what;
    };
    // Sizes are in tenths of a point (140 is 14 pt) and outline widths in tenths of a percent (10
    // is 1 %). The last rim slot sits at 476 + 72, nine 8-byte steps after the first. It already
    // holds 10 although the count says one rim.
    const Field fields[] = {
        {0, 2, 0, "sizeMode 自動"},
        {2, 2, 140, "charSize 14 pt"},
        {48, 2, 0, "Japanese flags"},
        {50, 2, 0, "Japanese style"},
        {84, 2, 1, "Latin font follows the Japanese one"},
        {88, 4, 1, "fill kind colour"},
        {96, 4, 0x000000, "text colour black"},
        {100, 4, 0xFFFFFF, "pattern background white"},
        {104, 4, 0, "unused fill colour"},
        {128, 4, 1, "horizontal"},
        {132, 4, 0, "aligned left"},
        {136, 4, 1, "line position centre"},
        {140, 2, 10, "character spacing"},
        {142, 2, 10, "line spacing"},
        {144, 2, 0, "no automatic name layout"},
        {148, 4, 0, "no full width"},
        {176, 4, 0, "text gradient kind"},
        {180, 4, 256, "text gradient size"},
        {208, 4, 2, "text gradient stops"},
        {216, 4, 100, "second stop at 100 %"},
        {244, 4, 0x000000, "first stop black"},
        {248, 4, 0xFFFFFF, "second stop white"},
        {252, 4, 0x000000, "other text stops black"},
        {288, 2, 0, "shadow off"},
        {292, 4, 3, "shadow 0.3 mm right"},
        {296, 4, 3, "shadow 0.3 mm down"},
        {300, 4, 1, "shadow fill colour"},
        {308, 4, 0x000000, "shadow black"},
        {312, 4, 0xFFFFFF, "shadow pattern background"},
        {316, 4, 0xFFFFFF, "shadow spare colour"},
        {344 + 76, 4, 0xFFFFFF, "other shadow stops white"},
        {456, 2, 0, "no outline"},
        {460, 2, 10, "outline width 1 %"},
        {464, 4, 0x7A7A7A, "outline grey"},
        {470, 2, 1, "one rim"},
        {476, 2, 10, "first rim 1 %"},
        {480, 4, 0x7A7A7A, "first rim grey"},
        {476 + 72, 2, 10, "last rim 1 %"},
    };
    // Reads 16 or 32 bits by the field's size. The message names the field and its offset.
    for (const Field& f : fields)
        EXPECT_EQ(f.size == 2 ? ReadLe16(b.data() + f.offset) : ReadLe32(b.data() + f.offset), f.value)
            << f.what << " at " << f.offset;
    EXPECT_EQ(ReadLeDouble(b.data() + 8), 100.0);

    // With the key set, SetDefaults picks up the profile face on the next call, and the Latin face
    // takes it as well.
    Profile::User().WriteString("Config", "DefaultFontJpn", cp932::FromUtf8("ＭＳ ゴシック"));
    copy.SetDefaults();
    EXPECT_EQ(copy.style.fontJapanese.face, cp932::FromUtf8("ＭＳ ゴシック")) << "read each time";
    EXPECT_EQ(copy.style.fontAlpha.face, cp932::FromUtf8("ＭＳ ゴシック"));
    // The key is removed again so that later tests see the built-in default.
    Profile::User().Remove("Config", "DefaultFontJpn");
}

TEST(TextSheetDefaults, ApplyWritesTheStyleAndOnlyAFreeTextFrameTakesTheText)
{
    TextSheetLogic copy;
    copy.style.size = 200;
    copy.text = cp932::FromUtf8("新しい文");
    CVxFrameParts free;
    CVxFrameParts person;
    // Group frameNameJapanese with item 0 turns this part into a name item rather than free text.
    person.SetItemGroup(frameNameJapanese);
    person.SetItemIndex(0);
    person.SetItemText(cp932::FromUtf8("山田　太郎"));
    // Both parts get the style, but only the free-text part takes the sheet's text. The name part
    // keeps its item text, and its free text stays empty.
    copy.ApplyTo(free);
    copy.ApplyTo(person);
    EXPECT_EQ(free.GetFreeText(), copy.text);
    EXPECT_EQ(person.GetItemText(), cp932::FromUtf8("山田　太郎"));
    EXPECT_TRUE(person.GetFreeText().empty());
    EXPECT_EQ(person.Style().size, 200);

    TextSheetLogic loaded;
    // LoadFrom reads the group, derives field kind 2 for this name item and takes the item text as
    // the sheet's text.
    loaded.LoadFrom(person);
    EXPECT_EQ(loaded.group, frameNameJapanese);
    EXPECT_EQ(loaded.fieldKind, 2);
    EXPECT_EQ(loaded.text, cp932::FromUtf8("山田　太郎"));
}

// By these cases, a change of mode into 0 or 1 asks for 2. A change into 2, or a size change while
// staying in 2, asks for 1. Every other edit asks for 0, including a size change while in 0.
TEST(TextSheetRules, RefreshKind)
{
    struct Case {
        uint16_t oldMode;
        int16_t oldSize;
        uint16_t newMode;
        int16_t newSize;
        int32_t kind;
        const char* what;
    };
    const Case cases[] = {
        {2, 140, 0, 140, 2, "指定 → 自動 lays out again"},
        {0, 140, 1, 140, 2, "自動 → 枠に合わせる"},
        {2, 140, 2, 200, 1, "size changed while 指定 grows the box"},
        {0, 140, 2, 140, 1, "自動 → 指定 grows the box"},
        {2, 140, 2, 140, 0, "a colour or face change"},
        {0, 140, 0, 200, 0, "size changed while 自動"},
        {1, 140, 1, 140, 0, "枠に合わせる kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextSheetLogic::RefreshKind(c.oldMode, c.oldSize, c.newMode, c.newSize), c.kind) << c.what;
}

// Item -1 of group 0 is free text. The English groups reuse the Japanese kind numbers: group 4
// item 3 gives 5, the telephone kind, and English names give 0, the same as plain text.
TEST(TextSheetRules, FieldKindOfFrameItems)
{
    struct Case {
        int32_t group, item, kind;
    };
    const Case cases[] = {
        {0, -1, 0},  // free text
        {1, 0, 2},   // Japanese name
        {1, 1, 0},   // reading
        {1, 2, 10},  // the first picture
        {2, 0, 0},   // English names are text
        {3, 0, 1},   // personal postal code
        {3, 1, 3},   // personal address 1
        {3, 2, 4},   // personal address 2
        {4, 3, 5},   // English personal telephone
        {5, 0, 0},   // company name
        {5, 6, 3},   // company address 1
        {6, 12, 9},  // English company home page
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextSheetLogic::GetFieldKind(c.group, c.item), c.kind) << c.group << "/" << c.item;
}

TEST(TextStyleRules, SizeTextsAndTheirListEntries)
{
    // Sizes are tenths of a point: 105 shows as "10.5", and a whole size such as 140 shows without
    // a decimal.
    EXPECT_EQ(text_style::SizeText(140), "14");
    EXPECT_EQ(text_style::SizeText(105), "10.5");
    // Text is read to one decimal, so "12.34" becomes 123.
    EXPECT_EQ(text_style::SizeFromText("12.34"), 123);
    EXPECT_EQ(text_style::SizeFromText("14"), 140);
    EXPECT_EQ(text_style::SizeFromText("10.5"), 105);
    // TypedSize rejects 0.5, 1000 and empty text, and it returns 999 as a double.
    EXPECT_FALSE(text_style::TypedSize("0.5"));
    EXPECT_FALSE(text_style::TypedSize("1000"));
    EXPECT_FALSE(text_style::TypedSize(""));
    EXPECT_EQ(text_style::TypedSize("999"), 999.0);
    // "14" is entry 8 of the size list. "10.5" and "13" are not listed, so they give -1.
    EXPECT_EQ(text_style::FindSizeInList("14"), 8);
    EXPECT_EQ(text_style::FindSizeInList("10.5"), -1);
    EXPECT_EQ(text_style::FindSizeInList("13"), -1);
    // The list shows no selection while a bound frame sizes itself.
    EXPECT_EQ(text_style::SizeListSelection("14", 2, true), 8);
    // With a frame in mode 0 the selection is -1. Without a frame the same text selects entry 8.
    EXPECT_EQ(text_style::SizeListSelection("14", 0, true), -1);
    EXPECT_EQ(text_style::SizeListSelection("14", 0, false), 8);
    // With a frame, the size controls are enabled only in mode 2. Without a frame they are enabled
    // in every mode.
    EXPECT_FALSE(text_style::SizeControlsEnabled(true, 0));
    EXPECT_FALSE(text_style::SizeControlsEnabled(true, 1));
    EXPECT_TRUE(text_style::SizeControlsEnabled(true, 2));
    for (uint16_t mode : {0, 1, 2})
        EXPECT_TRUE(text_style::SizeControlsEnabled(false, mode)) << "no frame: enabled in mode " << mode;
}

TEST(TextStyleRules, LatinFontFollowsTheJapaneseOne)
{
    FRAME_TEXT_STYLE style;
    // The Japanese face is bold, while the Latin font has the same face with no style bits.
    style.fontJapanese = {cp932::FromUtf8("ＭＳ ゴシック"), 0, text_style::kBold};
    style.fontAlpha = {cp932::FromUtf8("ＭＳ ゴシック"), 0, 0};
    EXPECT_TRUE(text_style::LatinShownAsJapanese(style)) << "equal faces show as 同じフォント, flag clear";
    EXPECT_TRUE(text_style::LatinStyleEnabled(style));
    // Passing false gives the Latin font its own face. SyncLatinFont then leaves that face alone.
    text_style::SetLatinFollows(style, false, "Arial");
    EXPECT_EQ(style.fontAlpha.face, "Arial");
    text_style::SyncLatinFont(style);
    EXPECT_EQ(style.fontAlpha.face, "Arial") << "an own Latin face is kept";
    // Passing true copies the Japanese face and its bold style, and it disables the Latin style
    // controls.
    text_style::SetLatinFollows(style, true, "Arial");
    EXPECT_EQ(style.fontAlpha.face, style.fontJapanese.face);
    EXPECT_EQ(style.fontAlpha.style, text_style::kBold);
    EXPECT_FALSE(text_style::LatinStyleEnabled(style));
    // Once the Latin font follows, SyncLatinFont carries a later italic bit on the Japanese font
    // over to it.
    text_style::SetBit(style.fontJapanese.style, text_style::kItalic, true);
    text_style::SyncLatinFont(style);
    EXPECT_EQ(style.fontAlpha.style, text_style::kBold | text_style::kItalic);
}

// In these cases justify is withheld only for a name with automatic layout, and align left is
// offered only when that name is also justified. Character spacing goes off for justified (3) or
// fitted (80 rather than 100) free text. Kanji digits appear only for full-width Japanese or
// company address and telephone fields. Lot numbers appear only for address field 4, and
// vertical-only appears only with kanji set. The English groups get none of these options.
TEST(TextFrameRules, EnablingMatrix)
{
    using text_frame::FramePageEnables;
    using text_frame::FramePageState;
    struct Case {
        const char* what;
        FramePageState state;
        FramePageEnables expected;
    };
    // justify, char spacing, line spacing, name, full width, kanji, lot, vertical only, align left
    const Case cases[] = {
        {"no frame", {false, 0, 0}, {true, true, true, false, false, false, false, false, false}},
        {"free text frame", {true, 0, 0}, {true, true, true, false, false, false, false, false, false}},
        {"free text justified", {true, 0, 0, 100.0, 3}, {true, false, true, false, false, false, false, false, false}},
        {"fitted free text", {true, 0, 0, 80.0}, {true, false, true, false, false, false, false, false, false}},
        {"Japanese name", {true, 1, 2}, {true, true, false, true, true, false, false, false, false}},
        {"Japanese name, automatic layout", {true, 1, 2, 100.0, 0, true, true},
         {false, false, false, true, false, false, false, false, false}},
        {"justified Japanese name, automatic layout", {true, 1, 2, 100.0, 3, true, true},
         {false, false, false, true, false, false, false, false, true}},
        {"Japanese address", {true, 3, 3}, {true, true, false, false, true, false, false, false, false}},
        {"address, full width", {true, 3, 4, 100.0, 0, false, true},
         {true, true, false, false, true, true, true, false, false}},
        {"address, full width, kanji", {true, 5, 3, 100.0, 0, false, true, true},
         {true, true, false, false, true, true, false, true, false}},
        {"Japanese telephone, full width", {true, 3, 5, 100.0, 0, false, true},
         {true, true, false, false, true, true, false, false, false}},
        {"Japanese picture", {true, 1, 10}, {true, true, false, false, false, false, false, false, false}},
        {"English name", {true, 2, 0}, {true, true, false, false, false, false, false, false, false}},
        {"English address", {true, 4, 3, 100.0, 0, false, true},
         {true, true, false, false, false, false, false, false, false}},
        {"English company", {true, 6, 0}, {true, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each enable is checked on its own, so a failure names both the case and the flag.
        const FramePageEnables e = text_frame::UpdateEnables(c.state);
        EXPECT_EQ(e.justify, c.expected.justify) << c.what;
        EXPECT_EQ(e.charSpacing, c.expected.charSpacing) << c.what;
        EXPECT_EQ(e.lineSpacing, c.expected.lineSpacing) << c.what;
        EXPECT_EQ(e.nameCheck, c.expected.nameCheck) << c.what;
        EXPECT_EQ(e.fullWidth, c.expected.fullWidth) << c.what;
        EXPECT_EQ(e.kanjiDigits, c.expected.kanjiDigits) << c.what;
        EXPECT_EQ(e.lotNumbers, c.expected.lotNumbers) << c.what;
        EXPECT_EQ(e.verticalOnly, c.expected.verticalOnly) << c.what;
        EXPECT_EQ(e.alignLeft, c.expected.alignLeft) << c.what;
    }
}

TEST(TextFrameRules, SpacingClamps)
{
    struct Case {
        const char* text;
        std::optional<int16_t> typed; // applied while typing
        int16_t clamped;              // on leaving the box or on apply
    };
    // While typing, a value inside -100 to 100 applies, and empty or non-numeric text applies as
    // 0. Anything out of range, including text too long for the type, gives nothing. On leaving
    // the box, the value is clamped to the range instead, so 150 gives 100 and 99999999999 also
    // gives 100.
    const Case cases[] = {
        {"10", 10, 10},   {"-100", -100, -100}, {"100", 100, 100}, {"150", std::nullopt, 100},
        {"-101", std::nullopt, -100}, {"", 0, 0}, {"abc", 0, 0}, {"99999999999", std::nullopt, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_frame::TypedSpacing(c.text), c.typed) << c.text;
        EXPECT_EQ(text_frame::ClampSpacing(text_frame::SpacingValue(c.text)), c.clamped) << c.text;
    }
}

} // namespace
