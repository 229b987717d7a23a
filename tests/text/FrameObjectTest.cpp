// The merge frame object: properties, natural size, rotation, content and
// pictures found by their content, stored Windows paths.
#include "framework/bitmap/Dib.h"
#include "platform/core/Cp932.h"
#include "platform/core/StoredPath.h"
#include "tests/support/TestSupport.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The default box is 400 by 200 with its top-left corner at (100, 100). Later expectations depend
// on it: the stored first point, the picture clip rectangle (100, 100, 400, 200) and the rotation
// tests.
std::unique_ptr<CVxFrameParts> NewFrame(DRect box = DRect{100, 100, 500, 300})
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    return frame;
}

DPoint Size(CVxFrameParts& frame)
{
    // The axis-aligned bounding box over every point the frame reports, so a turned frame yields
    // the extent it covers rather than its own width and height.
    const DRect b = BoundingBox(frame.GetPoints(), int32_t(frame.GetPointCount()));
    return {b.Width(), b.Height()};
}

// Writes a 7 by 5 picture in the given format whatever the file name says. This lets a test give a
// file an extension that disagrees with its content. A failed save stops only this helper; the
// calling test carries on.
void WriteImage(const std::filesystem::path& path, const char* format, QImage::Format depth = QImage::Format_RGB32)
{
    QImage image(7, 5, depth);
    // An indexed image needs its colour table before it can be filled by index, and fill(1) picks
    // the second entry, blue.
    if (depth == QImage::Format_Indexed8) {
        image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        image.fill(1);
    } else {
        image.fill(Qt::red);
    }
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

} // namespace

TEST(FrameObject, PropertyCodesWithTheWorkedValues)
{
    auto frame = NewFrame();
    struct SizeCase {
        int32_t value;
        int16_t size;
    };
    // size = trunc(value x 72 / 25.4)
    for (const SizeCase c : {SizeCase{100, 283}, SizeCase{140, 396}, SizeCase{1, 2}, SizeCase{0, 0}, SizeCase{254, 720}}) {
        // Worked values of the truncation: 100 gives 283.46, stored as 283; 140 gives 396.85,
        // stored as 396; 1 gives 2.83, stored as 2.
        EXPECT_EQ(frame->SetParam(propTextSize, &c.value, 0), 1);
        EXPECT_EQ(frame->Style().size, c.size) << c.value;
        double points = 0;
        // Reading back divides the value given by ten instead of converting the stored size, so
        // 254 comes back as 25.4 rather than something derived from 720.
        EXPECT_EQ(frame->GetParam(propTextSize, &points, 0), 1);
        EXPECT_DOUBLE_EQ(points, c.value / 10.0);
    }
    // Bold and underline on where their masks are set; italic untouched.
    frame->Style().fontJapanese.style = 2;
    const int32_t styleBlock[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    // From a starting style of 2, the set turns two further bits on to reach 7. Reading back
    // yields four flags, the first three on and the last off.
    EXPECT_EQ(frame->SetParam(propTextStyle, styleBlock, 0), 1);
    EXPECT_EQ(frame->Style().fontJapanese.style, 7);
    int32_t styleOut[4] = {};
    frame->GetParam(propTextStyle, styleOut, 0);
    EXPECT_EQ(std::vector<int32_t>(styleOut, styleOut + 4), (std::vector<int32_t>{1, 1, 1, 0}));
    const COLORREF colour = 0x00FF8000;
    // The COLORREF goes into the fill colour unchanged.
    frame->SetParam(propTextColor, &colour, 0);
    EXPECT_EQ(frame->Style().fill.color, colour);
    const int32_t three = 3;
    frame->SetParam(propTextAlignment, &three, 0);
    const int32_t zero = 0;
    frame->SetParam(propTextDirection, &zero, 0);
    int32_t value = -1;
    frame->GetParam(propTextAlignment, &value, 0);
    EXPECT_EQ(value, 3);
    frame->GetParam(propTextDirection, &value, 0);
    EXPECT_EQ(value, 0);
    const int32_t fit = 1;
    frame->SetParam(propFitBlock, &fit, 0);
    EXPECT_EQ(frame->GetFitMode(), 1);
    const BLOCK_EFFECT_PARAM block{40, 10, 15};
    frame->SetParam(propBlockEffect, &block, 0);
    EXPECT_EQ(frame->GetBlockEffect().edgeBlur, 10);
    ImageEffect effect;
    effect.contrast = -5;
    frame->SetParam(propImageEffect, &effect, 0);
    ImageEffect out;
    frame->GetParam(propImageEffect, &out, 0);
    EXPECT_EQ(out.contrast, -5);
    // Unknown codes change nothing.
    EXPECT_EQ(frame->SetParam(8, &value, 0), 0);
    EXPECT_EQ(frame->GetParam(40, &value, 0), 0);
    // ChangeByCode refuses propAlphaFaceNames and returns 0, although SetParam accepts the same
    // code.
    EXPECT_EQ(frame->ChangeByCode(nullptr, propAlphaFaceNames, &value, 0), 0);
    EXPECT_EQ(frame->ChangeByCode(nullptr, 99, &value, 0), 0);
    // ChangeByCode converts the size exactly as SetParam does: 1 × 72 / 25.4 = 2.83, truncated to
    // 2.
    EXPECT_EQ(frame->ChangeByCode(nullptr, propTextSize, &styleBlock[0], 0), 1);
    EXPECT_EQ(frame->Style().size, 2);
}

TEST(FrameObject, FaceNamesAreCutToTheirFieldOnACharacterBoundary)
{
    auto frame = NewFrame();
    FaceNameList names;
    // Both reads append to the same list, so a fresh frame yields the default face twice, once per
    // font.
    frame->GetParam(propFaceNames, &names, 0);
    frame->GetParam(propAlphaFaceNames, &names, 0);
    EXPECT_EQ(names, (FaceNameList{Sjis("ＭＳ 明朝"), Sjis("ＭＳ 明朝")}));
    // 16 double-byte characters are 32 bytes: the field keeps 15 of them.
    const std::string longFace = Sjis("あいうえおかきくけこさしすせそた");
    // The pairs map old face names to new ones. The first pair matches neither face, the second
    // renames the Japanese face, and the third, naming the same old face, leaves the result at the
    // long name.
    const FaceNameReplaceList pairs{{Sjis("ＭＳ ゴシック"), "x"}, {Sjis("ＭＳ 明朝"), longFace}, {Sjis("ＭＳ 明朝"), "y"}};
    EXPECT_EQ(frame->SetParam(propFaceNames, &pairs, 0), 1);
    // The field holds 31 bytes. Sixteen double-byte characters would end with a character split
    // across bytes 31 and 32, so that character is dropped and 30 bytes remain.
    EXPECT_EQ(frame->Style().fontJapanese.face, longFace.substr(0, 30));
    // propFaceNames touches only the Japanese face; the alpha face waits for propAlphaFaceNames.
    EXPECT_EQ(frame->Style().fontAlpha.face, Sjis("ＭＳ 明朝"));
    EXPECT_EQ(frame->SetParam(propAlphaFaceNames, &pairs, 0), 1);
    EXPECT_EQ(frame->Style().fontAlpha.face, longFace.substr(0, 30));
    const std::string ascii(40, 'A');
    // Through ChangeByCode the code takes a plain string instead of a replacement list. Forty
    // ASCII bytes are cut to the 31-byte limit.
    EXPECT_EQ(frame->ChangeByCode(nullptr, propFaceNames, &ascii, 0), 1);
    EXPECT_EQ(frame->Style().fontJapanese.face, std::string(31, 'A'));
    frame->Style().fontJapanese.face.clear();
    // With an empty Japanese face and an alpha face that matches no old name, nothing is replaced
    // and the call reports 0.
    EXPECT_EQ(frame->SetParam(propFaceNames, &pairs, 0), 0);
}

TEST(FrameObject, NaturalSizeOfEveryContentKind)
{
    struct Case {
        const char* name;
        int32_t type;
        bool bounded;
        DPoint bound;
        DPoint size;
    };
    // Text: 140 x 254 / 720 = 49.4 high; other kinds 340 x 190.
    const Case cases[] = {
        {"text", contentText, false, {}, {340, 140 * 254.0 / 720}},
        {"picture", contentPicture, false, {}, {340, 190}},
        {"barcode", 3, false, {}, {340, 190}},
        {"customer barcode", contentCustomerBarcode, false, {}, {340, 190}},
        {"QR", contentQr, false, {}, {340, 190}},
        {"text narrow", contentText, true, {170, 1000}, {170, 140 * 254.0 / 720}},
        {"text low", contentText, true, {1000, 20}, {1000, 20}},
        {"picture narrow", contentPicture, true, {170, 1000}, {170, 95}},
        {"picture low", contentPicture, true, {1000, 95}, {170, 95}},
        {"QR tiny", contentQr, true, {4, 2}, {10, 10}},
    };
    // A text frame keeps its line height and takes the bound's width when the bound is narrower,
    // or the bound itself when it is lower. Pictures keep 340:190: a width bound of 170 halves the
    // height to 95, and a height bound of 95 halves the width to 170. A QR frame does not shrink
    // below 10 by 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = NewFrame();
        frame->SetContent(c.type, "", 1, 0);
        // The size is set away from the default so that the reset back to 140 by fitting can be
        // seen.
        frame->Style().size = 300;
        frame->FitNaturalSize(c.bounded ? &c.bound : nullptr, nullptr);
        const DPoint size = Size(*frame);
        EXPECT_NEAR(size.x, c.size.x, 1e-9);
        EXPECT_NEAR(size.y, c.size.y, 1e-9);
        // Fitting keeps the top-left corner where it was.
        EXPECT_EQ(frame->GetStoredPoints()[0], (DPoint{100, 100}));
        EXPECT_EQ(frame->Style().size, 140); // the frame is reset
        EXPECT_EQ(frame->GetBox(), BoundingBox(frame->GetPoints(), 2));
    }
}

TEST(FrameObject, RotationRunsBackwardsWhenMirroredOnce)
{
    auto frame = NewFrame();
    // An unmirrored rotation is stored both as the current angle and as the saved angle.
    frame->Rotate(30, nullptr);
    EXPECT_EQ(frame->GetAngle(), 30);
    EXPECT_EQ(frame->GetSavedAngle(), 30);
    auto mirrored = NewFrame();
    mirrored->FlipLeftRight();
    // Mirrored once, a turn of 90 is kept as 360 − 90 = 270.
    mirrored->Rotate(90, nullptr);
    EXPECT_EQ(mirrored->GetAngle(), 270);
    EXPECT_EQ(mirrored->GetSavedMirror(), CVxRectParts::kMirrorLeftRight);
    auto both = NewFrame();
    both->FlipLeftRight();
    both->FlipTopBottom();
    // Two flips and a half turn cancel out: angle and mirror both come back to 0.
    both->Rotate(180, nullptr);
    EXPECT_EQ(both->GetAngle(), 0);
    EXPECT_EQ(both->GetMirror(), 0);
    EXPECT_EQ(both->GetSavedMirror(), 0);
    auto locked = NewFrame();
    locked->SetLocked(1);
    // A locked frame ignores the rotation.
    locked->Rotate(45, nullptr);
    EXPECT_EQ(locked->GetAngle(), 0);
}

TEST(FrameObject, PicturePathsDifferingInCaseAreTwoFiles)
{
    const auto folder = test_support::FreshFolder("frame-picture-case");
    // The two files differ only in the case of their names and are told apart by width, 7 against
    // 9. This needs a file system that keeps both.
    WriteImage(folder / "Photo.png", "PNG");
    QImage other(9, 4, QImage::Format_RGB32);
    other.fill(Qt::blue);
    ASSERT_TRUE(other.save(QString::fromStdString((folder / "photo.png").string()), "PNG"));
    auto frame = NewFrame();
    frame->SetContent(contentPicture, (folder / "Photo.png").string(), 0, 0);
    ASSERT_TRUE(frame->GetScreenPicture());
    EXPECT_EQ(frame->GetScreenPicture()->Width(), 7);
    frame->SetContent(contentPicture, (folder / "photo.png").string(), 0, 0);
    ASSERT_TRUE(frame->GetScreenPicture());
    EXPECT_EQ(frame->GetScreenPicture()->Width(), 9);
    // The item text follows the path given last.
    EXPECT_EQ(frame->GetItemText(), (folder / "photo.png").string());
}

TEST(FrameObject, ContentChangesOnlyWhenItDiffers)
{
    auto frame = NewFrame();
    frame->SetItemGroup(framePersonalEnglish);
    frame->SetContent(contentText, "Tokyo", 0, 0);
    EXPECT_EQ(frame->GetItemText(), "Tokyo");
    // With a third argument of 0, text differing only in ASCII case leaves the stored text as it
    // was; with 1 it replaces it.
    frame->SetContent(contentText, "TOKYO", 0, 0);
    EXPECT_EQ(frame->GetItemText(), "Tokyo");
    frame->SetContent(contentText, "TOKYO", 1, 0);
    EXPECT_EQ(frame->GetItemText(), "TOKYO");
    // Double-byte characters compare exactly ("Ａ" and "ａ" differ).
    frame->SetContent(contentText, Sjis("Ａ"), 0, 0);
    frame->SetContent(contentText, Sjis("ａ"), 0, 0);
    EXPECT_EQ(frame->GetItemText(), Sjis("ａ"));

    // Barcode content takes the defaults once; NW-7 has no check digit.
    frame->Barcode().symbology = barcodeNw7;
    frame->SetContent(8, "A123B", 0, 0);
    EXPECT_EQ(frame->GetContentType(), 8);
    EXPECT_EQ(frame->Barcode().data, "A123B");
    EXPECT_EQ(frame->Barcode().faceName, Sjis("ＭＳ 明朝"));
    EXPECT_EQ(frame->Barcode().checkDigit, 0);
    EXPECT_EQ(frame->Barcode().heightText, "1.27");
    EXPECT_EQ(frame->Barcode().barWidthText, "0.20");
    EXPECT_EQ(frame->Barcode().ratioText, "2.5");
    EXPECT_EQ(frame->Barcode().textSize, 100);
    // A text size changed by hand survives a switch to another barcode type, so the defaults are
    // not laid over it again.
    frame->Barcode().textSize = 80;
    frame->SetContent(3, "4901234567894", 0, 0);
    EXPECT_EQ(frame->Barcode().textSize, 80);

    frame->SetContent(contentCustomerBarcode, "1500013", 0, 0);
    EXPECT_EQ(frame->CustomerBarcode().heightText, "0.360");
    EXPECT_EQ(frame->CustomerBarcode().barWidthText, "0.60");
    frame->Barcode().qr.version = 10;
    frame->SetContent(contentQr, "MECARD:;", 0, 0);
    // Switching to QR content resets the QR settings to fresh ones, dropping the version set just
    // before.
    EXPECT_EQ(frame->Barcode().qr, MakeFreshQrSettings());
    frame->Barcode().qr.version = 10;
    // Setting only the barcode text replaces the data and keeps the QR settings.
    frame->SetBarcodeText("other");
    EXPECT_EQ(frame->Barcode().data, "other");
    EXPECT_EQ(frame->Barcode().qr.version, 10);
}

TEST(FrameObject, PicturesAreReadByTheirContent)
{
    const auto folder = test_support::FreshFolder("frame-pictures");
    // Each name hides a different format, for example a JPEG named .png, a PNG named .bmp and a
    // BMP named .tif. Reading must therefore go by content.
    WriteImage(folder / "jpeg.png", "JPG");
    WriteImage(folder / "photo.jpg", "JPG");
    WriteImage(folder / "palette.bmp", "PNG", QImage::Format_Indexed8);
    WriteImage(folder / "bitmap.tif", "BMP");
    WriteImage(folder / "tiff.tif", "TIFF");
    WriteImage(folder / "p", "PNG");
    // A file whose content is no picture, and a file that does not exist, both load as 0 with no
    // screen picture.
    std::ofstream(folder / "junk.jpg") << "not a picture";
    struct Case {
        const char* file;
        int32_t loaded;
    };
    for (const Case c : {Case{"jpeg.png", 1}, Case{"photo.jpg", 1}, Case{"palette.bmp", 1}, Case{"bitmap.tif", 1},
                         Case{"tiff.tif", 1}, Case{"p", 1}, Case{"junk.jpg", 0}, Case{"missing.png", 0}}) {
        SCOPED_TRACE(c.file);
        auto frame = NewFrame();
        EXPECT_EQ(frame->LoadPicture((folder / c.file).string(), 0), c.loaded);
        EXPECT_EQ(frame->GetScreenPicture() != nullptr, c.loaded == 1);
        if (c.loaded) {
            EXPECT_EQ(frame->GetScreenPicture()->Width(), 7);
            EXPECT_EQ(frame->GetScreenPicture()->Height(), 5);
        }
    }
    // The printer gets its own copy; copies of the frame do not take it.
    auto frame = NewFrame();
    // A second argument of 1 loads into the print picture only, leaving the screen picture empty.
    ASSERT_EQ(frame->LoadPicture((folder / "photo.jpg").string(), 1), 1);
    EXPECT_TRUE(frame->GetPrintPicture());
    EXPECT_FALSE(frame->GetScreenPicture());
    const auto copy = frame->Clone(1);
    EXPECT_FALSE(static_cast<CVxFrameParts&>(*copy).GetPrintPicture());
    // A palette picture keeps its depth.
    ASSERT_EQ(frame->LoadPicture((folder / "palette.bmp").string(), 0), 1);
    // A palette picture stays at 8 bits per pixel instead of being widened.
    EXPECT_EQ(frame->GetScreenPicture()->Bits(), 8u);
}

TEST(FrameObject, PhotoCdChoiceCancelledKeepsAnEmptyPicture)
{
    const auto folder = test_support::FreshFolder("frame-photocd");
    // A pack of 0x900 zero bytes with the marker at offset 0x800 is enough for the loader to treat
    // the file as a Photo CD pack and ask for options.
    std::vector<char> pack(0x900, 0);
    std::copy_n("PCD_IPI", 7, pack.begin() + 0x800);
    std::ofstream(folder / "img0001.pcd", std::ios::binary).write(pack.data(), long(pack.size()));
    int asked = 0;
    // The option callback is shared by all frames. This one counts its calls and returns 0, which
    // the loader takes as a cancel.
    CVxFrameParts::SetPhotoCdOptions([&](int32_t&, int32_t&) { return ++asked, 0; });
    auto frame = NewFrame();
    // A cancelled choice still reports success and leaves an empty picture.
    EXPECT_EQ(frame->LoadPicture((folder / "img0001.pcd").string(), 0), 1);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(frame->GetScreenPicture());
    EXPECT_TRUE(frame->GetScreenPicture()->IsEmpty());
    // Clearing the callback keeps later tests from reaching this one and its captured counter.
    CVxFrameParts::SetPhotoCdOptions(nullptr);
}

TEST(FrameObject, StoredWindowsPathsAreFoundByName)
{
    const auto folder = test_support::FreshFolder("frame-windows-path");
    std::filesystem::create_directories(folder / "写真");
    WriteImage(folder / "写真" / "Face.JPG", "JPG");
    const std::string base = cp932::FromUtf8(folder.string());
    std::string windows = base;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    // The stored path has a drive letter, backslashes, CP932 bytes and a file name in a different
    // case from the file on disk. It resolves only if each part is matched by name regardless of
    // case.
    const std::string stored = "C:" + windows + "\\" + Sjis("写真") + "\\face.jpg";
    const auto resolved = ResolveStoredPath(stored);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, folder / "写真" / "Face.JPG");
    EXPECT_FALSE(ResolveStoredPath("C:\\nowhere\\face.jpg"));
    EXPECT_FALSE(ResolveStoredPath(""));
    // The frame shows the picture and keeps the text it was given.
    auto frame = NewFrame();
    frame->SetItemGroup(frameNameJapanese);
    frame->SetContent(contentPicture, stored, 0, 0);
    EXPECT_TRUE(frame->GetScreenPicture());
    // The frame shows the resolved picture but keeps the stored Windows text as its item text.
    EXPECT_EQ(frame->GetItemText(), stored);
}

TEST(FrameObject, RatioOfTheHeldMetafile)
{
    const auto folder = test_support::FreshFolder("frame-ratio");
    // A placeable WMF whose box is 2000 x 1000.
    const std::vector<uint8_t> wmf = test_support::Hex("d7 cd c6 9a 00 00 00 00 00 00 d0 07 e8 03 e8 03 00 00 00 00 "
                                                       "00 00 01 00 09 00 00 03 0c 00 00 00 00 00 03 00 00 00 00 00 "
                                                       "03 00 00 00 00 00");
    std::ofstream(folder / "a.wmf", std::ios::binary).write(reinterpret_cast<const char*>(wmf.data()), long(wmf.size()));
    auto frame = NewFrame(DRect{0, 0, 400, 400});
    ASSERT_EQ(frame->LoadPicture((folder / "a.wmf").string(), 0), 1);
    frame->SetStandardRatio();
    // A 2:1 picture fitted into the 400 square keeps the width and shrinks the height: 400 × 1000
    // / 2000 = 200.
    EXPECT_EQ(Size(*frame), (DPoint{400, 200}));
    EXPECT_EQ(frame->CanSetStandardRatio(), 0);
    EXPECT_EQ(frame->CanFlip(), 0);
}

TEST(FrameObject, ContentQueries)
{
    auto frame = NewFrame();
    EXPECT_EQ(frame->IsPhoneBookItem(), 0);
    EXPECT_EQ(frame->IsPictureContent(), 0);
    // Item index 15 makes the frame a phone book item once it holds picture content.
    frame->SetItemIndex(15);
    frame->SetContent(contentPicture, "", 1, 0);
    EXPECT_EQ(frame->IsPhoneBookItem(), 1);
    EXPECT_EQ(frame->IsPictureContent(), 1);
    // Small preset: version and module size of the fresh settings, 4 modules
    // of quiet zone on each side.
    const QR_SETTINGS& qr = frame->Barcode().qr;
    // A symbol of version v has 4v + 17 modules per side. Eight more are added for the quiet zone,
    // so version 1 gives 29 modules, times the module size and 10.
    const double side = (4 * qr.version + 17 + 8) * qr.moduleSize * 10;
    EXPECT_NEAR(frame->GetContentSize().x, side, 1e-9);
    EXPECT_NEAR(frame->GetContentSize().y, side, 1e-9);
}

TEST(FrameObject, PictureClipRegionAndBorder)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    auto frame = NewFrame();
    ImageEffect effect;
    // The clip rectangle grows by half the outline width, rounded down: 1 gives 0, 3 gives 1, 8
    // gives 4 on each side.
    for (const auto& [width, grow] : {std::pair{1, 0}, std::pair{3, 1}, std::pair{8, 4}}) {
        effect.outlineWidth = width;
        const QRectF box = frame->CreatePictureClipRegion(dc, effect).boundingRect();
        EXPECT_EQ(box, QRectF(100 - grow, 100 - grow, 400 + 2 * grow, 200 + 2 * grow)) << width;
    }
    // A border without cut-out: the rectangle turned about its centre.
    effect.outlineWidth = 1;
    // COLORREF keeps red in its lowest byte, so 0x0000FF draws as qRgb(255, 0, 0).
    effect.outlineColor = 0x0000FF;
    frame->DrawPictureBorder(dc, DRect{50, 50, 150, 100}, effect, 90);
    // Turned 90 degrees about its centre (100, 75), the 100 by 50 rectangle spans x 75 to 125 and
    // y 25 to 125. Its new top and left edges turn red while its old left edge at x 50 stays
    // white.
    EXPECT_EQ(image.pixel(100, 25), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(75, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 75), qRgb(255, 255, 255));
}
