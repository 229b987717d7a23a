/*
 * Builds the folder tree lazily. FillRootItems puts the existing user folders and the volumes that
 * pass HoldsUserFiles at the top, each with a placeholder when it may have subfolders, and Expand
 * reads one level of subfolders on demand. Before a node is expanded or selected, CheckVolume
 * compares a removable or disc root's medium identity with the one remembered in m_media, and a
 * folder found missing is removed from its siblings. FindPath walks down from the longest matching
 * volume root, expanding nodes on the way.
 */
#include "library/FolderTree.h"
#include "platform/core/PathText.h"

#include <QStandardPaths>

#include <algorithm>
#include <cctype>

namespace {

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // Each byte is folded by std::tolower as an unsigned char, so bytes above 127 are valid
    // arguments; the sizes must match before any byte is compared.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::filesystem::path FromQt(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // An unknown location stays an empty path, which FillRootItems skips.
    return path.isEmpty() ? std::filesystem::path() : path_text::FromQt(path);
}

// File systems of the machine's own workings, not of user files.
bool HoldsUserFiles(const VolumeInfo& volume)
{
    // The root file system always passes; any other volume passes only as a block device that is
    // removable or a disc, so other fixed and network mounts get no item.
    if (volume.root == "/")
        return true;
    return volume.blockDevice && (volume.removable || volume.optical);
}

} // namespace

UserFolders UserFolders::OfSystem()
{
    return {FromQt(QStandardPaths::DesktopLocation), FromQt(QStandardPaths::DocumentsLocation),
            FromQt(QStandardPaths::HomeLocation)};
}

FolderTreeModel::FolderTreeModel(const VolumeSource& volumes, UserFolders folders)
    : m_volumes(volumes), m_folders(std::move(folders))
{
}

bool FolderTreeModel::HasSubfolders(const std::filesystem::path& folder)
{
    std::error_code error;
    // Stops at the first directory found; is_directory follows symbolic links, and an unreadable
    // folder or an iteration error counts as having none.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            return true;
    return false;
}

bool FolderTreeModel::FolderExists(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

FolderNode* FolderTreeModel::RootOf(FolderNode* node)
{
    while (node && node->parent)
        node = node->parent;
    return node;
}

FolderNode* FolderTreeModel::AddRoot(std::string text, std::filesystem::path path, FolderNode::Kind kind)
{
    auto node = std::make_unique<FolderNode>();
    node->text = std::move(text);
    node->path = std::move(path);
    node->kind = kind;
    m_roots.push_back(std::move(node));
    // m_roots owns the node; unique_ptr keeps it in place when the vector grows, so the pointer
    // stays valid until the roots are cleared or the node is removed.
    return m_roots.back().get();
}

int32_t FolderTreeModel::FillRootItems()
{
    // Clearing the roots frees the whole old tree, so every FolderNode pointer held before is
    // dangling afterwards.
    m_roots.clear();
    const std::pair<const std::filesystem::path*, FolderNode::Kind> places[] = {
        {&m_folders.desktop, FolderNode::Kind::desktop},
        {&m_folders.documents, FolderNode::Kind::documents},
        {&m_folders.home, FolderNode::Kind::home}};
    for (const auto& [path, kind] : places) {
        // A user folder that is unknown or missing gets no item; the result counts volume items
        // only.
        if (path->empty() || !FolderExists(*path))
            continue;
        FolderNode* node = AddRoot(path->filename().string(), *path, kind);
        node->placeholder = HasSubfolders(*path);
    }
    int32_t count = 0;
    for (const VolumeInfo& volume : m_volumes.Volumes())
        if (HoldsUserFiles(volume)) {
            AddVolumeItem(volume);
            ++count;
        }
    return count;
}

void FolderTreeModel::AddVolumeItem(const VolumeInfo& volume)
{
    // The order matters: a disc that is also removable becomes opticalVolume, and the network test
    // applies only to volumes that are neither removable nor discs.
    const FolderNode::Kind kind = volume.optical     ? FolderNode::Kind::opticalVolume
                                  : volume.removable ? FolderNode::Kind::removableVolume
                                  : IsNetworkOrFuseFileSystem(volume.fileSystem) ? FolderNode::Kind::networkVolume
                                                                                 : FolderNode::Kind::fixedVolume;
    FolderNode* node = AddRoot(volume.root.string(), volume.root, kind);
    if (kind == FolderNode::Kind::opticalVolume || kind == FolderNode::Kind::removableVolume) {
        node->placeholder = true; // the medium is not read now
        // The identity is recorded now, so a later CheckVolume can tell a swapped medium from the
        // one present at fill time.
        m_media[volume.root] = m_volumes.MediumIdentity(volume);
    } else {
        node->placeholder = HasSubfolders(volume.root);
    }
}

int32_t FolderTreeModel::AddSubfolderItems(FolderNode* node)
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // Collected first and then sorted by path, so the children come in name order; an error ends
    // the loop and keeps the folders read so far.
    for (std::filesystem::directory_iterator it(node->path, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            folders.push_back(it->path());
    // A root that could not be read at all keeps its expand button, so it can be tried again,
    // though Expand still returns refused.
    if (folders.empty() && error && node->IsRoot())
        node->placeholder = true;
    std::sort(folders.begin(), folders.end());
    for (const std::filesystem::path& folder : folders) {
        auto child = std::make_unique<FolderNode>();
        child->text = folder.filename().string();
        child->path = folder;
        child->parent = node;
        // Each child's folder is opened once to probe it, so expanding a folder with n subfolders
        // opens n+1 directories.
        child->placeholder = HasSubfolders(folder);
        node->children.push_back(std::move(child));
    }
    return int32_t(folders.size());
}

bool FolderTreeModel::CheckVolume(const FolderNode* node)
{
    const FolderNode* root = RootOf(const_cast<FolderNode*>(node));
    // User-folder, fixed and network roots need no medium and always pass.
    if (!root || (root->kind != FolderNode::Kind::removableVolume && root->kind != FolderNode::Kind::opticalVolume))
        return true;
    std::string identity;
    // The last volume with this root wins; a root no longer mounted leaves identity empty.
    for (const VolumeInfo& volume : m_volumes.Volumes())
        if (volume.root == root->path)
            identity = m_volumes.MediumIdentity(volume);
    std::string& seen = m_media[root->path];
    // No medium: the one remembered is forgotten, so whatever medium is found next is accepted.
    if (identity.empty()) {
        seen.clear();
        return false;
    }
    // An empty seen accepts any identity, and the new one is remembered either way, so a changed
    // medium makes one call return false and the next true.
    const bool same = seen.empty() || seen == identity;
    seen = identity;
    return same;
}

void FolderTreeModel::CollapseVolume(FolderNode* node)
{
    FolderNode* root = RootOf(node);
    // Clearing the root's children frees every node of the branch, the one passed in included.
    root->children.clear();
    root->expanded = false;
    root->placeholder = true;
}

void FolderTreeModel::RemoveNode(FolderNode* node)
{
    // Erasing destroys the node and its subtree; the caller's pointer is dangling afterwards.
    auto& siblings = node->parent ? node->parent->children : m_roots;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [node](const std::unique_ptr<FolderNode>& item) { return item.get() == node; }),
                   siblings.end());
}

FolderTreeModel::ExpandResult FolderTreeModel::Expand(FolderNode* node)
{
    // The medium is checked before existence, so a folder on a missing or swapped medium collapses
    // its branch instead of being removed as vanished.
    if (!CheckVolume(node)) {
        CollapseVolume(node);
        return ExpandResult::mediumChanged;
    }
    if (!FolderExists(node->path)) {
        RemoveNode(node);
        return ExpandResult::vanished;
    }
    // Read anew each time; a refused node ends with neither children nor placeholder, unless
    // AddSubfolderItems kept one for an unreadable root.
    node->children.clear();
    node->placeholder = false;
    if (AddSubfolderItems(node) == 0) {
        node->expanded = false;
        return ExpandResult::refused;
    }
    node->expanded = true;
    return ExpandResult::expanded;
}

void FolderTreeModel::Collapse(FolderNode* node)
{
    node->children.clear();
    node->expanded = false;
    // A root keeps its button without its folder being read.
    node->placeholder = node->IsRoot() || HasSubfolders(node->path);
}

FolderTreeModel::SelectResult FolderTreeModel::Select(FolderNode* node)
{
    if (!CheckVolume(node))
        return SelectResult::mediumMissing;
    if (!FolderExists(node->path)) {
        RemoveNode(node);
        return SelectResult::vanished;
    }
    // Unless the node is open with children, its button is brought in line with the disk: a
    // placeholder when subfolders appeared, none when they are all gone.
    if (!(node->expanded && !node->children.empty())) {
        const bool has = HasSubfolders(node->path);
        if (has && node->children.empty())
            node->placeholder = true;
        else if (!has) {
            node->children.clear();
            node->placeholder = false;
        }
    }
    return SelectResult::open;
}

FolderNode* FolderTreeModel::FindPath(const std::filesystem::path& path)
{
    // Normalised, so "." and ".." segments and doubled separators do not defeat the prefix test.
    const std::filesystem::path wanted = path.lexically_normal();
    FolderNode* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& root : m_roots) {
        if (root->kind == FolderNode::Kind::desktop || root->kind == FolderNode::Kind::documents ||
            root->kind == FolderNode::Kind::home)
            continue; // found through their volume
        const std::filesystem::path relative = wanted.lexically_relative(root->path);
        // lexically_relative gives an empty path when the roots differ, and a leading ".." when
        // wanted lies outside this root.
        if (relative.empty() || *relative.begin() == "..")
            continue;
        const std::size_t length = root->path.native().size();
        // The longest root path wins, so a folder on a volume mounted under /media goes to that
        // volume rather than to "/".
        if (!best || length > bestLength) {
            best = root.get();
            bestLength = length;
        }
    }
    if (!best)
        return nullptr;
    FolderNode* node = best;
    // When wanted is the root itself, the relative path is ".", which the loop skips, so the root
    // is returned.
    for (const std::filesystem::path& part : wanted.lexically_relative(best->path)) {
        if (part == ".")
            continue;
        // Expanding also checks the medium again; a collapsed branch or a folder without
        // subfolders ends the search with null.
        if (!node->expanded && Expand(node) != ExpandResult::expanded)
            return nullptr;
        // The name as written first, else the first one equal but for case.
        FolderNode* next = nullptr;
        for (const auto& child : node->children)
            if (child->text == part.string() || (!next && EqualNoCase(child->text, part.string())))
                next = child.get();
        if (!next)
            return nullptr;
        node = next;
    }
    // The found folder is expanded too when it may have subfolders; a refused expansion still
    // returns it.
    if (!node->expanded && node->placeholder) {
        const ExpandResult result = Expand(node);
        if (result == ExpandResult::vanished || result == ExpandResult::mediumChanged)
            return nullptr;
    }
    return node;
}
