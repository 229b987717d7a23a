/*
 * Keeps the folder history newest first and capped at kHistorySize, and picks the start folder
 * from that history or from standard locations.
 */
#include "app/panes/PhotoFileRules.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

namespace photo_file {

void AddToHistory(std::vector<std::string>& history, const std::string& folder)
{
    const QString wanted = QString::fromStdString(folder);
    // Any entry equal to the new folder regardless of case is dropped first, so adding a folder
    // again moves it to the top in its new spelling.
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [&](const std::string& item) {
                                     return QString::fromStdString(item).compare(wanted, Qt::CaseInsensitive) == 0;
                                 }),
                  history.end());
    history.insert(history.begin(), folder);
    if (history.size() > std::size_t(kHistorySize))
        history.resize(std::size_t(kHistorySize));
}

std::filesystem::path StartFolder(const std::vector<std::string>& history)
{
    if (!history.empty() && !history.front().empty())
        return history.front();
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when no pictures location exists.
    if (pictures.isEmpty() || !QDir(pictures).exists())
        pictures = QDir::homePath();
    return pictures.toStdString();
}

} // namespace photo_file
