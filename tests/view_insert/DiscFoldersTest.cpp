// The picture folders on the program's data folder and on the product disc:
// discs found in a made-up mount list, the index file looked for on every
// disc and in the configured disc folder, the prompt while none has it.
#include "app/panes/common/PropertySheet.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
class DiscFolders : public testing::Test {
protected:
    void SetUp() override { Profile::User().Remove("File", "Image"); }
    void TearDown() override { Profile::User().Remove("File", "Image"); }

    // A disc root holding the given relative files.
    fs::path Disc(const std::string& name, std::initializer_list<const char*> files = {})
    {
        const fs::path root = base / name;
        fs::create_directories(root);
        for (const char* file : files) {
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file) << "x";
        }
        return root;
    }
    MountSource Mounts(std::vector<MountEntry> list)
    {
        return [list] { return list; };
    }

    fs::path base = test_support::FreshFolder("disc_folders");
    std::vector<std::string> prompts;
    message_box::ScopedAnswerer no{[this](const message_box::Request& request) {
        prompts.push_back(request.text);
        return int32_t(message_box::idNo);
    }};
};
} // namespace

TEST_F(DiscFolders, FirstDiscAmongTheMounts)
{
    const MountSource mixed = Mounts({{"/", "ext4"}, {"/media/a", "ISO9660"}, {"/media/b", "udf"}});
    fs::path root = "untouched";
    EXPECT_EQ(CVxPropertySheet::FindFirstCdDrive(root, mixed), 1);
    EXPECT_EQ(root, "/media/a");
    root = "untouched";
    EXPECT_EQ(CVxPropertySheet::FindFirstCdDrive(root, Mounts({{"/", "ext4"}, {"/boot", "vfat"}})), 0);
    EXPECT_EQ(root, "untouched");
}

TEST_F(DiscFolders, IndexFileOnTheDiscsAndTheConfiguredFolder)
{
    const fs::path first = Disc("first");
    const fs::path second = Disc("second", {"illust/ILLUST.IDX"}); // spelled otherwise than asked
    const std::string prompt = "CD";

    // The disc in the second of two drives: found without a prompt.
    EXPECT_EQ(CVxPropertySheet::FindCdWithIndex("ILLUST", "illust", prompt,
                                                Mounts({{first, "iso9660"}, {second, "udf"}})),
              second);
    EXPECT_TRUE(prompts.empty());

    // No disc and no configured folder: empty, nothing asked.
    EXPECT_TRUE(CVxPropertySheet::FindCdWithIndex("ILLUST", "illust", prompt, Mounts({{"/", "ext4"}})).empty());
    EXPECT_TRUE(prompts.empty());

    // A disc without the file: asked; No gives up.
    EXPECT_TRUE(CVxPropertySheet::FindCdWithIndex("BKG", "bkg", prompt, Mounts({{first, "iso9660"}})).empty());
    EXPECT_EQ(prompts, std::vector<std::string>{prompt});

    // Yes looks again, and finds the disc put in meanwhile.
    int32_t asked = 0;
    message_box::ScopedAnswerer yes([&](const message_box::Request&) {
        ++asked;
        return int32_t(message_box::idYes);
    });
    const fs::path later = Disc("later", {"BKG/bkg.idx"});
    const MountSource inserting = [&] {
        return asked == 0 ? std::vector<MountEntry>{{first, "iso9660"}}
                          : std::vector<MountEntry>{{first, "iso9660"}, {later, "iso9660"}};
    };
    EXPECT_EQ(CVxPropertySheet::FindCdWithIndex("BKG", "bkg", prompt, inserting), later);
    EXPECT_EQ(asked, 1);

    // The configured disc folder counts as a disc.
    Profile::User().WriteString("File", "Image", second.string());
    EXPECT_EQ(CVxPropertySheet::FindCdWithIndex("ILLUST", "illust", prompt, Mounts({})), second);
}

TEST_F(DiscFolders, ProgramAndDiscFolders)
{
    const fs::path data = ProgramFolders::ProgramDataFolder();
    fs::path program, disc;
    // Without a disc the disc folders stay empty.
    CVxPropertySheet::GetIllustFolders(program, disc, Mounts({}));
    EXPECT_EQ(program, data / "ILLUST");
    EXPECT_TRUE(disc.empty());

    // The first disc's folder as the disc spells it.
    const fs::path root = Disc("disc", {"bkg/bkg.idx", "Illust/a.png"});
    const MountSource withDisc = Mounts({{"/", "ext4"}, {root, "iso9660"}});
    CVxPropertySheet::GetBackgroundFolders(program, disc, withDisc);
    EXPECT_EQ(program, data / "BKG");
    EXPECT_EQ(disc, root / "bkg");
    CVxPropertySheet::GetIllustFolders(program, disc, withDisc);
    EXPECT_EQ(disc, root / "Illust");

    // "File"/"Image" names the disc root over any drive.
    const fs::path copied = Disc("copied");
    Profile::User().WriteString("File", "Image", copied.string());
    fs::path programRoot, discRoot;
    CVxPropertySheet::GetImageRoots(programRoot, discRoot, withDisc);
    EXPECT_EQ(programRoot, data);
    EXPECT_EQ(discRoot, copied);
    CVxPropertySheet::GetBackgroundFolders(program, disc, withDisc);
    EXPECT_EQ(disc, copied / "BKG");
}
