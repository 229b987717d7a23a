// The file page's folder tree over made-up volumes: its roots, children read
// on demand, expand buttons, changed media, and remembered folders found
// whatever their letter case.
#include "library/FolderTree.h"
#include "tests/browsers/FakeVolumes.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;

// The display text of each node, in node order.
std::vector<std::string> Texts(const std::vector<std::unique_ptr<FolderNode>>& nodes)
{
    std::vector<std::string> texts;
    for (const auto& node : nodes)
        texts.push_back(node->text);
    return texts;
}

class FolderTree : public ::testing::Test {
protected:
    // disk has Photos/Trip/Day1 and a Docs folder holding only a file, stick has Old, and
    // home/Desktop acts as a user folder. The volumes are a fixed disk, a proc volume and the
    // removable stick.
    void SetUp() override
    {
        root = test_support::FreshFolder("folder-tree");
        disk = root / "disk";
        stick = root / "stick";
        fs::create_directories(disk / "Photos" / "Trip" / "Day1");
        fs::create_directories(disk / "Docs");
        std::ofstream(disk / "Docs" / "only-a-file.txt") << "x";
        fs::create_directories(stick / "Old");
        fs::create_directories(root / "home" / "Desktop");
        volumes.volumes = {FakeVolumes::Fixed(disk), FakeVolumes::Fixed(root / "proc"), Removable(stick)};
        // Not a block device and of file system proc, so it is not a volume of user files.
        volumes.volumes[1].blockDevice = false; // a pseudo file system
        volumes.volumes[1].fileSystem = "proc";
        // The medium's identity is keyed by the stick's path; a new value later stands for another
        // stick in the same place.
        volumes.media[stick.string()] = "/dev/sdb1:1111";
    }

    static VolumeInfo Removable(const fs::path& at)
    {
        VolumeInfo volume = FakeVolumes::Fixed(at);
        volume.device = "/dev/sdb1";
        volume.fileSystem = "vfat";
        volume.removable = true;
        return volume;
    }

    // User folders are Desktop, an empty path and home; the empty one never becomes a root, as the
    // next test shows.
    FolderTreeModel Model() { return FolderTreeModel(volumes, {root / "home" / "Desktop", {}, root / "home"}); }

    // Finds a root by exact path, or gives null.
    FolderNode* Root(FolderTreeModel& model, const fs::path& path)
    {
        for (const auto& node : model.Roots())
            if (node->path == path)
                return node.get();
        return nullptr;
    }

    fs::path root, disk, stick;
    FakeVolumes volumes;
};

TEST_F(FolderTree, RootsAreTheUserFoldersAndTheVolumesOfUserFilesReadOnDemand)
{
    // The root file system always counts; here the fixed disk is not "/".
    volumes.volumes[0].root = disk;
    FolderTreeModel model = Model();
    // The count covers volume roots only; the fixed disk counts only once its root is "/", which
    // lifts the count from 1 to 2.
    EXPECT_EQ(model.FillRootItems(), 1) << "only the stick: the fixed disk is not the root file system";
    volumes.volumes.push_back(FakeVolumes::Fixed("/"));
    EXPECT_EQ(model.FillRootItems(), 2);
    const std::vector<std::string> texts = Texts(model.Roots());
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Desktop");
    EXPECT_EQ(texts[1], "home");
    // Roots list the user folders first, then the volumes.
    EXPECT_EQ(model.Roots()[2]->path, stick);
    EXPECT_TRUE(model.Roots()[2]->placeholder) << "a stick is not read until it is expanded";
    EXPECT_TRUE(model.Roots()[2]->children.empty());
}

TEST_F(FolderTree, ExpandingReadsSortedSubfoldersAndAFolderWithOnlyFilesLosesItsButton)
{
    // The disk volume is given root "/", so it counts as the root file system.
    volumes.volumes[0] = FakeVolumes::Fixed(disk);
    volumes.volumes[0].root = "/";
    FolderTreeModel model = Model();
    model.FillRootItems();
    FolderNode* docs = model.FindPath(disk / "Docs");
    ASSERT_NE(docs, nullptr);
    // Docs holds only a file, so it shows no expand button before it is ever expanded.
    EXPECT_FALSE(docs->HasExpandButton()) << "no subfolders: no button from the start";

    FolderNode* photos = model.FindPath(disk / "Photos");
    ASSERT_NE(photos, nullptr);
    // Reaching Photos has read its children, while Trip stays unread until it is expanded.
    EXPECT_EQ(Texts(photos->children), std::vector<std::string>{"Trip"});
    FolderNode* trip = photos->children[0].get();
    EXPECT_TRUE(trip->placeholder);
    EXPECT_EQ(model.Expand(trip), FolderTreeModel::ExpandResult::expanded);
    FolderNode* day = trip->children[0].get();
    EXPECT_FALSE(day->HasExpandButton());

    // Its only subfolder goes: the expansion is refused and the button goes.
    model.Collapse(trip);
    // Day1 is swapped for another subfolder, and collapsing again turns Trip back into an unread
    // placeholder.
    fs::remove(disk / "Photos" / "Trip" / "Day1");
    fs::create_directories(disk / "Photos" / "Trip" / "gone");
    model.Collapse(trip);
    EXPECT_TRUE(trip->placeholder);
    fs::remove(disk / "Photos" / "Trip" / "gone");
    std::ofstream(disk / "Photos" / "Trip" / "a.jpg") << "x";
    // Trip now holds only a file, so the expansion is refused and its button is dropped.
    EXPECT_EQ(model.Expand(trip), FolderTreeModel::ExpandResult::refused);
    EXPECT_FALSE(trip->HasExpandButton());
}

TEST_F(FolderTree, AChangedMediumCollapsesItsBranchOnce)
{
    FolderTreeModel model = Model();
    model.FillRootItems();
    FolderNode* drive = Root(model, stick);
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(model.Expand(drive), FolderTreeModel::ExpandResult::expanded);
    EXPECT_EQ(Texts(drive->children), std::vector<std::string>{"Old"});

    // Another stick in the same place.
    fs::remove(stick / "Old");
    fs::create_directories(stick / "New");
    volumes.media[stick.string()] = "/dev/sdb1:2222";
    // A different identity under a child makes the whole stick branch collapse: its children are
    // cleared and it becomes a placeholder again.
    EXPECT_EQ(model.Expand(drive->children[0].get()), FolderTreeModel::ExpandResult::mediumChanged);
    EXPECT_TRUE(drive->children.empty());
    EXPECT_TRUE(drive->placeholder);
    EXPECT_EQ(model.Expand(drive), FolderTreeModel::ExpandResult::expanded) << "once: the new medium is known now";
    EXPECT_EQ(Texts(drive->children), std::vector<std::string>{"New"});

    // Taken out: selecting asks for it, and every try fails until it is back.
    volumes.media.erase(stick.string());
    EXPECT_EQ(model.Select(drive->children[0].get()), FolderTreeModel::SelectResult::mediumMissing);
    EXPECT_EQ(model.Select(drive), FolderTreeModel::SelectResult::mediumMissing);
    volumes.media[stick.string()] = "/dev/sdb1:2222";
    EXPECT_EQ(model.Select(drive), FolderTreeModel::SelectResult::open);
}

TEST_F(FolderTree, ARememberedFolderIsFoundWhateverItsCaseAndAVanishedOneSelectsNothing)
{
    FolderTreeModel model = Model();
    model.FillRootItems();
    volumes.volumes[0].root = "/";
    model.FillRootItems();
    // Same parent folder, but every name below it in another letter case.
    const fs::path written = disk.parent_path() / "DISK" / "photos" / "TRIP";
    FolderNode* found = model.FindPath(written);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path, disk / "Photos" / "Trip") << "opened by its real name";

    EXPECT_EQ(model.FindPath(disk / "Photos" / "Nowhere"), nullptr);
    // A volume that is gone: its folders lie under no root any more.
    FolderTreeModel bare(volumes, {});
    volumes.volumes = {Removable(stick)};
    bare.FillRootItems();
    EXPECT_EQ(bare.FindPath(disk / "Photos"), nullptr);

    // A folder removed while listed: selecting it removes its node.
    FolderNode* trip = model.FindPath(disk / "Photos" / "Trip");
    ASSERT_NE(trip, nullptr);
    // Kept before removal, for the check that Trip's node is gone from its parent.
    FolderNode* photos = trip->parent;
    fs::remove_all(disk / "Photos" / "Trip");
    EXPECT_EQ(model.Select(trip), FolderTreeModel::SelectResult::vanished);
    EXPECT_TRUE(photos->children.empty());
}

} // namespace

namespace {

TEST(SystemVolumes, TheVolumeOfAFolderIsItsLongestMountWithItsMedium)
{
    // Reads the real mounts of this machine.
    const SystemVolumeSource system;
    VolumeInfo volume;
    ASSERT_TRUE(system.VolumeOf(test_support::OutputFolder(), volume));
    EXPECT_FALSE(volume.fileSystem.empty());
    EXPECT_FALSE(volume.root.empty());
    // The volume's root is a leading part of the folder's path.
    EXPECT_EQ(test_support::OutputFolder().string().rfind(volume.root.string(), 0), 0u);
    if (volume.blockDevice) {
        // For a block device, the medium identity begins with the device name.
        EXPECT_EQ(system.MediumIdentity(volume).rfind(volume.device, 0), 0u);
    }
}

} // namespace
