// The Photo CD reader on image packs built here: base resolutions, colour
// forms, orientation, refused resolutions and damaged packs.
#include "framework/bitmap/Dib.h"
#include "pictures/ImageItem.h"
#include "pictures/PCD.h"
#include "platform/outside/PhotoCd.h"
#include "text/FrameParts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// A pack whose three base pictures have luma 50 on the left half and 150 on
// the right, neutral chroma, turned by orientation quarter turns.
std::vector<uint8_t> MakePack(uint8_t orientation = 0)
{
    // The pack ends exactly at the end of Base, the largest of the three base pictures. Each
    // picture takes width x height x 3 / 2 bytes: for 768 x 512 that is 589824 bytes from its
    // offset.
    const photo_cd::BaseImage* base = photo_cd::BaseImageOf(photo_cd::kBase);
    std::vector<uint8_t> pack(base->offset + std::size_t(base->width) * base->height * 3 / 2, 0);
    std::memcpy(pack.data() + photo_cd::kSignatureOffset, "PCD_IPI", 7);
    pack[photo_cd::kOrientationOffset] = orientation;
    for (int32_t code = photo_cd::kBase16; code <= photo_cd::kBase; ++code) {
        const photo_cd::BaseImage* b = photo_cd::BaseImageOf(code);
        uint8_t* pair = pack.data() + b->offset;
        // For each pair of rows the pack holds two luma rows of width bytes, then width / 2 bytes
        // of each chroma plane. The pointer therefore steps 3 x width per pair.
        for (int32_t y = 0; y < b->height; y += 2, pair += std::size_t(b->width) * 3) {
            for (int32_t x = 0; x < b->width; ++x)
                pair[x] = pair[b->width + x] = x < b->width / 2 ? 50 : 150;
            std::memset(pair + 2 * b->width, 156, std::size_t(b->width / 2));
            std::memset(pair + 2 * b->width + b->width / 2, 137, std::size_t(b->width / 2));
        }
    }
    return pack;
}

std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path path = test_support::FreshFolder("photo-cd-" + name) / (name + ".pcd");
    // The temporary stream is flushed and closed at the end of the statement, before the path is
    // returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TEST(PhotoCd, BaseResolutionsInEveryColourForm)
{
    const std::filesystem::path path = Write("pack", MakePack());
    struct Case {
        int32_t resolution;
        int32_t colour;
        int32_t width;
        int32_t height;
        uint32_t bits;
    };
    // Resolution codes 1 to 3 give 192 x 128, 384 x 256 and 768 x 512. Colour 11 gives 24 bits per
    // pixel; colours 10 and 13 give 8 bits.
    for (const Case c : {Case{1, 11, 192, 128, 24}, Case{2, 11, 384, 256, 24}, Case{3, 11, 768, 512, 24},
                         Case{3, 10, 768, 512, 8}, Case{2, 13, 384, 256, 8}}) {
        SCOPED_TRACE(testing::Message() << c.resolution << " " << c.colour);
        CPCD pcd;
        DibBlock block;
        ASSERT_EQ(pcd.LoadImage(path, c.resolution, c.colour, block), 0);
        CDIB dib;
        ASSERT_EQ(dib.Attach(std::move(block)), PictureIoResult::ok);
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), c.height);
        EXPECT_EQ(dib.Bits(), c.bits);
        // 1.3584 x 50 = 67.9 and 1.3584 x 150 = 203.8, grey.
        const COLORREF left = dib.GetPixelColor(c.width / 4, c.height / 2);
        const COLORREF right = dib.GetPixelColor(3 * c.width / 4, c.height / 2);
        if (c.colour == 13) {
            // Colour form 13 only approximates the greys, so 26 levels of slack are allowed.
            EXPECT_NEAR(GetRValue(left), 68, 26);
            EXPECT_NEAR(GetRValue(right), 204, 26);
        } else {
            EXPECT_EQ(left, RGB(68, 68, 68));
            EXPECT_EQ(right, RGB(204, 204, 204));
        }
    }
}

TEST(PhotoCd, OrientationTurnsThePicture)
{
    CPCD pcd;
    DibBlock block;
    ASSERT_EQ(pcd.LoadImage(Write("turned", MakePack(1)), 1, 11, block), 0);
    CDIB dib;
    ASSERT_EQ(dib.Attach(std::move(block)), PictureIoResult::ok);
    // Orientation 1 swaps the 192 x 128 of resolution 1.
    EXPECT_EQ(dib.Width(), 128);
    EXPECT_EQ(dib.Height(), 192);
    // A quarter turn counter-clockwise: the dark left half is now at the bottom.
    EXPECT_EQ(dib.GetPixelColor(64, 150), RGB(68, 68, 68));
    EXPECT_EQ(dib.GetPixelColor(64, 40), RGB(204, 204, 204));
}

TEST(PhotoCd, RefusalsMapToTheReaderResults)
{
    const std::filesystem::path path = Write("refusals", MakePack());
    CPCD pcd;
    DibBlock block;
    // 4Base is Huffman-coded and not offered: resolution missing, nothing read.
    EXPECT_EQ(pcd.LoadImage(path, 4, 11, block), 4);
    EXPECT_TRUE(block.empty());
    // Colour code 12 is refused with the same result, 4, as resolution 4.
    EXPECT_EQ(pcd.LoadImage(path, 3, 12, block), 4); // unknown colour code
    // Not an image pack.
    std::vector<uint8_t> foreign = MakePack();
    foreign[photo_cd::kSignatureOffset] = 'X';
    // A changed signature and a three-byte file are both refused with 2.
    EXPECT_EQ(pcd.LoadImage(Write("foreign", foreign), 3, 11, block), 2);
    EXPECT_EQ(pcd.LoadImage(Write("tiny", {1, 2, 3}), 3, 11, block), 2);
    // Missing file.
    EXPECT_EQ(pcd.LoadImage(path.parent_path() / "none.pcd", 3, 11, block), 3);
    // A pack cut inside Base still offers the smaller resolutions.
    std::vector<uint8_t> cut = MakePack();
    // Cutting 1000 bytes damages only Base, which ends the pack. Base is refused with 4, while
    // resolution 2 still reads.
    cut.resize(cut.size() - 1000);
    const std::filesystem::path shortPath = Write("short", cut);
    EXPECT_EQ(pcd.LoadImage(shortPath, 3, 11, block), 4);
    EXPECT_EQ(pcd.LoadImage(shortPath, 2, 11, block), 0);

    // The test pins how outside result codes map to reader results, including 7 falling to 5.
    EXPECT_EQ(CPCD::MapResult(3003), 1);
    EXPECT_EQ(CPCD::MapResult(3005), 3);
    EXPECT_EQ(CPCD::MapResult(3006), 4);
    EXPECT_EQ(CPCD::MapResult(7), 5);
}

TEST(PhotoCd, PictureItemLoadsWithTheChosenCodes)
{
    const std::filesystem::path path = Write("item", MakePack());
    CVxImageItem item;
    // The callback picks resolution and colour codes; returning 1 lets the load go on.
    const CVxImageItem::PhotoCdOptions small = [](int32_t& resolution, int32_t& colour) {
        resolution = 1;
        colour = 10;
        return 1;
    };
    ASSERT_EQ(item.LoadFile(path, &small), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatPhotoCd);
    EXPECT_EQ(item.GetDib()->Width(), 192);
    EXPECT_EQ(item.GetDib()->Bits(), 8u);
    // A Photo CD picture is read from its file and not embedded.
    EXPECT_TRUE(item.GetEmbedded().empty());
    // Without a callback: Base in full colour.
    ASSERT_EQ(item.LoadFile(path, nullptr), 1);
    EXPECT_EQ(item.GetDib()->Width(), 768);
    const int32_t resolution = 2;
    // An explicit resolution 2 with no colour choice gives 24-bit colour.
    ASSERT_EQ(item.LoadFileOrMetafile(path, &resolution, nullptr), 1);
    EXPECT_EQ(item.GetDib()->Width(), 384);
    EXPECT_EQ(item.GetDib()->Bits(), 24u);
}

TEST(PhotoCd, MergeFramesReadThroughTheSameReader)
{
    const std::filesystem::path path = Write("frame", MakePack());
    // The options are static and shared by every frame part, so the test clears them at the end.
    CVxFrameParts::SetPhotoCdOptions([](int32_t& resolution, int32_t& colour) {
        resolution = 2;
        colour = 10;
        return 1;
    });
    CVxFrameParts frame;
    EXPECT_EQ(frame.LoadPicture(path.string(), 0), 1);
    ASSERT_NE(frame.GetScreenPicture(), nullptr);
    EXPECT_EQ(frame.GetScreenPicture()->Width(), 384);
    EXPECT_EQ(frame.GetScreenPicture()->Bits(), 8u);
    CVxFrameParts::SetPhotoCdOptions(nullptr);
}

} // namespace

#include "pictures/SelPcd.h"
#include "platform/ui/ControlId.h"

#include <QRadioButton>
#include <QTimer>

namespace {

TEST(SelPcd, ChoicesAndTheirCodes)
{
    int32_t resolution = 0;
    int32_t colour = 0;
    // Size choice 3 maps to resolution 4, 0 to 1, and 5 to 2. Colour choice 1 maps to 11, 2 to 10,
    // and 0 to 13.
    PhotoCdCodesOfChoices(3, 1, resolution, colour);
    EXPECT_EQ(resolution, 4);
    EXPECT_EQ(colour, 11);
    PhotoCdCodesOfChoices(0, 2, resolution, colour);
    EXPECT_EQ(resolution, 1);
    EXPECT_EQ(colour, 10);
    PhotoCdCodesOfChoices(5, 0, resolution, colour);
    EXPECT_EQ(resolution, 2);
    EXPECT_EQ(colour, 13);
    // A bad colour setting leaves the size's code alone, and the other way round.
    PhotoCdCodesOfChoices(3, 7, resolution, colour);
    EXPECT_EQ(resolution, 4);
    EXPECT_EQ(colour, 13);
    // Size choice -1 gives 2, the same as 5, while the colour choice 2 still maps to 10.
    PhotoCdCodesOfChoices(-1, 2, resolution, colour);
    EXPECT_EQ(resolution, 2);
    EXPECT_EQ(colour, 10);

    CSelPcd dialog;
    dialog.m_size = 1;
    dialog.m_colour = 0;
    // A zero-delay timer runs once exec has started its event loop, so the dialog is live when the
    // buttons are checked and clicked.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, 1336)->isChecked());
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, 1337)->isChecked());
        // The reader gives the base sizes only: 1024 x 1536 is not offered.
        EXPECT_FALSE(control_id::Find<QRadioButton>(&dialog, 1333)->isEnabled());
        control_id::Find<QRadioButton>(&dialog, 1334)->click();
        control_id::Find<QRadioButton>(&dialog, 1339)->click();
        // A screenshot of the dialog is saved to the output folder.
        dialog.grab().save(QString::fromStdString((test_support::OutputFolder() / "selpcd.png").string()));
        // The button with id 1 closes the dialog, and exec returns Accepted.
        control_id::Find<QAbstractButton>(&dialog, 1)->click();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_size, 2);
    EXPECT_EQ(dialog.m_colour, 2);

    // A stored 1024 x 1536 shows as the largest size the reader gives.
    CSelPcd stored;
    stored.m_size = 3;
    stored.m_colour = 1;
    // ShowChoices sets the radio buttons without running the dialog.
    stored.ShowChoices();
    EXPECT_TRUE(control_id::Find<QRadioButton>(&stored, 1334)->isChecked());
    // A stored size of 3 reads as 2, while 0 stays 0.
    EXPECT_EQ(ReadablePhotoCdSize(3), 2);
    EXPECT_EQ(ReadablePhotoCdSize(0), 0);
}

} // namespace
