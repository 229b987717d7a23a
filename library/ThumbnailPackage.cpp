/*
 * Reads an album's thumbnail package into a list of album objects. LoadAlbumPackage resolves the
 * album folder, ReadPackageFile finds the package by name without regard to case, and ReadPackage
 * checks the plain header and then pulls records and their DIB data from one InflateReader. That
 * reader draws its compressed input from the file, continuing after the header. Every entry's data
 * are either inflated or skipped in full, so the next record starts at the right place in the
 * stream.
 */
#include "library/ThumbnailPackage.h"

#include "library/InflateReader.h"
#include "platform/core/Cp932.h"
#include "platform/core/StoredPath.h"
#include "platform/core/PathText.h"

#include <cstring>

namespace {
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool IsMetafileName(std::string_view name)
{
    if (name.size() < 4)
        return false;
    // The last four bytes are compared with the CP932 comparison, so "a.emf" and "B.WMF" both
    // count.
    const std::string_view ext = name.substr(name.size() - 4);
    return cp932::EqualsNoCase(ext, ".EMF") || cp932::EqualsNoCase(ext, ".WMF");
}
} // namespace

const char* PackageNameOf(PictureKind kind)
{
    return kind == PictureKind::background ? kBackgroundPackageName : kIllustPackageName;
}

bool InflateExact(std::size_t count, uint8_t* destination, InflateReader& stream)
{
    return stream.InflateExact(destination, count);
}

int64_t FileTimeToUnixSeconds(uint64_t fileTime)
{
    constexpr uint64_t kEpochDifference = 11644473600ull; // seconds from 1601 to 1970
    // Only whole seconds: the division drops the sub-second ticks. For example, 116444736000000000
    // ticks gives 11644473600 seconds, which less the epoch difference is 0.
    return int64_t(fileTime / 10000000u) - int64_t(kEpochDifference);
}

int32_t ReadPackage(ByteStream& file, const std::filesystem::path& folder, PictureKind kind,
                    PackageEntryList& entries)
{
    uint8_t header[kPackageHeaderBytes] = {};
    const std::size_t got = file.Read(header, sizeof header);
    if (got == 0)
        return 0;
    // The signature must be there with its terminating zero.
    if (got < sizeof kPackageSignature || std::memcmp(header, kPackageSignature, sizeof kPackageSignature) != 0)
        return 0;
    const uint16_t count = uint16_t(header[kPackageCountOffset] | header[kPackageCountOffset + 1] << 8);
    // The lambda holds file by reference, so file must outlive stream.
    InflateReader stream([&file](uint8_t* buffer, std::size_t size) { return file.Read(buffer, size); });
    if (!stream.IsOpen())
        return 0;
    for (uint32_t number = 0; number < count; ++number) {
        uint8_t record[kPackageRecordBytes];
        if (!InflateExact(sizeof record, record, stream))
            break;
        // A record without data has nothing after it in the stream, so the loop goes straight on
        // to the next record.
        if (Le32(record + kRecordHasDataOffset) == 0)
            continue;
        const uint32_t n = Le32(record + kRecordDataSizeOffset);
        // TotalOut is what has been inflated so far, so TotalOut plus n is the output once this
        // entry's data are read. The check comes before any of them are taken.
        if (n > kMaxThumbnailDibBytes || stream.TotalOut() + n > kMaxPackageOutputBytes)
            break;
        // The name field need not end in a zero; strnlen caps it at its 260 bytes.
        const std::size_t nameLength = strnlen(reinterpret_cast<const char*>(record), kRecordNameBytes);
        const std::string_view fullName(reinterpret_cast<const char*>(record), nameLength);
        const std::string name(FileNamePart(fullName));
        const bool metafile = IsMetafileName(name);
        const std::optional<std::string> fileName = Utf8FileName(name);
        const bool unusable = !fileName;
        // An entry left out still has its n data bytes in the stream; Skip consumes them so that
        // the next record lines up.
        if (unusable || (kind != PictureKind::illustration && metafile)) {
            if (!stream.Skip(n))
                break;
            continue;
        }
        DibBlock block = AllocateDib(n);
        // A failed allocation for a nonzero n is read past like a refused entry; an n of zero goes
        // on with an empty block.
        if (n > 0 && block.empty()) {
            if (!stream.Skip(n))
                break;
            continue;
        }
        if (!InflateExact(n, block.data(), stream))
            break;
        auto entry = std::make_unique<CAlbumObj>();
        // The data are already consumed here, so a refused DIB drops only this entry.
        if (!entry->AttachDib(std::move(block)))
            continue;
        entry->SetPath(path_text::ToCp932(folder / *fileName));
        entry->SetMetafileFlag(metafile ? 1 : 0);
        PackageEntry listed;
        listed.entry = std::move(entry);
        listed.fileName = name;
        listed.fileSize = Le32(record + kRecordFileSizeOffset);
        listed.fileTime = uint64_t(Le32(record + kRecordFileTimeOffset)) |
                          uint64_t(Le32(record + kRecordFileTimeOffset + 4)) << 32;
        entries.push_back(std::move(listed));
    }
    return 1;
}

int32_t ReadPackageFile(const std::filesystem::path& folder, const std::string& name, PictureKind kind,
                        PackageEntryList& entries)
{
    const std::optional<std::filesystem::path> path = FindEntryNoCase(folder, name, EntryKind::regularFile);
    if (!path)
        return 0;
    try {
        FileStream file(*path, FileStream::Mode::read);
        return ReadPackage(file, folder, kind, entries);
    } catch (const FileOpenError&) {
        return 0;
    }
}

int32_t LoadAlbumPackage(const CAlbumInfo& album, PictureKind kind, PackageEntryList& entries)
{
    // Any kind but background, frames included, gets the illustration package name here.
    return LoadAlbumPackage(album, PackageNameOf(kind), kind, entries);
}

int32_t LoadAlbumPackage(const CAlbumInfo& album, const std::string& packageName, PictureKind kind,
                         PackageEntryList& entries)
{
    // The list is cleared first, so it is empty rather than stale when the folder or package is
    // missing.
    entries.clear();
    const std::optional<std::filesystem::path> folder = ResolveAlbumFolder(album);
    if (!folder)
        return 0;
    return ReadPackageFile(*folder, packageName, kind, entries);
}
