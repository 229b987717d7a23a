// The previews of the open dialog: pictures read from the head of document
// files of every version, none from 0x300 files or damaged heads, the side
// buttons, and the fitting of a picture into the preview area.
#include "AppTestSupport.h"

#include "app/files/DocumentPreview.h"
#include "app/files/FilePreview.h"

#include <gtest/gtest.h>

using namespace app_test;

namespace {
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
    for (const int32_t version : {0x400, 0x500, 0x1000, 0x2000, 0x3000, 0x5000, 0x6000, 0x7000, 0x7500}) {
        for (const int32_t kind : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(version) + " kind " + std::to_string(kind));
            MemoryStream stream(DocumentHead(version, kind, front.get(), back.get(), FaceListAndMore()));
            const DocumentPreview preview = DocumentPreview::Read(stream);
            ASSERT_TRUE(preview.HasPreview());
            EXPECT_EQ(preview.front->Width(), 40);
            EXPECT_EQ(preview.front->GetPixelColor(5, 5), 0xC08020u);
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
    foreign[0] ^= 0x40;
    std::vector<uint8_t> hugeSize = DocumentHead(0x7500, 1, front.get(), nullptr);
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
    for (const auto& [name, bytes] : files) {
        MemoryStream stream(bytes);
        const DocumentPreview preview = DocumentPreview::Read(stream);
        EXPECT_FALSE(preview.HasPreview()) << name;
        EXPECT_EQ(preview.back, nullptr) << name;
    }
    EXPECT_FALSE(DocumentPreview::Read(test_support::OutputFolder() / "no-such.kd5").HasPreview());
}

TEST(DocumentPreviewTest, PicturesFitTheAreaWithTheirProportions)
{
    const FittedSize wide = FitPictureToArea(150, 150, 1000, 250);
    EXPECT_EQ(wide.width, 150);
    EXPECT_EQ(wide.height, 38); // MulDiv rounds 37.5 away from zero
    const FittedSize tall = FitPictureToArea(150, 100, 30, 60);
    EXPECT_EQ(tall.width, 50);
    EXPECT_EQ(tall.height, 100);
    EXPECT_EQ(FitPictureToArea(150, 150, 0, 10).width, 0);
    // Centred in the area less its frame and margin.
    const QRect picture = FilePreview::PictureRect(QRect(0, 0, 154, 154), 1000, 250);
    EXPECT_EQ(picture.width(), 150);
    EXPECT_EQ(picture.left(), 2);
    EXPECT_EQ(picture.top(), 2 + (150 - picture.height()) / 2);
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
    WriteBytes(folder / "notes.txt", DocumentHead(0x7500, 3, front.get(), back.get()));

    FilePreview preview;
    preview.Select(folder / "both.kd5");
    bool justRead = false;
    EXPECT_EQ(preview.Load(&justRead), FilePreview::kPicture);
    EXPECT_TRUE(justRead);
    EXPECT_TRUE(preview.FrontUsable());
    EXPECT_TRUE(preview.BackUsable());
    EXPECT_EQ(preview.ShownPicture()->Width(), 40);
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
    EXPECT_EQ(preview.Load(), FilePreview::kNoDocumentPreview);
    EXPECT_FALSE(preview.FrontUsable());
    preview.Select(folder / "notes.txt");
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
    preview.Select(folder / "missing.kd5");
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
    preview.Select({});
    EXPECT_EQ(preview.Load(), FilePreview::kNone);
}
