// Finding a collection's index: the data folder, the configured disc folder
// and the mounted discs, with the prompt while it is nowhere.
#include "library/DiscLookup.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// SetUp points the program data folder at a fresh folder and clears the configured disc folder key
// File/Image; TearDown restores the data folder and clears the key again.
class DiscLookup : public testing::Test {
protected:
    void SetUp() override
    {
        ProgramFolders::SetProgramDataFolder(base / "data");
        fs::create_directories(base / "data");
        Profile::User().Remove("File", "Image");
    }
    void TearDown() override
    {
        ProgramFolders::SetProgramDataFolder(savedData);
        Profile::User().Remove("File", "Image");
    }
    // A collection root holding the index of one album "A" in folder "a".
    fs::path Root(const std::string& name, const std::string& indexPath)
    {
        const fs::path root = base / name;
        fs::create_directories((root / indexPath).parent_path());
        library_test::WriteIndex(root / indexPath, {"A,,a"});
        return root;
    }
    // Each call counts one look in mountLooks and lists the system root first, then each given
    // root in order as a disc.
    MountSource Discs(const std::vector<fs::path>& roots)
    {
        return [this, roots] {
            ++mountLooks;
            std::vector<MountEntry> mounts{{"/", "ext4"}};
            for (const fs::path& root : roots)
                mounts.push_back({root, "iso9660"});
            return mounts;
        };
    }

    const fs::path savedData = ProgramFolders::ProgramDataFolder();
    const fs::path base = test_support::FreshFolder("disc_lookup");
    int mountLooks = 0;
    std::vector<std::string> prompts;
    // By default every prompt is recorded and answered No.
    int32_t answer = message_box::idNo;
    message_box::ScopedAnswerer answerer{[this](const message_box::Request& request) {
        prompts.push_back(request.text);
        return answer;
    }};
};
} // namespace

TEST_F(DiscLookup, ConfiguredRootHoldingOnlyTheIllustrationIndexIsFoundWithoutAPrompt)
{
    const fs::path root = Root("configured", "ILLUST/illust.idx");
    // The configured folder is stored in CP932, as the profile holds it.
    Profile::User().WriteString("File", "Image", cp932::FromUtf8(root.string()));
    AlbumCatalogue catalogue;
    EXPECT_EQ(LoadIndexWithDisc(catalogue, kIllustCollection, Discs({})), 1);
    EXPECT_TRUE(prompts.empty());
    ASSERT_EQ(catalogue.AlbumCount(), 1);
    EXPECT_EQ(catalogue.Albums()[0]->indexFolder, root / "ILLUST");
}

TEST_F(DiscLookup, DataFolderComesFirstThenEachDiscInMountOrder)
{
    // Spelled otherwise than asked; the first disc lacks the collection.
    const fs::path second = Root("second", "bkg/BKG.IDX");
    Root("first", "ILLUST/illust.idx");
    AlbumCatalogue fromDisc;
    // The first disc holds only the illustration index, so the search moves on to the second.
    EXPECT_EQ(LoadIndexWithDisc(fromDisc, kBackgroundCollection, Discs({base / "first", second})), 1);
    ASSERT_EQ(fromDisc.AlbumCount(), 1);
    EXPECT_EQ(fromDisc.Albums()[0]->indexFolder, second / "bkg");

    // Once the data folder holds the index, it is used before any disc.
    Root("data", "BKG/bkg.idx");
    AlbumCatalogue installed;
    EXPECT_EQ(LoadIndexWithDisc(installed, kBackgroundCollection, Discs({second})), 1);
    EXPECT_EQ(installed.Albums()[0]->indexFolder, base / "data" / "BKG");
    EXPECT_TRUE(prompts.empty());
}

TEST_F(DiscLookup, NothingAnywherePromptsAndNoLeavesTheTreeEmpty)
{
    AlbumCatalogue catalogue;
    // With no index anywhere the single prompt is answered No and the call returns 0.
    EXPECT_EQ(LoadIndexWithDisc(catalogue, kFrameCollection, Discs({})), 0);
    ASSERT_EQ(prompts.size(), 1u);
    // The frames' prompt names the collection first.
    EXPECT_EQ(prompts[0], cp932::FromUtf8("飾り枠データが見つかりません。\nカドリTenra5のＣＤを正しくセットしてください。"));
    EXPECT_EQ(catalogue.AlbumCount(), 0);
}

TEST_F(DiscLookup, YesLooksAtTheMountsAgain)
{
    // The disc appears while the prompt is up; a banner-less index does not count.
    fs::create_directories(base / "data" / "FRAME");
    // A file in the data folder without the banner is passed over as if absent.
    std::ofstream(base / "data" / "FRAME" / "FRAME.idx") << "not an index\n";
    std::vector<fs::path> mounted;
    const MountSource mounts = [&] {
        ++mountLooks;
        std::vector<MountEntry> list;
        for (const fs::path& root : mounted)
            list.push_back({root, "udf"});
        return list;
    };
    // This answerer replaces the fixture's; the disc appears during the second prompt, and every
    // answer is Yes.
    message_box::ScopedAnswerer insertDisc{[&](const message_box::Request& request) {
        prompts.push_back(request.text);
        if (prompts.size() == 2)
            mounted.push_back(Root("disc", "FRAME/FRAME.idx"));
        return int32_t(message_box::idYes);
    }};
    AlbumCatalogue catalogue;
    EXPECT_EQ(LoadIndexWithDisc(catalogue, kFrameCollection, mounts), 1);
    EXPECT_EQ(prompts.size(), 2u);
    // Three looks: the first before any prompt, then one after each Yes, and the last finds the
    // disc.
    EXPECT_EQ(mountLooks, 3);
    EXPECT_EQ(catalogue.AlbumCount(), 1);
}

TEST_F(DiscLookup, AMissingCollectionPictureIsLookedForOnTheDiscOnly)
{
    const fs::path missing = base / "data" / "illust" / "animal" / "Cat.png";
    const fs::path disc = base / "disc";
    fs::create_directories(disc / "ILLUST" / "ANIMAL");
    // On the disc the picture's folders and file name use a different case from the path asked
    // for.
    library_test::WriteFile(disc / "ILLUST" / "ANIMAL" / "cat.PNG", {1, 2, 3});

    const ProductPicture found = FindProductPictureWithDisc(missing, kIllustCollection, Discs({disc}));
    EXPECT_EQ(found.outcome, ProductPicture::Outcome::found);
    EXPECT_EQ(found.file, disc / "ILLUST" / "ANIMAL" / "cat.PNG");
    EXPECT_TRUE(prompts.empty());

    // Without the disc one prompt is shown, and the No answer gives refused.
    const ProductPicture refused = FindProductPictureWithDisc(missing, kIllustCollection, Discs({}));
    EXPECT_EQ(refused.outcome, ProductPicture::Outcome::refused);
    EXPECT_EQ(prompts.size(), 1u) << "asked for the disc once, answered No";

    // Pictures outside the collection's data folder, in another collection, or reached through
    // "..", count as no product picture and bring no prompt.
    for (const fs::path& elsewhere : {base / "photos" / "cat.png", base / "data" / "BKG" / "cat.png",
                                      base / "data" / "ILLUST" / ".." / "x.png"})
        EXPECT_EQ(FindProductPictureWithDisc(elsewhere, kIllustCollection, Discs({disc})).outcome,
                  ProductPicture::Outcome::notProduct) << elsewhere;
    EXPECT_EQ(prompts.size(), 1u);
}
