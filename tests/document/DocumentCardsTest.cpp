// Labels of cards, hit tests, copying and clearing cards, print support and
// the forwarding to the editing view.
#include "DocumentTestSupport.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/RectParts.h"
#include "framework/render/Screen.h"
#include "text/TextFrameFields.h"

#include <gtest/gtest.h>

using namespace doc_test;

namespace {

// A 2 x 5 block of 900 x 450 and a 3 x 1 block of 600 x 300.
FORMDATA MixedBlocks()
{
    // Block 0 holds 2 columns x 5 rows = 10 labels (cards 0 to 9), and block 1 holds three labels
    // in a single row (cards 10 to 12), 13 in all. Card 2 is row 1, column 0 of block 0.
    return FixedPaper({Block({100, 1050}, {100, 600, 1100, 1600, 2100}, 900, 450),
                       Block({100, 750, 1400}, {2600}, 600, 300)});
}

// Marks a card with a part whose width is the mark, to tell copies apart.
void Mark(CVxPartsPage* card, double mark) { card->AddPart(new CVxRectParts(DRect{0, 0, mark, 1})); }

// The mark is the x of the second stored point of the part at index 0, which is the width Mark
// gave it. A card without parts reads 0.
double MarkOf(const CVxPartsPage* card)
{
    return card->GetPartCount() ? card->GetPartAt(0)->GetStoredPoints()[1].x : 0;
}

// One mark per front card, in card order.
std::vector<double> Marks(const CKadri7Doc& doc)
{
    std::vector<double> marks;
    for (const auto& card : doc.FrontCards())
        marks.push_back(MarkOf(card.get()));
    return marks;
}

class DocumentCards : public ::testing::Test {
protected:
    // The cards are reset after the paper and the mode are set, since the card counts checked
    // below depend on both.
    void Use(FORMDATA paper, int32_t oneCardPerBlock)
    {
        doc.Paper() = std::move(paper);
        doc.SetOneCardPerBlock(oneCardPerBlock);
        doc.ResetCards(0);
    }
    CKadri7Doc doc;
};

// A merge frame as the document sees it.
class FrameStub : public CVxRectParts, public TextFrameFields {
public:
    // Only the group varies between stubs; a nonzero group is what the tests treat as a bound
    // frame.
    explicit FrameStub(int32_t group) : m_group(group) {}
    int32_t GetItemGroup() const override { return m_group; }
    int32_t GetContentType() const override { return 0; }
    int32_t GetItemIndex() const override { return 15; }
    const std::string& GetFreeText() const override { return m_text; }
    const std::string& GetItemText() const override { return m_text; }

private:
    int32_t m_group;
    std::string m_text;
};

} // namespace

TEST_F(DocumentCards, LabelRecordOfCard)
{
    // With a label per card there are 10 + 3 = 13 cards. Card 9 is the last of block 0 and card 11
    // falls in block 1.
    Use(MixedBlocks(), 0);
    EXPECT_EQ(doc.GetCardCount(), 13);
    const auto& blocks = doc.Paper().Front.blocks;
    EXPECT_EQ(doc.GetLabelRecordOfCard(doc.FrontCards()[9].get()), &blocks[0]);
    EXPECT_EQ(doc.GetLabelRecordOfCard(doc.FrontCards()[11].get()), &blocks[1]);
    EXPECT_EQ(doc.GetLabelRecordOfCard(doc.BackCards()[10].get()), &doc.Paper().Back.blocks[1]);
    CVxPartsPage stranger;
    // A card the document does not hold has no label record.
    EXPECT_EQ(doc.GetLabelRecordOfCard(&stranger), nullptr);
    EXPECT_EQ(doc.GetCardSize(doc.FrontCards()[12].get()).x, 600);
    // Without a card the size is the whole sheet, 2100 wide.
    EXPECT_EQ(doc.GetCardSize(nullptr).x, 2100);

    Use(MixedBlocks(), 1);
    // One card per block leaves two cards, one for each block.
    EXPECT_EQ(doc.GetCardCount(), 2);
    EXPECT_EQ(doc.GetLabelRecordOfCard(doc.FrontCards()[1].get()), &doc.Paper().Front.blocks[1]);
}

TEST_F(DocumentCards, HitTestAndCardOfLabel)
{
    Use(MixedBlocks(), 0);
    // Label 1 (block 0, row 0, column 1) spans x 1050..1950 on the sheet.
    const double l = 1050 - 1050, t = 100 - 1485; // sheet 2100 x 2970 centred
    // Sheet coordinates are centred, so a point's sheet x has 1050 subtracted and its sheet y 1485
    // subtracted. Label 1's top-left corner at x 1050, y 100 becomes 0, -1385.
    int32_t index = -1;
    DPoint p{l, t};
    EXPECT_EQ(doc.HitTestCard(&p, &index), doc.FrontCards()[1].get());
    EXPECT_EQ(index, 1);
    p = {l + 900, t};
    index = -1;
    // A label spans from its left edge up to, but not including, left + width; x 1950 is already
    // outside.
    EXPECT_EQ(doc.HitTestCard(&p, &index), nullptr) << "the right edge belongs to the next label";
    EXPECT_EQ(index, -1);
    p = {l + 899.9, t + 449.9};
    EXPECT_EQ(doc.HitTestCard(&p, &index), doc.FrontCards()[1].get());
    // Sheet point (760, 2610) falls in block 1, column 1, row 0, which is card 10 + 1 = 11.
    p = {750 - 1050 + 10, 2600 - 1485 + 10};
    EXPECT_EQ(doc.HitTestCard(&p, &index), doc.FrontCards()[11].get());
    EXPECT_EQ(index, 11);
    // Without a point the first card is returned with index 0.
    EXPECT_EQ(doc.HitTestCard(nullptr, &index), doc.FrontCards()[0].get());
    EXPECT_EQ(index, 0);

    EXPECT_EQ(doc.GetCardAt(12), doc.FrontCards()[12].get());
    EXPECT_EQ(doc.GetCardAt(13), nullptr);
    // Indices outside 0..12 give no card.
    EXPECT_EQ(doc.GetCardAt(-1), nullptr);

    Use(MixedBlocks(), 1);
    // The point still lies in block 1, now card 1. With one card per block, every label of block 0
    // (0 to 9) maps to card 0 and label 10 maps to card 1.
    EXPECT_EQ(doc.HitTestCard(&p, &index), doc.FrontCards()[1].get());
    EXPECT_EQ(index, 1) << "the counter advances per block";
    EXPECT_EQ(doc.GetCardAt(9), doc.FrontCards()[0].get());
    EXPECT_EQ(doc.GetCardAt(10), doc.FrontCards()[1].get());

    Use(FORMDATA(), 0);
    p = {5000, 5000};
    // A plain sheet has a single card, which every point hits.
    EXPECT_EQ(doc.HitTestCard(&p, &index), doc.FrontCards()[0].get());
    EXPECT_EQ(doc.GetCardAt(0), doc.FrontCards()[0].get());
    EXPECT_EQ(doc.GetCardAt(1), nullptr);
}

TEST_F(DocumentCards, HitTestUsesTheSideShown)
{
    FORMDATA paper = FreePaper({{0, 0, 100, 100}});
    paper.Back.labels[0].x = 1000;
    Use(paper, 0);
    FakeView view;
    doc.SetEditView(&view);
    // The point lies just inside the back label at x 1000. The front label covers sheet x -1050 to
    // -950, so with the front shown the point hits nothing.
    const DPoint onBack{1000 - 1050 + 1, -1485 + 1};
    EXPECT_EQ(doc.HitTestCard(&onBack, nullptr), nullptr);
    view.frontShown = 0;
    doc.SwitchSide(0, nullptr);
    EXPECT_EQ(doc.HitTestCard(&onBack, nullptr), doc.BackCards()[0].get());
}

TEST_F(DocumentCards, BlockGaps)
{
    struct Case {
        std::vector<double> columns;
        double width;
        double gap;
    };
    // The x gap is the step between columns minus the width: 1000 - 100 - 850 = 50. A single
    // column gives 0, and overlapping columns (a step of 400 against a width of 850) also give 0
    // rather than a negative gap. The y gap is always 600 - 550 = 50.
    for (const Case& c : {Case{{100, 1000}, 850, 50}, Case{{100}, 850, 0}, Case{{100, 500}, 850, 0},
                          Case{{0, 500, 1000}, 450, 50}}) {
        const DPoint gaps = CKadri7Doc::GetBlockGaps(Block(c.columns, {0, 600}, c.width, 550));
        EXPECT_EQ(gaps.x, c.gap);
        EXPECT_EQ(gaps.y, 50);
    }
}

TEST_F(DocumentCards, CopyCardKeepsZOrderAndBackground)
{
    CVxPartsPage source(&doc), destination(&doc);
    Mark(&source, 1);
    Mark(&source, 2); // on top
    auto* background = new CVxBackGround;
    background->SetRect(DRect{0, 0, 5, 5});
    source.SetBackGround(background);
    Mark(&destination, 9);
    // The destination's own mark 9 is replaced: afterwards it holds exactly the source's two
    // parts, mark 2 at index 0 and mark 1 at index 1, each owned by the destination. The
    // background is a separate object, and the document is marked modified.
    doc.CopyCard(&destination, &source);
    ASSERT_EQ(destination.GetPartCount(), 2);
    EXPECT_EQ(MarkOf(&destination), 2);
    EXPECT_EQ(destination.GetPartAt(1)->GetStoredPoints()[1].x, 1);
    EXPECT_EQ(destination.GetPartAt(0)->GetOwnPage(), &destination);
    ASSERT_TRUE(destination.GetBackGround());
    EXPECT_NE(destination.GetBackGround(), background);
    EXPECT_EQ(doc.IsModified(), 1);
}

TEST_F(DocumentCards, CopyCardMarksTheDocumentWheneverTheDestinationChanges)
{
    const auto withBackground = [](CVxPartsPage& card) {
        auto* background = new CVxBackGround;
        background->SetRect(DRect{0, 0, 5, 5});
        card.SetBackGround(background);
    };
    const struct {
        const char* name;
        bool sourceBackground, destinationBackground, modified;
    } cases[] = {
        {"an empty card over a background alone", false, true, true},
        {"a background alone over an empty card", true, false, true},
        {"an empty card over an empty card", false, false, false},
    };
    // The destination ends up with a background exactly when the source has one. The document
    // counts as modified only when something in the destination changed, so copying an empty card
    // over an empty card leaves it unmodified.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVxPartsPage source(&doc), destination(&doc);
        if (c.sourceBackground)
            withBackground(source);
        if (c.destinationBackground)
            withBackground(destination);
        doc.SetModifiedFlag(0);
        doc.CopyCard(&destination, &source);
        EXPECT_EQ(destination.GetBackGround() != nullptr, c.sourceBackground);
        EXPECT_EQ(doc.IsModified() != 0, c.modified);
    }
}

TEST_F(DocumentCards, CopyCardToLabelsByMode)
{
    struct Case {
        int32_t mode;
        std::vector<double> marks; // of the 13 front cards after copying card 2 (row 1, column 0)
    };
    // Cards 1 and 12 are flagged.
    const std::vector<uint32_t> flags = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // From source card 2 (block 0, row 1, column 0): a row reaches cards 2 and 3 only, because
    // block 1 has no row 1. A column reaches column 0 of both blocks, cards 0, 2, 4, 6, 8 and 10.
    // The same shape reaches the ten 900 x 450 labels of block 0. The flagged mode reaches cards 1
    // and 12, and the source keeps its own mark.
    const Case cases[] = {
        {CKadri7Doc::kCopyAll, std::vector<double>(13, 5)},
        // Row 1 of the first block only; the second block has one row (0).
        {CKadri7Doc::kCopyRow, {0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {CKadri7Doc::kCopyColumn, {5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 0}},
        {CKadri7Doc::kCopySameShape, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0}},
        {CKadri7Doc::kCopyFlagged, {0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Use(MixedBlocks(), 0);
        CVxPartsPage* source = doc.FrontCards()[2].get();
        Mark(source, 5);
        doc.CopyCardToLabels(source, c.mode, 0, 1, &flags);
        EXPECT_EQ(Marks(doc), c.marks);
        EXPECT_EQ(doc.FrontCards()[2]->GetPartCount(), 1) << "the source is never overwritten";
    }

    // Rows restart in every block: row 0 takes both blocks' first rows.
    Use(MixedBlocks(), 0);
    Mark(doc.FrontCards()[0].get(), 5);
    // Source card 0 is in row 0, which takes cards 0 and 1 of block 0 and all three cards of block
    // 1.
    doc.CopyCardToLabels(doc.FrontCards()[0].get(), CKadri7Doc::kCopyRow, 0, 0, nullptr);
    EXPECT_EQ(Marks(doc), (std::vector<double>{5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5}));

    // One card per block and plain sheets copy nothing.
    Use(MixedBlocks(), 1);
    Mark(doc.FrontCards()[0].get(), 5);
    // With one card per block, even copying to all leaves card 1 untouched.
    doc.CopyCardToLabels(doc.FrontCards()[0].get(), CKadri7Doc::kCopyAll, 0, 0, nullptr);
    EXPECT_EQ(Marks(doc), (std::vector<double>{5, 0}));
}

TEST_F(DocumentCards, CopyCardToFreeLabels)
{
    for (const int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        Use(FreePaper({{0, 0, 100, 50}, {200, 0, 300, 50}, {400, 0, 450, 50}}), 0);
        Mark(doc.FrontCards()[0].get(), 5);
        doc.CopyCardToLabels(doc.FrontCards()[0].get(), mode, 0, 0, nullptr);
        // Mode 0 fills every free label. Mode 3 also reaches the second label, which is 100 x 50
        // like the source, but not the 50 x 50 third. Modes 1 and 2 copy nothing on free labels.
        const std::vector<double> expected = mode == 0   ? std::vector<double>{5, 5, 5}
                                             : mode == 3 ? std::vector<double>{5, 5, 0}
                                                         : std::vector<double>{5, 0, 0};
        EXPECT_EQ(Marks(doc), expected);
    }
}

TEST_F(DocumentCards, ClearCards)
{
    const std::vector<uint32_t> flags = {1, 0, 1};
    Use(MixedBlocks(), 1);
    for (const auto& card : doc.FrontCards())
        Mark(card.get(), 3);
    doc.ClearCards(&flags);
    // With one card per block the flags are ignored, and only a null flag list clears the cards.
    EXPECT_EQ(Marks(doc), (std::vector<double>{3, 3})) << "one card per block: flags clear nothing";
    doc.ClearCards(nullptr);
    EXPECT_EQ(Marks(doc), (std::vector<double>{0, 0}));

    Use(FreePaper({{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}}), 0);
    for (const auto& card : doc.FrontCards())
        Mark(card.get(), 3);
    doc.ClearCards(&flags);
    // On free labels each flagged card is cleared: cards 0 and 2.
    EXPECT_EQ(Marks(doc), (std::vector<double>{0, 3, 0}));

    Use(FORMDATA(), 0);
    Mark(doc.FrontCards()[0].get(), 3);
    doc.ClearCards(nullptr);
    // A plain sheet's single card is not cleared.
    EXPECT_EQ(Marks(doc), std::vector<double>{3});
}

TEST_F(DocumentCards, ClearChosenCardsAsksFirst)
{
    FakeView view;
    doc.SetEditView(&view);
    Use(FreePaper({{0, 0, 1, 1}, {2, 0, 3, 1}}), 0);
    Mark(doc.FrontCards()[0].get(), 3);
    // Clearing needs the sheet view; in the card view it neither asks nor clears.
    doc.ClearChosenCards(nullptr); // card view: nothing, no question
    view.sheetView = 1;
    {
        MessageLog log(message_box::idNo);
        doc.ClearChosenCards(nullptr);
        // Answering no leaves the cards as they were. The question names all cards when no flags
        // are given.
        EXPECT_EQ(log.texts, std::vector<std::string>{"全ての名刺を削除します。よろしいですか？"});
        EXPECT_EQ(MarkOf(doc.FrontCards()[0].get()), 3);
    }
    MessageLog log(message_box::idYes);
    const std::vector<uint32_t> flags = {1, 0};
    doc.ClearChosenCards(&flags);
    // With flags the question names the chosen cards, and answering yes clears them and redraws
    // the whole view.
    EXPECT_EQ(log.texts, std::vector<std::string>{"指定された名刺を削除します。よろしいですか？"});
    EXPECT_EQ(MarkOf(doc.FrontCards()[0].get()), 0);
    EXPECT_EQ(view.calls.back(), "InvalidateAll(1)");
}

TEST_F(DocumentCards, SidesAndMovingCards)
{
    Use(MixedBlocks(), 1);
    CVxPartsPage* front1 = doc.FrontCards()[1].get();
    CVxPartsPage* back1 = doc.BackCards()[1].get();
    // The opposite card has the same index on the other side.
    EXPECT_EQ(doc.GetOppositeCard(1, front1), back1);
    EXPECT_EQ(doc.GetOppositeCard(0, back1), front1);
    // Switching to the side a card is already on returns that same card. Switching to the back
    // returns the back card with the same index and makes the back side current.
    EXPECT_EQ(doc.SwitchSide(1, front1), front1);
    EXPECT_EQ(doc.SwitchSide(0, front1), back1);
    EXPECT_EQ(doc.IsFrontCurrent(), 0);
    CVxPartsPage stranger;
    // A card the document does not hold falls back to the first card of the side asked for.
    EXPECT_EQ(doc.SwitchSide(1, &stranger), doc.FrontCards()[0].get());

    CardList moved;
    // MoveCards hands the cards themselves to the new list, in order, and leaves the source list
    // empty.
    CKadri7Doc::MoveCards(moved, doc.BackCards());
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_TRUE(doc.BackCards().empty());
    EXPECT_EQ(moved[1].get(), back1);
}

TEST_F(DocumentCards, RefitBackgrounds)
{
    Use(MixedBlocks(), 1);
    auto* background = new CVxBackGround;
    doc.BackCards()[1]->SetBackGround(background);
    doc.RefitBackgrounds();
    // The background is refitted to the 600 x 300 card of block 1, centred on the origin.
    EXPECT_EQ(background->GetStoredPoints()[0], (DPoint{-300, -150}));
    EXPECT_EQ(background->GetStoredPoints()[1], (DPoint{300, 150}));
}

TEST_F(DocumentCards, FreeFrontRenderCachesEmptiesFrontCardsOnly)
{
    Use(MixedBlocks(), 1);
    CScreen rendering;
    ASSERT_EQ(rendering.Create(4, 4, 24, 1), 1);
    std::vector<CVxParts*> parts;
    for (CVxPartsPage* card : {doc.FrontCards()[0].get(), doc.FrontCards()[1].get(), doc.BackCards()[0].get()}) {
        auto* part = new CVxRectParts(DRect{0, 0, 10, 10});
        card->AddPart(part);
        ASSERT_TRUE(part->GetRenderCache().Store(rendering, {}));
        parts.push_back(part);
    }
    // Only the render caches of front-card parts are freed; the back card's part keeps its
    // rendering.
    doc.FreeFrontRenderCaches();
    EXPECT_EQ(parts[0]->GetRenderCache().GetRendering(), nullptr);
    EXPECT_EQ(parts[1]->GetRenderCache().GetRendering(), nullptr);
    EXPECT_NE(parts[2]->GetRenderCache().GetRendering(), nullptr);
}

TEST_F(DocumentCards, PrintSupport)
{
    FakeApp app;
    FakeView view;
    doc.SetAppServices(&app);
    doc.SetEditView(&view);

    // Frame settings and the copy count go straight to the view.
    doc.SetFramePrintSettings({3, 1, 0, 1}, 4);
    EXPECT_EQ(view.frame.frameLineKind, 3);
    EXPECT_EQ(view.copies, 4);
    app.rollPaper = 1;
    app.backEnd = kBackEndEpson;
    EXPECT_EQ(doc.IsRollPaperOnEpson(), 1);
    // On roll paper with the Epson back end the frame line kind reads as 0, whatever was set.
    EXPECT_EQ(doc.GetFramePrintSettings().frameLineKind, 0) << "no frame lines on roll paper";
    app.backEnd = kBackEndBj;
    EXPECT_EQ(doc.IsRollPaperOnEpson(), 0);
    EXPECT_EQ(doc.IsPhotoPaperOnBj(), 0);
    app.photoPaper = 1;
    // The photo-paper check gives 7, not 1, when both the Bj back end and photo paper are set.
    EXPECT_EQ(doc.IsPhotoPaperOnBj(), 7);
    doc.SetPaperCheck(1);
    EXPECT_EQ(view.paperCheck, 1);
    doc.SetPaperCheck(0);
    EXPECT_EQ(view.paperCheck, 0);

    // Persons to print.
    doc.SetPhotoMode(1);
    // Without photo mode: no persons gives -1, and persons with none selected gives 1. A
    // selection, or data merge turned off, gives 0.
    EXPECT_EQ(doc.CheckPersonsToPrint(), 0) << "photo mode, even without persons";
    doc.SetPhotoMode(0);
    EXPECT_EQ(doc.CheckPersonsToPrint(), -1);
    app.persons = 3;
    EXPECT_EQ(doc.CheckPersonsToPrint(), 1);
    app.anySelected = 1;
    EXPECT_EQ(doc.CheckPersonsToPrint(), 0);
    doc.Merge().dataMerge = 0;
    app.persons = 0;
    EXPECT_EQ(doc.CheckPersonsToPrint(), 0);
}

TEST_F(DocumentCards, PatternOfTheDocument)
{
    struct Case {
        int32_t merge, several, perBlock, photo;
        uint32_t id;
    };
    // The pattern string id depends on all four settings: merge, several persons, one card per
    // block and photo mode.
    for (const Case& c : {Case{1, 1, 1, 0, 42237}, Case{1, 1, 0, 0, 42238}, Case{1, 0, 1, 1, 42235},
                          Case{1, 0, 0, 0, 42236}, Case{0, 1, 1, 1, 42243}, Case{0, 0, 0, 0, 42239}}) {
        doc.Merge().dataMerge = c.merge;
        doc.Merge().severalPersons = c.several;
        doc.SetOneCardPerBlock(c.perBlock);
        doc.SetPhotoMode(c.photo);
        EXPECT_EQ(doc.GetPatternStringId(), c.id);
    }
}

TEST_F(DocumentCards, BoundFramesAndMergeRedraw)
{
    auto* bound = new FrameStub(3);
    auto* free = new FrameStub(0);
    // A frame of group 3 counts as bound and one of group 0 does not; a group holding at least one
    // bound frame counts as bound too.
    EXPECT_EQ(CKadri7Doc::IsOrHasBoundFrame(bound), 1);
    EXPECT_EQ(CKadri7Doc::IsOrHasBoundFrame(free), 0);
    EXPECT_EQ(bound->IsPhoneBookItem(), 1);

    EXPECT_EQ(CKadri7Doc::IsOrHasBoundFrame(AddGroup(*doc.FrontCards()[0], {bound, free})), 1);

    FakeView view;
    doc.SetEditView(&view);
    view.sheetView = 1;
    doc.RedrawMergeFrames();
    EXPECT_EQ(view.calls, std::vector<std::string>{"InvalidateAll(1)"});
}

TEST_F(DocumentCards, ForwardersReachTheView)
{
    FakeView view;
    CVxRectParts part;
    FILL_PARAM fill;
    // Without a view nothing happens and nothing fails.
    EXPECT_EQ(doc.InsertPart(&part), 0);
    EXPECT_EQ(doc.InsertTwainImage(), 1);
    EXPECT_EQ(doc.GetSingleSelectedPart(), nullptr);
    EXPECT_EQ(doc.IsFrontSideShown(), 1);
    doc.SaveUndoSnapshot();

    doc.SetEditView(&view);
    doc.InsertPart(&part);
    doc.SetBackground(nullptr, 1);
    doc.InsertFigurePart(&part);
    doc.InsertPicture(&part);
    doc.InsertStampPart(&part);
    doc.InsertArtTextPart(&part);
    doc.InsertTwainImage();
    doc.LoadPictureAndInsert(&part);
    doc.InsertCalendarPart(&part);
    doc.InsertBarcodePart(&part);
    doc.DeletePart(&part);
    doc.SetDecoFrameFill(&part, fill, nullptr);
    doc.UpdatePartAfterEdit(&part, 6);
    doc.FindMarkedPicturePart();
    doc.BeginFigureDrawing(4);
    doc.SetNewFigureAttributes({}, {}, {}, {}, {}, {9, 0, 0, 0, 0, 0});
    doc.ApplyLineToToolPart();
    doc.SelectArrowTool();
    doc.CopyCurrentCardToChosen(nullptr);
    doc.CopyCurrentCardToAll();
    doc.CopyCurrentCardToRow();
    doc.CopyCurrentCardToColumn();
    doc.ClearCurrentCard();
    doc.UseEditAccelerators(1);
    doc.SetFrameFont(2, "x", nullptr);
    doc.ShowPatternInStatusBar();
    doc.SendPrintCommand();
    // A single document call can reach the view more than once: inserting a figure part first
    // activates the edit view with 0, and beginning figure drawing activates it with 1 before
    // starting the shape tool.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "InsertFramePart(part)", "SetBackground(1)", "ActivateEditView(0)",
                              "InsertPartCentred(part)", "LoadPictureIntoPart(part)", "InsertStampPart(part)",
                              "InsertArtTextPart(part)", "InsertScannedImage", "LoadPictureAndInsert(part)",
                              "InsertCalendarPart(part)", "InsertBarcodePart(part)", "DeletePart(part)",
                              "SetDecoFrameFill(part)", "RefreshPartAfterEdit(6)", "FindDecoFramePart",
                              "ActivateEditView(1)", "StartShapeTool(4)", "SetToolTemplateStyle(9)",
                              "CancelPendingDrawing", "CopyLabelToPositions", "CopyLabelToAll", "CopyLabelToRow",
                              "CopyLabelToColumn", "ClearLabel", "UseEditAccelerators(1)",
                              "ApplyFontToMergeFrames(2)", "UpdateModeStatusText", "SendPrintCommand"}));
    // These values are passed through from the view as the fake view reports them.
    EXPECT_EQ(doc.GetCurrentCardIndex(), 7);
    EXPECT_EQ(doc.GetDeskColour(), 0x123456u);

    // Queries on the view's current card.
    CVxPartsPage& card = *doc.FrontCards()[0];
    auto* selected = new CVxRectParts(DRect{0, 0, 1, 1});
    card.AddPart(selected);
    card.Select(selected, 0);
    card.SetBackGround(new CVxBackGround);
    view.currentCard = &card;
    // A selected part on the current card is returned only when the view reports a single
    // selection.
    EXPECT_EQ(doc.GetSingleSelectedPart(), nullptr);
    view.singleSelection = 1;
    EXPECT_EQ(doc.GetSingleSelectedPart(), selected);
    EXPECT_EQ(doc.GetCurrentBackground(), card.GetBackGround());
    EXPECT_EQ(doc.IsDrawingNewPart(), 0);
    view.toolMode = 1;
    EXPECT_EQ(doc.IsDrawingNewPart(), 1);
    // The card rect of the plain sheet is centred, so its right edge is half of 2100.
    EXPECT_EQ(doc.GetCardRect().right, 1050);
}

TEST(DocumentHelpers, SnappingTolerances)
{
    // The comparisons are strict: a difference of exactly 6 is not within 6, while 5.9 is.
    // IsWithin3 likewise accepts 2.9 and rejects 3.
    EXPECT_EQ(IsWithin6(106, 100), 0);
    EXPECT_EQ(IsWithin6(105.9, 100), 1);
    EXPECT_EQ(IsWithin6(94, 100), 0);
    EXPECT_EQ(IsWithin3(102.9, 100), 1);
    EXPECT_EQ(IsWithin3(103, 100), 0);
}
