#pragma once
// Shared by the metafile fuzz targets: a scratch file and playback into a
// small image.
#include "FuzzProgram.h"
#include "framework/metafile/WMF.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// fontconfig keeps its configuration until the process ends; that is not a
// leak of the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace metafile_fuzz {

inline QImage PlayInto(const std::function<PlayResult(GdiDC&)>& play)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(64, 48);
    play(dc);
    if (dc.SaveDC() != 1)
        std::abort(); // playback left state behind
    return image;
}

// Reads the bytes as a file with the extension, checks what a failed read
// leaves, plays what was read and stores it again.
inline void ReadAndPlay(const uint8_t* data, std::size_t size, const char* extension)
{
    static const std::string path = [extension] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-metafile-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            std::remove(pattern.c_str());
        }
        return pattern + extension;
    }();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        std::abort();
    }
    CWMF metafile;
    if (metafile.ReadFile(path) != PictureIoResult::ok) {
        if (!metafile.GetBits().empty() || metafile.GetByteCount() != 0)
            std::abort(); // a failed read leaves the holder empty
        return;
    }
    if (metafile.GetBits().size() != metafile.GetByteCount() || metafile.GetWidth() <= 0 || metafile.GetHeight() <= 0)
        std::abort();
    EnsureFuzzProgram();
    PlayInto([&](GdiDC& dc) { return metafile.Play(dc, RECT{0, 0, 1000, 1000}); });
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        metafile.Serialize(ar);
    }
    MemoryStream in(stream.TakeBytes());
    Archive ar(in, Archive::Mode::load);
    CWMF loaded;
    loaded.Serialize(ar);
    if (loaded.GetBits() != metafile.GetBits())
        std::abort();
}

} // namespace metafile_fuzz
