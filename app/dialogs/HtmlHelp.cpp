/*
 * Checks that the help exists before opening it. A missing index page is reported with its path,
 * and nothing opens. A missing page file is reported and replaced by the index page. Only then
 * does the help window open, under a wait cursor.
 */
#include "app/dialogs/HtmlHelp.h"

#include "app/dialogs/HelpTopics.h"
#include "app/dialogs/HelpWindow.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QApplication>
#include <QCursor>
#include <cstdio>

void ShowHtmlHelp(const std::filesystem::path& helpFile, uint32_t context, QWidget* parent)
{
    std::error_code error;
    // The error_code overload does not throw, so an error while checking counts as a missing file.
    if (!std::filesystem::exists(helpFile, error)) {
        char text[1024];
        std::snprintf(text, sizeof text, "Not Exist Html Help File\n\n   File Path [ %s ]",
                      path_text::ToCp932(helpFile).c_str());
        message_box::Show(text, message_box::ok, {}, parent);
        return;
    }
    std::string page = help_topics::PageOf(context);
    const std::filesystem::path file = helpFile.parent_path() / help_topics::FileOf(page);
    if (!std::filesystem::exists(file, error)) {
        message_box::Show(string_table::LoadWith(own_string::kHelpPageMissing, path_text::ToCp932(file)),
                          message_box::ok | message_box::iconExclamation, {}, parent);
        // This fallback assumes the index page itself is present, which the first check
        // established.
        page = help_topics::kIndexPage;
    }
    // The override cursor is pushed and popped around Open, so the pair stays balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CHelpWindow::Open(helpFile, page, parent);
    QApplication::restoreOverrideCursor();
}
