/*
 * Writes pictures to files in several raster and vector formats. PNG, BMP, TIFF and JPEG go
 * through Qt's QImageWriter after the pixels are prepared: blended onto white, converted, or cut
 * down to a palette whose entry 0 is see-through. GIF and one-bit BMP files are built byte by byte
 * here, the GIF with its own LZW coder. FlattenOnSeeThrough turns half-transparent pixels into
 * kSeeThrough, the colour WriteMonoBmp looks for. A Drawing's shapes become sets of integer
 * polygons that are emitted as EMF or WMF records. Failures are thrown as std::runtime_error.
 */
#include "tools/collections/PictureFiles.h"

#include "tools/uemf/UemfWriters.h"

#include <QHash>
#include <QImageWriter>
#include <QTransform>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace collections {
namespace {

// A negative quality leaves the writer's default; any write failure is thrown with Qt's error text
// added.
void Save(const QImage& image, const std::filesystem::path& path, const char* format, int quality = -1)
{
    QImageWriter writer(QString::fromStdString(path.string()), format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.string() + ": " + writer.errorString().toStdString());
}

// Blends each pixel onto white by its alpha, rounding to the nearest value: a black pixel with
// alpha 128 gives (0 + 255·127 + 127) / 255 = 127.
QImage OnWhite(const QImage& picture)
{
    QImage white(picture.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int a = qAlpha(p);
            auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            white.setPixel(x, y, qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p))));
        }
    return white;
}

// Index 0 is the see-through entry; the other colours follow in the order
// they are met.
QImage Indexed(const QImage& picture)
{
    // Pixels with alpha below 128 become index 0, and every other pixel loses its alpha before
    // lookup. Reaching a 256th table entry throws, so at most 255 drawn colours fit beside the
    // see-through entry.
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    indexed.fill(0); // the padding at the ends of the rows too
    QList<QRgb> table{qRgba(255, 255, 255, 0)};
    QHash<QRgb, int> index;
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = indexed.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) < 128) {
                row[x] = 0;
                continue;
            }
            const QRgb opaque = p | 0xFF000000u;
            auto found = index.find(opaque);
            if (found == index.end()) {
                if (table.size() == 256)
                    throw std::runtime_error("a palette picture needs more than 255 colours");
                found = index.insert(opaque, int(table.size()));
                table.push_back(opaque);
            }
            row[x] = uchar(*found);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

// The stream is checked once, after the write, so a failure to open the file or to write it gives
// the same error.
void WriteBytes(const std::vector<uint8_t>& bytes, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The LZW-coded image data of a GIF: variable-length codes packed from the
// low bit up, in sub-blocks of at most 255 bytes.
class GifLzw {
public:
    // out must outlive the coder, which appends straight to it. minimumCodeSize is the GIF minimum
    // code size, and the clear and end codes derive from it.
    GifLzw(std::vector<uint8_t>& out, int minimumCodeSize) : m_out(out), m_minimum(minimumCodeSize) {}

    // pixels[0] is read before any check, so count must be at least 1. Each table key packs a
    // prefix code of up to 12 bits above an 8-bit pixel. When code 4096 would be assigned, a clear
    // code is sent and the table starts again.
    void Encode(const uchar* pixels, std::size_t count)
    {
        const int clear = 1 << m_minimum, end = clear + 1;
        Reset();
        Put(clear);
        int prefix = pixels[0];
        for (std::size_t i = 1; i < count; ++i) {
            const int key = prefix << 8 | pixels[i];
            auto found = m_table.find(key);
            if (found != m_table.end()) {
                prefix = *found;
                continue;
            }
            Put(prefix);
            if (m_next < 4096) {
                m_table.insert(key, m_next++);
                // The code width grows once the next free code passes 2^width, up to 12 bits. With
                // a minimum of 2, codes start at 3 bits and move to 4 when m_next becomes 9.
                if (m_next > (1 << m_width) && m_width < 12)
                    ++m_width;
            } else {
                Put(clear);
                Reset();
            }
            prefix = pixels[i];
        }
        // The pending prefix and the end code are still owed. Then any leftover bits fill one last
        // byte, the open sub-block is flushed, and a zero-length block ends the data.
        Put(prefix);
        Put(end);
        if (m_bits > 0)
            Byte(uint8_t(m_accumulator));
        Flush();
        m_out.push_back(0);
    }

private:
    // The first free code follows the clear and end codes: 6 for a minimum of 2.
    void Reset()
    {
        m_table.clear();
        m_width = m_minimum + 1;
        m_next = (1 << m_minimum) + 2;
    }
    // Codes are packed from the low bit up. The accumulator holds at most 7 leftover bits plus a
    // 12-bit code, well within 32 bits.
    void Put(int code)
    {
        m_accumulator |= uint32_t(code) << m_bits;
        m_bits += m_width;
        while (m_bits >= 8) {
            Byte(uint8_t(m_accumulator));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }
    void Byte(uint8_t value)
    {
        m_block.push_back(value);
        if (m_block.size() == 255)
            Flush();
    }
    // Each sub-block is written as its length byte followed by its data bytes.
    void Flush()
    {
        if (m_block.empty())
            return;
        m_out.push_back(uint8_t(m_block.size()));
        m_out.insert(m_out.end(), m_block.begin(), m_block.end());
        m_block.clear();
    }

    std::vector<uint8_t>& m_out;
    int m_minimum;
    int m_width = 0;
    int m_next = 0;
    QHash<int, int> m_table;
    uint32_t m_accumulator = 0;
    int m_bits = 0;
    std::vector<uint8_t> m_block;
};

// Writes the low byte first.
void Le16(std::vector<uint8_t>& out, int value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Every shape as a set of polygons filled alternately, in logical units.
template <typename Emit>
void ForEachPolygonSet(const Drawing& drawing, QSize logicalSize, Emit use)
{
    // The scale maps the drawing's box onto logicalSize. Each shape's outline is simplified, split
    // into subpath polygons and rounded to whole units. Polygons with fewer than 3 points are
    // dropped. A shape with no polygons left is skipped, so use always gets at least 3 points.
    const QTransform scale = QTransform::fromScale(logicalSize.width() / drawing.Box().width(),
                                                   logicalSize.height() / drawing.Box().height());
    for (const Shape& shape : drawing.Shapes()) {
        const QList<QPolygonF> polygons = shape.outline.simplified().toSubpathPolygons(scale);
        std::vector<uint32_t> counts;
        std::vector<QPoint> points;
        for (const QPolygonF& polygon : polygons) {
            if (polygon.size() < 3)
                continue;
            counts.push_back(uint32_t(polygon.size()));
            for (const QPointF& p : polygon)
                points.push_back(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
        }
        if (!counts.empty())
            use(shape.colour.rgb() & 0xFFFFFFu, counts, points);
    }
}

} // namespace

void WritePng(const QImage& picture, const std::filesystem::path& path) { Save(picture, path, "PNG"); }

void WritePalettePng(const QImage& picture, const std::filesystem::path& path) { Save(Indexed(picture), path, "PNG"); }

// tableBits is the smallest count with 2^tableBits ≥ the colour count, and at least 1. For 5
// colours it is 3, so 8 entries are written, the last three black.
void WriteGif(const QImage& picture, const std::filesystem::path& path)
{
    const QImage indexed = Indexed(picture);
    int tableBits = 1;
    while ((1 << tableBits) < indexed.colorCount())
        ++tableBits;
    std::vector<uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    Le16(out, indexed.width());
    Le16(out, indexed.height());
    // The packed byte sets the global-table flag, the colour resolution and the table size, each
    // size field written as tableBits − 1.
    out.push_back(uint8_t(0x80 | (tableBits - 1) << 4 | (tableBits - 1)));
    out.push_back(0); // background colour
    out.push_back(0); // aspect
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = i < indexed.colorCount() ? indexed.color(i) : 0;
        out.insert(out.end(), {uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))});
    }
    // Graphic control: colour 0 is transparent.
    out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, 0, 0});
    // The image descriptor places one frame at 0,0 covering the whole screen, with no local table
    // and no interlacing.
    out.push_back(0x2C);
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, indexed.width());
    Le16(out, indexed.height());
    out.push_back(0);
    // GIF allows no minimum code size below 2, even for a two-colour table.
    const int minimumCodeSize = std::max(2, tableBits);
    out.push_back(uint8_t(minimumCodeSize));
    std::vector<uchar> pixels;
    pixels.reserve(std::size_t(indexed.width()) * indexed.height());
    // Only width bytes are copied from each scan line, which leaves out the row padding of the
    // indexed image.
    for (int y = 0; y < indexed.height(); ++y)
        pixels.insert(pixels.end(), indexed.constScanLine(y), indexed.constScanLine(y) + indexed.width());
    GifLzw(out, minimumCodeSize).Encode(pixels.data(), pixels.size());
    out.push_back(0x3B);
    WriteBytes(out, path);
}

// BMP and TIFF here get no alpha: transparent parts come out white.
void WriteBmp24(const QImage& picture, const std::filesystem::path& path)
{
    Save(OnWhite(picture).convertToFormat(QImage::Format_RGB888), path, "BMP");
}

void WriteTiff(const QImage& picture, const std::filesystem::path& path) { Save(OnWhite(picture), path, "TIFF"); }

void WriteJpeg(const QImage& picture, const std::filesystem::path& path)
{
    // Quality 88 is passed through to the JPEG writer.
    Save(picture.convertToFormat(QImage::Format_RGB32), path, "JPEG", 88);
}

// Written here rather than by Qt, whose writer leaves the padding at the
// ends of the rows undefined.
void WriteMonoBmp(const QImage& picture, const std::filesystem::path& path)
{
    const int width = picture.width(), height = picture.height();
    // Rows are padded to whole 32-bit words: a width of 100 needs 4 words, so 16 bytes.
    const uint32_t stride = uint32_t((width + 31) / 32 * 4);
    // The pixel data starts after the 14-byte file header, the 40-byte info header and a two-entry
    // palette of 4 bytes each.
    const uint32_t bitsOffset = 14 + 40 + 8, bitsSize = stride * uint32_t(height);
    std::vector<uint8_t> out;
    auto le16 = [&out](uint32_t v) { Le16(out, int(v & 0xFFFF)); };
    auto le32 = [&](uint32_t v) {
        le16(v);
        le16(v >> 16);
    };
    out.insert(out.end(), {'B', 'M'});
    le32(bitsOffset + bitsSize);
    le32(0);
    le32(bitsOffset);
    le32(40);
    // A positive height marks the rows as stored bottom-up, which is the order of the loop below.
    le32(uint32_t(width));
    le32(uint32_t(height));
    le16(1);
    le16(1);
    le32(0);
    le32(bitsSize);
    le32(11811); // 300 dpi
    le32(11811);
    le32(2);
    le32(2);
    // Palette entry 0 is black and entry 1 is kSeeThrough, both in blue-green-red order. Every
    // pixel that is not kSeeThrough therefore becomes black.
    out.insert(out.end(), {0, 0, 0, 0, uint8_t(qBlue(kSeeThrough)), uint8_t(qGreen(kSeeThrough)), uint8_t(qRed(kSeeThrough)), 0});
    // Each row starts zeroed, so the padding bytes are defined. The leftmost pixel takes the high
    // bit of its byte.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x)
            if ((picture.pixel(x, y) | 0xFF000000u) == kSeeThrough)
                row[std::size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    WriteBytes(out, path);
}

QImage FlattenOnSeeThrough(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    // Converting to ARGB32 first lets the alpha threshold be tested on straight, not
    // premultiplied, values.
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = straight.pixel(x, y);
            QRgb colour = qAlpha(p) >= 128 ? (p | 0xFF000000u) : kSeeThrough;
            // A drawn pixel never takes the see-through colour by chance.
            if (qAlpha(p) >= 128 && colour == kSeeThrough)
                colour = 0xFFFFFFFFu;
            flat.setPixel(x, y, colour);
        }
    return flat;
}

void WriteEmf(const Drawing& drawing, QSize logicalSize, const std::filesystem::path& path)
{
    // Polygons are filled alternately to match how ForEachPolygonSet split them. The null pen
    // keeps shapes from getting outlines.
    uemf_write::EmfWriter emf(path, logicalSize.width(), logicalSize.height());
    emf.Add(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    emf.Select(U_NULL_PEN);
    ForEachPolygonSet(drawing, logicalSize,
                      [&](uint32_t rgb, const std::vector<uint32_t>& counts, const std::vector<QPoint>& points) {
                          const uint32_t brush = emf.Brush(U_BS_SOLID, rgb);
                          emf.Select(brush);
                          std::vector<U_POINT16> corners;
                          // The bounds start at the first point, which exists because each polygon
                          // set holds at least 3 points. Coordinates are narrowed to 16 bits, so
                          // the logical size must fit in int16.
                          U_RECTL bounds{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
                          for (const QPoint& p : points) {
                              corners.push_back(uemf_write::Pt16(int16_t(p.x()), int16_t(p.y())));
                              bounds.left = std::min(bounds.left, int32_t(p.x()));
                              bounds.top = std::min(bounds.top, int32_t(p.y()));
                              bounds.right = std::max(bounds.right, int32_t(p.x()));
                              bounds.bottom = std::max(bounds.bottom, int32_t(p.y()));
                          }
                          emf.Add(U_EMRPOLYPOLYGON16_set(bounds, uint32_t(counts.size()), counts.data(),
                                                         uint32_t(corners.size()), corners.data()));
                          // The stock white brush replaces the shape's brush before that brush is
                          // deleted, so the brush is no longer selected when it is freed.
                          emf.Select(U_WHITE_BRUSH);
                          emf.Delete(brush);
                      });
    emf.Finish();
}

void WriteWmf(const Drawing& drawing, QSize logicalSize, const std::filesystem::path& path)
{
    // The window origin and extent make one logical unit map to one coordinate in the records that
    // follow.
    uemf_write::WmfWriter wmf(path, logicalSize.width(), logicalSize.height(), 100);
    wmf.Add(U_WMRSETWINDOWORG_set(uemf_write::Pt16(0, 0)));
    wmf.Add(U_WMRSETWINDOWEXT_set(uemf_write::Pt16(int16_t(logicalSize.width()), int16_t(logicalSize.height()))));
    wmf.Add(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    const uint32_t pen = wmf.Pen(U_PS_NULL, 0, 0);
    wmf.Select(pen);
    ForEachPolygonSet(drawing, logicalSize,
                      [&](uint32_t rgb, const std::vector<uint32_t>& counts, const std::vector<QPoint>& points) {
                          const uint32_t brush = wmf.Brush(U_BS_SOLID, rgb);
                          wmf.Select(brush);
                          // WMF records take 16-bit polygon counts, so the 32-bit counts are
                          // narrowed.
                          std::vector<uint16_t> counts16(counts.begin(), counts.end());
                          std::vector<U_POINT16> corners;
                          for (const QPoint& p : points)
                              corners.push_back(uemf_write::Pt16(int16_t(p.x()), int16_t(p.y())));
                          wmf.Add(U_WMRPOLYPOLYGON_set(uint16_t(counts16.size()), counts16.data(), corners.data()));
                          wmf.Delete(brush);
                      });
    // The pen was selected for the whole picture, so it is deleted only after every shape has been
    // written.
    wmf.Delete(pen);
    wmf.Finish();
}

} // namespace collections
