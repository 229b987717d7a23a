/*
 * Maps help contexts to pages of the help folder through one constant table. PageOf finds a
 * context's page, falling back to the index. FileOf strips the part after '#', so the caller can
 * check that the page's file exists. OfSidePane turns a side pane's class name into a context and
 * keeps it only when the table has an entry for it.
 */
#include "app/dialogs/HelpTopics.h"

#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"

#include <algorithm>

namespace help_topics {
namespace {
// A dialog template number is offset into the dialog range. For example, 526 gives 0x20000 + 526,
// which the table maps to "paper.html#find".
constexpr uint32_t Dialog(int32_t templateId) { return kDialogBase + uint32_t(templateId); }
// A tool command is offset into the command range, which lies below the dialog range.
constexpr uint32_t Pane(int32_t command) { return kCommandBase + uint32_t(command); }

// The search is linear and takes the first match, so a context listed twice would only ever show
// its first page.
constexpr Topic kTopics[] = {
    {0, kIndexPage},
    {kMainWindow, "main.html"},
    // Dialogs by template.
    {Dialog(525), "start.html"},          // start guide
    {Dialog(552), "paper.html"},          // paper selection
    {Dialog(526), "paper.html#find"},     // paper search
    {Dialog(636), "persons.html"},        // person editor
    {Dialog(638), "persons.html#import"}, // reading persons from a file
    {Dialog(664), "persons.html#sort"},   // sort order of the persons
    {Dialog(641), "choose.html"},         // choosing the persons of a new design
    {Dialog(651), "find.html"},           // person search
    {Dialog(570), "usersheet.html"},      // user sheets
    {Dialog(571), "usersheet.html#edit"}, // editing a user sheet
    {Dialog(557), "arrange.html"},        // alignment
    {Dialog(563), "grid.html"},           // grid
    {Dialog(611), "gradient.html"},       // gradient details
    {Dialog(531), "palette.html"},        // palette
    // Side panes by the tool command that shows them.
    {Pane(cmd::kDesign), "pane-design.html"},
    {kPhotoPane, "pane-photo.html"},
    {Pane(cmd::kBackground), "pane-background.html"},
    {Pane(cmd::kText), "pane-text.html"},
    {Pane(cmd::kArtText), "pane-arttext.html"},
    {Pane(cmd::kImage), "pane-picture.html"},
    {Pane(cmd::kFigure), "pane-figure.html"},
    {Pane(cmd::kStamp), "pane-seal.html"},
    {Pane(cmd::kFrame), "pane-frame.html"},
    {Pane(cmd::kQrCode), "pane-qr.html"},
    {Pane(cmd::kCalendar), "pane-calendar.html"},
    {Pane(cmd::kBarcode), "pane-barcode.html"},
    {Pane(cmd::kPartsList), "pane-partslist.html"},
    {Pane(cmd::kSelectPerson), "pane-persons.html"},
    {Pane(cmd::kPrint), "print.html"},
    {Pane(cmd::kSheetView), "pane-sheet.html"},
};
} // namespace

std::span<const Topic> Topics() { return kTopics; }

std::string PageOf(uint32_t context)
{
    // The linear search through the table yields the first entry with an equal context.
    const auto* found = std::find_if(std::begin(kTopics), std::end(kTopics),
                                     [context](const Topic& topic) { return topic.context == context; });
    // A context not in the table, such as 0x20000 + 999, gets the index page.
    return found != std::end(kTopics) ? found->page : kIndexPage;
}

// Without a '#', find returns npos, and substr(0, npos) keeps the whole name, so "print.html"
// stays "print.html".
std::string FileOf(const std::string& page) { return page.substr(0, page.find('#')); }

uint32_t OfSidePane(const std::string& className)
{
    uint32_t context = kMainWindow;
    // The photo and sheet views are matched by name before the general side-pane lookup, since
    // they get fixed contexts.
    if (className == "CViewPhoto")
        context = kPhotoPane;
    else if (className == "CViewSheet")
        context = Pane(cmd::kSheetView);
    else if (const SidePaneKind* kind = FindSidePaneKind(className.c_str()); kind && kind->command != 0)
        context = Pane(kind->command);
    // This keeps the context only when the table has a page for it, so an unlisted pane falls back
    // to main.html rather than the index.
    const bool known = std::any_of(std::begin(kTopics), std::end(kTopics),
                                   [context](const Topic& topic) { return topic.context == context; });
    return known ? context : kMainWindow;
}
} // namespace help_topics
