#pragma once
// The topics of the program's help: each help context the program asks for
// and the page of the help folder that answers it. A dialog's context is
// the dialog base plus its template number, a side pane's the command base
// plus the tool command that shows it; the main window's is its own.
#include "resources/CommandIds.h"

#include <cstdint>
#include <span>
#include <string>

namespace help_topics {
constexpr uint32_t kDialogBase = 0x20000;
constexpr uint32_t kCommandBase = 0x10000;
constexpr uint32_t kMainWindow = kDialogBase + 128;
// The photo pane: the design command's pane in photo mode.
constexpr uint32_t kPhotoModeBase = 0x30000;
constexpr uint32_t kPhotoPane = kPhotoModeBase + uint32_t(cmd::kDesign);
// The contents of the help, shown for an unknown context.
constexpr const char* kIndexPage = "index.html";

struct Topic {
    uint32_t context;
    const char* page; // "file.html" or "file.html#part"
};
std::span<const Topic> Topics();

// The page of a context: the table's, else the index.
std::string PageOf(uint32_t context);
// The file part of a page ("persons.html#sort" -> "persons.html").
std::string FileOf(const std::string& page);
// The context of a side pane class ("CViewText"): the pane's own when the
// help has a page for it, else the main window's.
uint32_t OfSidePane(const std::string& className);
} // namespace help_topics
