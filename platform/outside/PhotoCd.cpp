/*
 * Reads the three uncompressed base pictures of a Photo CD image pack into Qt images. Open reads
 * the start of the file, up to the end of the Base picture, and hands it to OpenBytes, which
 * checks the signature and keeps those bytes in m_head. GetInformation, SetResolution, SetColour
 * and Read work only on that kept copy and answer kBadArgument until a pack is open. Each open
 * resets the choice to Base in full colour. Read turns the chosen base's YCC samples into pixels,
 * then turns the picture upright and, if asked, reduces it to a palette.
 */
#include "platform/outside/PhotoCd.h"

#include "platform/gdi/PictureBudget.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace photo_cd {
namespace {

// Indexed by resolution code minus kBase16, so codes 1 to 3 map to entries 0 to 2.
constexpr std::array<BaseImage, 3> kBaseImages{{
    {0x2000, 192, 128},  // sector 4
    {0xB800, 384, 256},  // sector 23
    {0x30000, 768, 512}, // sector 96
}};
// The sizes are fixed by the format; the largest is well within the budget.
static_assert(picture_budget::Fits(kBaseImages.back().width, kBaseImages.back().height));
constexpr char kSignature[] = "PCD_IPI";

// Each pair of rows takes 3 * width bytes: two luma rows and two half-width chroma rows. For Base
// this gives 0x30000 + 768 * 512 * 3 / 2 = 786432.
uint32_t EndOf(const BaseImage& base) { return base.offset + uint32_t(base.width) * uint32_t(base.height) * 3 / 2; }

// Rounds to the nearest value and clamps it to 0..255.
uint8_t Channel(double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

} // namespace

const BaseImage* BaseImageOf(int32_t resolution)
{
    if (resolution < kBase16 || resolution > kBase)
        return nullptr;
    return &kBaseImages[std::size_t(resolution - kBase16)];
}

uint16_t PhotoCdPicture::Open(const std::filesystem::path& path)
{
    Close();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kCannotOpen;
    // A shorter file leaves a shorter head, sized by gcount. GetInformation then leaves out the
    // pictures it cuts off, and Read answers kShortFile for them.
    std::vector<uint8_t> head(EndOf(kBaseImages.back()), 0);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    return OpenBytes(head);
}

uint16_t PhotoCdPicture::OpenBytes(std::span<const uint8_t> pack)
{
    Close();
    // The pack must reach the orientation byte at 0xE02. That byte lies past the signature at
    // 0x800, so both reads stay in bounds.
    if (pack.size() < kOrientationOffset + 1 || std::memcmp(pack.data() + kSignatureOffset, kSignature, 7) != 0)
        return kNotImagePack;
    m_head.assign(pack.begin(), pack.begin() + std::ptrdiff_t(std::min<std::size_t>(pack.size(), EndOf(kBaseImages.back()))));
    m_open = true;
    m_resolution = kBase;
    m_colour = kFullColour;
    return kOk;
}

uint16_t PhotoCdPicture::GetInformation(uint16_t& resolutions) const
{
    if (!m_open)
        return kBadArgument;
    resolutions = 0;
    // A bit is set only when every byte of that picture is held.
    for (int32_t code = kBase16; code <= kBase; ++code)
        if (m_head.size() >= EndOf(*BaseImageOf(code)))
            resolutions = uint16_t(resolutions | (1u << code));
    return kOk;
}

uint16_t PhotoCdPicture::SetResolution(int32_t resolution)
{
    // Code 4 passes this range check but has no layout, so it answers kResolutionMissing rather
    // than kBadArgument.
    if (!m_open || resolution < kBase16 || resolution > k4Base)
        return kBadArgument;
    if (!BaseImageOf(resolution))
        return kResolutionMissing;
    m_resolution = resolution;
    return kOk;
}

uint16_t PhotoCdPicture::SetColour(int32_t colour)
{
    if (!m_open || (colour != kGreyscale && colour != kFullColour && colour != kPalette256))
        return kBadArgument;
    m_colour = colour;
    return kOk;
}

uint16_t PhotoCdPicture::Read(QImage& out)
{
    out = QImage();
    if (!m_open)
        return kBadArgument;
    const BaseImage* base = BaseImageOf(m_resolution);
    if (!base)
        return kResolutionMissing;
    if (m_head.size() < EndOf(*base))
        return kShortFile;
    const int32_t w = base->width;
    const int32_t h = base->height;
    const bool grey = m_colour == kGreyscale;
    QImage image(w, h, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull())
        return kNoMemory;
    // Rows come in pairs: two luma rows, then one row of each chroma at half width.
    const uint8_t* pair = m_head.data() + base->offset;
    // Each step covers two output rows; the y + row < h test guards the second row of a pair.
    for (int32_t y = 0; y < h; y += 2, pair += std::size_t(w) * 3) {
        const uint8_t* c1 = pair + 2 * w;
        const uint8_t* c2 = c1 + w / 2;
        for (int32_t row = 0; row < 2 && y + row < h; ++row) {
            const uint8_t* luma = pair + std::size_t(row) * w;
            uchar* line = image.scanLine(y + row);
            for (int32_t x = 0; x < w; ++x) {
                const double l = 1.3584 * luma[x];
                if (grey) {
                    line[x] = Channel(l);
                    continue;
                }
                // Each chroma sample is shared by two columns and by both rows of its pair.
                const double chroma1 = 2.2179 * (c1[x / 2] - 156);
                const double chroma2 = 1.8215 * (c2[x / 2] - 137);
                line[3 * x] = Channel(l + chroma2);
                line[3 * x + 1] = Channel(l - 0.194 * chroma1 - 0.509 * chroma2);
                line[3 * x + 2] = Channel(l + chroma1);
            }
        }
    }
    // The low two bits of the orientation byte choose the turn.
    static constexpr std::array<int, 4> kTurn{0, -90, 180, 90};
    const int turn = kTurn[m_head[kOrientationOffset] & 3];
    if (turn != 0)
        image = image.transformed(QTransform().rotate(turn));
    if (m_colour == kPalette256)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    // A null image here means the turn or the palette conversion could not allocate.
    if (image.isNull())
        return kNoMemory;
    out = std::move(image);
    return kOk;
}

void PhotoCdPicture::Close()
{
    // The chosen resolution and colour stay as they are; the next open resets them.
    m_head.clear();
    m_open = false;
}

} // namespace photo_cd
