// The editing view as the document's view: it registers itself, the
// document's forwarders reach it, fonts go to the selected merge frames,
// and saved documents carry preview pictures of both sides.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"
#include "app/files/DocumentPreview.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolSet.h"
#include "paper/FormLoader.h"
#include "platform/gdi/PackedDib.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/MergeFieldRules.h"
#include "view/PartStyleRules.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
constexpr int32_t kName = 33138;
constexpr int32_t kTel = 33146;

class ViewServices : public MainWindowScenario {
protected:
    CVxFrameParts* NewFrame(int32_t command)
    {
        const FRAME_ITEM& row = *FindFrameItem(command);
        return merge_field::MakeFrame(row, merge_field::FindSample(&persons, row));
    }
};
} // namespace

TEST(ViewRegistration, TheViewRegistersWithItsDocumentWhileItLives)
{
    CKadri7Doc doc;
    {
        CKadri7View view(doc, nullptr, Profile::User());
        EXPECT_EQ(doc.GetEditView(), static_cast<EditViewServices*>(&view));
    }
    EXPECT_EQ(doc.GetEditView(), nullptr);
}

TEST(ViewRegistration, AViewOutlivingItsDocumentLetsGoQuietly)
{
    auto doc = std::make_unique<CKadri7Doc>();
    auto view = std::make_unique<CKadri7View>(*doc, nullptr, Profile::User());
    doc.reset();
    view.reset(); // must not reach the gone document
    SUCCEED();
}

TEST_F(ViewServices, DocumentForwardersReachTheView)
{
    // Insert, undo snapshot, single selection.
    CVxFrameParts* name = NewFrame(kName);
    EXPECT_EQ(doc.InsertPart(name), 1);
    EXPECT_EQ(Card()->IndexOfPart(name), 0);
    EXPECT_EQ(doc.GetSingleSelectedPart(), name);
    EXPECT_EQ(view->CanUndoNow(), 1);
    view->UndoLastChange();
    EXPECT_EQ(Card()->GetPartCount(), 0);
    EXPECT_EQ(doc.InsertFigurePart(NewFrame(kTel)), 1);
    CVxParts* tel = Card()->GetPartAt(0);
    EXPECT_EQ(doc.GetSingleSelectedPart(), tel);
    view->ClearHistory();
    doc.SaveUndoSnapshot();
    EXPECT_EQ(view->CanUndoNow(), 1);

    // Figure drawing starts and ends through the document.
    EXPECT_EQ(doc.BeginFigureDrawing(5), 1);
    EXPECT_EQ(view->GetToolMode(), CVxToolSet::pointMode);
    EXPECT_EQ(view->ToolTemplateTakesLine(), 1);
    doc.SelectArrowTool();
    EXPECT_EQ(view->GetToolMode(), CVxToolSet::selectMode);
    EXPECT_EQ(doc.BeginFigureDrawing(1), 1);
    EXPECT_EQ(doc.IsDrawingNewPart(), 0); // a figure takes no line style block
    doc.SelectArrowTool();
    EXPECT_EQ(doc.BeginFigureDrawing(99), 1);
    EXPECT_EQ(doc.IsDrawingNewPart(), 1); // the pen's polyline does
    doc.SelectArrowTool();

    // The view's state as the document sees it.
    EXPECT_EQ(doc.IsFrontSideShown(), 1);
    EXPECT_EQ(doc.GetDeskColour(), view->GetDeskColour());
    doc.SetCopies(3);
    EXPECT_EQ(view->GetCopies(), 3);
    EXPECT_EQ(doc.DeletePart(tel), 1);
    EXPECT_EQ(Card()->GetPartCount(), 0);
}

TEST_F(ViewServices, OpeningAMergeDocumentRunsTheNameChooserOnceTheOpeningIsDone)
{
    doc_test::FakeApp app;
    app.severalPersons = 1;
    doc.SetAppServices(&app);
    const std::filesystem::path file = test_support::FreshFolder("choose-person") / "merge.kd5";
    ASSERT_EQ(doc.DoSave(file), 1);
    ASSERT_EQ(doc.Merge().dataMerge, 1);

    // Without persons stored there is nobody to choose.
    ASSERT_EQ(doc.OnOpenDocument(file), 1);
    QApplication::processEvents();
    EXPECT_EQ(app.personChoices, 0);

    app.persons = 3;
    ASSERT_EQ(doc.OnOpenDocument(file), 1);
    EXPECT_EQ(app.personChoices, 0) << "the chooser waits until the document is open";
    QApplication::processEvents();
    EXPECT_EQ(app.personChoices, 1);

    // A confirmed choice repaints the card; a cancelled one leaves it.
    for (const int32_t chosen : {0, 1}) {
        app.personChosen = chosen;
        view->RenderBuffer();
        EXPECT_EQ(view->OnChoosePerson(), 1);
        EXPECT_EQ(view->PendingRegion().isEmpty(), chosen == 0) << chosen;
    }
    doc.SetAppServices(nullptr);
}

TEST_F(ViewServices, FontGoesToTheSelectedFramesButTheSource)
{
    CVxFrameParts* source = NewFrame(kName);
    CVxFrameParts* other = NewFrame(kTel);
    doc.InsertPart(source);
    doc.InsertPart(other);
    const std::string face = Sjis("ＭＳ ゴシック");
    const FRAME_TEXT_STYLE before = other->Style();

    // Only the source selected: nothing changes.
    Card()->Deselect(nullptr);
    Card()->Select(source, 0);
    EXPECT_EQ(doc.SetFrameFont(0, face, source), 0);
    EXPECT_EQ(source->Style().fontJapanese.face, before.fontJapanese.face);

    Card()->Select(other, 0);
    EXPECT_EQ(doc.SetFrameFont(0, face, source), 1);
    EXPECT_EQ(other->Style().fontJapanese.face, face);
    EXPECT_NE(source->Style().fontJapanese.face, face);

    // Without a selection nothing happens.
    Card()->Deselect(nullptr);
    EXPECT_EQ(doc.SetFrameFont(1, Sjis("ＭＳ 明朝"), nullptr), 0);
}

TEST(PartStyleRules, FaceModes)
{
    const std::string mincho = Sjis("ＭＳ 明朝"), gothic = Sjis("ＭＳ ゴシック");
    struct Case {
        int32_t mode;
        bool alphaUnusedBefore;
        std::string japanese, alpha;
        bool alphaUnusedAfter;
        uint16_t alphaStyle;
    };
    const Case cases[] = {
        {0, false, gothic, mincho, false, 0}, // the Japanese face only
        {0, true, gothic, gothic, true, 0},   // the Japanese face serves both
        {1, true, mincho, gothic, false, 0},  // the alphabet face, used again
        {2, false, mincho, mincho, true, 3},  // both from the Japanese face and style
        {7, false, mincho, mincho, false, 0}, // unknown mode: nothing
    };
    for (const Case& c : cases) {
        FRAME_TEXT_STYLE style;
        style.fontJapanese.face = mincho;
        style.fontJapanese.style = 3;
        style.fontAlpha.face = mincho;
        style.fontAlpha.flags = c.alphaUnusedBefore ? FRAME_FONT::kAlphaFaceUnused : 0;
        part_style::ApplyFace(style, c.mode, gothic);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(style.fontJapanese.face, c.japanese);
        EXPECT_EQ(style.fontAlpha.face, c.alpha);
        EXPECT_EQ((style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused) != 0, c.alphaUnusedAfter);
        EXPECT_EQ(style.fontAlpha.style, c.alphaStyle);
    }
    // A face longer than 31 bytes is cut on a character boundary.
    FRAME_TEXT_STYLE style;
    std::string longFace;
    for (int i = 0; i < 20; ++i)
        longFace += Sjis("明");
    part_style::ApplyFace(style, 0, longFace);
    EXPECT_EQ(style.fontJapanese.face.size(), 30u);
}

TEST_F(ViewServices, SavedDocumentsCarryPreviewsOfBothSides)
{
    doc.InsertPart(NewFrame(kName));
    const int32_t cardIndex = view->GetCurrentCardIndex();
    CVxPartsPage* card = Card();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "preview.kd5";
    ASSERT_TRUE(doc.DoSave(path));
    const DocumentPreview preview = DocumentPreview::Read(path);
    ASSERT_TRUE(preview.HasPreview());
    ASSERT_NE(preview.back, nullptr);
    // The A4 sheet, its longer side 216 pixels, with the 2-pixel margin.
    const ThumbnailSize size = FitThumbnail(2100, 2970, 216);
    EXPECT_EQ(preview.front->Width(), size.width + 4);
    EXPECT_EQ(preview.front->Height(), size.height + 4);
    // The name frame is on the front picture: dark pixels on the sheet.
    const QImage front = PackedDibToImage(preview.front->Block());
    ASSERT_TRUE(front.save(QString::fromStdString((test_support::OutputFolder() / "preview_front.png").string())));
    int32_t dark = 0;
    for (int y = 0; y < front.height(); ++y)
        for (int x = 0; x < front.width(); ++x)
            dark += qGray(front.pixel(x, y)) < 96;
    EXPECT_GT(dark, 0);
    // The view is as it was.
    EXPECT_EQ(view->IsSheetView(), 0);
    EXPECT_EQ(view->IsFrontSideShown(), 1);
    EXPECT_EQ(Card(), card);
    EXPECT_EQ(view->GetCurrentCardIndex(), cardIndex);
    EXPECT_TRUE(doc.IsFrontCurrent());
}

TEST_F(ViewServices, EveryKindOfObjectHasItsPaneCommand)
{
    frame.UpdateCommands();
    for (int32_t id : {cmd::kText, cmd::kFigure, cmd::kArtText, cmd::kStamp, cmd::kCalendar, cmd::kBarcode}) {
        SCOPED_TRACE(id);
        ASSERT_NE(frame.Action(id), nullptr);
        EXPECT_TRUE(frame.Action(id)->isEnabled());
    }

    // Inserts of no object or of another kind add nothing.
    const std::unique_ptr<CVxFrameParts> kept(NewFrame(kName));
    EXPECT_EQ(doc.InsertStampPart(kept.get()), 0);
    EXPECT_EQ(doc.InsertArtTextPart(nullptr), 0);
    EXPECT_EQ(doc.InsertArtTextPart(kept.get()), 0) << "only a decorated text";
    EXPECT_EQ(doc.InsertCalendarPart(nullptr), 0);
    EXPECT_EQ(doc.InsertBarcodePart(nullptr), 0);
    {
        // No scanner here: it says so, and nothing comes in.
        int said = 0;
        message_box::ScopedAnswerer answer([&](const message_box::Request&) {
            ++said;
            return int32_t(message_box::idOk);
        });
        doc.InsertTwainImage();
        EXPECT_EQ(said, 1);
    }
    EXPECT_EQ(Card()->GetPartCount(), 0);
    EXPECT_EQ(view->CanUndoNow(), 0);
}
