#pragma once
// A reader of Photo CD image packs (".PCD") for the resolutions stored
// without compression: Base/16 (128 x 192), Base/4 (256 x 384) and Base
// (512 x 768), in Photo YCC with 4:2:0 chroma. The larger resolutions (4Base
// and above) are Huffman-coded and are reported as not present.
//
// The calls follow the Photo CD access library the program was written for:
// open, information, choose resolution, choose colour form, read, close; each
// answers a library code (0 success).
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace photo_cd {

// Library codes.
constexpr uint16_t kOk = 0;
constexpr uint16_t kNotImagePack = 12;        // no image pack signature
constexpr uint16_t kCannotOpen = 3000;        // the file does not open
constexpr uint16_t kResolutionMissing = 3001; // the resolution is not in the pack
constexpr uint16_t kBadArgument = 3002;       // an unknown code or a closed picture
constexpr uint16_t kNoMemory = 3003;
constexpr uint16_t kShortFile = 3005;         // the pack ends inside the picture

// Resolution codes and colour codes.
constexpr int32_t kBase16 = 1;
constexpr int32_t kBase4 = 2;
constexpr int32_t kBase = 3;
constexpr int32_t k4Base = 4;
constexpr int32_t kGreyscale = 10;
constexpr int32_t kFullColour = 11;
constexpr int32_t kPalette256 = 13;

// Where a base resolution lies in the pack and how large it is (stored
// landscape: width > height).
struct BaseImage {
    uint32_t offset;
    int32_t width;
    int32_t height;
};
// The layout of resolution codes 1 to 3; null for others.
const BaseImage* BaseImageOf(int32_t resolution);

// Offsets inside the pack.
constexpr uint32_t kSignatureOffset = 0x800; // "PCD_IPI"
constexpr uint32_t kOrientationOffset = 0xE02; // bits 0-1: quarter turns counter-clockwise

class PhotoCdPicture {
public:
    uint16_t Open(const std::filesystem::path& path);
    // The same over a pack held in memory.
    uint16_t OpenBytes(std::span<const uint8_t> pack);
    // Bit n of the first word is set when resolution code n is in the pack.
    uint16_t GetInformation(uint16_t& resolutions) const;
    uint16_t SetResolution(int32_t resolution);
    uint16_t SetColour(int32_t colour);
    // The picture upright: RGB888 (full colour), Grayscale8 or Indexed8.
    uint16_t Read(QImage& out);
    void Close();
    bool IsOpen() const { return m_open; }

private:
    std::vector<uint8_t> m_head; // the pack up to the end of the largest base picture present
    bool m_open = false;
    int32_t m_resolution = kBase;
    int32_t m_colour = kFullColour;
};

} // namespace photo_cd
