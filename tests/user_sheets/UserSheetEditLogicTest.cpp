// The user-sheet editor's rules without widgets: a new sheet, paper sizes,
// typing and spin limits, the field checks and the layout checks of OK, the
// duplicate name, and free labels with their buttons and mouse handles.
#include "paper/UserSheetEditLogic.h"
#include "platform/gdi/GdiDC.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/user_sheets/UserSheetSupport.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {
using namespace user_sheet_test;
using Logic = UserSheetEditLogic;

// A new sheet opened in create mode.
void OpenNew(Logic& logic)
{
    // createFlag must be set before OnInitDialog, because the init reads it to build a new record
    // rather than load one.
    logic.createFlag = 1;
    logic.OnInitDialog();
}

// A new sheet is A4 (210 x 297) with one 50 mm label at (0, 0). Spin values count tenths of a mm:
// position 500 is 50.0 mm, and the range 30 to 2100 spans 3.0 mm up to the 210 mm paper width.
TEST(UserSheetEdit, NewSheetOpensAsA4WithOneLabelAtTheCorner)
{
    Logic logic;
    OpenNew(logic);
    EXPECT_EQ(logic.texts[Logic::kPaperWidth], "210.0");
    EXPECT_EQ(logic.texts[Logic::kPaperHeight], "297.0");
    EXPECT_EQ(logic.paperSizeIndex, 3); // "A4"
    EXPECT_EQ(logic.texts[Logic::kColumns], "1");
    EXPECT_EQ(logic.texts[Logic::kLabelWidth], "50.0");
    ASSERT_EQ(logic.record.Front.blocks.size(), 1u);
    const FORMDATA_FIXED& block = logic.record.Front.blocks[0];
    EXPECT_EQ(block.columns, std::vector<double>{0.0});
    EXPECT_EQ(block.rows, std::vector<double>{0.0});
    EXPECT_EQ(block.width, 50.0);
    EXPECT_EQ(cp932::ToUtf8(logic.record.GroupName), "ﾕｰｻﾞｰｼｰﾄ");
    EXPECT_EQ(cp932::ToUtf8(logic.record.CompanyName), "ユーザーシート");
    EXPECT_EQ(logic.record.UnitCode, kFormUnitMm);
    const Logic::States states = logic.UpdateControlStates();
    EXPECT_TRUE(states.sheetKinds);
    // Paper width and height are locked for a fixed paper size. Both gaps stay off while there is
    // a single column and a single row.
    EXPECT_FALSE(states.paperWidthHeight);
    EXPECT_FALSE(states.horizontalGap);
    EXPECT_FALSE(states.verticalGap);
    EXPECT_TRUE(states.columns);
    EXPECT_EQ(states.spinRanges[Logic::kLabelWidth], (std::pair<int32_t, int32_t>{30, 2100}));
    EXPECT_EQ(states.spinPositions[Logic::kLabelWidth], 500);
}

// Sizes are picked by name, because the index comes from a lookup in PaperSizes. The free size
// comes right after the letter size yet gives 210 x 297, so it does not keep the previous size.
TEST(UserSheetEdit, PaperSizesSetTheSizeAndTheFreeSizeEnablesIt)
{
    Logic logic;
    OpenNew(logic);
    const struct {
        const char* item;
        double width, height;
        bool free;
    } cases[] = {{"葉書", 100, 148, false}, {"往復葉書", 200, 148, false}, {"ﾚﾀｰ", 215.9, 279.4, false},
                 {"ﾌﾘｰ", 210, 297, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The index stays -1 if no entry has the name.
        int32_t index = -1;
        for (std::size_t i = 0; i < Logic::PaperSizes().size(); ++i)
            if (std::string(Logic::PaperSizes()[i].name) == c.item)
                index = int32_t(i);
        logic.OnPaperSizeChanged(index);
        EXPECT_EQ(logic.record.Width, c.width);
        EXPECT_EQ(logic.record.Height, c.height);
        EXPECT_EQ(logic.UpdateControlStates().paperWidthHeight, c.free);
    }
    EXPECT_EQ(Logic::FindPaperSizeIndex(10), 10);
    EXPECT_EQ(Logic::FindPaperSizeIndex(11), -1);
}

TEST(UserSheetEdit, TypingTakesValuesOnlyWithinTheTypingLimits)
{
    Logic logic;
    OpenNew(logic);
    // 300 does not fit beside a 50 mm label on A4: not taken while typing.
    EXPECT_FALSE(logic.OnTextChanged(Logic::kLeftMargin, "300.0"));
    // A refused text leaves the record untouched.
    EXPECT_EQ(logic.record.Front.blocks[0].columns[0], 0.0);
    EXPECT_TRUE(logic.OnTextChanged(Logic::kLeftMargin, "15"));
    EXPECT_EQ(logic.record.Front.blocks[0].columns[0], 15.0);
    // Columns take the grid; the gaps then enable.
    EXPECT_TRUE(logic.OnTextChanged(Logic::kColumns, "3"));
    // With label width 50, left margin 15 and no horizontal gap, three columns start at 15, 65 and
    // 115. The pitch equals the label width.
    EXPECT_EQ(logic.record.Front.blocks[0].columns, (std::vector<double>{15, 65, 115}));
    EXPECT_TRUE(logic.UpdateControlStates().horizontalGap);
    // Seventeen columns are refused while typing, matching the field check, where 16 is the
    // largest accepted.
    EXPECT_FALSE(logic.OnTextChanged(Logic::kColumns, "17"));
    // Paper width only with the free size.
    EXPECT_FALSE(logic.OnTextChanged(Logic::kPaperWidth, "100"));
    // Index 0 is the free size. Only after choosing it is the typed paper width taken.
    logic.OnPaperSizeChanged(0);
    EXPECT_TRUE(logic.OnTextChanged(Logic::kPaperWidth, "100"));
    EXPECT_EQ(logic.record.Width, 100.0);
    // The spin arrows count tenths and stop at the limit of the paper.
    logic.OnSpinDelta(Logic::kLabelWidth, 1);
    EXPECT_EQ(logic.texts[Logic::kLabelWidth], "50.1");
    EXPECT_EQ(logic.record.Front.blocks[0].width, 50.1);
    logic.OnTextChanged(Logic::kLabelWidth, "84.9");
    // 84.9 + 0.5 = 85.4 is clamped to the limit instead of being refused.
    logic.OnSpinDelta(Logic::kLabelWidth, 5); // 100 - 15 = 85 at most
    EXPECT_EQ(logic.texts[Logic::kLabelWidth], "85.0");
    // Row steps count whole rows: 1 becomes 2.
    logic.OnSpinDelta(Logic::kRows, 1);
    EXPECT_EQ(logic.texts[Logic::kRows], "2");
}

// CheckFields: the first failing field decides the message.
TEST(UserSheetEdit, CheckFieldsTable)
{
    using Setup = std::function<void(Logic&)>;
    // Builds a setup that writes one text into one field, for the cases that need nothing else.
    const auto set = [](Logic::Field field, const char* text) {
        return [field, text](Logic& logic) { logic.texts[field] = text; };
    };
    // Message ids are offsets from the first field message. 0 means the fields were accepted.
    const uint32_t first = own_string::kUserSheetFieldFirst;
    const struct {
        const char* what;
        Setup setup;
        uint32_t message; // 0: accepted
        const char* text;
    } cases[] = {
        {"sound", [](Logic&) {}, 0, ""},
        {"no name", [](Logic& l) { l.name.clear(); }, first, "用紙名（型番）を入力してください。"},
        {"free width empty", [](Logic& l) { l.OnPaperSizeChanged(0); l.texts[Logic::kPaperWidth].clear(); },
         first + 1, "用紙の幅を入力してください。"},
        {"free height 89", [](Logic& l) { l.OnPaperSizeChanged(0); l.texts[Logic::kPaperHeight] = "89"; }, first + 4,
         "用紙の高さが不正です。"},
        {"17 columns", set(Logic::kColumns, "17"), first + 6, "ラベルの横方向の面数が不正です。"},
        {"33 rows", set(Logic::kRows, "33"), first + 8, "ラベルの縦方向の面数が不正です。"},
        {"16 x 32", [](Logic& l) { l.texts[Logic::kColumns] = "16"; l.texts[Logic::kRows] = "32"; }, 0, ""},
        {"rows not a number", set(Logic::kRows, "abc"), first + 8, "ラベルの縦方向の面数が不正です。"},
        {"gap empty", set(Logic::kVerticalGap, ""), first + 11, "ラベルの上下間隔を入力してください。"},
        {"zero label width", set(Logic::kLabelWidth, "0"), first + 14, "ラベルの幅が不正です。"},
        {"label height 2.9", set(Logic::kLabelHeight, "2.9"), first + 16, "ラベルの高さが不正です。"},
        {"left margin 300 passes OK", set(Logic::kLeftMargin, "300.0"), 0, ""},
        {"top margin 592", set(Logic::kTopMargin, "592"), first + 20, "ラベルの上余白が不正です。"},
        {"plain sheet skips the labels",
         [](Logic& l) { l.ResetLayout(kFormLayoutPlain); l.texts[Logic::kLabelWidth] = "0"; }, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Logic logic;
        // Every case starts from a new sheet named "My sheet", so only its own setup can make it
        // fail.
        OpenNew(logic);
        logic.OnNameChanged(Sjis("My sheet"));
        c.setup(logic);
        const uint32_t id = logic.CheckFields();
        EXPECT_EQ(id, c.message);
        if (id) {
            // The id's text in the string table is checked too, so the message fits the field.
            EXPECT_EQ(string_table::LoadUtf8(id), c.text);
        }
    }
}

// CheckLabelLayout: questions asked and whether OK may close.
TEST(UserSheetEdit, CheckLabelLayoutTable)
{
    // Builds an A4 record in create mode, then overwrites block 0 with the given column and row
    // origins and label size.
    const auto grid = [](std::vector<double> columns, std::vector<double> rows, double w, double h) {
        Logic logic;
        logic.createFlag = 1;
        logic.OnInitDialog();
        FORMDATA_FIXED& block = logic.record.Front.blocks[0];
        block.columns = std::move(columns);
        block.rows = std::move(rows);
        block.width = w;
        block.height = h;
        return logic.record;
    };
    const struct {
        const char* what;
        FORMDATA sheet;
        int32_t answer;
        std::vector<std::string> asked;
        bool accepted;
    } cases[] = {
        {"grid inside", grid({0, 60, 120}, {0, 40}, 60, 40), message_box::idNo, {}, true},
        {"grid overlapping, No", grid({0, 50}, {0}, 60, 40), message_box::idNo,
         {"名刺が重なっています。このまま終了してよろしいですか？"}, false},
        {"grid off the right, Yes", grid({0, 100, 200}, {0}, 60, 40), message_box::idYes,
         {"名刺がはみ出しています。このまま終了してよろしいですか？"}, true},
        {"grid off the bottom, No", grid({0}, {0, 280}, 60, 40), message_box::idNo,
         {"名刺がはみ出しています。このまま終了してよろしいですか？"}, false},
        {"free sharing an edge", FreeSheet({{0, 0, 50, 50}, {50, 0, 50, 50}}), message_box::idNo, {}, true},
        {"free overlapping by 0.4 mm rounds apart", FreeSheet({{0, 0, 50.4, 50}, {50.4, 0, 50, 50}}),
         message_box::idNo, {}, true},
        {"free overlapping, Yes then off the sheet",
         FreeSheet({{0, 0, 50, 50}, {40, 0, 50, 50}, {180, 0, 50, 50}}), message_box::idYes,
         {"名刺が重なっています。このまま終了してよろしいですか？",
          "名刺がはみ出しています。このまま終了してよろしいですか？"},
         true},
        {"free none", FreeSheet({}), message_box::idYes, {"名刺が1枚もありません。"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Logic logic;
        // The record is copied without OnInitDialog, since the layout check reads only the record.
        logic.record.CopyFrom(c.sheet);
        // Every question is answered with the case's answer, and each text shown is recorded in
        // order.
        Messages messages(c.answer);
        EXPECT_EQ(logic.CheckLabelLayout(), c.accepted);
        EXPECT_EQ(messages.texts, c.asked);
    }
}

TEST(UserSheetEdit, OkRefusesARepeatedNameOnlyForANewSheet)
{
    Logic existing;
    OpenNew(existing);
    existing.OnNameChanged(Sjis("Mine"));
    FormList list;
    // The list holds a copy of a saved sheet named "Mine".
    list.push_back(std::make_unique<FORMDATA>(existing.record));

    Logic create;
    create.sheetList = &list;
    OpenNew(create);
    create.OnNameChanged(Sjis("Mine"));
    {
        Messages messages;
        // A new sheet with the same name is refused with one message. After a rename, OK passes.
        EXPECT_FALSE(create.OnOK());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], "同じメーカー名と型番の用紙があります。\n同じ名前は使えませんので、名前を変更してください。");
    }
    create.OnNameChanged(Sjis("Other"));
    EXPECT_TRUE(create.OnOK());

    // Opened on the listed sheet itself, the editor accepts OK without any message, even though
    // the name matches.
    Logic edit;
    edit.sheetList = &list;
    OpenOn(edit, existing.record);
    Messages none;
    EXPECT_TRUE(edit.OnOK());
    EXPECT_TRUE(none.texts.empty());
}

TEST(UserSheetEdit, EditingAGridReadsItsFieldsBack)
{
    Logic first;
    OpenNew(first);
    first.OnNameChanged(Sjis("3x4"));
    first.OnTextChanged(Logic::kLabelWidth, "60");
    first.OnTextChanged(Logic::kLabelHeight, "40");
    first.OnTextChanged(Logic::kColumns, "3");
    first.OnTextChanged(Logic::kRows, "4");
    first.OnTextChanged(Logic::kLeftMargin, "10");
    first.OnTextChanged(Logic::kTopMargin, "20");
    first.OnTextChanged(Logic::kHorizontalGap, "5");
    first.OnTextChanged(Logic::kVerticalGap, "2.5");
    Logic again;
    OpenOn(again, first.record);
    // Read back from the record, counts show as whole numbers and lengths with one decimal.
    for (const auto& [field, text] : {std::pair{Logic::kColumns, "3"}, {Logic::kRows, "4"}, {Logic::kLabelWidth, "60.0"},
                                      {Logic::kLeftMargin, "10.0"}, {Logic::kTopMargin, "20.0"},
                                      {Logic::kHorizontalGap, "5.0"}, {Logic::kVerticalGap, "2.5"}})
        EXPECT_EQ(again.texts[field], text) << field;
    // The sheet-kind choice is off when an existing sheet is opened, unlike a new one.
    EXPECT_FALSE(again.UpdateControlStates().sheetKinds);
}

// --- Free labels --------------------------------------------------------

DRect Box(const FORMDATA& sheet, int32_t index)
{
    // GetLabelRect fills the box of label index, and the helper returns it.
    DRect box;
    sheet.GetLabelRect(index, box);
    return box;
}

TEST(UserSheetFreeLabels, HandlesResizeWithinTheSheetAndMovesKeepTheSize)
{
    Logic logic;
    OpenOn(logic, FreeSheet({{0, 0, 50, 50}}));
    DRect rect{0, 0, 50, 50};
    // Handle 4 is bottom-right and adds (10, 5): 50 becomes 60 and 50 becomes 55.
    logic.ResizeByHandle(rect, 4, 10, 5);
    EXPECT_EQ(rect, (DRect{0, 0, 60, 55}));
    rect = {0, 0, 50, 50};
    // Dragging the top-left handle past the opposite corner stops 3 mm short of it: 50 - 3 = 47.
    logic.ResizeByHandle(rect, 0, 100, 100);
    EXPECT_EQ(rect, (DRect{47, 47, 50, 50}));
    rect = {0, 0, 50, 50};
    logic.ResizeByHandle(rect, 3, 500, 7); // the right edge stops on the sheet; dy is ignored
    EXPECT_EQ(rect, (DRect{0, 0, 210, 50}));
    rect = {10, 10, 60, 60};
    // Handle 8 changes nothing.
    logic.ResizeByHandle(rect, 8, 5, 5);
    EXPECT_EQ(rect, (DRect{10, 10, 60, 60}));
    rect = {100, 100, 150, 130};
    // A move keeps the 50 x 30 size. The right edge stops at 210, so left = 160. The top stops at
    // 0, so bottom = 30.
    logic.MoveLabel(rect, 200, -300);
    EXPECT_EQ(rect, (DRect{160, 0, 210, 30}));
}

// The DC of a 220 x 290 preview box as the editor maps it.
struct PreviewDc {
    // Uses the editor's mapping: a preview rectangle inset 5 px in a 220 x 290 image, with the
    // origin at the sheet corner, so At takes sheet millimetres.
    explicit PreviewDc(const FORMDATA& sheet) : image(220, 290, QImage::Format_RGB32), dc(image)
    {
        sheet.SetupPreviewDC(dc, RECT{5, 5, 215, 285}, nullptr, 1);
        sheet.SetOriginToSheetCorner(dc);
    }
    POINT At(int32_t x, int32_t y) const { return dc.LPtoDP(POINT{x, y}); }
    QImage image;
    GdiDC dc;
};

TEST(UserSheetFreeLabels, MouseDragsResizeMoveAndPickTheTopLabel)
{
    Logic logic;
    OpenOn(logic, FreeSheet({{0, 0, 50, 50}, {100, 100, 60, 40}, {120, 110, 60, 40}}));
    PreviewDc preview(logic.record);
    ASSERT_EQ(logic.currentLabel, 0);

    // Bottom-right handle of label 1 dragged by (+10, +5) mm.
    ASSERT_TRUE(logic.OnButtonDown(preview.dc, preview.At(50, 50)));
    EXPECT_EQ(logic.DragHandle(), 4);
    logic.OnMouseMove();
    logic.OnButtonUp({10, 5});
    EXPECT_EQ(Box(logic.record, 0), (DRect{0, 0, 60, 55}));
    EXPECT_EQ(logic.texts[Logic::kLabelWidth], "60.0");
    EXPECT_EQ(logic.texts[Logic::kLabelHeight], "55.0");

    // A press where labels 2 and 3 overlap picks 3 (drawn on top) and moves it.
    ASSERT_TRUE(logic.OnButtonDown(preview.dc, preview.At(130, 120)));
    EXPECT_EQ(logic.currentLabel, 2);
    EXPECT_EQ(logic.DragHandle(), -1);
    logic.OnMouseMove();
    logic.OnButtonUp({100, 0}); // beyond the right edge: stops on it
    // Moved by 100 mm, the left edge would reach 220. It is clamped so that right = 210 and left =
    // 210 - 60 = 150.
    EXPECT_EQ(Box(logic.record, 2), (DRect{150, 110, 210, 150}));
    EXPECT_EQ(logic.texts[Logic::kLeftMargin], "150.0");

    // A press outside every label and handle starts nothing.
    EXPECT_FALSE(logic.OnButtonDown(preview.dc, preview.At(100, 250)));
    EXPECT_FALSE(logic.IsDragging());
    EXPECT_EQ(logic.currentLabel, 2);

    // A click without a move neither moves nor resizes.
    ASSERT_TRUE(logic.OnButtonDown(preview.dc, preview.At(20, 20)));
    logic.OnButtonUp({0, 0});
    EXPECT_EQ(logic.currentLabel, 0);
    EXPECT_EQ(Box(logic.record, 0), (DRect{0, 0, 60, 55}));
}

TEST(UserSheetFreeLabels, ButtonsAddSwitchAndDelete)
{
    Logic logic;
    OpenOn(logic, FreeSheet({{10, 10, 40, 20}, {60, 10, 40, 20}}));
    // With two labels, the caption counts from 1, and "previous" is off on the first label.
    EXPECT_EQ(cp932::ToUtf8(logic.UpdateControlStates().switchCaption), "ラベルの切換え (1 / 2枚目)");
    EXPECT_FALSE(logic.UpdateControlStates().previous);
    EXPECT_TRUE(logic.UpdateControlStates().last);
    logic.SwitchLabel(Logic::kLast);
    EXPECT_EQ(logic.texts[Logic::kLeftMargin], "60.0");
    // A new label is appended as a 50 x 50 box at the sheet corner and becomes the current one.
    logic.AddLabel();
    EXPECT_EQ(logic.currentLabel, 2);
    EXPECT_EQ(Box(logic.record, 2), (DRect{0, 0, 50, 50}));
    EXPECT_EQ(cp932::ToUtf8(logic.UpdateControlStates().switchCaption), "ラベルの切換え (3 / 3枚目)");
    // Typing moves the current label.
    EXPECT_TRUE(logic.OnTextChanged(Logic::kTopMargin, "100"));
    EXPECT_EQ(Box(logic.record, 2).top, 100.0);
    for (int i = 0; i < 3; ++i)
        logic.DeleteLabel();
    // Once every label is deleted, no label is current, guide lines are disabled, and the width
    // field returns to 50.0.
    EXPECT_EQ(logic.currentLabel, -1);
    EXPECT_TRUE(logic.record.Front.labels.empty());
    const Logic::States states = logic.UpdateControlStates();
    EXPECT_EQ(cp932::ToUtf8(states.switchCaption), "ラベルはありません");
    EXPECT_FALSE(states.guideLines);
    EXPECT_FALSE(states.first || states.next);
    EXPECT_EQ(logic.texts[Logic::kLabelWidth], "50.0");
}

} // namespace
