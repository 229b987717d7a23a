// The document's model: card positions, new documents and what carries over.
#include "DocumentTestSupport.h"

#include "framework/parts/RectParts.h"
#include "platform/core/Profile.h"

#include <gtest/gtest.h>

using namespace doc_test;

// A fresh document has one card and one print flag. Each case then resets the cards for a paper
// and shows how the one-card-per-block choice sets the number of cards.
TEST(DocumentModel, DefaultsAndCardPositions)
{
    CKadri7Doc doc;
    EXPECT_TRUE(doc.Paper().IsPlain());
    EXPECT_EQ(doc.GetCardCount(), 1);
    EXPECT_EQ(doc.BackCards().size(), 1u);
    EXPECT_EQ(doc.PrintFlags(), std::vector<uint32_t>{1});
    EXPECT_EQ(doc.HeaderFooter().face, Sjis("ＭＳ ゴシック"));
    EXPECT_EQ(doc.HeaderFooter().headerMargin, 150);
    EXPECT_EQ(doc.GetPrintResolution().x, 600);
    EXPECT_EQ(doc.Legacy().values.size(), 64u);
    EXPECT_EQ(doc.Legacy().strings.size(), 64u);
    EXPECT_EQ(doc.FrontCards()[0]->GetDocument(), &doc);

    struct Case {
        FORMDATA paper;
        int32_t oneCardPerBlock;
        std::size_t cards, flags;
    };
    // TwoBlocksOf2x5 has 20 labels: one card per block gives 2 cards, and one card per label gives
    // 20, but both give 20 print flags, one for each label. Three free boxes give 3 cards even
    // with one card per block set. An empty FORMDATA still gives one card and one flag.
    const Case cases[] = {
        {TwoBlocksOf2x5(), 1, 2, 20},
        {TwoBlocksOf2x5(), 0, 20, 20},
        {FreePaper({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}), 1, 3, 3},
        {FORMDATA(), 0, 1, 1},
    };
    for (const Case& c : cases) {
        doc.Paper() = c.paper;
        doc.SetOneCardPerBlock(c.oneCardPerBlock);
        doc.ResetCards(0);
        EXPECT_EQ(doc.FrontCards().size(), c.cards);
        EXPECT_EQ(doc.BackCards().size(), c.cards);
        EXPECT_EQ(doc.PrintFlags(), std::vector<uint32_t>(c.flags, 1));
    }
}

TEST(DocumentModel, NewDocumentTakesTheApplicationsPaperAndTurnsTallCards)
{
    FakeApp app;
    CKadri7Doc doc;
    doc.SetAppServices(&app);
    NewDocumentRecord record;
    record.paper = TwoBlocksOf2x5();
    record.paper.UnitCode = kFormUnitMm;
    record.paper.Width = 210;
    record.paper.Height = 297;
    record.horizontal = 0;
    app.record = record;
    // The user's LabelReverse setting is saved and written back after each OnNewDocument, so the
    // test leaves the profile as it found it.
    const int32_t before = Profile::User().GetInt("Config", "LabelReverse", 0);
    Profile::User().WriteInt("Config", "LabelReverse", 1);
    ASSERT_EQ(doc.OnNewDocument(), 1);
    Profile::User().WriteInt("Config", "LabelReverse", before);

    // Tall cards (horizontal 0) turn the record's paper a quarter turn after conversion from mm to
    // 0.1 mm. The sheet's x then equals the paper's height, the print orientation is 2, and the
    // two blocks give two cards.
    FORMDATA expected = record.paper;
    expected.ConvertToTenthMm();
    expected.RotateQuarterTurn(1);
    EXPECT_EQ(doc.Paper(), expected);
    EXPECT_EQ(doc.GetLabelReverse(), 1);
    EXPECT_EQ(doc.GetHorizontal(), 0);
    EXPECT_EQ(doc.GetOrientedSheetSize().x, doc.Paper().Height);
    EXPECT_EQ(doc.GetPrintOrientation(), 2);
    EXPECT_EQ(doc.GetCardCount(), 2);
    EXPECT_EQ(app.printerSetups, 1);
    EXPECT_EQ(doc.GetNewDocumentFlag(), 1);

    // Upright cards: the paper is not turned and the value stays 0.
    app.record->horizontal = 1;
    Profile::User().WriteInt("Config", "LabelReverse", 1);
    doc.OnNewDocument();
    Profile::User().WriteInt("Config", "LabelReverse", before);
    expected = record.paper;
    expected.ConvertToTenthMm();
    EXPECT_EQ(doc.Paper(), expected);
    EXPECT_EQ(doc.GetLabelReverse(), 0);
}

TEST(DocumentModel, NewDocumentKeepsWhatItDoesNotSet)
{
    FakeApp app;
    CKadri7Doc doc;
    doc.SetAppServices(&app);
    doc.Paper() = TwoBlocksOf2x5();
    doc.ResetCards(0);
    doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 10, 10}));
    doc.Print().offsetX = 33;
    doc.Print().printSide = 2;
    doc.HeaderFooter().headerTexts[0] = "head";
    doc.SetModifiedFlag(1);

    // With no record, the paper and cards stay, and the print and header settings survive while
    // the parts are emptied. One person gets cardsPerPerson equal to the 20 labels, and the
    // modified flag is cleared.
    app.severalPersons = 0;
    app.withoutPersonData = 1;
    app.photoMode = 1;
    ASSERT_EQ(doc.OnNewDocument(), 1);
    EXPECT_EQ(doc.Print().offsetX, 33);
    EXPECT_EQ(doc.Print().printSide, 2);
    EXPECT_EQ(doc.HeaderFooter().headerTexts[0], "head");
    EXPECT_EQ(doc.GetCardCount(), 2) << "no record: the paper and cards stay";
    EXPECT_EQ(doc.FrontCards()[0]->GetPartCount(), 0) << "emptied";
    EXPECT_EQ(doc.Merge().cardsPerPerson, 20) << "one person: the label count";
    EXPECT_EQ(doc.Merge().dataMerge, 0);
    EXPECT_EQ(doc.GetPhotoMode(), 1);
    EXPECT_EQ(doc.IsModified(), 0);

    // Several persons change cardsPerPerson from the label count to 1.
    app.severalPersons = 1;
    doc.OnNewDocument();
    EXPECT_EQ(doc.Merge().cardsPerPerson, 1);
    EXPECT_EQ(doc.Merge().severalPersons, 1);
}

// FakeView shows the front by default, so only the front card is emptied. The only thing the view
// is asked to do is clear its history.
TEST(DocumentModel, DeleteContentsEmptiesOnlyTheCurrentSide)
{
    FakeView view;
    CKadri7Doc doc;
    doc.SetEditView(&view);
    doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 10, 10}));
    doc.BackCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 10, 10}));
    doc.DeleteContents();
    EXPECT_EQ(doc.FrontCards()[0]->GetPartCount(), 0);
    EXPECT_EQ(doc.BackCards()[0]->GetPartCount(), 1);
    EXPECT_EQ(view.calls, std::vector<std::string>{"ClearHistory"});
}

// A full path loses its folder and its last extension. A bare name with no folder is left exactly
// as it was.
TEST(DocumentModel, ReduceTitleToName)
{
    CKadri7Doc doc;
    doc.SetPathName("/home/u/old.card.kd3");
    doc.ReduceTitleToName();
    EXPECT_EQ(doc.GetPathName(), std::filesystem::path("old.card"));
    doc.SetPathName("plain.kd2");
    doc.ReduceTitleToName();
    EXPECT_EQ(doc.GetPathName(), std::filesystem::path("plain.kd2"));
}
