/*
 * Makes each named folder of generated JPEG photos once per run and keeps it in a function-local
 * static map. The map's entries remove their folders when the map is destroyed at program exit.
 */
#include "bench/support/PhotoFolder.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <map>
#include <string>

namespace bench_photos {
namespace {
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

std::filesystem::path Make(const char* name)
{
    const auto made = std::filesystem::temp_directory_path() / name;
    // A leftover folder of the same name is cleared first, so the folder holds only the photos
    // made here.
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    QImage photo(3000, 2000, QImage::Format_RGB32);
    // One image buffer is repainted for each photo; the hue steps by 7 per photo, so photo 60
    // starts at 420 % 360 = 60.
    for (int n = 0; n < kPhotos; ++n) {
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 3000, 2000);
        gradient.setColorAt(0, QColor::fromHsv(n * 7 % 360, 120, 230));
        gradient.setColorAt(1, QColor::fromHsv((n * 7 + 90) % 360, 200, 90));
        painter.fillRect(photo.rect(), gradient);
        painter.setBrush(QColor::fromHsv(n * 13 % 360, 255, 255));
        painter.drawEllipse(QPoint(600 + n * 9, 1000), 500, 400);
        painter.end();
        photo.save(QString::fromStdString((made / ("IMG_" + std::to_string(1000 + n) + ".JPG")).string()), "JPG", 85);
    }
    return made;
}
} // namespace

const std::filesystem::path& PhotoFolder(const char* name)
{
    static std::map<std::string, TemporaryFolder> folders;
    TemporaryFolder& folder = folders[name];
    // operator[] default-constructs an entry for a new name, and its empty path marks a folder not
    // yet made.
    if (folder.path.empty())
        folder.path = Make(name);
    return folder.path;
}
} // namespace bench_photos
