#pragma once
// The folders of the file page's tree: the desktop, documents and home
// folders and every mounted volume that holds user files (the root file
// system, removable media and discs), each read into its subfolders only
// when it is expanded. A removable volume's medium is recognised by its
// identity, so a changed stick or disc collapses its branch once. The model
// holds no widgets; the page mirrors it into its tree control.
#include "platform/core/Volumes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FolderNode {
    enum class Kind { desktop, documents, home, fixedVolume, removableVolume, opticalVolume, networkVolume, folder };

    std::string text; // UTF-8, as shown
    std::filesystem::path path;
    Kind kind = Kind::folder;
    FolderNode* parent = nullptr;
    std::vector<std::unique_ptr<FolderNode>> children;
    bool placeholder = false; // not read yet: shown with an expand button
    bool expanded = false;

    bool HasExpandButton() const { return placeholder || !children.empty(); }
    bool IsRoot() const { return parent == nullptr; }
};

struct UserFolders {
    std::filesystem::path desktop;
    std::filesystem::path documents;
    std::filesystem::path home;
    // The XDG desktop, documents and home folders of this user.
    static UserFolders OfSystem();
};

class FolderTreeModel {
public:
    FolderTreeModel(const VolumeSource& volumes, UserFolders folders);

    // Makes the root items anew; returns the number of volume items.
    int32_t FillRootItems();
    const std::vector<std::unique_ptr<FolderNode>>& Roots() const { return m_roots; }

    enum class ExpandResult { expanded, refused, mediumChanged, vanished };
    // Reads the node's subfolders. refused: it has none (its expand button
    // goes); mediumChanged: its volume's medium is not the one last seen
    // (the branch is collapsed to a placeholder); vanished: the folder is
    // gone and the node was removed (the pointer is dangling then).
    ExpandResult Expand(FolderNode* node);
    // Drops the node's children; a root keeps an expand button, a folder one
    // when it has subfolders.
    void Collapse(FolderNode* node);

    enum class SelectResult { open, mediumMissing, vanished };
    // The checks before a selected node's folder is listed: open (its expand
    // button brought up to date), mediumMissing (no medium or another one:
    // the caller asks to retry, then CollapseVolume), vanished (removed).
    SelectResult Select(FolderNode* node);
    // The node's volume branch collapsed to a placeholder.
    void CollapseVolume(FolderNode* node);

    // Finds a folder by its path, each name compared without regard to case
    // below the volume that holds it, expanding the nodes on the way; null
    // when any part is missing.
    FolderNode* FindPath(const std::filesystem::path& path);

    // Whether the node's medium is the one last seen (always for fixed
    // volumes); remembers the one it finds.
    bool CheckVolume(const FolderNode* node);

    static bool HasSubfolders(const std::filesystem::path& folder);
    static bool FolderExists(const std::filesystem::path& folder);
    static FolderNode* RootOf(FolderNode* node);

private:
    void AddVolumeItem(const VolumeInfo& volume);
    FolderNode* AddRoot(std::string text, std::filesystem::path path, FolderNode::Kind kind);
    int32_t AddSubfolderItems(FolderNode* node);
    void RemoveNode(FolderNode* node);

    const VolumeSource& m_volumes;
    UserFolders m_folders;
    std::vector<std::unique_ptr<FolderNode>> m_roots;
    // The medium last seen at each removable root; empty: none.
    std::map<std::filesystem::path, std::string> m_media;
};
