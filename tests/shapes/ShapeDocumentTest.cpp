// Documents holding every shape kind and a picture background: they open,
// save back byte for byte, read older forms and find missing pictures.
#include "tests/document/DocumentTestSupport.h"
#include "tests/shapes/ShapeSupport.h"

#include "pictures/MissingPicture.h"

#include <gtest/gtest.h>

using namespace doc_test;
using namespace shape_test;

namespace {

// The fixture adds to its base a Populate step that fills the first card, and the folder that
// receives the background picture.
class ShapeDocument : public testing::Test, protected TwoBlockDocument {
protected:
    // One object of every kind on the first card and a picture background.
    void Populate()
    {
        CVxPartsPage& card = Front();
        // A line with arrowheads at both ends and a partly transparent, soft edge.
        auto* line = new CVxLineParts;
        line->AddPoint(-400, -250);
        line->MoveHandle(nullptr, 1, 300, 100);
        ARROW_PARAM arrow;
        arrow.ends = arrowBoth;
        line->SetParam(propArrow, &arrow, 0);
        BLOCK_EFFECT_PARAM soft{40, 10, edgeAll};
        line->SetParam(propBlockEffect, &soft, 0);
        card.AddPart(line);
        // Every figure kind from figRect to figArc, 110 apart from x = −400, each with its own
        // gradient and a dashed green pen, turned 15 degrees more per kind.
        for (int32_t kind = figRect; kind <= figArc; ++kind) {
            CVxFigParts* fig = NewFigure(kind, DRect{-400.0 + kind * 110, 0, -310.0 + kind * 110, 90},
                                         Gradient(kind % 4, 0x0000FF, 0xFF0000, 30), Pen(lineDash, 3, 0x008000));
            // Only the kinds from figPie on get the quarter cut.
            if (kind >= figPie)
                SetQuarterCut(*fig);
            fig->SetAngle(15.0 * kind);
            card.AddPart(fig);
        }
        card.AddPart(NewStar(DRect{100, -250, 300, -50}, 12, Solid(0x00FFFF)));
        card.AddPart(NewBlob(DRect{-200, 100, 0, 250}, Gradient(1, 0xFFFFFF, 0x800080)));
        // The pentagram is marked as a freehand stroke with id 7, so the stroke fields are saved
        // too.
        CVxPolyParts* stroke = NewPentagram(DRect{100, 100, 250, 250}, Solid(0x00A000));
        stroke->SetFreehand(1);
        stroke->SetStrokeId(7);
        card.AddPart(stroke);

        auto* background = new CVxBackGround;
        folder = test_support::FreshFolder("shape-document");
        ASSERT_EQ(background->LoadPicture(WritePicture(folder, "back.png", 20, 10), 0), 1);
        background->SetFitMode(CVxBackGround::fitTrimming);
        background->SetBlockEffect({30, 10, edgeLeft | edgeTop});
        card.SetBackGround(background);
        // The background is fitted to the rectangle 900 × 550 about the origin.
        card.FitBackGround(DRect{-450, -275, 450, 275});
    }

    std::filesystem::path folder;
};

TEST_F(ShapeDocument, EveryKindAndAPictureBackgroundOpenAndSaveBackByteExact)
{
    Populate();
    // The first save is the reference that the round trip must reproduce.
    const std::vector<uint8_t> first = SaveBytes(doc);

    CKadri7Doc read;
    read.SetAppServices(&app);
    LoadBytes(read, first);
    const CVxPartsPage& card = *read.FrontCards()[0];
    // 11 parts: the line, 8 figures from the seven kinds and the star, the free curve and the
    // stroke.
    ASSERT_EQ(card.GetPartCount(), 11);
    int lines = 0, figures = 0, curves = 0, polylines = 0;
    for (CVxParts* part : card.GetPartList()) {
        lines += dynamic_cast<CVxLineParts*>(part) != nullptr;
        figures += dynamic_cast<CVxFigParts*>(part) != nullptr;
        curves += dynamic_cast<CVxBezierParts*>(part) != nullptr;
        polylines += dynamic_cast<CVxPolyParts*>(part) != nullptr;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(figures, 8);
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(polylines, 1);
    // Index 0 holds the stroke, the last part added.
    auto* stroke = dynamic_cast<CVxPolyParts*>(card.GetPartAt(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->GetStrokeId(), 7u);
    EXPECT_EQ(stroke->IsClosed(), 1);

    const CVxBackGround* background = card.GetBackGround();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetFill().mode, fillPicture);
    // A DIB handle shows the picture itself was read back, not only its path.
    ASSERT_TRUE(background->GetImageItem() && background->GetImageItem()->GetDibHandle());
    EXPECT_EQ(background->GetImageItem()->GetDib()->Width(), 20);
    EXPECT_EQ(background->GetFitMode(), CVxBackGround::fitTrimming);
    EXPECT_EQ(background->GetBlockEffect().edgeFlags, edgeLeft | edgeTop);

    EXPECT_EQ(SaveBytes(read), first);
}

TEST_F(ShapeDocument, BackgroundCopiesShareOrCopyThePicture)
{
    Populate();
    CVxBackGround& background = *doc.FrontCards()[0]->GetBackGround();
    // Clone(1) shares the image item, so the pointers compare equal; Clone(0) gets its own item
    // with the same 20-wide picture, and the path and fit mode are copied.
    const std::unique_ptr<CVxParts> shared = background.Clone(1);
    const std::unique_ptr<CVxParts> deep = background.Clone(0);
    const auto& sharedItem = static_cast<CVxBackGround&>(*shared).GetImageItem();
    const auto& deepItem = static_cast<CVxBackGround&>(*deep).GetImageItem();
    EXPECT_EQ(sharedItem, background.GetImageItem());
    ASSERT_TRUE(deepItem);
    EXPECT_NE(deepItem, background.GetImageItem());
    EXPECT_EQ(deepItem->GetDib()->Width(), 20);
    EXPECT_EQ(static_cast<CVxBackGround&>(*deep).GetPath(), background.GetPath());
    EXPECT_EQ(static_cast<CVxBackGround&>(*deep).GetFitMode(), CVxBackGround::fitTrimming);

    // A picture fill without picture data still writes data the reader expects.
    background.ReleaseImageItem();
    CKadri7Doc read;
    read.SetAppServices(&app);
    MessageLog log;
    EXPECT_NO_THROW(LoadBytes(read, SaveBytes(doc)));
}

TEST_F(ShapeDocument, MissingBackgroundPictureIsFoundOnTheDisc)
{
    const std::filesystem::path disc = test_support::FreshFolder("shape-disc");
    std::filesystem::create_directories(disc / "BKG");
    WritePicture(disc / "BKG", "x.png", 8, 4);
    auto* background = new CVxBackGround;
    // An empty image item and a path that is not on this machine, so the save records only where
    // the picture was.
    ASSERT_EQ(background->SetImageItem(std::make_unique<CVxImageItem>()), 1);
    background->SetPath("D:\\gone\\bkg\\x.png");
    doc.FrontCards()[0]->SetBackGround(background);
    const std::vector<uint8_t> bytes = SaveBytes(doc);

    // The reader is made to search disc; previous is put back at the end.
    const OpticalRootsProvider previous = SetOpticalRootsProvider([disc] { return std::vector{disc}; });
    CKadri7Doc read;
    read.SetAppServices(&app);
    {
        MessageLog log;
        LoadBytes(read, bytes);
        // Exactly one message, naming the file found under the BKG folder.
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(log.texts[0], "背景画像は、x.png です。");
    }
    const CVxBackGround* found = read.FrontCards()[0]->GetBackGround();
    ASSERT_TRUE(found && found->GetImageItem() && found->GetImageItem()->GetDibHandle());
    EXPECT_EQ(found->GetImageItem()->GetDib()->Width(), 8);

    // Nowhere to be found: the user is asked for the disc, then told.
    SetOpticalRootsProvider([] { return std::vector<std::filesystem::path>{}; });
    {
        // The log answers No when asked for the disc, so the reader gives up and reports.
        MessageLog log(message_box::idNo);
        CKadri7Doc again;
        again.SetAppServices(&app);
        LoadBytes(again, bytes);
        ASSERT_EQ(log.texts.size(), 2u);
        // rfind from position 0 matches only at the start, so the first message must begin with
        // the not-found text.
        EXPECT_EQ(log.texts[0].rfind("背景データが見つかりません。", 0), 0u) << log.texts[0];
        // The second message repeats the path as it was saved.
        EXPECT_NE(log.texts[1].find("D:\\gone\\bkg\\x.png"), std::string::npos);
    }
    SetOpticalRootsProvider(previous);
}

// A document that names a picture of the background collection by its path
// only (the item holds no picture) opens with that picture from the
// collection's album folder, not the substitute.
TEST_F(ShapeDocument, ABackgroundNamedInAnAlbumFolderOpensWithItsPicture)
{
    const std::filesystem::path disc = test_support::FreshFolder("shape-album-disc");
    // The picture lies in the same nested folders under BKG as the saved path names.
    std::filesystem::create_directories(disc / "BKG" / "zenmen" / "yoko");
    WritePicture(disc / "BKG" / "zenmen" / "yoko", "sky.png", 12, 6);
    auto* background = new CVxBackGround;
    ASSERT_EQ(background->SetImageItem(std::make_unique<CVxImageItem>()), 1);
    background->SetPath("C:\\Program Files\\Kadri\\BKG\\zenmen\\yoko\\sky.png");
    doc.FrontCards()[0]->SetBackGround(background);
    const std::vector<uint8_t> bytes = SaveBytes(doc);

    const OpticalRootsProvider previous = SetOpticalRootsProvider([disc] { return std::vector{disc}; });
    CKadri7Doc read;
    read.SetAppServices(&app);
    {
        MessageLog log;
        LoadBytes(read, bytes);
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(log.texts[0], "背景画像は、sky.png です。");
    }
    const CVxBackGround* found = read.FrontCards()[0]->GetBackGround();
    ASSERT_TRUE(found && found->GetImageItem() && found->GetImageItem()->GetDibHandle());
    // Width 12 shows the album folder's picture was loaded.
    EXPECT_EQ(found->GetImageItem()->GetDib()->Width(), 12);
    SetOpticalRootsProvider(previous);
}

TEST_F(ShapeDocument, PolylineOfAnOlderSchemaHasNoStrokeId)
{
    CVxPolyParts poly;
    poly.AddPoint(0, 0);
    poly.AddPoint(10, 10);
    poly.SetStrokeId(5);
    std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { ar.WriteObject(&poly); });
    // The third byte, after the new-class tag, is the class schema, 9 for the current one.
    ASSERT_EQ(bytes[2], 9) << "the class schema follows the new-class tag";
    // Rewriting it to 7 and dropping the last four bytes ends the data where a schema-7 reader
    // stops.
    bytes[2] = 7;
    bytes.resize(bytes.size() - 4);
    std::unique_ptr<CVxPolyParts> read;
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { read.reset(ar.ReadOwnedObjectOf<CVxPolyParts>()); });
    ASSERT_TRUE(read);
    // Read as schema 7, the polyline has stroke id 0 and keeps both points.
    EXPECT_EQ(read->GetStrokeId(), 0u);
    EXPECT_EQ(read->GetPointCount(), 2u);
}

} // namespace
