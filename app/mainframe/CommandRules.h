#pragma once
// When each command of the main window is enabled and checked, and the
// menu text it shows, from the facts of the frame and of the editing view.
#include "view/EditCommandTarget.h"

#include <cstdint>
#include <string>
#include <vector>

// The facts the frame itself knows.
struct FrameFacts {
    bool hasDocument = false;
    bool photoMode = false;
    bool mergesPersons = false;
    int32_t cardPositions = 1;   // card positions of the paper; sheet view needs more than one
    int32_t sidePane = 0;        // tool command of the side pane shown (0: none)
    bool sidePaneEditing = false; // an edit field of the side pane has the focus
    bool labelDialogOpen = false;
    bool hasPersonDataFile = false;
    bool hasUserSheetFile = false;
    bool hasUserDesigns = false;
    bool hasRecentFiles = false;
    // Pane commands whose pane or objects this program does not have: disabled.
    std::vector<int32_t> panesOfMissingKinds{};
};

struct CommandUi {
    bool enabled = false;
    bool checked = false;
    uint32_t textId = 0; // a string of the table replaces the menu text when not 0
};

class CommandRules {
public:
    // edit is null without an editing view: its commands are then disabled.
    static CommandUi Update(int32_t id, const FrameFacts& frame, const EditFacts* edit);
    // 1 for the commands that the editing view carries out.
    static bool IsViewCommand(int32_t id);
    // The tool commands that show a side pane.
    static bool IsPaneCommand(int32_t id);
    // The stored class of the objects a tool command's pane exists to insert
    // (seal, decorated text, calendar, barcode); null for other commands.
    static const char* InsertedClassOfPane(int32_t id);
    // A replacement text as a menu shows it: a key named at its end after a
    // space ("名刺表示(&P) Ctrl+W") goes into the key column after a tab, as
    // the menu table writes it, so the key is shown once.
    static std::string MenuText(const std::string& text);
};
