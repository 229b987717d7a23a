// The barcode page's rules without widgets: what a kind shows and forces,
// the CODE 128 editing rules, the silent and the reported validations, and
// the page's values written into the record.
#include "app/panes/codes/BarcodePageLogic.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

// Holds the single character that marks, in the code text, the place of one entry of
// page.specials; the deletion cases build their texts from it.
const std::string kMarker(1, char(kCode128Marker));

// Records the messages shown while it lives.
struct Messages {
    // The answerer's callback records each request's text and answers OK, so no message box waits
    // for a click while the test runs.
    Messages()
        : answer([this](const message_box::Request& request) {
              shown.push_back(request.text);
              return int32_t(message_box::idOk);
          })
    {
    }
    // Declared before answer, so the vector is built before the answerer can call into it and is
    // destroyed after it.
    std::vector<std::string> shown;
    message_box::ScopedAnswerer answer;
};

// Goes through Load from default settings with only the kind and code changed, the same way the
// page is filled from a record.
BarcodePageState PageOf(int32_t kind, const std::string& code = {})
{
    BARCODE_SETTINGS settings = BARCODE_SETTINGS::Defaults();
    settings.symbology = kind;
    settings.data = code;
    BarcodePageState page;
    page.Load(settings);
    return page;
}

TEST(BarcodePageRules, KindsShowAndForceTheirControls)
{
    struct Case {
        int32_t kind;
        bool checkEnabled, ratio, specials, frame;
        int32_t checkDigit;
    };
    // Each row gives the kind chosen, whether the check-digit box is enabled, which of the ratio,
    // specials and frame controls show, and the check digit left afterwards. Starting from 1, only
    // NW-7 ends with 0.
    const Case cases[] = {
        {barcodeCode39, true, true, false, false, 1},   {barcodeCode128, false, false, true, false, 1},
        {barcodeNw7, false, true, false, false, 0},     {barcodeItf, false, true, false, true, 1},
        {barcodeJan8, false, false, false, false, 1},   {barcodeUpcE, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        // Every case starts from JAN-13 with a code and the check digit on, so each row shows only
        // what the switch itself changes.
        BarcodePageState page = PageOf(barcodeJan13, "490123456789");
        page.checkDigit = 1;
        EXPECT_TRUE(page.ChooseKind(c.kind));
        const BarcodeControls controls = page.Controls();
        EXPECT_EQ(controls.checkEnabled, c.checkEnabled) << c.kind;
        EXPECT_EQ(controls.ratioShown, c.ratio) << c.kind;
        EXPECT_EQ(controls.specialsShown, c.specials) << c.kind;
        EXPECT_EQ(controls.frameShown, c.frame) << c.kind;
        EXPECT_EQ(page.checkDigit, c.checkDigit) << c.kind;
        EXPECT_EQ(page.code, "") << "a new kind clears the code";
        // Height and bar width are reset to the chosen kind's defaults from BarcodeKindOf.
        EXPECT_EQ(page.heightText, BarcodeKindOf(c.kind).heightText);
        EXPECT_EQ(page.barText, BarcodeKindOf(c.kind).barText);
    }
    BarcodePageState page = PageOf(barcodeNw7);
    EXPECT_FALSE(page.ChooseKind(barcodeNw7)) << "the same kind is no change";
}

TEST(BarcodePageRules, TheFrameForcesMargins)
{
    // ITF is the kind in the table above whose frame control shows. Turning the frame on sets
    // margins to 1 and greys the margins box.
    BarcodePageState page = PageOf(barcodeItf, "12345");
    page.margins = 0;
    EXPECT_TRUE(page.SetFrame(true));
    EXPECT_EQ(page.margins, 1);
    EXPECT_FALSE(page.Controls().marginsEnabled);
    EXPECT_FALSE(page.SetMargins(false)) << "the greyed box changes nothing";
    EXPECT_TRUE(page.SetFrame(false));
    EXPECT_TRUE(page.Controls().marginsEnabled);
    // The check digit and margins boxes tell the sheet at once.
    EXPECT_TRUE(page.SetMargins(false));
    // CODE 39 is the only kind above with the check-digit box enabled, so turning it off reports a
    // change and stores 0.
    BarcodePageState code39 = PageOf(barcodeCode39, "AB");
    EXPECT_TRUE(code39.SetCheckDigit(false));
    EXPECT_EQ(code39.checkDigit, 0);
}

TEST(BarcodePageRules, Code128Deletions)
{
    struct Case {
        const char* name;
        std::string before, after;
        int32_t caret;
        bool selectionEmpty;
        uint32_t message; // 0: accepted
        std::size_t specialsLeft;
    };
    // before is the text when the edit starts, after the text the edit box holds afterwards, with
    // its caret. A non-zero message is the string id of the refusal. For example, removing the
    // last "C" at caret 3 is accepted and keeps one special. Removing the marker and the "C"
    // together, or removing "B" in the middle, is refused. An empty box drops every special.
    const Case cases[] = {
        {"last character", "AB" + kMarker + "C", "AB" + kMarker, 3, true, 0, 1},
        {"last marker drops one code", "AB" + kMarker + kMarker, "AB" + kMarker, 3, true, 0, 1},
        {"two at once", "AB" + kMarker + "C", "AB", 2, true, 42014, 2},
        {"in the middle", "AB" + kMarker + "C", "A" + kMarker + "C", 1, true, 42015, 2},
        {"everything", "AB" + kMarker + "C", "", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        BarcodePageState page = PageOf(barcodeCode128);
        page.code = c.before;
        // The specials list is sized to the markers in the text: two markers give {65, 66} and one
        // gives {65}.
        page.specials = {65, 66};
        if (std::count(c.before.begin(), c.before.end(), char(kCode128Marker)) == 1)
            page.specials = {65};
        const std::size_t before = page.specials.size();
        Messages messages;
        const BarcodePageState::CodeChange change = page.EditCode(c.after, c.caret, c.selectionEmpty);
        // A refused edit shows exactly one message and hands back the old text to put back into
        // the box. The specials list keeps its size.
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0], string_table::Load(c.message)) << c.name;
            EXPECT_TRUE(change.restored) << c.name;
            EXPECT_EQ(change.restoredText, c.before) << c.name;
            EXPECT_EQ(page.specials.size(), before) << c.name;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            EXPECT_EQ(page.code, c.after) << c.name;
            EXPECT_EQ(page.specials.size(), c.specialsLeft) << c.name;
        }
    }
}

TEST(BarcodePageRules, TypedMarkerIsRefusedAndSpecialsAppend)
{
    BarcodePageState page = PageOf(barcodeCode128);
    page.code = "AB";
    Messages messages;
    // Typing the marker character by hand is refused with a message. selectTail is also set on the
    // returned change.
    const BarcodePageState::CodeChange change = page.EditCode("AB" + kMarker, 3, true);
    EXPECT_TRUE(change.restored);
    EXPECT_TRUE(change.selectTail);
    EXPECT_EQ(messages.shown, std::vector<std::string>{string_table::Load(42016)});
    // AddSpecial appends a marker to the code and the stored value to specials. Row 9 is stored as
    // 73, and its list entry shows that number before the name, while row 32 shows a name only.
    EXPECT_TRUE(page.AddSpecial(9)); // HT
    EXPECT_EQ(page.code, "AB" + kMarker);
    EXPECT_EQ(page.specials, std::vector<int32_t>{73});
    EXPECT_EQ(Code128SpecialListText(Code128Specials()[9]), " 73 HT");
    EXPECT_EQ(Code128SpecialListText(Code128Specials()[32]), " FNC1");
    // A code of 32 characters is treated as full, so AddSpecial returns false.
    page.code = std::string(32, 'A');
    EXPECT_FALSE(page.AddSpecial(0)) << "a full code takes no more";
}

TEST(BarcodePageRules, FixedLengthCodesApplyAtTheirLength)
{
    BarcodePageState page = PageOf(barcodeJan8);
    // For JAN-8, notify is set only when the text reaches exactly seven digits. Six or eight
    // digits leave it off.
    EXPECT_FALSE(page.EditCode("490123", 6, true).notify);
    EXPECT_TRUE(page.EditCode("4901234", 7, true).notify) << "seven digits apply at once";
    EXPECT_FALSE(page.EditCode("49012345", 8, true).notify) << "the eighth digit is not applied";
}

TEST(BarcodePageRules, ReportedValidations)
{
    struct Case {
        const char* name;
        // Every validator takes the kind, the text and whether to show messages, and returns 1 to
        // pass and 0 to fail.
        int32_t (*check)(int32_t, const std::string&, bool);
        int32_t kind;
        std::string text;
        std::string message; // empty: passes
    };
    const auto load = [](uint32_t id) { return string_table::Load(id); };
    // Adapts ValidateBarcodeCode to that shape by passing 0 as its third argument.
    const auto code = [](int32_t kind, const std::string& text, bool messages) {
        return ValidateBarcodeCode(kind, text, 0, messages);
    };
    // Height 2.54 passes, while 100.001 and 0.05 fail with different messages. ITF takes an odd
    // length such as seven digits but refuses letters.
    const Case cases[] = {
        {"height 100.001 cm", ValidateBarcodeHeight, barcodeJan13, "100.001", load(42018)},
        {"height 0.05 cm", ValidateBarcodeHeight, barcodeJan13, "0.05", load(42031)},
        {"height 2.54 cm", ValidateBarcodeHeight, barcodeJan13, "2.54", ""},
        {"bar 25.01 mm", ValidateBarcodeBarWidth, barcodeCode39, "25.01", load(42032)},
        {"bar 0.333 mm", ValidateBarcodeBarWidth, barcodeCode39, "0.333", load(42034)},
        {"empty code", code, barcodeCode39, "", load(42019)},
        {"JAN-8 of six", code, barcodeJan8, "490123", Sjis("JAN-8は7桁入力して下さい")},
        {"JAN-13 letters", code, barcodeJan13, "49012345678A", load(42021)},
        {"UPC-E of five", code, barcodeUpcE, "12345", Sjis("UPC-Eは6桁入力して下さい")},
        {"CODE 39 lower case", code, barcodeCode39, "abc", load(42025)},
        {"CODE 39 of 33", code, barcodeCode39, std::string(33, 'A'), Sjis("CODE 39は32桁まで入力可能です")},
        {"NW-7 without start", code, barcodeNw7, "1234B", load(42013)},
        {"ITF letters", code, barcodeItf, "12A", load(42035)},
        {"ITF any length", code, barcodeItf, "1234567", ""},
    };
    // Each validator runs twice. The silent run must show nothing, and the reporting run must
    // return the same result. A failing case shows exactly one message.
    for (const Case& c : cases) {
        Messages silent;
        const int32_t quiet = c.check(c.kind, c.text, false);
        EXPECT_TRUE(silent.shown.empty()) << c.name;
        Messages messages;
        EXPECT_EQ(c.check(c.kind, c.text, true), quiet) << c.name;
        if (c.message.empty()) {
            EXPECT_EQ(quiet, 1) << c.name;
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        } else {
            EXPECT_EQ(quiet, 0) << c.name;
            EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.name;
        }
    }
    Messages size;
    EXPECT_EQ(ValidateBarcodeTextSize("131", true), 0);
    EXPECT_EQ(size.shown, std::vector<std::string>{Sjis("文字サイズは1～130の間で指定して下さい")});
}

TEST(BarcodePageRules, ApplyWritesTheRecord)
{
    BarcodePageState page = PageOf(barcodeJan13);
    Messages messages;
    BARCODE_SETTINGS settings = BARCODE_SETTINGS::Defaults();
    // An empty code is refused with the same message as the empty-code row in ReportedValidations,
    // and nothing is written.
    EXPECT_EQ(page.ApplyToSettings(settings), 0) << "an empty code is refused";
    EXPECT_EQ(messages.shown, std::vector<std::string>{string_table::Load(42019)});

    page.code = "490123456789";
    // Typing the bar width updates the magnification: 0.66 gives "2.0". One spin step to 0.67
    // below gives "2.03030".
    page.TypeBarWidth("0.66");
    EXPECT_EQ(page.magnification, "2.0");
    // The text size is stored in tenths: "10.5" becomes 105.
    page.sizeText = "10.5";
    ASSERT_EQ(page.ApplyToSettings(settings), 1);
    EXPECT_EQ(settings.ratioText, "2.0") << "JAN takes its magnification as the ratio";
    EXPECT_EQ(settings.textSize, 105);
    EXPECT_EQ(settings.barWidthText, "0.66");
    EXPECT_EQ(page.SpinBarWidth(1), "0.67");
    EXPECT_EQ(page.magnification, "2.03030");

    BarcodePageState itf = PageOf(barcodeItf, "12345");
    // For ITF the ratio set on the page is written as it is. It does not come from the
    // magnification.
    itf.SetRatio("2.8");
    ASSERT_EQ(itf.ApplyToSettings(settings), 1);
    EXPECT_EQ(settings.ratioText, "2.8");
    // Spinning 200 steps down stops at "0.10", the lower end of ITF's height range.
    EXPECT_EQ(itf.SpinHeight(-200), "0.10") << "the spin stops at the kind's range";
}

} // namespace
