#include "app/panes/PhotoFileRules.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

namespace photo_file {

Grid GridOf(int32_t thumbSize)
{
    switch (thumbSize) {
    case 0: return Grid{1865, 5, 6};
    case 2: return Grid{2037, 2, 2};
    default: return Grid{2025, 3, 4};
    }
}

ScrollRange ScrollRangeOf(const Grid& grid, int32_t n, int32_t selection)
{
    ScrollRange range;
    const int32_t v = grid.Buttons(), c = grid.columns;
    range.maximum = n < v ? 0 : (c + n - v - 1) / c;
    range.position = std::clamp(std::max(selection, 0) / c, 0, range.maximum);
    range.enabled = v < n;
    return range;
}

void AddToHistory(std::vector<std::string>& history, const std::string& folder)
{
    const QString wanted = QString::fromStdString(folder);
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
    if (pictures.isEmpty() || !QDir(pictures).exists())
        pictures = QDir::homePath();
    return pictures.toStdString();
}

} // namespace photo_file
