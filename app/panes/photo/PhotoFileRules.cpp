/*
 * Holds the widget-free helpers of the photo file page: the folder history, the start folder and
 * the filter that turns a listing into the photos shown.
 */
#include "app/panes/photo/PhotoFileRules.h"
#include "platform/core/PathText.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

namespace photo_file {

void AddToHistory(std::vector<std::string>& history, const std::string& folder)
{
    // For example, {A, B, C} with b, which equals B when case is ignored, gives {b, A, C}.
    std::erase_if(history, [&](const std::string& item) { return path_text::SameNoCase(item, folder); });
    history.insert(history.begin(), folder);
    if (history.size() > std::size_t(kHistorySize))
        history.resize(std::size_t(kHistorySize));
}

std::filesystem::path StartFolder(const std::vector<std::string>& history)
{
    if (!history.empty() && !history.front().empty())
        return history.front();
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // An empty or missing pictures location falls back to the home folder.
    if (pictures.isEmpty() || !QDir(pictures).exists())
        pictures = QDir::homePath();
    return path_text::FromQt(pictures);
}

std::vector<std::size_t> ShownPhotos(const AlbumObjList& listed, const std::vector<bool>& standIn,
                                     const std::vector<bool>& pending)
{
    // An index past the end of a shorter vector reads as false.
    const auto flag = [](const std::vector<bool>& flags, std::size_t i) { return i < flags.size() && flags[i]; };
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i]->MetafileFlag() == 0 && (!flag(standIn, i) || flag(pending, i)))
            shown.push_back(i);
    return shown;
}

} // namespace photo_file
