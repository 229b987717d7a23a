#pragma once
// CVxPropertySheet: the base of the property sheets that the side panes
// host, one for each kind of drawing object. It is a widget with a tab area
// (control 12320) for the sheet's pages, and the protocol through which the
// pane hands the sheet the selected part, the pages report their edits, the
// sheet applies its working copy to the part, and the main window asks
// whether an edit field has the keyboard focus. The base does nothing in
// each slot; a derived sheet answers the ones its kind needs.
#include "platform/core/DiscDrives.h"

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>

class CVxParts;
class QTabWidget;

class CVxPropertySheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTabControlId = 12320;
    // The tab area's size in pixels before the pages are laid out.
    static constexpr int32_t kTabWidth = 280;
    static constexpr int32_t kTabHeight = 100;

    // Caption by string id or as text; the page shown first.
    CVxPropertySheet(uint32_t captionId, QWidget* parent, int32_t firstPage);
    CVxPropertySheet(const QString& caption, QWidget* parent, int32_t firstPage);
    ~CVxPropertySheet() override;

    // Stores the pages' controls into the working copy and writes it into
    // the part.
    virtual void ApplyToPart(CVxParts* part);
    // Binds the part and reloads the working copy and the pages from it.
    virtual void LoadFromPart(CVxParts* part);
    // A part of the sheet's kind is loaded; another part unbinds the sheet;
    // null unbinds it and resets the working copy for a new part.
    virtual void OnSelectionChanged(CVxParts* part);
    // A page changed a value: with a bound part, undo snapshot, apply and
    // refresh; without one only the working copy changes.
    virtual void OnPageChanged(int32_t kind, int32_t argument);
    virtual CVxParts* GetBoundPart();
    // The settings record of the sheet after the pages stored their controls.
    virtual void* ApplyAndGetRecord();
    // What the sheet edits, defined per sheet.
    virtual int32_t GetSheetKind();
    // Re-reads state that changed outside the sheet.
    virtual void Refresh(int32_t argument);
    // 1 while an edit field of the sheet has the keyboard focus.
    virtual int32_t IsEditFocused();

    // --- The picture folders of the program and of the product disc
    // (DiscFolders.cpp); mounts lists the system's volumes.
    // 1 and the root of the first mounted disc; 0 and root untouched without one.
    static int32_t FindFirstCdDrive(std::filesystem::path& root, const MountSource& mounts = disc_drives::SystemMounts);
    // The root of the first disc, or else of the configured disc folder
    // ("File"/"Image"), that holds folder/name.idx (names matched without
    // regard to case). While none does, the prompt asks with Yes and No and
    // Yes looks again. Empty on No or with neither a disc nor a folder.
    static std::filesystem::path FindCdWithIndex(const std::string& folder, const std::string& name,
                                                 const std::string& prompt,
                                                 const MountSource& mounts = disc_drives::SystemMounts);
    // The program's data folder, and "File"/"Image" (by default the first
    // disc's root; empty without one).
    static void GetImageRoots(std::filesystem::path& programRoot, std::filesystem::path& discRoot,
                              const MountSource& mounts = disc_drives::SystemMounts);
    // Both roots followed by "BKG" (string 42200) or "ILLUST" (string 42199),
    // as the folder is spelled there; an empty disc root stays empty.
    static void GetBackgroundFolders(std::filesystem::path& programFolder, std::filesystem::path& discFolder,
                                     const MountSource& mounts = disc_drives::SystemMounts);
    static void GetIllustFolders(std::filesystem::path& programFolder, std::filesystem::path& discFolder,
                                 const MountSource& mounts = disc_drives::SystemMounts);

    QTabWidget* Tabs() const { return m_tabs; }
    // Adds a page; the first page index given at construction becomes current
    // once it exists.
    void AddPage(QWidget* page, const QString& title);

private:
    QTabWidget* m_tabs;
    int32_t m_firstPage;
};
