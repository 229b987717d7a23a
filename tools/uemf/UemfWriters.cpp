/*
 * Writes EMF and WMF files record by record through libUEMF. Each writer opens a tracking buffer
 * and a handle table in its constructor, and writes its header record there. Object creators such
 * as Pen, Brush and Font append a record and return the table handle that Select and Delete take.
 * Finish appends the end-of-file record, writes the file and releases both buffers; otherwise the
 * destructor releases them and no file is written. Dib turns top-down 0xRRGGBB pixels into the
 * bottom-up 24-bit bitmap that the pattern brushes embed.
 */
#include "tools/uemf/UemfWriters.h"

#include <uemf_utf.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace uemf_write {

// Splits 0xRRGGBB into its three bytes; for 0x112233, red is 0x11, green 0x22 and blue 0x33.
U_COLORREF Rgb(uint32_t rgb) { return colorref3_set(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)); }
U_RECTL RectL(int32_t l, int32_t t, int32_t r, int32_t b) { return U_RECTL{l, t, r, b}; }
U_POINTL Pt(int32_t x, int32_t y) { return point32_set(x, y); }
U_RECT16 Rect16(int16_t l, int16_t t, int16_t r, int16_t b) { return U_RECT16_set(Pt16(l, t), Pt16(r, b)); }
U_POINT16 Pt16(int16_t x, int16_t y) { return point16_set(x, y); }

Dib::Dib(int32_t w, int32_t h, const std::vector<uint32_t>& rgbTopDown) : width(w), height(h)
{
    // Each row is padded to a multiple of 4 bytes; for w = 5, 120 bits round up to 128, giving a
    // 16-byte stride for 15 bytes of pixels.
    const int32_t stride = ((w * 24 + 31) / 32) * 4;
    bits.assign(std::size_t(stride) * h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t c = rgbTopDown[std::size_t(y) * w + x];
            // Row y of the input lands in stored row h-1-y, because the bitmap is bottom-up.
            char* p = bits.data() + std::size_t(h - 1 - y) * stride + 3 * x;
            // Bytes go blue, green, red, so 0x112233 is stored as 0x33, 0x22, 0x11.
            p[0] = char(c);
            p[1] = char(c >> 8);
            p[2] = char(c >> 16);
        }
    info.bmiHeader = bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, uint32_t(bits.size()), 0, 0, 0, 0);
}

EmfWriter::EmfWriter(const std::filesystem::path& path, int32_t width, int32_t height)
{
    if (emf_start(path.c_str(), 1 << 16, 1 << 16, &m_track) || emf_htable_create(128, 128, &m_handles))
        throw std::runtime_error("emf_start");
    // 1000 pixels on 254 mm: 100 pixels per inch; the frame in 0.01 mm.
    const U_SIZEL device = sizel_set(1000, 1000), millimetres = sizel_set(254, 254);
    // The bounds are inclusive, so the last pixel is at width-1.
    const U_RECTL bounds = RectL(0, 0, width - 1, height - 1);
    // One unit is 0.254 mm, or 25.4 hundredths of a millimetre; a width of 400 gives a frame 10160
    // wide, which is 4 inches.
    const U_RECTL frame = RectL(0, 0, width * 254 / 10, height * 254 / 10);
    Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
}

EmfWriter::~EmfWriter()
{
    if (!m_finished) {
        emf_free(&m_track);
        emf_htable_free(&m_handles);
    }
}

void EmfWriter::Add(char* record)
{
    // A null record from a library setter fails in the same way as a failed append. Because the
    // last argument is 1, the library frees the record, so each record must be newly allocated and
    // not used again.
    if (!record || emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), m_track, 1))
        throw std::runtime_error("emf_append");
}

uint32_t EmfWriter::Pen(uint32_t style, int32_t width, uint32_t rgb)
{
    uint32_t handle = 0;
    Add(createpen_set(&handle, m_handles, logpen_set(style, point32_set(width, 0), Rgb(rgb))));
    return handle;
}

uint32_t EmfWriter::ExtPen(uint32_t style, int32_t width, uint32_t rgb)
{
    uint32_t handle = 0;
    // The library allocates the pen structure; the create record copies it, so the structure is
    // freed right after.
    PU_EXTLOGPEN pen = extlogpen_set(style, uint32_t(width), U_BS_SOLID, Rgb(rgb), 0, 0, nullptr);
    Add(extcreatepen_set(&handle, m_handles, nullptr, 0, nullptr, pen));
    std::free(pen);
    return handle;
}

uint32_t EmfWriter::Brush(uint32_t style, uint32_t rgb, int32_t hatch)
{
    uint32_t handle = 0;
    Add(createbrushindirect_set(&handle, m_handles, logbrush_set(style, Rgb(rgb), hatch)));
    return handle;
}

uint32_t EmfWriter::PatternBrush(const Dib& dib)
{
    uint32_t handle = 0;
    Add(createdibpatternbrushpt_set(&handle, m_handles, U_DIB_RGB_COLORS, const_cast<PU_BITMAPINFO>(&dib.info),
                                    uint32_t(dib.bits.size()), dib.bits.data()));
    return handle;
}

uint32_t EmfWriter::Font(int32_t height, const char* faceUtf8, int32_t escapement, uint8_t charset)
{
    // The face name is converted to UTF-16LE and copied into the fixed LOGFONT, so the converted
    // buffer can be freed at once. The weight is 400, and the escapement also serves as the
    // orientation.
    uint16_t* face = U_Utf8ToUtf16le(faceUtf8, 0, nullptr);
    U_LOGFONT font = logfont_set(height, 0, escapement, escapement, 400, 0, 0, 0, charset, 0, 0, 0, 0, face);
    std::free(face);
    uint32_t handle = 0;
    Add(extcreatefontindirectw_set(&handle, m_handles, reinterpret_cast<const char*>(&font), nullptr));
    return handle;
}

void EmfWriter::Select(uint32_t handle)
{
    // Handles with the high bit set are EMF stock objects, which are not in the handle table, so
    // they are selected by their index alone.
    Add(handle & 0x80000000u ? U_EMRSELECTOBJECT_set(handle) : selectobject_set(handle, m_handles));
}

void EmfWriter::Delete(uint32_t handle) { Add(deleteobject_set(&handle, m_handles)); }

void EmfWriter::Text(int32_t x, int32_t y, const char* utf8, const std::vector<uint32_t>& dx, uint32_t options,
                     U_RECTL rect)
{
    size_t length = 0;
    uint16_t* text = U_Utf8ToUtf16le(utf8, 0, &length);
    // The advances count UTF-16 code units, so a character outside the BMP needs two entries.
    if (dx.size() != length) {
        std::free(text);
        throw std::invalid_argument("one advance per UTF-16 unit");
    }
    // The spacing is copied because emrtext_set takes a non-const array.
    std::vector<uint32_t> spacing = dx;
    // The 2 is the size in bytes of one UTF-16 unit; TextA passes 1 for single-byte text.
    char* emrText = emrtext_set(Pt(x, y), uint32_t(length), 2, text, options, rect, spacing.data());
    Add(U_EMREXTTEXTOUTW_set(RectL(0, 0, -1, -1), U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
    std::free(text);
}

void EmfWriter::TextA(int32_t x, int32_t y, const std::string& bytes, const std::vector<uint32_t>& dx)
{
    if (dx.size() != bytes.size())
        throw std::invalid_argument("one advance per byte");
    std::string text = bytes;
    std::vector<uint32_t> spacing = dx;
    char* emrText = emrtext_set(Pt(x, y), uint32_t(text.size()), 1, text.data(), 0, RectL(0, 0, -1, -1), spacing.data());
    Add(U_EMREXTTEXTOUTA_set(RectL(0, 0, -1, -1), U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
}

void EmfWriter::Finish()
{
    Add(U_EMREOF_set(0, nullptr, m_track));
    if (emf_finish(m_track, m_handles))
        throw std::runtime_error("emf_finish");
    emf_free(&m_track);
    emf_htable_free(&m_handles);
    m_finished = true;
}

WmfWriter::WmfWriter(const std::filesystem::path& path, int32_t width, int32_t height, int32_t unitsPerInch)
{
    if (wmf_start(path.c_str(), 1 << 16, 1 << 16, &m_track) || wmf_htable_create(128, 128, &m_handles))
        throw std::runtime_error("wmf_start");
    // The placeable header measures the picture in inches; 508 by 254 units at 254 per inch gives
    // 2 by 1 inches.
    U_PAIRF size{float(width) / unitsPerInch, float(height) / unitsPerInch};
    char* header = U_WMRHEADER_set(&size, unsigned(unitsPerInch));
    if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), m_track, 1))
        throw std::runtime_error("wmf header");
}

WmfWriter::~WmfWriter()
{
    if (!m_finished) {
        wmf_free(&m_track);
        wmf_htable_free(&m_handles);
    }
}

void WmfWriter::Add(char* record)
{
    if (!record || wmf_append(reinterpret_cast<U_METARECORD*>(record), m_track, 1))
        throw std::runtime_error("wmf_append");
}

void WmfWriter::Raw(uint16_t function, std::initializer_list<int16_t> params)
{
    // The size is counted in 16-bit words: 3 for the 4-byte size and the 2-byte function, plus one
    // per parameter, so two parameters make 5 words, or 10 bytes.
    const uint32_t words = 3 + uint32_t(params.size());
    char* record = static_cast<char*>(std::malloc(words * 2));
    std::memcpy(record, &words, 4);
    std::memcpy(record + 4, &function, 2);
    std::size_t at = 6;
    for (int16_t p : params) {
        std::memcpy(record + at, &p, 2);
        at += 2;
    }
    Add(record);
}

uint32_t WmfWriter::Pen(uint16_t style, uint16_t width, uint32_t rgb)
{
    uint32_t handle = 0;
    Add(wcreatepenindirect_set(&handle, m_handles, U_PEN_set(style, width, Rgb(rgb))));
    return handle;
}

uint32_t WmfWriter::Brush(uint16_t style, uint32_t rgb, uint16_t hatch)
{
    uint32_t handle = 0;
    Add(wcreatebrushindirect_set(&handle, m_handles, U_WLOGBRUSH_set(style, Rgb(rgb), hatch)));
    return handle;
}

uint32_t WmfWriter::PatternBrush(const Dib& dib)
{
    uint32_t handle = 0;
    Add(wcreatedibpatternbrush_srcdib_set(&handle, m_handles, U_DIB_RGB_COLORS, &dib.info, uint32_t(dib.bits.size()),
                                          dib.bits.data()));
    return handle;
}

uint32_t WmfWriter::Font(int16_t height, const char* faceCp932, uint8_t charset)
{
    U_FONT* font = U_FONT_set(height, 0, 0, 0, 400, 0, 0, 0, charset, 0, 0, 0, 0, const_cast<char*>(faceCp932));
    uint32_t handle = 0;
    Add(wcreatefontindirect_set(&handle, m_handles, font));
    std::free(font);
    return handle;
}

void WmfWriter::ExtText(int16_t x, int16_t y, const std::string& bytes, const std::vector<int16_t>& dx)
{
    if (!dx.empty() && dx.size() != bytes.size())
        throw std::invalid_argument("one advance per byte");
    // Words: size, function, y, x, byte count, options; the text padded to
    // a word; the advances.
    const std::size_t padded = (bytes.size() + 1) & ~std::size_t(1);
    // For "abc" with three advances, the record is 14 + 4 + 6 = 24 bytes, or 12 words.
    const std::size_t size = 14 + padded + 2 * dx.size();
    // calloc zeroes the pad byte after text of odd length.
    char* record = static_cast<char*>(std::calloc(size, 1));
    const uint32_t words = uint32_t(size / 2);
    const uint16_t function = 0x0A32, count = uint16_t(bytes.size()), options = 0;
    std::memcpy(record, &words, 4);
    std::memcpy(record + 4, &function, 2);
    std::memcpy(record + 6, &y, 2);
    std::memcpy(record + 8, &x, 2);
    std::memcpy(record + 10, &count, 2);
    std::memcpy(record + 12, &options, 2);
    std::memcpy(record + 14, bytes.data(), bytes.size());
    // With an empty dx no spacing array is written, and the record ends after the padded text.
    if (!dx.empty())
        std::memcpy(record + 14 + padded, dx.data(), 2 * dx.size());
    Add(record);
}

void WmfWriter::Select(uint32_t handle) { Add(wselectobject_set(handle, m_handles)); }

void WmfWriter::Delete(uint32_t handle) { Add(wdeleteobject_set(&handle, m_handles)); }

void WmfWriter::Finish()
{
    Add(U_WMREOF_set());
    // The handle table is not passed here, unlike EmfWriter::Finish.
    if (wmf_finish(m_track))
        throw std::runtime_error("wmf_finish");
    wmf_free(&m_track);
    wmf_htable_free(&m_handles);
    m_finished = true;
}

} // namespace uemf_write
