#include "app/dialogs/HtmlHelp.h"

#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>

void ShowHtmlHelp(const std::filesystem::path& helpFile, uint32_t, QWidget* parent)
{
    std::error_code error;
    if (!std::filesystem::exists(helpFile, error)) {
        char text[1024];
        std::snprintf(text, sizeof text, "Not Exist Html Help File\n\n   File Path [ %s ]",
                      cp932::FromUtf8(helpFile.string()).c_str());
        message_box::Show(text, message_box::ok, {}, parent);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile.string())));
}
