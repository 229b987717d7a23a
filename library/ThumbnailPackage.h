#pragma once
// Thumbnail packages ("FPB Ver.2"): one file per album folder holding the
// thumbnails of all its pictures. A 284-byte plain header (the signature,
// the 16-bit entry count at offset 280) is followed by one zlib stream of
// 284-byte entry records, each followed by its packed DIB when it has data.
#include "library/AlbumCatalogue.h"
#include "library/AlbumObj.h"
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class InflateReader;

// The picture kinds of the collections and their package names.
// Frames have two packages per album (monochrome and colour), named by the caller.
enum class PictureKind { illustration = 0, background = 1, frame = 2 };
inline constexpr const char* kIllustPackageName = "THUMBS.CV3";
inline constexpr const char* kBackgroundPackageName = "BKGVIEW.CV3";
inline constexpr const char* kMonoFramePackageName = "FRMVIEW.CV3";
inline constexpr const char* kColorFramePackageName = "FRMVIEWCOL.CV3";
const char* PackageNameOf(PictureKind kind);

inline constexpr char kPackageSignature[] = "FPB Ver.2";
constexpr std::size_t kPackageHeaderBytes = 284;
constexpr std::size_t kPackageRecordBytes = 284;
constexpr std::size_t kPackageCountOffset = 280;
// Offsets in an entry record.
constexpr std::size_t kRecordNameBytes = 260;
constexpr std::size_t kRecordFileSizeOffset = 260;
constexpr std::size_t kRecordFileTimeOffset = 268;
constexpr std::size_t kRecordDataSizeOffset = 276;
constexpr std::size_t kRecordHasDataOffset = 280;
// All that one package may inflate to.
constexpr uint64_t kMaxPackageOutputBytes = 256u << 20;

// One listed entry with what its record says of the picture file.
struct PackageEntry {
    std::unique_ptr<CAlbumObj> entry;
    std::string fileName;  // CP932, without a folder part
    uint32_t fileSize = 0;
    uint64_t fileTime = 0; // FILETIME: 100 ns since 1601-01-01 UTC
};
using PackageEntryList = std::vector<PackageEntry>;

// Reads an open package and appends its entries, with the path folder/name.
// 0 when the header is short or the signature differs (nothing listed);
// otherwise 1, also when damage (a zlib error, a stream that ends early, an
// entry larger than a thumbnail, more output than kMaxPackageOutputBytes)
// ends the reading: the entries read so far stay. Entries whose picture is
// refused, whose name is empty, and, for backgrounds and frames, metafile
// entries are not listed; their data are read past.
int32_t ReadPackage(ByteStream& file, const std::filesystem::path& folder, PictureKind kind,
                    PackageEntryList& entries);
// Opens folder/name (name matched without regard to case) and reads it; 0
// when it does not open.
int32_t ReadPackageFile(const std::filesystem::path& folder, const std::string& name, PictureKind kind,
                        PackageEntryList& entries);
// The album's package from its folder below the index folder; the entries
// replace those of the list. 1, or 0 when the folder or package is missing.
int32_t LoadAlbumPackage(const CAlbumInfo& album, PictureKind kind, PackageEntryList& entries);
// The same for the package of the given name (the frames' two packages).
int32_t LoadAlbumPackage(const CAlbumInfo& album, const std::string& packageName, PictureKind kind,
                         PackageEntryList& entries);
// Inflates exactly count bytes of the package stream into destination.
bool InflateExact(std::size_t count, uint8_t* destination, InflateReader& stream);
// FILETIME to seconds since 1970-01-01 UTC.
int64_t FileTimeToUnixSeconds(uint64_t fileTime);
