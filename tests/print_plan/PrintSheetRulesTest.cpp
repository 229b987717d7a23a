// Rules of the print settings sheet and the print command without widgets:
// typed counts, offsets, the paper summary, the print page's record, the
// merge page's marks and modes, roll-paper offset, duplex and paper facts.
#include "app/document/Kadri7Doc.h"
#include "app/print/PrintCommandRules.h"
#include "app/print/PaperSync.h"
#include "app/print/PrintDataLogic.h"
#include "app/print/PrintSheetRules.h"
#include "paper/FormLoader.h"
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using namespace print_sheet;

// Each case gives the typed text, the count ClampTypedCount returns and the text
// CorrectedCountText puts back when the field is left. Counts stay in 1..999: zero, negative,
// empty and non-numeric text become 1, larger numbers become 999, and so does a number too large
// for int32. Text that already holds a count in range gets no correction.
TEST(PrintSheetRules, TypedCounts)
{
    struct Case {
        const char* typed;
        int32_t value;
        const char* shownAfterLeaving; // null: the text stays
    };
    // Worked cases: "1500" reads as 999 and the field is corrected to "999", while "3" reads as 3
    // and its text is kept, so the optional comes back empty.
    for (const Case& c : {Case{"3", 3, nullptr}, Case{"0", 1, "1"}, Case{"-4", 1, "1"}, Case{"", 1, "1"},
                          Case{"abc", 1, "1"}, Case{"999", 999, nullptr}, Case{"1500", 999, "999"},
                          Case{"99999999999999", 999, "999"}}) {
        EXPECT_EQ(ClampTypedCount(c.typed), c.value) << c.typed;
        const std::optional<std::string> shown = CorrectedCountText(c.typed);
        // value_or turns a missing correction into the text "(stays)", so a wrong result fails
        // with a readable message instead of throwing.
        if (c.shownAfterLeaving)
            EXPECT_EQ(shown.value_or("(stays)"), c.shownAfterLeaving) << c.typed;
        else
            EXPECT_FALSE(shown) << c.typed;
    }
}

// ScrollOffset takes the current offset, a scroll code and the thumb position. Line steps move by
// 1 and page steps by 5. Both thumb codes take the position, and kEndScroll keeps the value and
// ignores the position. In these cases kTop gives 0 and kBottom gives 200.
TEST(PrintSheetRules, OffsetScrollSteps)
{
    struct Case {
        int32_t value, code, position, result;
    };
    // The edge cases show the clamp to -200..200: 198 plus a page step gives 200, -199 minus a
    // page step gives -200, and a thumb at 900 gives 200.
    for (const Case& c : {Case{0, kLineDown, 0, 1}, Case{0, kLineUp, 0, -1}, Case{10, kPageDown, 0, 15},
                          Case{10, kPageUp, 0, 5}, Case{10, kThumbTrack, -37, -37}, Case{10, kThumbPosition, 44, 44},
                          Case{-150, kTop, 0, 0}, Case{-150, kBottom, 0, 200}, Case{198, kPageDown, 0, 200},
                          Case{-199, kPageUp, 0, -200}, Case{12, kEndScroll, 99, 12}, Case{0, kThumbTrack, 900, 200}})
        EXPECT_EQ(ScrollOffset(c.value, c.code, c.position), c.result) << c.value << " code " << c.code;
    // The offset is held in tenths of a millimetre and shown with one decimal, so 200 reads
    // "20.0mm" and -5 reads "-0.5mm".
    EXPECT_EQ(OffsetText(0), "0.0mm");
    EXPECT_EQ(OffsetText(200), "20.0mm");
    EXPECT_EQ(OffsetText(-5), "-0.5mm");
}

// PaperSummary builds a three-line CP932 text from the form, the orientation and the two offsets.
// It is turned into UTF-8 here only to compare it with readable literals.
TEST(PrintSheetRules, PaperSummary)
{
    FORMDATA paper;
    int32_t orientation = 0;
    ASSERT_TRUE(ChooseDefaultPaper(paper, orientation));
    // An orientation argument of 1 reads as 縦置き. Zero offsets read as 指定なし. A4 shows its size with
    // a space before "mm".
    EXPECT_EQ(cp932::ToUtf8(PaperSummary(paper, 1, 0, 0)),
              "ﾒｰｶｰ : ヒサゴ / 型番 : BM101S～104S\r\n用紙 : A4 / 210.0×297.0 mm / 縦置き\r\n印刷位置微調整\t指定なし");
    paper.PaperSize = 0;
    paper.UnitCode = kFormUnitMm;
    paper.Width = 91;
    paper.Height = 55;
    // With PaperSize 0 the line shows ﾌﾘｰ and the form's own Width and Height with the unit
    // attached. Orientation 0 reads as 横置き. The offsets 15 and -200 read as 1.5 and -20.0.
    EXPECT_EQ(cp932::ToUtf8(PaperSummary(paper, 0, 15, -200)),
              "ﾒｰｶｰ : ヒサゴ / 型番 : BM101S～104S\r\n用紙 : ﾌﾘｰ / 91.0×55.0mm / 横置き\r\n"
              "印刷位置微調整\t 横=1.5, 縦=-20.0");
    paper.PaperSize = 6;
    paper.UnitCode = kFormUnitInch;
    // Size code 6 is named 葉書, but the numbers and the unit still come from the form's Width,
    // Height and UnitCode, here 91.0×55.0 in inch.
    EXPECT_NE(cp932::ToUtf8(PaperSummary(paper, 1, 0, 0)).find("用紙 : 葉書 / 91.0×55.0inch / 縦置き"),
              std::string::npos);
}

// LoadFrameRecord merges the document's print settings with the view's FramePrintSettings. In the
// record, alternate is the inverse of the document's noAlternateSides (1 gives 0), and
// startWithBack is copied. BackChecksEnabled follows the print side, which is 2 here.
TEST(PrintSheetRules, FramePageRecord)
{
    CKadri7Doc doc;
    doc.Print().printSide = 2;
    doc.Print().noAlternateSides = 1;
    doc.Print().startWithBack = 1;
    // A plain sheet never prints crop marks, whatever the view had.
    doc.Paper().LayoutKind = kFormLayoutPlain;
    PrintFrameRecord record = LoadFrameRecord(doc, FramePrintSettings{2, 1, 1, 1});
    EXPECT_EQ(record.frame.cropMarks, 0);
    EXPECT_FALSE(CropMarksEnabled(doc));
    EXPECT_EQ(record.alternate, 0);
    EXPECT_EQ(record.startWithBack, 1);
    EXPECT_TRUE(BackChecksEnabled(record));
    // A fixed layout keeps the crop-mark value of 1 passed in by the view.
    doc.Paper().LayoutKind = kFormLayoutFixed;
    EXPECT_EQ(LoadFrameRecord(doc, FramePrintSettings{2, 1, 1, 1}).frame.cropMarks, 1);

    // Front only: the back-side words are not written.
    record.side = 0;
    record.alternate = 1;
    record.startWithBack = 0;
    EXPECT_FALSE(BackChecksEnabled(record));
    // ApplyFrameRecord writes printSide at once. It writes the two back-side words only for side
    // 2, so with side 0 the document keeps 1 and 1 although the record holds 1 and 0. The returned
    // view settings carry the record's frame line kind.
    const FramePrintSettings view = ApplyFrameRecord(record, doc);
    EXPECT_EQ(view.frameLineKind, 2);
    EXPECT_EQ(doc.Print().printSide, 0);
    EXPECT_EQ(doc.Print().noAlternateSides, 1);
    EXPECT_EQ(doc.Print().startWithBack, 1);
    record.side = 2;
    // With side 2 the record's alternate of 1 is written back inverted as noAlternateSides 0, and
    // startWithBack 0 is copied.
    ApplyFrameRecord(record, doc);
    EXPECT_EQ(doc.Print().noAlternateSides, 0);
    EXPECT_EQ(doc.Print().startWithBack, 0);
}

// Each test gets a document on the default paper with data merge on, and a store of four empty
// profile records.
class PrintDataRules : public testing::Test {
protected:
    void SetUp() override
    {
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        for (int32_t i = 0; i < 4; ++i)
            store.AddRecord(std::make_unique<PROFILE_RECORD>());
        doc.Merge().dataMerge = 1;
    }
    // Sets the store's marks to just the listed rows. The first call passes row -1 with mark 0,
    // then each listed row is marked 1.
    void Mark(std::initializer_list<int32_t> rows)
    {
        store.SetSelected(-1, 0, 0);
        for (int32_t row : rows)
            store.SetSelected(row, 1, 0);
    }
    // Reads the marks back from the store, in row order, so the tests check what the store holds
    // and not only what the logic reports.
    std::vector<int32_t> StoreMarks() const
    {
        std::vector<int32_t> marks;
        for (int32_t i = 0; i < store.GetCount(); ++i)
            marks.push_back(store.IsSelected(i));
        return marks;
    }

    CKadri7Doc doc;
    CProfileStore store;
};

// In one-person mode each ClickRow returns the rows whose mark changed. The first click marks 0.
// The second unmarks 0 and marks 1, so it returns {0, 1} and the store holds only row 1. Clicking
// the marked row again unmarks it and returns {1}. Row -1 changes nothing.
TEST_F(PrintDataRules, OnePersonMarksOnlyTheClickedPerson)
{
    doc.Merge().severalPersons = 0;
    Mark({});
    PrintDataLogic logic(&store);
    logic.Attach(doc);
    logic.LoadMarks();
    EXPECT_EQ(logic.GetCardsPerPerson(), 10) << "one person fills the sheet";
    EXPECT_EQ(logic.ClickRow(0), (std::vector<int32_t>{0}));
    EXPECT_EQ(logic.ClickRow(1), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(StoreMarks(), (std::vector<int32_t>{0, 1, 0, 0}));
    EXPECT_EQ(logic.ClickRow(1), (std::vector<int32_t>{1}));
    // With nobody marked, SelectionState reports -1.
    EXPECT_EQ(logic.SelectionState(), -1);
    EXPECT_TRUE(logic.ClickRow(-1).empty());
    // In this mode select-all, clear-all and cards-per-person are off and find stays on. SelectAll
    // does nothing and returns false.
    const PrintDataLogic::Enables enables = logic.GetEnables();
    EXPECT_FALSE(enables.selectAll) << "one-person mode";
    EXPECT_FALSE(enables.clearAll) << "nobody marked";
    EXPECT_FALSE(enables.cardsPerPerson);
    EXPECT_TRUE(enables.find);
    EXPECT_FALSE(logic.SelectAll());
}

// The store starts with rows 0, 2 and 3 marked in several-persons mode.
TEST_F(PrintDataRules, SwitchingToOnePersonClearsTheMarks)
{
    doc.Merge().severalPersons = 1;
    Mark({0, 2, 3});
    PrintDataLogic logic(&store);
    logic.Attach(doc);
    logic.LoadMarks();
    EXPECT_EQ(logic.GetCardsPerPerson(), 1);
    EXPECT_TRUE(logic.GetEnables().selectAll);
    // SetMode returns true only when the mode really changes, and ModeChanged stays false after a
    // repeat of the current mode.
    EXPECT_FALSE(logic.SetMode(PrintDataLogic::kSeveralPersons)) << "no change";
    EXPECT_FALSE(logic.ModeChanged());
    // Switching to one person clears every mark in the store and sets cards per person to 10.
    // Apply then writes the mode, 10 cards per person and a count of 1 into the document.
    EXPECT_TRUE(logic.SetMode(PrintDataLogic::kOnePerson)) << "the user is asked to choose";
    EXPECT_EQ(StoreMarks(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(logic.GetCardsPerPerson(), 10);
    logic.Apply(doc);
    EXPECT_EQ(doc.Merge().severalPersons, 0);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 10);
    EXPECT_EQ(doc.Merge().countPerPerson, 1);
}

// When the design does not keep one card per block, cards per person is disabled, and Apply writes
// 1 even though 3 was set.
TEST_F(PrintDataRules, CardsPerPersonAndEveryoneOrNobody)
{
    doc.Merge().severalPersons = 1;
    Mark({});
    doc.SetOneCardPerBlock(0);
    PrintDataLogic logic(&store);
    logic.Attach(doc);
    logic.LoadMarks();
    EXPECT_FALSE(logic.GetEnables().cardsPerPerson) << "the design does not keep one card per label";
    logic.SetCardsPerPerson(3);
    logic.Apply(doc);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 1);

    doc.SetOneCardPerBlock(1);
    // Attach is called again so the logic reads the document's new one-card-per-block setting and
    // enables cards per person.
    logic.Attach(doc);
    EXPECT_TRUE(logic.GetEnables().cardsPerPerson);
    logic.SetCardsPerPerson(3);
    // SelectAll and ClearAll return true only when they changed some mark. A second call on an
    // all-marked or all-clear store returns false.
    EXPECT_TRUE(logic.SelectAll());
    EXPECT_EQ(StoreMarks(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_FALSE(logic.GetEnables().selectAll) << "everybody is marked";
    EXPECT_FALSE(logic.SelectAll());
    logic.Apply(doc);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 3);
    EXPECT_TRUE(logic.ClearAll());
    EXPECT_FALSE(logic.ClearAll());
    EXPECT_EQ(StoreMarks(), (std::vector<int32_t>{0, 0, 0, 0}));

    // Without persons nothing is enabled and a mode change tells nothing.
    PrintDataLogic empty(nullptr);
    empty.Attach(doc);
    empty.LoadMarks();
    EXPECT_EQ(empty.GetEnables(), (PrintDataLogic::Enables{true, false, false, false}));
    EXPECT_FALSE(empty.SetMode(PrintDataLogic::kOnePerson));
}

// RollPrintOffset reads the typed roll offset, and text that is not a number gives 0.
// AddRollOffset adds the offset to offsetX for direction 1 (3 + 25 = 28) and to offsetY for
// direction 2.
TEST(PrintCommandRules, RollPaperOffsetAndOneCopy)
{
    EXPECT_EQ(RollPrintOffset("25"), 25);
    EXPECT_EQ(RollPrintOffset("abc"), 0);
    EXPECT_EQ(RollPrintOffset(""), 0);
    DocumentPrintSettings print;
    print.offsetX = 3;
    AddRollOffset(print, 1, 25);
    EXPECT_EQ(print.offsetX, 28);
    AddRollOffset(print, 2, 25);
    EXPECT_EQ(print.offsetY, 25);

    // OneCopyRule holds for one person printed on one side. Both sides or several persons turn it
    // off, and photo mode turns it back on even with several persons.
    CKadri7Doc doc;
    doc.Merge().severalPersons = 0;
    EXPECT_TRUE(OneCopyRule(doc));
    doc.Print().printSide = 2;
    EXPECT_FALSE(OneCopyRule(doc));
    doc.Print().printSide = 0;
    doc.Merge().severalPersons = 1;
    EXPECT_FALSE(OneCopyRule(doc));
    doc.SetPhotoMode(1);
    EXPECT_TRUE(OneCopyRule(doc));
}

// ChooseDuplex keeps the printer as it is for side 0 and for a printer without duplex. With
// alternating sides it picks two-sided without using the answer (idNo still gives twoSided).
// Otherwise the answer decides: yes gives twoSided, no gives oneSided and cancel gives cancel.
TEST(PrintCommandRules, DuplexForBothSides)
{
    using enum DuplexChoice;
    struct Case {
        int32_t side;
        bool printerDuplex, noAlternate;
        int32_t answer;
        DuplexChoice choice;
    };
    for (const Case& c : {Case{0, true, false, message_box::idYes, keep}, Case{2, false, true, message_box::idYes, keep},
                          Case{2, true, false, message_box::idNo, twoSided},
                          Case{2, true, true, message_box::idYes, twoSided},
                          Case{2, true, true, message_box::idNo, oneSided},
                          Case{2, true, true, message_box::idCancel, cancel}})
        EXPECT_EQ(ChooseDuplex(c.side, c.printerDuplex, c.noAlternate, c.answer), c.choice) << c.side << c.answer;
    // With default settings two-sided gives vertical duplex, and landscape gives horizontal.
    // One-sided gives simplex, and keep leaves the current duplex value.
    PrinterSettings settings;
    EXPECT_EQ(ApplyDuplexChoice(settings, twoSided).duplex, printer_code::kDuplexVertical);
    settings.orientation = printer_code::kLandscape;
    EXPECT_EQ(ApplyDuplexChoice(settings, twoSided).duplex, printer_code::kDuplexHorizontal);
    settings.duplex = printer_code::kDuplexHorizontal;
    EXPECT_EQ(ApplyDuplexChoice(settings, oneSided).duplex, printer_code::kSimplex);
    EXPECT_EQ(ApplyDuplexChoice(settings, keep).duplex, printer_code::kDuplexHorizontal);
}

// A default PrinterSettings matches the default document paper, but the same paper turned to
// landscape does not. A user size of 2100 by 2970 reports those physical sizes and matches. Letter
// does not match.
TEST(PrintCommandRules, PaperFactsOfTheJob)
{
    CKadri7Doc doc;
    int32_t orientation = 0;
    ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
    doc.SetHorizontal(1);
    PrinterSettings a4;
    EXPECT_TRUE(PrinterPaperMatches(PaperFactsOf(a4), PaperFactsOf(doc)));
    a4.orientation = printer_code::kLandscape;
    EXPECT_FALSE(PrinterPaperMatches(PaperFactsOf(a4), PaperFactsOf(doc))) << "A4 turned asks";
    PrinterSettings user;
    user.paperSize = printer_code::kPaperUser;
    user.paperWidth = 2100;
    user.paperLength = 2970;
    const PrinterPaperFacts facts = PaperFactsOf(user);
    EXPECT_EQ(facts.physicalWidth, 2100);
    EXPECT_EQ(facts.physicalHeight, 2970);
    EXPECT_TRUE(PrinterPaperMatches(facts, PaperFactsOf(doc)));
    PrinterSettings letter;
    letter.paperSize = printer_code::kPaperLetter;
    EXPECT_FALSE(PrinterPaperMatches(PaperFactsOf(letter), PaperFactsOf(doc)));
}

// For each sheet, the printer settings made by SyncedPrinterSettings from the document's paper
// must pass the paper check against the same document. The cases include sheets defined wider than
// tall, sheets turned by the horizontal flag, and free sizes.
TEST(PrintCommandRules, PaperCheckTakesThePageAsTheSynchronisationLaysIt)
{
    // Sheets as the document holds them: size code, width, height, horizontal flag.
    struct Case {
        int32_t code;
        double width, height;
        int32_t horizontal;
    };
    for (const Case& c : {Case{2, 2100, 2970, 1}, Case{2, 2970, 2100, 1} /* a landscape sheet as defined */,
                          Case{2, 2970, 2100, 0} /* a portrait sheet turned */, Case{3, 2100, 1480, 1},
                          Case{0, 1000, 1000, 1}, Case{0, 1000, 1000, 0}, Case{0, 2500, 900, 1}}) {
        CKadri7Doc doc;
        doc.Paper().PaperSize = c.code;
        doc.Paper().Width = c.width;
        doc.Paper().Height = c.height;
        doc.SetHorizontal(c.horizontal);
        const PrinterSettings synced = SyncedPrinterSettings(PrinterSettings{}, DocumentPaperOf(doc, false, false));
        EXPECT_TRUE(PrinterPaperMatches(PaperFactsOf(synced), PaperFactsOf(doc)))
            << c.code << " " << c.width << "x" << c.height << " horizontal " << c.horizontal;
        // The printer's page the other way round asks.
        PrinterSettings turned = synced;
        // Turning the synced printer page must fail the check. Square sheets are skipped because
        // turning them leaves width and height the same.
        turned.orientation = synced.orientation == printer_code::kPortrait ? printer_code::kLandscape
                                                                          : printer_code::kPortrait;
        if (c.width != c.height) {
            EXPECT_FALSE(PrinterPaperMatches(PaperFactsOf(turned), PaperFactsOf(doc)))
                << c.code << " " << c.width << "x" << c.height << " horizontal " << c.horizontal;
        }
    }
}

} // namespace
