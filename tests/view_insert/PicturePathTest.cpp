// Where an inserted picture is read from, and how a photo is turned and
// sized to cover the card.
#include "pictures/PicturePath.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "tests/support/TestSupport.h"
#include "view/PhotoOnCard.h"

#include <fstream>
#include <gtest/gtest.h>

// Each stored path is resolved against a real picture folder, so matches can be checked against
// the names that exist on disk.
TEST(PicturePath, StoredPathsResolveUnderThePictureFolderOrAsGiven)
{
    const std::filesystem::path root = test_support::FreshFolder("picture-path");
    const std::filesystem::path pictures = root / "ILLUST";
    // The folder and file are created with capitals, so lowercase or uppercase stored names must
    // resolve to this exact on-disk spelling.
    std::filesystem::create_directories(pictures / "Sub");
    std::ofstream(pictures / "Sub" / "A.bmp") << "x";
    struct Case {
        std::string stored;
        std::optional<std::filesystem::path> expected;
    };
    // Relative names go under the picture folder; absolute ones that pass through a folder named
    // like it map below it; an existing path on this system is kept; escapes through "..", other
    // drives and the empty string give no file.
    const Case cases[] = {
        {"name.png", pictures / "name.png"},
        {"sub\\a.bmp", pictures / "Sub" / "A.bmp"},                 // case of the disc's names
        {"C:\\Program Files\\Kadri\\ILLUST\\sub\\a.bmp", pictures / "Sub" / "A.bmp"},
        {"\\Kadri\\illust\\SUB\\A.BMP", pictures / "Sub" / "A.bmp"},
        {(root / "elsewhere.png").string(), root / "elsewhere.png"}, // this system's own, as given
        {"sub\\..\\name.png", pictures / "sub" / ".." / "name.png"},  // stays inside
        {"..\\x.png", std::nullopt},
        {"sub/../../x.png", std::nullopt},
        {"D:\\photos\\x.png", std::nullopt},                          // nowhere here
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ResolvePictureFile(c.stored, pictures), c.expected);
    }
}

TEST(PicturePath, PictureFolderIsTheSettingUnderTheDataFolder)
{
    // Removing the setting first makes the default folder "ILLUST" apply, whatever earlier tests
    // wrote.
    Profile::User().Remove("Inport", "DefaultImageFolder");
    EXPECT_EQ(PictureFolder(), ProgramFolders::ProgramDataFolder() / "ILLUST");
    Profile::User().WriteString("Inport", "DefaultImageFolder", "MINE\\PICS");
    // The stored backslashes come back as path separators under the data folder.
    EXPECT_EQ(PictureFolder(), ProgramFolders::ProgramDataFolder() / "MINE/PICS");
    // Cleared again so later tests see the default.
    Profile::User().Remove("Inport", "DefaultImageFolder");
}

TEST(PhotoOnCard, PhotoTurnsAndSizesToCoverTheCard)
{
    struct Case {
        DPoint card;
        int32_t w, h;
        int32_t angle;
        DPoint box;
    };
    // A square photo counts as landscape, as does a square card: 550x910 with 600x400 turns 270
    // and the box swaps to 910x550; 550x550 with 400x600 turns 90.
    const Case cases[] = {
        {{550, 910}, 600, 400, 270, {910, 550}}, // landscape photo, portrait card
        {{550, 910}, 400, 400, 270, {910, 550}}, // square counts as landscape
        {{550, 910}, 400, 600, 0, {550, 910}},
        {{910, 550}, 400, 600, 90, {550, 910}},  // portrait photo, landscape card
        {{550, 550}, 400, 600, 90, {550, 550}},
        {{910, 550}, 600, 400, 0, {910, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card.x << "x" << c.card.y << " " << c.w << "x" << c.h);
        EXPECT_EQ(PhotoAngleOnCard(c.card, c.w, c.h), c.angle);
        const DPoint box = PhotoBoxOnCard(c.card, c.w, c.h);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
    }
}
