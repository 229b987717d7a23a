// Documents holding pictures and metafiles: saved, opened, drawn and saved
// back byte for byte.
#include "../document/DocumentTestSupport.h"
#include "PictureTestFiles.h"
#include "pictures/ImageParts.h"
#include "pictures/WmfParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace doc_test;

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KADRI_FIXTURES_DIR) / "pictures";

std::string Stored(const std::filesystem::path& path) { return cp932::FromUtf8(path.string()); }

TEST(PictureDocument, OpensDrawsAndSavesBackByteExact)
{
    FakeApp app;
    CKadri7Doc doc;
    doc.SetAppServices(&app);
    doc.Paper() = TwoBlocksOf2x5();
    doc.SetOneCardPerBlock(1);
    doc.ResetCards(0);
    CVxPartsPage& front = *doc.FrontCards()[0];

    auto* photo = new CVxImageParts;
    ASSERT_EQ(photo->LoadPicture(Stored(kCorpus / "jpeg-baseline.jpg"), nullptr), 1);
    photo->SetRectPoints({-400, -250, -80, -10});
    ImageEffect e;
    e.brightness = 15;
    e.CutoutShape = 8;
    e.cutoutWidth = 90;
    e.cutoutHeight = 90;
    photo->SetParam(propImageEffect, &e, 0);
    front.AddPart(photo);

    auto* gif = new CVxImageParts;
    ASSERT_EQ(gif->LoadPicture(Stored(kCorpus / "gif-interlaced.gif"), nullptr), 1);
    gif->SetRectPoints({0, -250, 160, -130});
    gif->SetAngle(45);
    BLOCK_EFFECT_PARAM soft{20, 5, edgeAll};
    gif->SetParam(propBlockEffect, &soft, 0);
    front.AddPart(gif);

    auto* frame = new CVxImageParts;
    ASSERT_EQ(frame->LoadPicture(Stored(kCorpus / "png-1bit.png"), nullptr), 1);
    frame->SetRectPoints({200, 130, 440, 270});
    frame->SetDecoFrame(1);
    front.AddPart(frame);

    const std::filesystem::path wmf = test_support::FreshFolder("picture-document") / "half.wmf";
    picture_test::WriteFile(wmf, picture_test::HalfRedMetafile());
    auto* metafile = new CVxWmfParts;
    ASSERT_EQ(metafile->LoadFile(wmf), 1);
    metafile->SetRectPoints({100, 20, 300, 120});
    metafile->SetAngle(30);
    AddGroup(front, {metafile});

    const std::vector<uint8_t> first = SaveBytes(doc);
    CKadri7Doc read;
    read.SetAppServices(&app);
    LoadBytes(read, first);
    CVxPartsPage& card = *read.FrontCards()[0];
    ASSERT_EQ(card.GetPartCount(), 4);

    // Drawn from what was read: the same pixels as the original objects.
    const auto render = [](CVxPartsPage& page) {
        QImage image(900, 550, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetViewportOrg(450, 275);
        for (int32_t i = page.GetPartCount() - 1; i >= 0; --i)
            page.GetPartAt(i)->Draw(dc, nullptr);
        return image;
    };
    const QImage original = render(front);
    const QImage reread = render(card);
    original.save(QString::fromStdString((test_support::OutputFolder() / "picture-document.png").string()));
    EXPECT_EQ(original, reread);

    EXPECT_EQ(SaveBytes(read), first);
}

} // namespace
