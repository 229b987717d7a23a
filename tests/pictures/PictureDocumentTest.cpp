// Documents holding pictures and metafiles: saved, opened, drawn and saved
// back byte for byte.
#include "../document/DocumentTestSupport.h"
#include "../shapes/ShapeSupport.h"
#include "EveryKindText.h"
#include "PictureTestFiles.h"
#include "framework/parts/OLEParts.h"
#include "pictures/ImageParts.h"
#include "pictures/WmfParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPrinter>
#include <fstream>
#include <iterator>

using namespace doc_test;

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KADRI_FIXTURES_DIR) / "pictures";

// LoadPicture takes its path as a CP932 string, so UTF-8 filesystem paths are converted first;
// GetPath gives the same encoding back, which is why the missing-picture test converts it to UTF-8
// before searching the message.
std::string Stored(const std::filesystem::path& path) { return cp932::FromUtf8(path.string()); }

TEST(PictureDocument, OpensDrawsAndSavesBackByteExact)
{
    // The front page of this document receives every object; the document and its app services are
    // reused below when the bytes are read back.
    TwoBlockDocument made;
    CVxPartsPage& front = made.Front();

    auto* photo = new CVxImageParts;
    ASSERT_EQ(photo->LoadPicture(Stored(kCorpus / "jpeg-baseline.jpg"), nullptr), 1);
    // Boxes are in page units around the origin; the render below puts the origin at pixel (450,
    // 275), so this box spans pixels 50..370 across and 25..265 down.
    photo->SetRectPoints({-400, -250, -80, -10});
    ImageEffect e;
    e.brightness = 15;
    e.CutoutShape = 8;
    e.cutoutWidth = 90;
    e.cutoutHeight = 90;
    // The brightness and cutout fields go in through the generic parameter call, so the stored
    // form carries an image effect as well as the picture.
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

    // FreshFolder gives this test a folder of its own, and the metafile is written there because
    // CVxWmfParts loads it from disk.
    const std::filesystem::path wmf = test_support::FreshFolder("picture-document") / "half.wmf";
    picture_test::WriteFile(wmf, picture_test::HalfRedMetafile());
    auto* metafile = new CVxWmfParts;
    ASSERT_EQ(metafile->LoadFile(wmf), 1);
    metafile->SetRectPoints({100, 20, 300, 120});
    metafile->SetAngle(30);
    // The metafile goes in as a one-member group, so the page ends up with four parts: three
    // pictures and the group.
    AddGroup(front, {metafile});

    // These bytes are the reference that every later save in this test must equal.
    const std::vector<uint8_t> first = SaveBytes(made.doc);
    CKadri7Doc read;
    read.SetAppServices(&made.app);
    LoadBytes(read, first);
    CVxPartsPage& card = *read.FrontCards()[0];
    // The count matches the four parts added above, so no part was dropped or split on reading.
    ASSERT_EQ(card.GetPartCount(), 4);
    // The embedded photo is decoded when first drawn; saved before, its bytes are kept.
    const CVxImageItem* photoItem = nullptr;
    // The JPEG item is found by its format rather than by position; only one part holds a JPEG.
    for (int32_t i = 0; i < card.GetPartCount(); ++i)
        if (const auto* part = dynamic_cast<CVxImageParts*>(card.GetPartAt(i));
            part && part->GetItem()->GetFormat() == CVxImageItem::formatJpeg)
            photoItem = part->GetItem();
    ASSERT_NE(photoItem, nullptr);
    // Right after loading the JPEG is still undecoded, so this save shows that the embedded bytes
    // are written back as they were read.
    EXPECT_TRUE(photoItem->DecodePending());
    EXPECT_EQ(SaveBytes(read), first);

    // Drawn from what was read: the same pixels as the original objects.
    const auto render = [](CVxPartsPage& page) {
        QImage image(900, 550, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetViewportOrg(450, 275);
        // Parts are painted from the highest index down, so part 0 is painted last and lies on
        // top.
        for (int32_t i = page.GetPartCount() - 1; i >= 0; --i)
            page.GetPartAt(i)->Draw(dc, nullptr);
        return image;
    };
    const QImage original = render(front);
    // Drawing the part that was read makes the JPEG decode for the first time.
    const QImage reread = render(card);
    original.save(QString::fromStdString((test_support::OutputFolder() / "picture-document.png").string()));
    // QImage equality compares size, format and every pixel.
    EXPECT_EQ(original, reread);
    EXPECT_FALSE(photoItem->DecodePending());

    // Decoding for the draw must not change what is saved.
    EXPECT_EQ(SaveBytes(read), first);
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, which the assertion on the first file's
    // bytes catches.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One object of every kind, pictures among them, saved by the program; a
// separate process opens the file and saves it again.
TEST(PictureDocument, EveryObjectKindOpensInAnotherProcessAndSavesBackByteExact)
{
    TwoBlockDocument made;
    CVxPartsPage& front = made.Front();
    const std::filesystem::path folder = test_support::FreshFolder("every-kind-document");

    auto* line = new CVxLineParts;
    line->AddPoint(-400, -250);
    line->MoveHandle(nullptr, 1, 300, 100);
    front.AddPart(line);
    front.AddPart(shape_test::NewFigure(figEllipse, DRect{-400, 0, -300, 90},
                                        shape_test::Gradient(1, 0x0000FF, 0xFF0000, 30),
                                        shape_test::Pen(lineDash, 3, 0x008000)));
    front.AddPart(shape_test::NewBlob(DRect{-200, 100, 0, 250}, shape_test::Solid(0x800080)));
    front.AddPart(shape_test::NewPentagram(DRect{100, 100, 250, 250}, shape_test::Solid(0x00A000)));
    front.AddPart(picture_test::NewTextObject());
    auto* merge = new CVxFrameParts;
    merge->SetRectPoints(DRect{0, -200, 300, -100});
    merge->RecalcPoints();
    merge->SetFreeText(Sjis("株式会社"));
    front.AddPart(merge);

    auto* photo = new CVxImageParts;
    ASSERT_EQ(photo->LoadPicture(Stored(kCorpus / "jpeg-baseline.jpg"), nullptr), 1);
    photo->SetRectPoints({-400, -250, -80, -10});
    ImageEffect e;
    e.CutoutShape = kCutoutFreeForm;
    photo->SetParam(propImageEffect, &e, 0);
    photo->SetMaskPolygons({{{0, 0}, {40, 0}, {20, 30}}});
    front.AddPart(photo);
    auto* frame = new CVxImageParts;
    ASSERT_EQ(frame->LoadPicture(Stored(kCorpus / "png-1bit.png"), nullptr), 1);
    frame->SetRectPoints({200, 130, 440, 270});
    frame->SetDecoFrame(1);
    frame->SetFrameFill(shape_test::Gradient(2, 0x00FF00, 0xFF00FF, 45));
    frame->RecolourFrame();
    front.AddPart(frame);
    const std::filesystem::path wmf = folder / "half.wmf";
    picture_test::WriteFile(wmf, picture_test::HalfRedMetafile());
    auto* metafile = new CVxWmfParts;
    ASSERT_EQ(metafile->LoadFile(wmf), 1);
    metafile->SetRectPoints({100, 20, 300, 120});
    // The group holds two members: the metafile and a plain rectangle.
    AddGroup(front, {metafile, new CVxRectParts(DRect{310, 20, 350, 60})});
    front.AddPart(new CVxOLEParts(DRect{150, 60, 400, 240}));
    auto* background = new CVxBackGround;
    ASSERT_EQ(background->LoadPicture(shape_test::WritePicture(folder, "back.png", 20, 10), 0), 1);
    front.SetBackGround(background);
    // The background is fitted to the same area that the render in the first test shows.
    front.FitBackGround(DRect{-450, -275, 450, 275});

    const std::filesystem::path written = folder / "written.kd5", again = folder / "again.kd5";
    ASSERT_EQ(made.doc.DoSave(written), 1);
    // RunInChild runs the lambda in a separate process and returns its string as run.outcome; the
    // reader there has a fresh FakeApp, so only what is in the file can rebuild the page.
    const test_support::ChildRun run = test_support::RunInChild([&] {
        FakeApp childApp;
        CKadri7Doc read;
        read.SetAppServices(&childApp);
        if (!read.OnOpenDocument(written))
            return std::string("not opened");
        const int32_t parts = read.FrontCards()[0]->GetPartCount();
        return std::to_string(parts) + (read.DoSave(again) ? " saved" : " not saved");
    });
    // The expected count comes from the writer's page, so the child must see exactly as many
    // parts.
    EXPECT_EQ(run.outcome, std::to_string(front.GetPartCount()) + " saved");
    const std::vector<uint8_t> first = FileBytes(written);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == FileBytes(again)) << "the file saved again differs";
}

// A document naming pictures that are gone: each object gets the shipped
// stand-in, which shows on screen and prints, and the user hears of them in
// one message once the document is open.
TEST(PictureDocument, MissingPicturesGetTheShippedStandInAndOneMessage)
{
    const std::filesystem::path folder = test_support::FreshFolder("missing-pictures");
    TwoBlockDocument made;
    // Seven unfound pictures: five are named in the message and 7 - 5 = 2 are summed up as the
    // remainder.
    constexpr int32_t kCount = 7;
    for (int32_t i = 0; i < kCount; ++i) {
        auto* gone = new CVxImageParts;
        // The file is not there: the object keeps its path and no picture.
        EXPECT_EQ(gone->LoadPicture(Stored(folder / ("gone-" + std::to_string(i) + ".png")), nullptr), 0);
        gone->SetRectPoints({0, 0, 320, 240});
        made.Front().AddPart(gone);
    }
    const std::filesystem::path file = folder / "card.kd5";
    // The document's own file name is passed to the save, and the bytes go to that file so
    // OnOpenDocument reads them from disk.
    picture_test::WriteFile(file, SaveBytes(made.doc, file.string()));

    CKadri7Doc read;
    read.SetAppServices(&made.app);
    // The log is created before opening, so any message shown while the document opens lands in
    // log.texts.
    MessageLog log;
    ASSERT_EQ(read.OnOpenDocument(file), 1);
    // All seven unfound pictures lead to a single message, not one each.
    ASSERT_EQ(log.texts.size(), 1u);
    const std::string& text = log.texts[0];
    EXPECT_NE(text.find("7 個見つかりませんでした"), std::string::npos) << text;
    EXPECT_NE(text.find("ほか 2 個"), std::string::npos) << text;
    // The first five met while reading are named.
    CVxPartsPage& card = *read.FrontCards()[0];
    ASSERT_EQ(card.GetPartCount(), kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        const std::string path = cp932::ToUtf8(dynamic_cast<CVxImageParts*>(card.GetPartAt(i))->GetPath());
        // A path appears in the text exactly when its index is below 5, which checks both the
        // order of reading and the limit of five names.
        EXPECT_EQ(text.find(path) != std::string::npos, i < 5) << path;
    }
    auto* standIn = dynamic_cast<CVxImageParts*>(card.GetPartAt(0));
    ASSERT_NE(standIn, nullptr);
    ASSERT_NE(standIn->GetDib(), nullptr);
    // The replacement picture takes the object's box size, 320 x 240 from SetRectPoints above.
    EXPECT_EQ(standIn->GetDib()->Width(), 320);
    EXPECT_EQ(standIn->GetDib()->Height(), 240);

    // The crossed-out sign in red in the middle, the grey frame at the edge.
    const auto isRed = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; };
    // Equal channels below 200 count as grey, so the white background never passes.
    const auto isGrey = [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 200; };
    QImage screen(400, 300, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        GdiDC dc(screen);
        // With the origin at (40, 30), box point (160, 80) is pixel (200, 110) and box point (2,
        // 120), on the left edge, is pixel (42, 150).
        dc.SetViewportOrg(40, 30);
        standIn->Draw(dc, nullptr);
    }
    screen.save(QString::fromStdString((test_support::OutputFolder() / "stand-in-screen.png").string()));
    EXPECT_TRUE(isRed(screen.pixel(40 + 160, 30 + 80)));
    EXPECT_TRUE(isGrey(screen.pixel(40 + 2, 30 + 120)));

    const std::filesystem::path pdf = test_support::OutputFolder() / "stand-in-print.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        // At 96 dpi a page of 400 * 25.4 / 96 = 105.83 mm by 79.375 mm is 400 x 300 device pixels,
        // so the same pixel positions as on screen can be checked after rasterising at 96.
        printer.setResolution(96);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QSizeF(400 * 25.4 / 96, 300 * 25.4 / 96), QPageSize::Millimeter));
        GdiDC dc(printer);
        // A printer device must report printing, so this draw goes through the print path rather
        // than the screen path.
        ASSERT_TRUE(dc.IsPrinting());
        dc.SetViewportOrg(40, 30);
        standIn->Draw(dc, nullptr);
    }
    const QImage paper = test_support::RasterisePdfPage(pdf, 96);
    ASSERT_FALSE(paper.isNull());
    EXPECT_TRUE(isRed(paper.pixel(40 + 160, 30 + 80)));
    EXPECT_TRUE(isGrey(paper.pixel(40 + 2, 30 + 120)));
}

// Relative picture paths are looked for beside the document, not in the
// folder the program was started from.
TEST(PictureDocument, RelativePicturePathsAreFoundBesideTheDocument)
{
    const std::filesystem::path folder = test_support::FreshFolder("relative-picture");
    std::filesystem::create_directories(folder / "pics");
    // The copy is named Logo.png in pics while the object asks for pics\logo.png; the test expects
    // it found despite the different case and the backslash.
    std::filesystem::copy_file(kCorpus / "png-1bit.png", folder / "pics" / "Logo.png");
    TwoBlockDocument made;
    auto* relative = new CVxImageParts;
    EXPECT_EQ(relative->LoadPicture("pics\\logo.png", nullptr), 0); // nothing to find it against
    relative->SetRectPoints({0, 0, 100, 100});
    made.Front().AddPart(relative);
    const std::filesystem::path file = folder / "card.kd5";
    // Saving with the document's name gives the relative path a folder to be looked up against
    // when the file is opened.
    picture_test::WriteFile(file, SaveBytes(made.doc, file.string()));

    CKadri7Doc read;
    read.SetAppServices(&made.app);
    MessageLog log;
    ASSERT_EQ(read.OnOpenDocument(file), 1);
    // No message, because the picture was found.
    EXPECT_TRUE(log.texts.empty());
    auto* found = dynamic_cast<CVxImageParts*>(read.FrontCards()[0]->GetPartAt(0));
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->GetDib(), nullptr);
    // One bit per pixel shows the 1-bit PNG itself was loaded.
    EXPECT_EQ(found->GetDib()->Bits(), 1u);
    // The stored path stays exactly as it was given; it is not rewritten to the place where the
    // file was found.
    EXPECT_EQ(found->GetPath(), "pics\\logo.png");
}

} // namespace
