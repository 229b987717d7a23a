// Draws the program's picture collections into its data folder: the
// illustrations (ILLUST), the backgrounds (BKG) and the decorative frames
// (FRAME), each collection with its index file and each album folder with
// its pictures and the package of their thumbnails, made by the program's
// own thumbnail maker. Also the sample photograph FrmSample.jpg. Two runs
// write the same bytes.
//
//   make_collections <data folder>
#include "library/AlbumCatalogue.h"
#include "library/AlbumObj.h"
#include "library/DiscLookup.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"
#include "tools/collections/Backgrounds.h"
#include "tools/collections/Illustrations.h"
#include "tools/collections/PictureFiles.h"

#include <QGuiApplication>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace collections;

namespace {

// Every entry's file time: 2026-04-01 00:00 UTC as a FILETIME.
constexpr uint64_t kEntryFileTime = (1775001600ull + 11644473600ull) * 10000000ull;
// Side length passed to ShrinkToFit when each entry's thumbnail is made for a package.
constexpr int32_t kThumbnailSide = 120;
// Illustrations are drawn at this size; metafiles in as many units.
constexpr int kIllustrationSide = 240;

// Stores value little-endian, lowest byte first: 0x12345678 becomes 78 56 34 12 in at[0..3], so at
// must have four writable bytes.
void PutLe32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

// Album folders are written with backslashes in the album tables and the index lines, so each
// backslash is swapped for '/' before joining; "a\\b" becomes root / "a/b".
fs::path FolderOf(const fs::path& root, const std::string& backslashed)
{
    std::string folder = backslashed;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return root / folder;
}

// Each written file is read back through the program's own loader and shrinker, so the package
// holds the thumbnail the program itself would make. A file it cannot load or reduce stops the
// whole run with runtime_error.
DibBlock Thumbnail(const fs::path& file)
{
    CNewAlbumObj entry;
    if (entry.LoadFromFile(file) != CNewAlbumObj::adopted)
        throw std::runtime_error("the thumbnail maker cannot read " + file.string());
    if (entry.ShrinkToFit(kThumbnailSide) != CNewAlbumObj::fits)
        throw std::runtime_error("the thumbnail maker cannot reduce " + file.string());
    return entry.PictureBlock();
}

// A package of the files' thumbnails in the album folder.
void WritePackage(const fs::path& folder, const char* name, const std::vector<fs::path>& files)
{
    // The body is each record followed at once by its DIB, in the order of files; it is packed as
    // a whole only after the loop.
    std::vector<uint8_t> body;
    for (const fs::path& file : files) {
        const DibBlock dib = Thumbnail(file);
        uint8_t record[kPackageRecordBytes] = {};
        // The name is stored in CP932 and cut to kRecordNameBytes - 1 bytes, so the zeroed record
        // always keeps a terminating zero.
        const std::string fileName = cp932::FromUtf8(file.filename().string());
        std::memcpy(record, fileName.data(), std::min(fileName.size(), kRecordNameBytes - 1));
        // The file size is cut to 32 bits, and the 64-bit file time is split into its low word,
        // then its high word.
        PutLe32(record + kRecordFileSizeOffset, uint32_t(fs::file_size(file)));
        PutLe32(record + kRecordFileTimeOffset, uint32_t(kEntryFileTime));
        PutLe32(record + kRecordFileTimeOffset + 4, uint32_t(kEntryFileTime >> 32));
        PutLe32(record + kRecordDataSizeOffset, uint32_t(dib.size()));
        PutLe32(record + kRecordHasDataOffset, 1);
        body.insert(body.end(), record, record + sizeof record);
        body.insert(body.end(), dib.begin(), dib.end());
    }
    // compressBound gives the largest size zlib can produce, so the buffer is made that large
    // after the header and trimmed to the real packed size once compress2 reports it.
    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<uint8_t> file(kPackageHeaderBytes + packedSize, 0);
    std::memcpy(file.data(), kPackageSignature, sizeof kPackageSignature);
    // The entry count is a 16-bit little-endian field: 300 files give the bytes 0x2C 0x01.
    file[kPackageCountOffset] = uint8_t(files.size());
    file[kPackageCountOffset + 1] = uint8_t(files.size() >> 8);
    if (compress2(file.data() + kPackageHeaderBytes, &packedSize, body.data(), uLong(body.size()), 9) != Z_OK)
        throw std::runtime_error("zlib cannot pack " + (folder / name).string());
    file.resize(kPackageHeaderBytes + packedSize);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // The stream is checked after the write, because a failure to open or to write both leave it
    // failed.
    if (!out)
        throw std::runtime_error("cannot write " + (folder / name).string());
}

// The index: the banner, then "album,sub-album,folder" per album, CP932 with CR LF.
void WriteIndex(const fs::path& path, const std::vector<std::string>& utf8Lines)
{
    std::string text;
    // Banner lines are appended as they are given, while each album line is converted from UTF-8
    // to CP932.
    for (const std::string& line : IndexBannerLines())
        text += line + "\r\n";
    for (const std::string& line : utf8Lines)
        text += cp932::FromUtf8(line) + "\r\n";
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Removes all earlier output, so files left by a previous run cannot remain and every run writes
// the same tree.
fs::path FreshFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Raster illustrations take the kinds of file in turn, so every album holds
// each kind.
fs::path WriteRaster(const Illustration& picture, const fs::path& folder, std::size_t number)
{
    // The smooth render goes to every case except 4 and 5; those two call Render again with false
    // for the palette writers. For example, number 12 gives 12 % 8 = 4, which writes a palette
    // PNG, and numbers 0 to 3 write PNG with alpha.
    const QImage smooth = picture.drawing.Render(picture.pixels);
    switch (number % 8) {
    case 4: {
        // Case 4 and the default case both write .png, so eight pictures in a row give five PNG
        // files, one GIF, one BMP and one TIFF.
        const fs::path path = folder / (picture.stem + ".png");
        WritePalettePng(picture.drawing.Render(picture.pixels, false), path);
        return path;
    }
    case 5: {
        const fs::path path = folder / (picture.stem + ".gif");
        WriteGif(picture.drawing.Render(picture.pixels, false), path);
        return path;
    }
    case 6: {
        const fs::path path = folder / (picture.stem + ".bmp");
        WriteBmp24(smooth, path);
        return path;
    }
    case 7: {
        const fs::path path = folder / (picture.stem + ".tif");
        WriteTiff(smooth, path);
        return path;
    }
    default: {
        const fs::path path = folder / (picture.stem + ".png");
        WritePng(smooth, path);
        return path;
    }
    }
}

// Fields are joined without any quoting, so a comma inside a name would add a field to the line.
std::string IndexLine(const std::string& name, const std::string& subAlbum, const std::string& folder)
{
    return name + "," + subAlbum + "," + folder;
}

void MakeIllustrations(const fs::path& data)
{
    // The whole collection folder is recreated once; each album then creates its own, possibly
    // nested, folder under it.
    const fs::path root = FreshFolder(data / kIllustCollection.folder);
    std::vector<std::string> lines;
    for (const IllustrationAlbum& album : IllustrationAlbums()) {
        const fs::path folder = FolderOf(root, album.folder);
        fs::create_directories(folder);
        std::vector<fs::path> files;
        for (std::size_t n = 0; n < album.pictures.size(); ++n) {
            const Illustration& picture = album.pictures[n];
            const QSize units(kIllustrationSide, kIllustrationSide);
            switch (album.storage) {
            case Storage::enhancedMetafile:
                files.push_back(folder / (picture.stem + ".emf"));
                WriteEmf(picture.drawing, units, files.back());
                break;
            case Storage::windowsMetafile:
                files.push_back(folder / (picture.stem + ".wmf"));
                WriteWmf(picture.drawing, units, files.back());
                break;
            case Storage::raster:
                // n counts pictures within the album, so the cycle of file kinds restarts for each
                // album.
                files.push_back(WriteRaster(picture, folder, n));
                break;
            }
        }
        // The package is written only after the loop, because Thumbnail and file_size read back
        // each file that was just written.
        WritePackage(folder, kIllustPackageName, files);
        lines.push_back(IndexLine(album.name, album.subAlbum, album.folder));
    }
    WriteIndex(root / kIllustCollection.indexName, lines);
}

void MakeBackgrounds(const fs::path& data)
{
    const fs::path root = FreshFolder(data / kBackgroundCollection.folder);
    std::vector<std::string> lines;
    for (const BackgroundAlbum& album : BackgroundAlbums()) {
        const fs::path folder = FolderOf(root, album.folder);
        fs::create_directories(folder);
        // Portrait albums swap the card's width and height.
        const QSize size = album.portrait ? QSize(kCardHeight, kCardWidth) : QSize(kCardWidth, kCardHeight);
        std::vector<fs::path> files;
        for (const CardPicture& picture : album.pictures) {
            const QImage image = picture.draw(size);
            files.push_back(folder / (picture.stem + (album.jpeg ? ".jpg" : ".png")));
            if (album.jpeg)
                WriteJpeg(image, files.back());
            else
                WritePng(image.convertToFormat(QImage::Format_RGB32), files.back());
        }
        WritePackage(folder, kBackgroundPackageName, files);
        lines.push_back(IndexLine(album.name, album.subAlbum, album.folder));
    }
    WriteIndex(root / kBackgroundCollection.indexName, lines);
}

// Each album folder holds the monochrome frames (BMP) and the colour frames
// (PNG) of one orientation.
void MakeFrames(const fs::path& data)
{
    const fs::path root = FreshFolder(data / kFrameCollection.folder);
    const struct {
        const char* subAlbum;
        const char* folder;
        QSize size;
    } orientations[] = {{"横長", "yoko", QSize(kCardWidth, kCardHeight)}, {"縦長", "tate", QSize(kCardHeight, kCardWidth)}};
    std::vector<std::string> lines;
    for (const auto& orientation : orientations) {
        const fs::path folder = FreshFolder(root / orientation.folder);
        std::vector<fs::path> mono, colour;
        for (const CardPicture& frame : MonochromeFrames()) {
            mono.push_back(folder / (frame.stem + ".bmp"));
            // Flattening first leaves each pixel either opaque or kSeeThrough, which WriteMonoBmp
            // needs; the drawn frames must also keep black as their only opaque colour.
            WriteMonoBmp(FlattenOnSeeThrough(frame.draw(orientation.size)), mono.back());
        }
        for (const CardPicture& frame : ColourFrames()) {
            colour.push_back(folder / (frame.stem + ".png"));
            WritePng(FlattenOnSeeThrough(frame.draw(orientation.size)), colour.back());
        }
        // Each orientation folder gets two packages, one for the monochrome BMPs and one for the
        // colour PNGs.
        WritePackage(folder, kMonoFramePackageName, mono);
        WritePackage(folder, kColorFramePackageName, colour);
        lines.push_back(IndexLine("飾り枠", orientation.subAlbum, orientation.folder));
    }
    WriteIndex(root / kFrameCollection.indexName, lines);
}

} // namespace

int main(int argc, char** argv)
{
    // The exit code is 2 for wrong usage, 1 for a failed step and 0 for success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_collections <data folder>\n");
        return 2;
    }
    // Without a platform set by the caller, Qt's offscreen platform lets the application start
    // with no display; the QGuiApplication must exist before any drawing begins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const fs::path data = argv[1];
        // The steps run in this order, and the first exception skips the rest, leaving the
        // collections already made on disk.
        MakeIllustrations(data);
        MakeBackgrounds(data);
        MakeFrames(data);
        WriteJpeg(SamplePhoto(), data / "FrmSample.jpg");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_collections: %s\n", error.what());
        return 1;
    }
    return 0;
}
