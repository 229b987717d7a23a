// The previews of the open dialog: pictures read from the head of document
// files of every version, none from 0x300 files or damaged heads, the side
// buttons, and the fitting of a picture into the preview area.
#include "AppTestSupport.h"

#include "app/files/DocumentPreview.h"
#include "app/files/FilePreview.h"
#include "platform/outside/PhotoCd.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace app_test;

namespace {
// The count comes first as a little-endian 32-bit value. The twelve bytes after it are filler, so
// a reader that ignores the version has something to misread.
std::vector<uint8_t> FaceListAndMore()
{
    // What follows the head of a 0x300 file: the face list count (2 here),
    // which an ungated reader takes for a preview kind.
    return {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}
} // namespace

TEST(DocumentPreviewTest, EveryVersionWithAPreviewBlockGivesItsPictures)
{
    const auto front = Picture(40, 30, 0xFF2080C0);
    const auto back = Picture(24, 34, 0xFFC08020);
    // Every listed version gives pictures for kinds 1 to 3. The unlisted 0x600 in the next test
    // gives none.
    for (const int32_t version : {0x400, 0x500, 0x1000, 0x2000, 0x3000, 0x5000, 0x6000, 0x7000, 0x7500}) {
        for (const int32_t kind : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(version) + " kind " + std::to_string(kind));
            // The face-list bytes follow the picture blocks here, so a version with a preview
            // block is read correctly whatever comes after it.
            MemoryStream stream(DocumentHead(version, kind, front.get(), back.get(), FaceListAndMore()));
            const DocumentPreview preview = DocumentPreview::Read(stream);
            ASSERT_TRUE(preview.HasPreview());
            EXPECT_EQ(preview.front->Width(), 40);
            // The front was filled with ARGB 0xFF2080C0 and reads back as 0xC08020. The colour
            // comes back with red in the low byte.
            EXPECT_EQ(preview.front->GetPixelColor(5, 5), 0xC08020u);
            // Only kind 3 carries a back picture. Kinds 1 and 2 give the front alone.
            EXPECT_EQ(preview.back != nullptr, kind == 3);
            if (preview.back) {
                EXPECT_EQ(preview.back->Height(), 34);
            }
        }
    }
}

TEST(DocumentPreviewTest, FilesWithoutAPreviewOrWithADamagedHeadGiveNone)
{
    const auto front = Picture(40, 30, 0xFF2080C0);
    std::vector<uint8_t> foreign = DocumentHead(0x7500, 2, front.get(), nullptr);
    // Flipping one bit of the first banner byte makes the banner foreign, although everything
    // after it is well formed.
    foreign[0] ^= 0x40;
    std::vector<uint8_t> hugeSize = DocumentHead(0x7500, 1, front.get(), nullptr);
    // The banner takes 64 bytes, then come the 4-byte version and the 4-byte kind. Bytes 8 to 11
    // of the front block hold its 32-bit size. With low byte 0xFF and high byte 0x7F, the size is
    // at least 0x7F0000FF, far beyond the data.
    hugeSize[64 + 4 + 4 + 8] = 0xFF; // raw size's low byte...
    hugeSize[64 + 4 + 4 + 11] = 0x7F; // ...and high byte: far past the end
    const std::vector<uint8_t> full = DocumentHead(0x7500, 3, front.get(), front.get());
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"0x300 has no preview block", DocumentHead(0x300, 0, nullptr, nullptr, FaceListAndMore())},
        {"unlisted version", DocumentHead(0x600, 2, front.get(), nullptr)},
        {"kind 0", DocumentHead(0x7500, 0, nullptr, nullptr)},
        {"kind 4", DocumentHead(0x7500, 4, nullptr, nullptr, FaceListAndMore())},
        {"foreign banner", foreign},
        {"size past the end", hugeSize},
        {"ends in the banner", std::vector<uint8_t>(full.begin(), full.begin() + 30)},
        {"ends in the version", std::vector<uint8_t>(full.begin(), full.begin() + 66)},
        {"ends in the kind", std::vector<uint8_t>(full.begin(), full.begin() + 70)},
        {"ends in the back picture", std::vector<uint8_t>(full.begin(), full.end() - 5)},
        {"empty", {}},
    };
    // Every case must give neither a front nor a back, so a partial read never leaves a back
    // picture behind.
    for (const auto& [name, bytes] : files) {
        MemoryStream stream(bytes);
        const DocumentPreview preview = DocumentPreview::Read(stream);
        EXPECT_FALSE(preview.HasPreview()) << name;
        EXPECT_EQ(preview.back, nullptr) << name;
    }
    // The path form of Read also gives no preview for a file that does not exist.
    EXPECT_FALSE(DocumentPreview::Read(test_support::OutputFolder() / "no-such.kd5").HasPreview());
}

TEST(DocumentPreviewTest, PicturesFitTheAreaWithTheirProportions)
{
    // A 1000 x 250 picture in a 150 x 150 area is bound by its width: 150 wide and 250 * 150 /
    // 1000 = 37.5 high.
    const FittedSize wide = FitPictureToArea(150, 150, 1000, 250);
    EXPECT_EQ(wide.width, 150);
    EXPECT_EQ(wide.height, 38); // MulDiv rounds 37.5 away from zero
    // A 30 x 60 picture in a 150 x 100 area is bound by its height: 100 high and 30 * 100 / 60 =
    // 50 wide.
    const FittedSize tall = FitPictureToArea(150, 100, 30, 60);
    EXPECT_EQ(tall.width, 50);
    EXPECT_EQ(tall.height, 100);
    EXPECT_EQ(FitPictureToArea(150, 150, 0, 10).width, 0);
    // Centred in the area less its frame and margin.
    const QRect picture = FilePreview::PictureRect(QRect(0, 0, 154, 154), 1000, 250);
    EXPECT_EQ(picture.width(), 150);
    EXPECT_EQ(picture.left(), 2);
    EXPECT_EQ(picture.top(), 2 + (150 - picture.height()) / 2);
    // A 100 x 80 rectangle loses 2 on the left and top and 5 in each dimension.
    EXPECT_EQ(FilePreview::PreviewArea(QRect(0, 0, 100, 80)), QRect(2, 2, 95, 75));
}

TEST(FilePreviewTest, SidesFollowThePicturesOfTheSelectedDocument)
{
    const auto folder = test_support::FreshFolder("file-preview");
    const auto front = Picture(40, 30, 0xFF2080C0);
    const auto back = Picture(24, 34, 0xFFC08020);
    WriteBytes(folder / "both.kd5", DocumentHead(0x7500, 3, front.get(), back.get()));
    WriteBytes(folder / "front.KD3", DocumentHead(0x5000, 2, front.get(), nullptr));
    WriteBytes(folder / "old.kd1", DocumentHead(0x300, 0, nullptr, nullptr, FaceListAndMore()));
    // The text file holds a full document head but still gives no preview (kNone). The file's
    // extension decides whether it is read.
    WriteBytes(folder / "notes.txt", DocumentHead(0x7500, 3, front.get(), back.get()));

    // The first argument 1 reads documents. Picture previews below are made with 0.
    FilePreview preview(1, 0);
    preview.Select(folder / "both.kd5");
    bool justRead = false;
    // justRead is true when Load reads the file. A second Load of the same selection reuses what
    // was read and reports false.
    EXPECT_EQ(preview.Load(&justRead), FilePreview::kPicture);
    EXPECT_TRUE(justRead);
    EXPECT_TRUE(preview.FrontUsable());
    EXPECT_TRUE(preview.BackUsable());
    EXPECT_EQ(preview.ShownPicture()->Width(), 40);
    // Side 1 shows the back picture, 24 wide instead of the front's 40.
    preview.SetSide(1);
    EXPECT_EQ(preview.ShownPicture()->Width(), 24);
    EXPECT_EQ(preview.Load(&justRead), FilePreview::kPicture);
    EXPECT_FALSE(justRead);
    // The preview switched off leaves the area plain.
    preview.SetPreviewOn(0);
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
    preview.SetPreviewOn(1);

    // Front only: back not usable and the side returns to the front.
    preview.Select(folder / "front.KD3");
    EXPECT_EQ(preview.Side(), 0);
    EXPECT_EQ(preview.Load(), FilePreview::kPicture);
    EXPECT_TRUE(preview.FrontUsable());
    EXPECT_FALSE(preview.BackUsable());

    preview.Select(folder / "old.kd1");
    // An old document reports kNoDocumentPreview, which differs from kNone for files that are not
    // documents.
    EXPECT_EQ(preview.Load(), FilePreview::kNoDocumentPreview);
    EXPECT_FALSE(preview.FrontUsable());
    preview.Select(folder / "notes.txt");
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
    preview.Select(folder / "missing.kd5");
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
    // An empty selection also gives kNone.
    preview.Select({});
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
}

namespace {
// A placeable WMF of 200 x 100 units at 1000 units per inch holding one
// filled rectangle.
std::vector<uint8_t> SmallMetafile()
{
    std::vector<uint8_t> bytes;
    const auto put16 = [&bytes](uint32_t v) { bytes.push_back(uint8_t(v)); bytes.push_back(uint8_t(v >> 8)); };
    const auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    // This is the placeable header: key, handle, bounding box, units per inch and a reserved word.
    // The XOR checksum below covers its first ten 16-bit words, which is 20 bytes.
    put32(0x9AC6CDD7);
    put16(0);
    for (const uint32_t v : {0u, 0u, 200u, 100u})
        put16(v);
    put16(1000);
    put32(0);
    uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= uint16_t(bytes[i] | bytes[i + 1] << 8);
    put16(checksum);
    const std::vector<std::vector<uint16_t>> records = {
        {0x020B, 0, 0},                  // SetWindowOrg
        {0x020C, 100, 200},              // SetWindowExt
        {0x041B, 90, 190, 10, 10},       // Rectangle
        {0x0000},                        // EOF
    };
    uint32_t words = 9, largest = 0;
    for (const auto& record : records) {
        words += 2 + uint32_t(record.size()) - 1;
        largest = std::max<uint32_t>(largest, 2 + uint32_t(record.size()) - 1);
    }
    // This is the standard nine-word metafile header: type, header size, version, total size in
    // words, object count, largest record and an unused count.
    put16(1);
    put16(9);
    put16(0x300);
    put32(words);
    put16(0);
    put32(largest);
    put16(0);
    for (const auto& record : records) {
        put32(2 + uint32_t(record.size()) - 1);
        for (const uint16_t word : record)
            put16(word);
    }
    return bytes;
}
} // namespace

TEST(FilePreviewTest, PictureModeShowsPicturesAndMetafiles)
{
    const auto folder = test_support::FreshFolder("picture-preview");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(0xFF00FF00);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "a.bmp").string()), "BMP"));
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "b.PNG").string()), "PNG"));
    WriteBytes(folder / "c.wmf", SmallMetafile());
    // A supported extension with unreadable content gives kNone.
    WriteBytes(folder / "d.jpg", {1, 2, 3});
    // Zero bytes carry no Photo CD signature, so this pack is refused.
    WriteBytes(folder / "e.pcd", std::vector<uint8_t>(4096, 0));
    // A Photo CD pack: the signature and three base pictures of grey.
    std::vector<uint8_t> pack(photo_cd::BaseImageOf(photo_cd::kBase)->offset + 768 * 512 * 3 / 2, 128);
    std::memcpy(pack.data() + photo_cd::kSignatureOffset, "PCD_IPI", 7);
    WriteBytes(folder / "f.PCD", pack);

    FilePreview pictures(0, 0);
    const std::pair<std::string, FilePreview::Kind> cases[] = {
        {"a.bmp", FilePreview::kPicture},  {"b.PNG", FilePreview::kPicture}, {"c.wmf", FilePreview::kMetafile},
        {"d.jpg", FilePreview::kNone},     {"e.pcd", FilePreview::kNone},    {"missing.bmp", FilePreview::kNone},
        {"f.PCD", FilePreview::kPicture},
    };
    for (const auto& [name, kind] : cases) {
        pictures.Select(folder / name);
        EXPECT_EQ(pictures.Load(), kind) << name;
    }
    pictures.Select(folder / "b.PNG");
    ASSERT_EQ(pictures.Load(), FilePreview::kPicture);
    EXPECT_EQ(pictures.ShownPicture()->Width(), 30);
    EXPECT_EQ(pictures.ShownPicture()->GetPixelColor(3, 3), 0x00FF00u);
    pictures.Select(folder / "f.PCD");
    ASSERT_EQ(pictures.Load(), FilePreview::kPicture);
    // The preview of the pack is 384 x 256, half of 768 x 512 in each dimension.
    EXPECT_EQ(pictures.ShownPicture()->Width(), 384);
    EXPECT_EQ(pictures.ShownPicture()->Height(), 256);
    pictures.Select(folder / "c.wmf");
    ASSERT_EQ(pictures.Load(), FilePreview::kMetafile);
    EXPECT_GT(pictures.Metafile().GetWidth(), 0);

    // Without metafiles a metafile goes to the BMP reader, which refuses it.
    FilePreview noMetafiles(0, 1);
    noMetafiles.Select(folder / "c.wmf");
    EXPECT_EQ(noMetafiles.Load(), FilePreview::kNone);

    // PictureFilter(1) is the list without metafiles. Its first entry is a bare description, which
    // the dialog's type list shows with its patterns added.
    EXPECT_EQ(cp932::ToUtf8(FilePreview::PictureFilter(1)),
              "全てのイメージ|*.BMP;*.JPG;*.PNG;*.TIF;*.GIF;*.PCD|ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|"
              "PNG (*.PNG)|*.PNG|TIFF (*.TIF)|*.TIF|Photo CD (*.PCD)|*.PCD||");
    EXPECT_NE(cp932::ToUtf8(FilePreview::PictureFilter(0)).find("ﾒﾀﾌｧｲﾙ (*.WMF;*.EMF)|*.WMF;*.EMF|"), std::string::npos);
}
