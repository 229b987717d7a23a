// The picture object: stored forms of every schema, clones, property codes
// and the finding of missing picture files.
#include "pictures/ImageEffectRecord.h"
#include "pictures/ImageParts.h"
#include "tests/pictures/PictureObjectLayout.h"
#include "pictures/MissingPicture.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/gdi/GdiDC.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace picture_layout;

// Reads bytes as the object of the schema; the archive must end with it.
void ReadAs(CVxImageParts& part, uint32_t schema, const std::vector<uint8_t>& bytes)
{
    // LoadFromBytes opens a load archive over the bytes. The schema is set before Serialize so
    // that the object reads the layout of that schema. The check afterwards shows that the read
    // consumed every byte and left none over.
    test_support::LoadFromBytes(bytes, [&](Archive& ar) {
        ar.SetObjectSchema(schema);
        part.Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    });
}

// Draws the object once: an embedded picture is decoded and its working
// pictures made when it is first drawn.
void DrawOnce(CVxImageParts& part)
{
    // The 200 x 200 target exists only so that Draw runs. Nothing drawn is checked here; the tests
    // look at what drawing leaves on the object.
    QImage image(200, 200, QImage::Format_RGB32);
    GdiDC dc(image);
    part.Draw(dc, nullptr);
}

TEST(ImageParts, SchemaThreeHasNoFlagsFillOrPolygons)
{
    ImageEffect e;
    e.brightness = 10;
    const auto bytes = test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 3, {0, 0, 160, 120}, 0);
        // The old layout: tone after the cut-out fields.
        ImageEffect::Block block = ImageEffect{}.Pack();
        // The first 88 bytes of a packed default effect stand in for the old record. Byte 60 is
        // set to 10, and the test later reads that value back as brightness, so the schema-3
        // reader takes brightness from that offset.
        std::vector<uint8_t> stored(block.begin(), block.begin() + 88);
        stored[60] = 10;
        ar.WriteBytes(stored.data(), stored.size());
        // Schema 3 ends with the item and the path. No flag word follows the path, unlike schema
        // 5, which adds a uint16 and a colour.
        WriteItem(ar, "png-palette.png");
        ar << std::string("C:\\pic\\a.png");
    });
    CVxImageParts part;
    ReadAs(part, 3, bytes);
    EXPECT_EQ(part.GetEffect().brightness, 10);
    // Fields absent from schema 3 come out as defaults: picture flags 0 and the solid frame fill
    // that DefaultFrameFill gives.
    EXPECT_EQ(part.GetPictureFlags(), 0);
    EXPECT_EQ(part.GetPath(), "C:\\pic\\a.png");
    EXPECT_EQ(part.GetFrameFill().mode, fillSolid);
    EXPECT_EQ(part.GetFrameFill().patternColor, 0xFEFEFEu);
    EXPECT_EQ(part.GetProcessed(), nullptr); // made when first drawn
    DrawOnce(part);
    ASSERT_NE(part.GetProcessed(), nullptr);
}

TEST(ImageParts, SchemaFiveTakesTheFrameFillColour)
{
    const auto bytes = test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 5, {0, 0, 160, 120}, 0);
        WriteEffect(ar, 5, ImageEffect{});
        WriteItem(ar, "png-1bit.png");
        // After the path, schema 5 adds a flag word of 1 and a frame colour. The flag marks the
        // picture as a decoration frame, and the one-bit PNG makes it a one-bit frame.
        ar << std::string("frame.png") << uint16_t(1) << uint32_t(0x0000FF);
    });
    CVxImageParts part;
    ReadAs(part, 5, bytes);
    DrawOnce(part);
    EXPECT_EQ(part.IsDecoFrame(), 1);
    EXPECT_EQ(part.IsOneBitDecoFrame(), 1);
    // 0x0000FF is read as a COLORREF (0x00BBGGRR), so it is pure red. That is why the black pixel
    // at (4, 9) comes out RGB(255, 0, 0) while the white one at (12, 9) stays white.
    EXPECT_EQ(part.GetFrameFill().faceColor, 0x0000FFu);
    // The frame is recoloured: black became red.
    ASSERT_NE(part.GetProcessed(), nullptr);
    EXPECT_EQ(part.GetProcessed()->GetPixelColor(4, 9), RGB(255, 0, 0));
    EXPECT_EQ(part.GetProcessed()->GetPixelColor(12, 9), RGB(255, 255, 255));
}

// A schema-6 object of a 1000 x 500 rectangle with the cut-out of e.
std::vector<uint8_t> SchemaSix(const ImageEffect& e, double angle)
{
    // Schema 6 writes an empty path and flag 0, then the default 128-byte frame fill. No polygon
    // count follows.
    return test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 6, {0, 0, 1000, 500}, angle);
        WriteEffect(ar, 6, e);
        WriteItem(ar, "png-palette.png");
        ar << std::string() << uint16_t(0);
        WriteFrameFill(ar);
    });
}

TEST(ImageParts, SchemaSixCutOutBecomesTheCutOutsRectangle)
{
    ImageEffect e;
    e.CutoutShape = 2;
    e.cutoutWidth = 80;
    e.cutoutHeight = 60;
    e.cutoutOffsetX = 10;
    e.cutoutOffsetY = -5;
    // At angle 0 the cut-out sizes act as percentages of the 1000 x 500 rectangle: 80% of 1000 is
    // 800 wide and 60% of 500 is 300 high. The offsets move the centre from (500, 250) by +100
    // (10% of 1000) and -25 (5% of 500) to (600, 225). The corners are then (200, 75) and (1000,
    // 375).
    for (double angle : {0.0, 90.0}) {
        CVxImageParts part;
        ReadAs(part, 6, SchemaSix(e, angle));
        const auto& p = part.GetStoredPoints();
        if (angle == 0) {
            EXPECT_EQ(p[0].x, 200);
            EXPECT_EQ(p[0].y, 75);
            EXPECT_EQ(p[1].x, 1000);
            EXPECT_EQ(p[1].y, 375);
        } else {
            // 800 x 300, its centre (600, 225) turned 90 degrees about (500, 250).
            EXPECT_NEAR(p[1].x - p[0].x, 800, 1e-9);
            EXPECT_NEAR(p[1].y - p[0].y, 300, 1e-9);
            // The expected midpoint is computed with the same rotation helpers rather than written
            // as a constant. The extent stays 800 x 300, so the stored points form an unturned box
            // around a turned centre.
            DPoint centre{600, 225};
            RotatePoint(DegToRad(90), 500, 250, centre);
            EXPECT_NEAR((p[0].x + p[1].x) / 2, centre.x, 1e-9);
            EXPECT_NEAR((p[0].y + p[1].y) / 2, centre.y, 1e-9);
        }
    }
}

TEST(ImageParts, SchemaSixCutOutOfAnyStoredSizeConverts)
{
    // A cut-out of no extent is drawn as none: the rectangle stays whole.
    // Any other size converts in floating point, never overflowing.
    for (const int32_t width : {INT32_MIN, 0, INT32_MAX}) {
        // The extreme widths and the INT32_MIN offset would overflow if scaled by the 1000-wide
        // rectangle in 32-bit integers. For a positive width the test only checks that both x
        // values are finite.
        ImageEffect e;
        e.CutoutShape = 2;
        e.cutoutWidth = width;
        e.cutoutHeight = 50;
        e.cutoutOffsetX = INT32_MIN;
        CVxImageParts part;
        ReadAs(part, 6, SchemaSix(e, 0));
        const auto& p = part.GetStoredPoints();
        // A zero width and a negative width both leave the full span from 0 to 1000.
        if (width <= 0) {
            EXPECT_EQ(p[0].x, 0);
            EXPECT_EQ(p[1].x, 1000);
        } else {
            EXPECT_TRUE(std::isfinite(p[0].x) && std::isfinite(p[1].x)) << width;
        }
    }
}

std::vector<uint8_t> SchemaNine(uint32_t polygons, const std::function<void(Archive&)>& points)
{
    ImageEffect e;
    e.CutoutShape = kCutoutFreeForm;
    // The polygon count comes after the frame fill. The caller's lambda then writes each polygon
    // as a point count followed by that many x, y int pairs.
    return test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 9, {0, 0, 100, 100}, 0);
        WriteEffect(ar, 9, e);
        WriteItem(ar, "png-palette.png");
        ar << std::string() << uint16_t(0);
        WriteFrameFill(ar);
        ar << polygons;
        points(ar);
    });
}

TEST(ImageParts, FreeFormPolygonsAreBounded)
{
    CVxImageParts part;
    // No polygons: no cut-out.
    ReadAs(part, 9, SchemaNine(0, [](Archive&) {}));
    EXPECT_EQ(part.GetEffect().CutoutShape, kCutoutNone);
    // Empty polygons are skipped.
    ReadAs(part, 9, SchemaNine(2, [](Archive& ar) { ar << uint32_t(0) << uint32_t(3) << 1 << 2 << 3 << 4 << 5 << 6; }));
    ASSERT_EQ(part.GetMaskPolygons().size(), 1u);
    EXPECT_EQ(part.GetMaskPolygons()[0][2].y, 6);
    EXPECT_EQ(part.GetEffect().CutoutShape, kCutoutFreeForm);
    // Counts beyond what the file holds fail before anything is allocated.
    for (const auto& bytes : {SchemaNine(0xFFFFFFF0u, [](Archive&) {}),
                              SchemaNine(5, [](Archive& ar) { ar << uint32_t(1); }),
                              SchemaNine(1, [](Archive& ar) { ar << uint32_t(0x7FFFFFFF) << 1 << 2; }),
                              SchemaNine(1, [](Archive& ar) { ar << uint32_t(2) << 1 << 2; })}) {
        // The damaged packs are, in order: a huge polygon count with no data; five polygons with
        // only one point count; 0x7FFFFFFF points with one pair; and two points with only one
        // pair. Each must throw ArchiveException.
        CVxImageParts damaged;
        EXPECT_THROW(test_support::LoadFromBytes(bytes, [&](Archive& ar) {
            ar.SetObjectSchema(9);
            damaged.Serialize(ar);
        }), ArchiveException);
    }
}

// The object's own part of a stored object, written as the object writes it.
std::vector<uint8_t> StoreFields(CVxImageParts& part)
{
    // Only Serialize is called, with no schema set. The result matches bytes written as schema 9,
    // and the tests read it back as schema 9.
    return test_support::StoreToBytes([&](Archive& ar) { part.Serialize(ar); });
}

TEST(ImageParts, FrameFillIsTheWhole128ByteBlockKeptAsStored)
{
    const std::array<uint8_t, 128> defaults = DefaultFrameFillBytes();
    // The default fill is stored as exactly the 128 bytes of DefaultFrameFillBytes.
    EXPECT_EQ(test_support::StoreToBytes([](Archive& ar) { StoreFillRecord(ar, CVxImageParts::DefaultFrameFill()); }),
              std::vector<uint8_t>(defaults.begin(), defaults.end()));
    // A frame with a gradient fill and a set reserved word, then its
    // polygon count: read and written back unchanged.
    std::array<uint8_t, 128> fill = DefaultFrameFillBytes(fillGradient, 0xBEEF);
    fill[24 + 7] = 0x40; // gradient angle 2.0
    const auto bytes = test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 9, {0, 0, 160, 120}, 0);
        WriteEffect(ar, 9, ImageEffect{});
        WriteItem(ar, "png-1bit.png");
        ar << std::string("frame.png") << uint16_t(1);
        // The block carries the gradient mode, the reserved word 0xBEEF and the angle byte. No
        // getter exposes the reserved word; the byte-equal rewrite at the end shows it survives.
        WriteFrameFill(ar, fill);
        ar << uint32_t(0);
    });
    CVxImageParts part;
    ReadAs(part, 9, bytes);
    EXPECT_EQ(part.GetFrameFill().mode, fillGradient);
    EXPECT_EQ(part.GetFrameFill().gradientAngle, 2.0);
    EXPECT_EQ(StoreFields(part), bytes);
}

TEST(ImageParts, FreeFormCutOutOfOlderFormsSurvivesSaving)
{
    ImageEffect e;
    e.CutoutShape = kCutoutFreeForm;
    const auto bytes = test_support::StoreToBytes([&](Archive& ar) {
        // The schema-7 layout, like schema 6, ends at the frame fill with no polygon count, even
        // though its effect says free-form.
        WriteBase(ar, 7, {0, 0, 100, 100}, 0);
        WriteEffect(ar, 7, e);
        WriteItem(ar, "png-palette.png");
        ar << std::string() << uint16_t(0);
        WriteFrameFill(ar);
    });
    CVxImageParts old;
    ReadAs(old, 7, bytes);
    ASSERT_EQ(old.GetEffect().CutoutShape, kCutoutFreeForm);
    // A schema-9 object written with zero polygons reads as kCutoutNone. The form saved from this
    // older object instead reopens still free-form with no polygons, and it rewrites to the same
    // bytes.
    const std::vector<uint8_t> saved = StoreFields(old);
    CVxImageParts reopened;
    ReadAs(reopened, 9, saved);
    EXPECT_EQ(reopened.GetEffect().CutoutShape, kCutoutFreeForm);
    EXPECT_TRUE(reopened.GetMaskPolygons().empty());
    EXPECT_EQ(StoreFields(reopened), saved);
}

// A picture object with every stored field in use.
std::unique_ptr<CVxImageParts> FullPart()
{
    auto part = std::make_unique<CVxImageParts>();
    // LoadPicture is given the corpus path converted to CP932. The picture is embedded, so the
    // stored form carries its bytes.
    EXPECT_EQ(part->LoadPicture(cp932::FromUtf8((kCorpus / "jpeg-baseline.jpg").string()), nullptr), 1);
    part->SetRectPoints({10, 20, 170, 140});
    part->SetAngle(30);
    ImageEffect e;
    e.brightness = -20;
    e.filter = 9;
    e.CutoutShape = kCutoutFreeForm;
    e.outline = 1;
    e.outlineWidth = 4;
    // The effect is set before the polygons. Setting a non-free-form shape clears the polygons, so
    // the reverse order would risk losing them.
    part->SetParam(propImageEffect, &e, 0);
    // Two polygons, of three and four points.
    part->SetMaskPolygons({{{0, 0}, {10, 0}, {5, 8}}, {{1, 1}, {2, 2}, {3, 1}, {2, 0}}});
    FILL_PARAM fill = CVxImageParts::DefaultFrameFill();
    fill.mode = fillGradient;
    part->SetFrameFill(fill);
    part->SetDecoFrame(1);
    return part;
}

std::vector<uint8_t> StoreObject(CVxImageParts& part, const std::string& name = "test.kd5")
{
    MemoryStream stream;
    // WriteObject is the archive's full object write, which ReadObjectOf reads back; StoreFields
    // calls Serialize alone. The name is the archive's file name.
    Archive ar(stream, Archive::Mode::store, name);
    ar.WriteObject(&part);
    return stream.TakeBytes();
}

TEST(ImageParts, StoresAndReadsBackByteExact)
{
    auto part = FullPart();
    const std::vector<uint8_t> bytes = StoreObject(*part);
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    // ReadObjectOf hands back a raw pointer, which the unique_ptr takes over.
    std::unique_ptr<CVxImageParts> back(ar.ReadObjectOf<CVxImageParts>());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(back->GetEffect(), part->GetEffect());
    EXPECT_EQ(back->GetMaskPolygons().size(), 2u);
    EXPECT_EQ(back->GetItem()->GetEmbedded(), part->GetItem()->GetEmbedded());
    EXPECT_EQ(back->GetAngle(), 30);
    // Storing the copy gives the same bytes, so a read-and-write cycle neither loses nor rewrites
    // any field.
    EXPECT_EQ(StoreObject(*back), bytes);
}

TEST(ImageParts, ShallowClonesShareDeepClonesCopy)
{
    auto part = FullPart();
    // Clone(1) gives a shallow clone and Clone(0) a deep one.
    std::unique_ptr<CVxParts> shallow = part->Clone(1);
    std::unique_ptr<CVxParts> deep = part->Clone(0);
    auto& s = static_cast<CVxImageParts&>(*shallow);
    auto& d = static_cast<CVxImageParts&>(*deep);
    EXPECT_EQ(s.GetItem(), part->GetItem());
    EXPECT_EQ(s.GetProcessed(), part->GetProcessed());
    EXPECT_NE(d.GetItem(), part->GetItem());
    EXPECT_NE(d.GetProcessed(), part->GetProcessed());
    // The deep clone's processed picture is a separate object with equal pixel data.
    EXPECT_EQ(d.GetProcessed()->Block(), part->GetProcessed()->Block());
    EXPECT_EQ(StoreObject(s), StoreObject(*part));
    EXPECT_EQ(StoreObject(d), StoreObject(*part));
    // The shared item outlives the original.
    part.reset();
    EXPECT_NE(s.GetDib(), nullptr);
}

TEST(ImageParts, PropertyCodes)
{
    auto part = FullPart();
    // The first field is the transparency that the GetParam check below reads back.
    BLOCK_EFFECT_PARAM block{30, 5, edgeAll};
    EXPECT_EQ(part->SetParam(propBlockEffect, &block, 0), 0);
    BLOCK_EFFECT_PARAM got;
    // Setting and getting propBlockEffect both return 0, while getting propImageEffect returns 1.
    // The test pins these return codes.
    EXPECT_EQ(part->GetParam(propBlockEffect, &got, 0), 0);
    EXPECT_EQ(got.transparency, 30);
    ImageEffect e;
    EXPECT_EQ(part->GetParam(propImageEffect, &e, 0), 1);
    EXPECT_EQ(e, part->GetEffect());
    const auto before = StoreObject(*part);
    int32_t fit = 3;
    // Setting propFitBlock to 3 returns 0. The stored bytes are compared before and after to show
    // the fit changes nothing stored.
    EXPECT_EQ(part->SetParam(propFitBlock, &fit, 0), 0);
    EXPECT_EQ(StoreObject(*part), before);
    // An object without picture data has no stored form.
    CVxImageParts empty;
    EXPECT_EQ(empty.IsEmpty(), 1);
    // An object that never loaded a picture refuses to be stored and throws instead of writing.
    EXPECT_THROW(StoreObject(empty), ArchiveException);
}

TEST(ImageParts, AnotherCutOutShapeDropsTheFreeFormPolygons)
{
    auto part = FullPart();
    ImageEffect e = part->GetEffect();
    e.outlineWidth = 6; // still free-form: the polygons stay
    // Changing only the outline width keeps the free-form shape, so the polygons stay. Setting
    // shape 3 below clears them.
    part->SetParam(propImageEffect, &e, 0);
    EXPECT_EQ(part->GetMaskPolygons().size(), 2u);
    e.CutoutShape = 3;
    part->SetParam(propImageEffect, &e, 0);
    EXPECT_TRUE(part->GetMaskPolygons().empty());
}

// --- Missing files ---------------------------------------------------------------

struct ProgramFolderScope {
    // The member initialiser saves the old folder before the constructor body replaces it. The
    // destructor puts it back even when an ASSERT leaves the test early.
    std::filesystem::path previous = ProgramFolders::ProgramDataFolder();
    explicit ProgramFolderScope(const std::filesystem::path& folder) { ProgramFolders::SetProgramDataFolder(folder); }
    ~ProgramFolderScope() { ProgramFolders::SetProgramDataFolder(previous); }
};

void SaveBmp(const std::filesystem::path& path, QRgb colour)
{
    // The folders are made first, because the save needs them to exist. The 4 x 3 picture keeps
    // the checked pixel (1, 1) inside it.
    std::filesystem::create_directories(path.parent_path());
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
}

// A schema-9 object whose picture data were not stored, only its path.
std::vector<uint8_t> PathOnly(const std::string& path)
{
    // The stored path is the only clue to the picture, so loading has to search for the file.
    return test_support::StoreToBytes([&](Archive& ar) {
        WriteBase(ar, 9, {0, 0, 100, 100}, 0);
        WriteEffect(ar, 9, ImageEffect{});
        ar << uint32_t(2) << uint32_t(2); // an item left empty
        ar << path << uint16_t(0);
        WriteFrameFill(ar);
        ar << uint32_t(0);
    });
}

TEST(ImageParts, MissingFilesAreFoundAgainOrReplaced)
{
    const std::filesystem::path program = test_support::FreshFolder("picture-program");
    const std::filesystem::path disc = test_support::FreshFolder("picture-disc");
    ProgramFolderScope scope(program);
    // On disk the cat file is spelled Cat.bmp in an animal folder, while the stored path uses
    // ANIMAL and cat.bmp. RazeduDef.bmp, in green, is the picture used when no file is found.
    SaveBmp(program / "ILLUST" / "animal" / "Cat.bmp", qRgb(255, 0, 0));
    SaveBmp(program / "BKG" / "sky.bmp", qRgb(0, 0, 255));
    SaveBmp(program / "RazeduDef.bmp", qRgb(0, 255, 0));
    SaveBmp(disc / "ILLUST" / "PLANT" / "tree.bmp", qRgb(0, 128, 0));
    // Optical roots now point at the test's disc folder. The previous provider is restored at the
    // end.
    const OpticalRootsProvider previous = SetOpticalRootsProvider([&] { return std::vector{disc}; });

    std::vector<std::string> messages;
    int32_t answer = message_box::idNo;
    // Every message box text is recorded after conversion from CP932 to UTF-8. The reply is
    // whatever answer holds at the time, which here is No.
    message_box::ScopedAnswerer answerer([&](const message_box::Request& r) {
        messages.push_back(cp932::ToUtf8(r.text));
        return answer;
    });
    struct Case {
        const char* stored;
        COLORREF colour;
        const char* message;
    };
    // Each stored path below is matched from ILLUST or BKG onward, ignoring its drive, leading
    // folders and letter case. The tree is found only on the disc. A bare file name finds nothing
    // and gets the green default.
    const Case cases[] = {
        {"C:\\old\\ILLUST\\ANIMAL\\cat.bmp", RGB(255, 0, 0), "イラストは、ILLUST\\ANIMAL\\cat.bmp です。"},
        {"D:\\x\\BKG\\sky.bmp", RGB(0, 0, 255), "イラストは、BKG\\sky.bmp です。"},
        {"E:\\ILLUST\\PLANT\\tree.bmp", RGB(0, 128, 0), "イラストは、ILLUST\\PLANT\\tree.bmp です。"},
        {"cat.bmp", RGB(0, 255, 0),
         "イメージファイル cat.bmp が見つかりませんでした。\n仮のイメージを割り当てました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        messages.clear();
        CVxImageParts part;
        ReadAs(part, 9, PathOnly(c.stored));
        ASSERT_NE(part.GetDib(), nullptr);
        EXPECT_EQ(part.GetDib()->GetPixelColor(1, 1), c.colour);
        // Even when the picture is found elsewhere, the object keeps the stored path unchanged.
        EXPECT_EQ(part.GetPath(), c.stored); // the stored path itself stays
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), c.message);
    }
    // Not on any disc: asked to insert it; No gives the default picture.
    messages.clear();
    CVxImageParts part;
    // The fish is neither in the program folder nor on the disc. The first message asks for the
    // disc; answering No leads to a second message and the green default.
    ReadAs(part, 9, PathOnly("C:\\ILLUST\\SEA\\fish.bmp"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "イラストデータが見つかりません。\nカドリTenra5のＣＤを正しくセットしてください。");
    EXPECT_EQ(part.GetDib()->GetPixelColor(1, 1), RGB(0, 255, 0));

    // While a document is read: the disc is asked for once, and the pictures
    // not found are told together afterwards.
    messages.clear();
    {
        // While the report exists, the disc prompt is shown once for both missing ILLUST paths.
        // All three misses are collected, and Show lists them in the order they were read.
        MissingPictureReport report;
        for (const char* stored : {"C:\\ILLUST\\SEA\\fish.bmp", "C:\\ILLUST\\SEA\\crab.bmp", "gone.bmp"}) {
            CVxImageParts read;
            ReadAs(read, 9, PathOnly(stored));
            EXPECT_EQ(read.GetDib()->GetPixelColor(1, 1), RGB(0, 255, 0));
        }
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(report.Missing().size(), 3u);
        report.Show();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], "イメージファイルが 3 個見つかりませんでした。\n仮のイメージを割り当てました。\n\n"
                               "C:\\ILLUST\\SEA\\fish.bmp\nC:\\ILLUST\\SEA\\crab.bmp\ngone.bmp");
    }
    SetOpticalRootsProvider(previous);
}

// Backgrounds of the collection live in album folders below BKG; a stored
// path is followed below its last BKG folder, in the program folder and the
// disc folder the profile names, and never out of those roots.
TEST(ImageParts, MissingBackgroundsAreFoundInAlbumFoldersAndStayInTheRoots)
{
    const std::filesystem::path program = test_support::FreshFolder("bkg-program");
    const std::filesystem::path configured = test_support::FreshFolder("bkg-configured");
    ProgramFolderScope scope(program);
    // A profile entry names the configured folder, written in CP932. It is removed at the end of
    // the test.
    Profile::User().WriteString("File", "Image", cp932::FromUtf8(configured.string()));
    SaveBmp(program / "BKG" / "Sea" / "Blue" / "wave.bmp", qRgb(0, 0, 255));
    SaveBmp(configured / "BKG" / "Plain" / "Red" / "red.bmp", qRgb(255, 0, 0));
    SaveBmp(program / "RazeduDef.bmp", qRgb(0, 255, 0));
    // No discs are offered, and every prompt is answered No.
    const OpticalRootsProvider previous = SetOpticalRootsProvider([] { return std::vector<std::filesystem::path>{}; });
    message_box::ScopedAnswerer answerer([](const message_box::Request&) { return message_box::idNo; });

    struct Case {
        const char* stored;
        std::vector<std::string> rel;
        COLORREF colour;
    };
    // The relative parts keep the stored spelling after the BKG part, which is returned as BKG.
    // Any path with .., a drive or root, a mixed separator that climbs, or nothing after BKG
    // yields no parts and falls back to the green default.
    const Case cases[] = {
        {"D:\\BKG\\Sea\\Blue\\wave.bmp", {"BKG", "Sea", "Blue", "wave.bmp"}, RGB(0, 0, 255)},
        {"C:\\old\\bkg\\PLAIN\\red\\RED.BMP", {"BKG", "PLAIN", "red", "RED.BMP"}, RGB(255, 0, 0)},
        {"BKG\\..\\..\\x", {}, RGB(0, 255, 0)},
        {"/etc/x", {}, RGB(0, 255, 0)},
        {"ILLUST\\..\\..\\x", {}, RGB(0, 255, 0)},
        {"ILLUST\\..\\x", {}, RGB(0, 255, 0)},
        {"C:\\BKG\\a\\BKG\\..\\x", {}, RGB(0, 255, 0)},
        {"BKG\\Sea/../../x", {}, RGB(0, 255, 0)},
        {"BKG\\C:x", {}, RGB(0, 255, 0)},
        {"BKG\\", {}, RGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // PictureFolderPath gives the parts looked up below the roots. An empty vector means no
        // search happens.
        EXPECT_EQ(PictureFolderPath(c.stored), c.rel);
        CVxImageParts part;
        ReadAs(part, 9, PathOnly(c.stored));
        ASSERT_NE(part.GetDib(), nullptr);
        EXPECT_EQ(part.GetDib()->GetPixelColor(1, 1), c.colour);
    }
    SetOpticalRootsProvider(previous);
    Profile::User().Remove("File", "Image");
}

} // namespace

TEST(ImageParts, DamagedEmbeddedPhotoIsCrossedOutWhenDrawnAndKeptAsStored)
{
    CVxImageParts made;
    ASSERT_EQ(made.LoadPicture((kCorpus / "jpeg-baseline.jpg").string(), nullptr), 1);
    made.SetRectPoints({20, 20, 180, 140});
    std::vector<uint8_t> bytes = StoreObject(made);
    // The JPEG's header becomes junk.
    const uint8_t start[] = {0xFF, 0xD8, 0xFF};
    // The first FF D8 FF in the stored bytes is taken as the start of the embedded JPEG; this
    // marker is the JPEG start-of-image sequence.
    const auto jpeg = std::search(bytes.begin(), bytes.end(), std::begin(start), std::end(start));
    ASSERT_NE(jpeg, bytes.end());
    // Writing 64 bytes of 0x41 over the start makes the header undecodable while keeping the
    // length the same.
    std::fill_n(jpeg, 64, uint8_t(0x41));

    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    std::unique_ptr<CVxImageParts> part(ar.ReadObjectOf<CVxImageParts>());
    ASSERT_NE(part, nullptr);
    // Reading keeps the damaged bytes as they are, before and after drawing.
    EXPECT_EQ(StoreObject(*part), bytes);
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The device context is scoped so that drawing ends before the pixels are read.
        GdiDC dc(image);
        part->Draw(dc, nullptr);
    }
    EXPECT_TRUE(part->GetItem()->DecodeFailed());
    // The stand-in's cross passes through the middle.
    EXPECT_EQ(image.pixel(100, 80), qRgb(128, 128, 128));
    EXPECT_EQ(StoreObject(*part), bytes);
}
