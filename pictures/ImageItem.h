#pragma once
// CVxImageItem: the picture data that picture objects, the card background
// and decorative-frame patterns share: the decoded picture, the kind of file
// it came from and, for JPEG and PNG files, the file's own bytes, which
// documents store in place of the decoded picture.
#include "framework/bitmap/Dib.h"
#include "framework/parts/PictureItem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class CVxImageItem : public CVxPictureItem {
    KADRI_DECLARE_CLASS(CVxImageItem)
public:
    enum Format : int32_t {
        formatNone = 0,
        formatPacked = 1, // handed over by the program (scanner, clipboard)
        formatBmp = 2,    // a BMP file, or a rendered metafile
        formatPhotoCd = 3,
        formatGif = 4,
        formatTiff = 5,
        formatJpeg = 6,
        formatPng = 7,
    };
    // Asked before a Photo CD picture is read: may change the resolution and
    // colour codes; 0 cancels the load.
    using PhotoCdOptions = std::function<int32_t(int32_t& resolution, int32_t& colour)>;

    // Most bytes an embedded file may have.
    static constexpr uint32_t kMaxEmbeddedBytes = 0x10000000u;

    CVxImageItem() = default;
    ~CVxImageItem() override = default;
    CVxImageItem(const CVxImageItem&) = delete;
    CVxImageItem& operator=(const CVxImageItem&) = delete;

    // Frees the embedded bytes and the picture.
    void Clear();
    // A deep copy; null when memory runs out.
    std::unique_ptr<CVxImageItem> Clone() const;
    std::unique_ptr<CVxPictureItem> ClonePicture() const override { return Clone(); }
    // The decoded picture, or null. An embedded file read from an archive
    // is decoded the first time its picture is asked for; when it cannot
    // be, the picture is empty (DecodeFailed).
    CDIB* GetDib() const override { return Decoded(); }
    // Its packed block, or null when there is none.
    const DibBlock* GetDibHandle() const override;
    bool HoldsPicture() const override;
    // Whether the embedded file is still to be decoded.
    bool DecodePending() const { return m_decodePending; }
    // Whether the embedded file turned out to be no picture.
    bool DecodeFailed() const { return m_decodeFailed; }
    // The item takes a packed DIB handed over by the program (format 1); 0
    // when the block is refused (the item is then empty).
    int32_t AttachPackedDib(DibBlock&& block);
    // Decodes a picture file chosen by the last four characters of its name
    // (".TIF", ".GIF", ".PNG", ".JPG", ".PCD", anything else a BMP); 1 when
    // loaded, 0 (item cleared) otherwise.
    int32_t LoadFile(const std::filesystem::path& path, const PhotoCdOptions* options);
    // The same, with metafiles (".WMF", ".EMF") rendered into a picture and
    // the Photo CD codes given (3 and 11 where null).
    int32_t LoadFileOrMetafile(const std::filesystem::path& path, const int32_t* resolution, const int32_t* colour);

    // Format, N, then the file bytes (N > 2), the raw picture (N = 0) or the
    // compressed picture (N = 1); N = 2 holds nothing. Stored without
    // embedded bytes, N is 1 in archives of a named file, else 0.
    void Serialize(Archive& ar) override;

    int32_t GetFormat() const { return m_format; }
    const std::vector<uint8_t>& GetEmbedded() const { return m_embedded; }

private:
    // Creates an empty picture after clearing.
    void Reset();
    // Takes a decoded block as the picture of the format; 0 when refused.
    int32_t Adopt(DibBlock&& block, int32_t format);
    // Keeps the whole file as the embedded bytes when it can be read.
    void EmbedFile(const std::filesystem::path& path);
    // Loads a file of a format of the table; 0 on failure.
    int32_t LoadByExtension(const std::filesystem::path& path, const std::string& extension, int32_t resolution,
                            int32_t colour);

    // The picture, the embedded file decoded first when that is pending.
    CDIB* Decoded() const;

    int32_t m_format = formatNone;
    std::vector<uint8_t> m_embedded;
    // Decoding an embedded file on first use changes only these.
    mutable std::unique_ptr<CDIB> m_picture;
    mutable bool m_decodePending = false;
    mutable bool m_decodeFailed = false;
};

// The last four characters of a path, upper-cased (ASCII).
std::string PictureExtension(const std::filesystem::path& path);
// True for a path ending in ".WMF" or ".EMF" in any case.
bool IsMetafilePath(const std::filesystem::path& path);
