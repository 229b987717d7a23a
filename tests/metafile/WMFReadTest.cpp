// The metafile holder: reading files, the stored form, copies, rendering to a
// picture, and playback of damaged records.
#include "framework/metafile/WMF.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "tools/uemf/UemfWriters.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <climits>
#include <fstream>

using namespace uemf_write;

namespace {

// A plain WMF: the 18-byte header and an end record, size in words given.
std::vector<uint8_t> PlainWmf(uint32_t sizeWords, uint16_t version = 0x300)
{
    // Header fields in order: type 1, header size 9 words, version, total size in words, zero
    // objects, largest record 3 words, zero parameters. Then comes the 6-byte end record, 3 words
    // with function 0, for 24 bytes or 12 words in all.
    std::vector<uint8_t> b;
    AppendLe16(b, 1);
    AppendLe16(b, 9);
    AppendLe16(b, version);
    AppendLe32(b, sizeWords);
    AppendLe16(b, 0);
    AppendLe32(b, 3);
    AppendLe16(b, 0);
    AppendLe32(b, 3); // the end record
    AppendLe16(b, 0);
    return b;
}

std::vector<uint8_t> Placeable(int16_t right, int16_t bottom, uint16_t unitsPerInch)
{
    // The placeable header is 22 bytes: key, handle, box left, top, right and bottom, units per
    // inch, reserved, and a checksum field left at zero.
    std::vector<uint8_t> b;
    AppendLe32(b, 0x9AC6CDD7);
    AppendLe16(b, 0);
    for (int16_t v : {int16_t(0), int16_t(0), right, bottom})
        AppendLe16(b, uint16_t(v));
    AppendLe16(b, unitsPerInch);
    AppendLe32(b, 0);
    AppendLe16(b, 0);
    return b;
}

std::filesystem::path WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // The name serves as both the folder suffix and the file name, so its extension is what
    // ReadFile sees.
    const auto path = test_support::FreshFolder("metafile_read_" + name) / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A default-constructed iterator is the end of the stream, so the whole file is read.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An EMF of the frame (0.01 mm) with a red rectangle over its whole box.
std::vector<uint8_t> RedEmf(int32_t frameRight, int32_t frameBottom)
{
    const auto path = test_support::FreshFolder("metafile_red") / "red.emf";
    {
        // The writer is closed in its own scope before its file is read back.
        EmfWriter w(path, 100, 100);
        w.Select(w.Brush(U_BS_SOLID, 0xFF0000));
        w.Select(0x80000008u);
        // The rectangle from 0 to 101 covers the whole 100 by 100 picture.
        w.Add(U_EMRRECTANGLE_set(RectL(0, 0, 101, 101)));
        w.Finish();
    }
    auto bytes = ReadBytes(path);
    // Bytes 32 and 36 of the EMF header are the right and bottom of the frame; its left and top
    // stay as written.
    WriteLe32(bytes.data() + 32, uint32_t(frameRight));
    WriteLe32(bytes.data() + 36, uint32_t(frameBottom));
    return bytes;
}

TEST(WMFRead, WindowsMetafileHeaders)
{
    CWMF wmf;
    // Plain, size matching the file: read whole, the 254-unit box.
    const auto plain = PlainWmf(12);
    ASSERT_EQ(wmf.ReadFile(WriteFile("plain.wmf", plain)), PictureIoResult::ok);
    EXPECT_EQ(wmf.GetKind(), CWMF::windowsMetafile);
    EXPECT_EQ(wmf.GetByteCount(), 24u);
    EXPECT_EQ(wmf.GetBits(), plain);
    EXPECT_EQ(wmf.GetBox().right, 254);
    EXPECT_EQ(wmf.GetBox().bottom, 254);
    EXPECT_EQ(wmf.GetUnitsPerInch(), 254);

    // Placeable, the writer counted the 22 header bytes in the size: 22
    // bytes fewer are read into a block of the full size, its tail zero.
    auto counted = Placeable(1440, 720, 1440);
    // The size field says 23 words, which is 46 bytes, while only the 24-byte body follows the
    // placeable header.
    const auto body = PlainWmf((22 + 24) / 2);
    counted.insert(counted.end(), body.begin(), body.end());
    ASSERT_EQ(wmf.ReadFile(WriteFile("counted.wmf", counted)), PictureIoResult::ok);
    EXPECT_EQ(wmf.GetByteCount(), 46u);
    ASSERT_EQ(wmf.GetBits().size(), 46u);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), wmf.GetBits().begin()));
    // Bytes 24 to 45 had nothing to read from the file and stay zero.
    EXPECT_TRUE(std::all_of(wmf.GetBits().begin() + 24, wmf.GetBits().end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(wmf.GetWidth(), 1440);
    EXPECT_EQ(wmf.GetHeight(), 720);
    EXPECT_EQ(wmf.GetUnitsPerInch(), 1440);

    // A placeable file with an empty box gets the ten-inch square.
    auto empty = Placeable(0, 0, 1440);
    const auto small = PlainWmf(12);
    empty.insert(empty.end(), small.begin(), small.end());
    ASSERT_EQ(wmf.ReadFile(WriteFile("empty.wmf", empty)), PictureIoResult::ok);
    // 2540 units at 254 per inch are the ten inches; the file's own 1440 units per inch are
    // replaced.
    EXPECT_EQ(wmf.GetWidth(), 2540);
    EXPECT_EQ(wmf.GetUnitsPerInch(), 254);
}

TEST(WMFRead, DamagedFilesGiveTheirCodesAndLeaveTheHolderEmpty)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureIoResult expected;
    };
    // Each damaged EMF is a copy of one good picture with one header field changed. Byte 40 starts
    // the signature, and the dword at 48 is the file's total byte count, set here either 4 bytes
    // beyond the file or to 60, less than the header itself.
    auto emf = RedEmf(2540, 2540);
    auto badSignature = emf;
    badSignature[40] = 'X';
    auto longer = emf;
    WriteLe32(longer.data() + 48, uint32_t(emf.size() + 4));
    auto shortTotal = emf;
    WriteLe32(shortTotal.data() + 48, 60);
    // PlainWmf(13) claims 26 bytes against the 24 present. The all-ones size, doubled into bytes,
    // does not fit 32 bits. The short placeable case is its 22-byte header with no body after it.
    const std::vector<Case> cases = {
        {"version200.wmf", PlainWmf(12, 0x200), PictureIoResult::badBlock},
        {"ten.wmf", std::vector<uint8_t>(10, 1), PictureIoResult::readFailed},
        {"type2.wmf", [] { auto b = PlainWmf(12); b[0] = 2; return b; }(), PictureIoResult::badBlock},
        {"size beyond file.wmf", PlainWmf(13), PictureIoResult::readFailed},
        {"huge size.wmf", PlainWmf(0xFFFFFFFFu), PictureIoResult::readFailed},
        {"size below header.wmf", PlainWmf(4), PictureIoResult::badBlock},
        {"placeable short.wmf", Placeable(10, 10, 100), PictureIoResult::readFailed},
        {"signature.emf", badSignature, PictureIoResult::badBlock},
        {"total beyond file.emf", longer, PictureIoResult::readFailed},
        {"total below header.emf", shortTotal, PictureIoResult::badBlock},
        {"short.emf", std::vector<uint8_t>(emf.begin(), emf.begin() + 100), PictureIoResult::readFailed},
        // The last four characters decide: an EMF named ".emf.wmf" is read as a WMF.
        {"picture.emf.wmf", emf, PictureIoResult::badBlock},
    };
    for (const Case& c : cases) {
        CWMF wmf;
        // Each case starts from a holder that has read a good file. The checks below show that a
        // failed read also drops what was held and resets units per inch to 100.
        ASSERT_EQ(wmf.ReadFile(WriteFile("plain.wmf", PlainWmf(12))), PictureIoResult::ok);
        EXPECT_EQ(wmf.ReadFile(WriteFile(c.name, c.bytes)), c.expected) << c.name;
        EXPECT_TRUE(wmf.GetBits().empty()) << c.name;
        EXPECT_EQ(wmf.GetByteCount(), 0u) << c.name;
        EXPECT_EQ(wmf.GetUnitsPerInch(), 100) << c.name;
    }
    CWMF wmf;
    // A file that does not exist is a read failure too.
    EXPECT_EQ(wmf.ReadFile(test_support::FreshFolder("metafile_missing") / "none.wmf"), PictureIoResult::readFailed);
}

TEST(WMFRead, EnhancedMetafileFramesAndRendering)
{
    CWMF emf;
    // Upper case extension; the frame is the box at 2560 units per inch.
    ASSERT_EQ(emf.ReadFile(WriteFile("PICTURE.EMF", RedEmf(2559, 2559))), PictureIoResult::ok);
    EXPECT_EQ(emf.GetKind(), CWMF::enhancedMetafile);
    EXPECT_EQ(emf.GetUnitsPerInch(), 2560);
    EXPECT_EQ(emf.GetWidth(), 2559);
    std::vector<uint8_t> dib;
    // At 96 dots per inch, the box of just under one inch (2559 of 2560 units) becomes 96 by 96
    // pixels.
    ASSERT_EQ(emf.RenderToDib(96, 96, dib), PictureIoResult::ok);
    BITMAPINFOHEADER header;
    ASSERT_TRUE(ReadDibHeader(dib, header));
    EXPECT_EQ(header.biWidth, 96);
    EXPECT_EQ(header.biHeight, 96);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biClrUsed, 0u);
    // Each row is 96 pixels of 3 bytes, which is 288 bytes, already a multiple of four, so there
    // is no padding.
    EXPECT_EQ(header.biSizeImage, 96u * 288);
    EXPECT_EQ(dib.size(), 40u + 96 * 288); // no colour table
    const QImage image = PackedDibToImage(dib);
    // The centre and a pixel near the lower left corner are both red, so the rectangle fills the
    // picture.
    EXPECT_EQ(image.pixel(48, 48) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(2, 93) & 0xFFFFFF, 0xFF0000u);

    // A zero frame reads with success and gets the ten-inch square.
    ASSERT_EQ(emf.ReadFile(WriteFile("zero.emf", RedEmf(0, 0))), PictureIoResult::ok);
    EXPECT_EQ(emf.GetBox().right, 2540);
    EXPECT_EQ(emf.GetBox().bottom, 2540);
    EXPECT_EQ(emf.GetUnitsPerInch(), 254);
    ASSERT_EQ(emf.RenderToDib(10, 10, dib), PictureIoResult::ok);
    ASSERT_TRUE(ReadDibHeader(dib, header));
    EXPECT_EQ(header.biWidth, 100); // 2541 · 10 / 254

    CWMF empty;
    // A holder that has read nothing renders nothing and reports noMemory, with the output
    // emptied.
    EXPECT_EQ(empty.RenderToDib(96, 96, dib), PictureIoResult::noMemory);
    EXPECT_TRUE(dib.empty());
}

TEST(WMFRead, BoxesWhoseExtentOverflowsArePlayedAndRenderedSafely)
{
    // An EMF frame from the least to the greatest integer: its width does
    // not fit 32 bits, so the holder gets the ten-inch square.
    auto emf = RedEmf(INT32_MAX, INT32_MAX);
    // Offsets 24 and 28 are the frame's left and top; right minus left is then about 2^32.
    WriteLe32(emf.data() + 24, uint32_t(INT32_MIN));
    WriteLe32(emf.data() + 28, uint32_t(INT32_MIN));
    CWMF wide;
    ASSERT_EQ(wide.ReadFile(WriteFile("overflow.emf", emf)), PictureIoResult::ok);
    EXPECT_EQ(wide.GetWidth(), 2540);
    EXPECT_EQ(wide.GetHeight(), 2540);
    EXPECT_EQ(wide.GetUnitsPerInch(), 254);
    std::vector<uint8_t> dib;
    // The ten-inch square at 10 dots per inch is 100 pixels a side, so rendering succeeds.
    EXPECT_EQ(wide.RenderToDib(10, 10, dib), PictureIoResult::ok);

    // A stored holder keeps the box it was stored with, in either order.
    CWMF wmf;
    ASSERT_EQ(wmf.ReadFile(WriteFile("plain.wmf", PlainWmf(12))), PictureIoResult::ok);
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        wmf.Serialize(ar);
    }
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        std::vector<uint8_t> stored = stream.Bytes();
        const int32_t low = reversed ? INT32_MAX : INT32_MIN, high = reversed ? INT32_MIN : INT32_MAX;
        // In the stored form, the box follows the 2-byte units and the 4-byte width and height, at
        // offsets 10, 14, 18 and 22.
        for (const std::size_t at : {10, 14}) // left, top
            WriteLe32(stored.data() + at, uint32_t(low));
        for (const std::size_t at : {18, 22}) // right, bottom
            WriteLe32(stored.data() + at, uint32_t(high));
        MemoryStream in(stored);
        Archive ar(in, Archive::Mode::load);
        CWMF loaded;
        loaded.Serialize(ar);
        // The loaded box is kept as stored and is not replaced by the ten-inch square.
        ASSERT_EQ(loaded.GetBox().left, low);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            GdiDC dc(image);
            EXPECT_EQ(loaded.Play(dc, RECT{0, 0, 100, 100}), PlayResult::ok);
            // A first SaveDC giving 1 shows that Play left no saved state on the DC.
            EXPECT_EQ(dc.SaveDC(), 1);
        }
        // 2^32 units at 254 per inch are far beyond any picture.
        EXPECT_EQ(loaded.RenderToDib(96, 96, dib), PictureIoResult::noMemory);
        EXPECT_TRUE(dib.empty());
    }
}

TEST(WMFRead, StoredFormRoundTripsAndRefusesShortData)
{
    CWMF emf;
    ASSERT_EQ(emf.ReadFile(WriteFile("store.emf", RedEmf(2540, 1270))), PictureIoResult::ok);
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        emf.Serialize(ar);
    }
    const std::vector<uint8_t> stored = stream.Bytes();
    // units, width, height, box, count, bits, kind.
    ASSERT_EQ(stored.size(), 2u + 4 * 6 + 4 + emf.GetByteCount() + 4);
    // The first two bytes, little endian, are the units per inch.
    EXPECT_EQ(stored[0] | stored[1] << 8, 2560);
    EXPECT_EQ(stored.back() | 0, 0);
    // The kind ends the data as a 32-bit value, 1 for the enhanced form, so its low byte is 1 and
    // its high byte is 0.
    EXPECT_EQ(stored[stored.size() - 4], 1);

    CWMF loaded;
    {
        MemoryStream in(stored);
        Archive ar(in, Archive::Mode::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetBits(), emf.GetBits());
    EXPECT_EQ(loaded.GetKind(), CWMF::enhancedMetafile);
    EXPECT_EQ(loaded.GetUnitsPerInch(), 2560);
    EXPECT_EQ(loaded.GetBox().right, 2540);
    EXPECT_EQ(loaded.GetBox().bottom, 1270);
    EXPECT_EQ(loaded.GetWidth(), 2540);

    CWMF copy;
    ASSERT_EQ(copy.Copy(loaded), 1);
    EXPECT_EQ(copy.GetBits(), emf.GetBits());
    EXPECT_EQ(copy.GetHeight(), 1270);

    // Cut anywhere, or claiming more bytes than follow: end of file, and a
    // holder that was loading is left empty.
    auto huge = stored;
    // Offset 26 is the byte count that follows the box; 0x7FFFFFF0 is far more than the bytes that
    // follow.
    WriteLe32(huge.data() + 26, 0x7FFFFFF0u);
    // The cuts end inside the box at 20 bytes, inside the bits 10 bytes from the end, and inside
    // the 4-byte kind 2 bytes from the end.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(stored.begin(), stored.begin() + 20), std::vector<uint8_t>(stored.begin(), stored.end() - 10),
          std::vector<uint8_t>(stored.begin(), stored.end() - 2), huge}) {
        MemoryStream in(bad);
        Archive ar(in, Archive::Mode::load);
        CWMF target;
        // The target holds a picture first, so the empty check shows that a failed load clears it.
        ASSERT_EQ(target.Copy(emf), 1);
        try {
            target.Serialize(ar);
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), ArchiveException::endOfFile);
        }
        EXPECT_TRUE(target.GetBits().empty());
    }
    // An empty holder stores a count of zero.
    MemoryStream emptyStream;
    {
        Archive ar(emptyStream, Archive::Mode::store);
        CWMF().Serialize(ar);
    }
    // 34 bytes: units, width, height, box and a zero count with no bits, then the kind.
    EXPECT_EQ(emptyStream.Bytes().size(), 2u + 24 + 4 + 4);
}

TEST(WMFRead, DamagedRecordsStopPlaybackAndUnknownOnesAreSkipped)
{
    auto emf = RedEmf(2540, 2540);
    // Find the rectangle record (type 43) and put an unknown record type on
    // the record before it.
    std::size_t at = 0, rectangle = 0, previous = 0;
    // Walks the records, reading the type from the low two bytes of each and the size in bytes
    // from bytes 4 to 6. When the walk ends, previous is the last record before the rectangle.
    while (at + 8 <= emf.size()) {
        const uint32_t type = emf[at] | emf[at + 1] << 8;
        const uint32_t size = emf[at + 4] | emf[at + 5] << 8 | emf[at + 6] << 16;
        if (type == 43)
            rectangle = at;
        else if (!rectangle)
            previous = at;
        at += size;
    }
    ASSERT_GT(rectangle, 0u);
    auto render = [](const std::vector<uint8_t>& bits, MetafileFormat format, PlayResult expected) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        EXPECT_EQ(PlayMetafile(dc, bits, format, RECT{0, 0, 100, 100}, RECT{0, 0, 100, 100}), expected);
        EXPECT_EQ(dc.SaveDC(), 1) << "the DC's state is restored";
        // The centre pixel tells whether the red rectangle was drawn.
        return image.pixel(50, 50) & 0xFFFFFF;
    };
    auto unknown = emf;
    // An unknown type 250 is put on the record before the rectangle; playback skips it, reports ok
    // and still draws red.
    WriteLe32(unknown.data() + previous, 250);
    EXPECT_EQ(render(unknown, MetafileFormat::emf, PlayResult::ok), 0xFF0000u);

    auto claims = emf;
    // A rectangle claiming the whole file's length runs past the end, so playback reports damaged
    // and draws nothing.
    WriteLe32(claims.data() + rectangle + 4, uint32_t(emf.size()));
    EXPECT_EQ(render(claims, MetafileFormat::emf, PlayResult::damaged), 0xFFFFFFu);
    auto zero = emf;
    // A size of zero could not advance to the next record, and it is reported as damaged too.
    WriteLe32(zero.data() + rectangle + 4, 0);
    EXPECT_EQ(render(zero, MetafileFormat::emf, PlayResult::damaged), 0xFFFFFFu);
    // Fifty bytes end inside the EMF header.
    EXPECT_EQ(render(std::vector<uint8_t>(emf.begin(), emf.begin() + 50), MetafileFormat::emf, PlayResult::damaged),
              0xFFFFFFu);

    auto wmf = PlainWmf(12);
    // Byte 18 is the low byte of the end record's size in words, just after the 18-byte header.
    wmf[18] = 0; // an end record of size 0
    EXPECT_EQ(render(wmf, MetafileFormat::wmf, PlayResult::damaged), 0xFFFFFFu);
    // 40 words, which is 80 bytes, run past the 24-byte file.
    wmf[18] = 40;
    EXPECT_EQ(render(wmf, MetafileFormat::wmf, PlayResult::damaged), 0xFFFFFFu);
    // The intact file plays ok and draws nothing, leaving the picture white.
    EXPECT_EQ(render(PlainWmf(12), MetafileFormat::wmf, PlayResult::ok), 0xFFFFFFu);
}

} // namespace
