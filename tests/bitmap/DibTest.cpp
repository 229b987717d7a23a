/*
 * Checks CDIB as a holder of packed DIB blocks. It covers which blocks Attach takes, how pixels
 * read with rows counted from the top, copying and releasing, and the helpers that create and
 * convert blocks. It also covers the raw and zlib-compressed archive forms, the QImage conversions
 * and the change stamp. Store and Load run archives against memory, LoadDamaged feeds broken forms
 * and checks that the picture ends up empty and where the archive stands, and FullStream makes
 * writes fail past a byte limit. Many checks rely on fixed offsets: a 40-byte header, a 1024-byte
 * table for 8 bits, and rows padded to four bytes.
 */
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <stdexcept>

using namespace bitmap_test;

namespace {
// The block is taken by value, so the header is read out, changed and written back whole in a
// copy, and the caller's block is untouched.
DibBlock WithHeader(DibBlock block, const std::function<void(BITMAPINFOHEADER&)>& change)
{
    BITMAPINFOHEADER h = HeaderOf(block.data());
    change(h);
    PutHeader(block.data(), h);
    return block;
}

// A picture with every byte of its pixels different, 8 bits, 5 x 3.
DibBlock Sample8()
{
    // 3x tops out at 12, below the row step of 17, so no two pixels share a value. The 5-pixel
    // rows are stored 8 bytes apart.
    DibBlock block = CreateGreyDib(5, 3, 0);
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            view.Row(y)[x] = uint8_t(17 * y + 3 * x + 1);
    return block;
}

// Store and Load pair an Archive in store or load mode with an in-memory stream, so a form can be
// written, inspected byte by byte and read back.
std::vector<uint8_t> Store(const std::function<void(Archive&)>& write)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test.kd5");
    write(ar);
    return stream.Bytes();
}

void Load(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& read)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    read(ar);
}

// Loads a damaged form into a picture that held one; the picture must be
// empty afterwards. Answers the cause raised, or none when the archive went
// on: then the 32-bit mark that follows the form must be read next.
ArchiveException::Cause LoadDamaged(std::vector<uint8_t> bytes, bool compressed, bool marked)
{
    // The mark is appended little-endian, low byte first, the same order the stored 32-bit values
    // use in the raw form below.
    constexpr uint32_t kMark = 0xFEEDF00D;
    if (marked)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(kMark >> (8 * i)));
    CDIB dib;
    // The picture starts non-empty so that an empty result shows the failed load cleared it.
    dib.Attach(CreateGreyDib(2, 2, 1)); // must be gone afterwards
    try {
        uint32_t mark = 0;
        Load(bytes, [&](Archive& ar) {
            // Reading the mark right after the form proves the archive stands just past the form's
            // stored bytes. When a read runs past the end, the exception skips the mark check and
            // only emptiness is checked.
            compressed ? dib.SerializeCompressed(ar) : dib.Serialize(ar);
            ar >> mark;
        });
        EXPECT_EQ(mark, kMark) << "the archive is after the form";
    } catch (const ArchiveException& e) {
        EXPECT_TRUE(dib.IsEmpty());
        return e.GetCause();
    }
    EXPECT_TRUE(dib.IsEmpty());
    return ArchiveException::none;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data)
{
    // compressBound gives the largest size compress can produce, compress shrinks length to the
    // bytes it wrote, and resize keeps just those.
    uLongf length = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(length);
    compress(out.data(), &length, data.data(), uLong(data.size()));
    out.resize(length);
    return out;
}

// A stream that takes limit bytes and then fails, like a full disc.
class FullStream final : public ByteStream {
public:
    explicit FullStream(std::size_t limit) : m_limit(limit) {}
    // Reads always answer 0, because the stream is only written to.
    std::size_t Read(void*, std::size_t) override { return 0; }
    void Write(const void* buffer, std::size_t count) override
    {
        // The check uses the running total of bytes written, so the write that would pass the
        // limit throws before anything of it is stored. Earlier writes stay.
        if (m_position + count > m_limit)
            throw std::runtime_error("disc full");
        m_bytes.Write(buffer, count);
        m_position += count;
    }
    uint64_t Position() const override { return m_bytes.Position(); }
    void Seek(uint64_t position) override { m_bytes.Seek(position); }
    uint64_t Size() const override { return m_bytes.Size(); }

private:
    MemoryStream m_bytes;
    std::size_t m_limit;
    // Counts every byte written, including bytes rewritten after a Seek, while Position reports
    // the memory stream's own position.
    std::size_t m_position = 0;
};
} // namespace

TEST(Dib, AttachTakesValidBlocksOnly)
{
    CDIB dib;
    DibBlock block = Sample8();
    // The 7 extra bytes must be dropped. Size is header 40 + table 1024 + 3 rows of 8 bytes =
    // 1088, and biSizeImage reads the 24 pixel bytes.
    block.resize(block.size() + 7); // a block larger than needed is trimmed
    ASSERT_EQ(dib.Attach(std::move(block)), PictureIoResult::ok);
    EXPECT_EQ(dib.Size(), 40u + 1024 + 8 * 3);
    EXPECT_EQ(dib.Block().size(), dib.Size());
    EXPECT_EQ(HeaderOf(dib.Block().data()).biSizeImage, 24u);
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
    EXPECT_EQ(dib.Bits(), 8u);

    struct Case {
        const char* name;
        DibBlock block;
    };
    DibBlock small = Sample8();
    small.resize(small.size() - 1);
    const Case refused[] = {
        {"RLE8", WithHeader(Sample8(), [](auto& h) { h.biCompression = BI_RLE8; })},
        {"one byte short", small},
        {"zero width", WithHeader(Sample8(), [](auto& h) { h.biWidth = 0; })},
        {"negative height", WithHeader(Sample8(), [](auto& h) { h.biHeight = -3; })},
        {"2 bits", WithHeader(Sample8(), [](auto& h) { h.biBitCount = 2; })},
        {"version 4 header size", WithHeader(Sample8(), [](auto& h) { h.biSize = 108; })},
        {"300 colours", WithHeader(Sample8(), [](auto& h) { h.biClrUsed = 300; })},
        {"huge height", WithHeader(Sample8(), [](auto& h) { h.biHeight = 0x7FFFFFFF; })},
        {"shorter than a header", DibBlock(39, 0)},
    };
    for (const Case& c : refused) {
        // mine is a copy so the block can be compared after the move. A refused Attach must leave
        // it as it was and empty the picture, which on the first case still holds Sample8.
        DibBlock mine = c.block;
        EXPECT_EQ(dib.Attach(std::move(mine)), PictureIoResult::badBlock) << c.name;
        EXPECT_EQ(mine, c.block) << c.name << ": the block stays the caller's";
        EXPECT_TRUE(dib.IsEmpty()) << c.name;
    }
}

TEST(Dib, PixelColourCountsRowsFromTheTop)
{
    // 1 bit: entry 0 black, entry 1 white; the last stored row is the top.
    DibBlock mono = MakeDib(BITMAPINFOHEADER{}, 9, 2, 1, nullptr, 2);
    DibView view = *DibView::Of(mono);
    view.SetColor(1, RGB(255, 255, 255));
    view.Row(1)[0] = 0x80; // top row, x 0
    view.Row(1)[1] = 0x80; // top row, x 8
    view.Row(0)[0] = 0x40; // bottom row, x 1
    CDIB dib;
    ASSERT_EQ(dib.Attach(std::move(mono)), PictureIoResult::ok);
    EXPECT_EQ(dib.GetPixelColor(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dib.GetPixelColor(8, 0), RGB(255, 255, 255));
    EXPECT_EQ(dib.GetPixelColor(1, 0), 0u);
    EXPECT_EQ(dib.GetPixelColor(1, 1), RGB(255, 255, 255));

    // 4 bits: an even x takes the high nibble.
    DibBlock nibbles = MakeDib(BITMAPINFOHEADER{}, 3, 1, 4, nullptr, 16);
    view = *DibView::Of(nibbles);
    for (uint32_t i = 0; i < 16; ++i)
        view.SetColor(i, RGB(uint8_t(i), 0, 0));
    // 0x5A holds x 0 in its high nibble (5) and x 1 in its low nibble (10), and 0xC0 holds x 2
    // (12).
    view.Row(0)[0] = 0x5A;
    view.Row(0)[1] = 0xC0;
    ASSERT_EQ(dib.Attach(std::move(nibbles)), PictureIoResult::ok);
    EXPECT_EQ(dib.GetPixelColor(0, 0), RGB(5, 0, 0));
    EXPECT_EQ(dib.GetPixelColor(1, 0), RGB(10, 0, 0));
    EXPECT_EQ(dib.GetPixelColor(2, 0), RGB(12, 0, 0));

    // 24 bits, and outside the picture.
    ASSERT_EQ(dib.Attach(Picture24(2, 2, [](int32_t x, int32_t y) { return RGB(uint8_t(x), uint8_t(y), 7); })),
              PictureIoResult::ok);
    // Two 24-bit pixels take 6 bytes, padded to 8, so offset 40 + 8 starts the second stored row,
    // the top one. Its first byte is the blue of (0, 0), which is 7.
    EXPECT_EQ(dib.Block()[40 + 8], 7) << "first pixel of the last stored row";
    EXPECT_EQ(dib.GetPixelColor(0, 0), RGB(0, 0, 7));
    EXPECT_EQ(dib.GetPixelColor(1, 1), RGB(1, 1, 7));
    EXPECT_EQ(dib.GetPixelColor(2, 0), 0u);
    EXPECT_EQ(dib.GetPixelColor(0, -1), 0u);

    // An index beyond a short colour table reads black.
    DibBlock shortTable = MakeDib(BITMAPINFOHEADER{}, 1, 1, 8, nullptr, 4);
    view = *DibView::Of(shortTable);
    view.SetColor(3, RGB(1, 2, 3));
    view.Row(0)[0] = 200;
    ASSERT_EQ(dib.Attach(std::move(shortTable)), PictureIoResult::ok);
    EXPECT_EQ(dib.GetPixelColor(0, 0), 0u);
}

TEST(Dib, CopyCloneDetachAndClear)
{
    CDIB dib;
    ASSERT_EQ(dib.Attach(Sample8()), PictureIoResult::ok);
    // The cache slot is filled so the later checks can tell which calls empty it: Detach keeps it
    // and Clear empties it.
    dib.CacheSlot(1).copy = CreateGreyDib(1, 1, 0);
    CDIB copy;
    ASSERT_TRUE(copy.Copy(dib));
    EXPECT_EQ(copy.Block(), dib.Block());
    EXPECT_EQ(copy.Width(), 5);
    // Clone answers something that can be tested for truth and used through ->, and it is false on
    // an empty picture.
    const auto clone = dib.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Block(), dib.Block());

    const DibBlock block = dib.Detach();
    EXPECT_EQ(block, copy.Block());
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_FALSE(dib.CacheSlot(1).copy.empty()) << "detach leaves the cache alone";
    EXPECT_FALSE(dib.Clone());
    // Clear on an already empty picture answers 0.
    EXPECT_EQ(dib.Clear(), 0);
    EXPECT_TRUE(dib.CacheSlot(1).copy.empty());
}

TEST(Dib, CreatedAndConvertedBlocks)
{
    // The third argument 1 fills with 255 and 0 fills with 0, and entry i of the grey table is
    // RGB(i, i, i).
    const DibBlock grey = CreateGreyDib(3, 2, 1);
    const ConstDibView g = *ConstDibView::Of(grey);
    EXPECT_EQ(g.Bits(), 8u);
    EXPECT_EQ(g.Color(77), RGB(77, 77, 77));
    EXPECT_EQ(g.Row(1)[2], 255);
    EXPECT_EQ(ConstDibView::Of(CreateGreyDib(3, 2, 0))->Row(0)[0], 0);

    const DibBlock solid = CreateSolidDib24(3, 2, RGB(1, 2, 3));
    EXPECT_EQ(ConstDibView::Of(solid)->PixelColor(2, 1), RGB(1, 2, 3));
    // Three 24-bit pixels take 9 bytes, padded to 12, and 24 bits carry no table, so two rows make
    // 40 + 24.
    EXPECT_EQ(GetPackedDibSize(HeaderOf(solid.data())), 40u + 2 * 12);

    // 8 bits with 20 colours used to 24 bits.
    DibBlock indexed = MakeDib(BITMAPINFOHEADER{}, 2, 1, 8, nullptr, 20);
    DibView view = *DibView::Of(indexed);
    view.SetColor(19, RGB(9, 8, 7));
    view.Row(0)[1] = 19;
    const DibBlock deep = ConvertDibTo24Bit(indexed);
    const BITMAPINFOHEADER h = HeaderOf(deep.data());
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biClrUsed, 0u);
    // Two 24-bit pixels take 6 bytes padded to 8, and with no table the block is 40 + 8 = 48
    // bytes.
    EXPECT_EQ(h.biSizeImage, 8u);
    EXPECT_EQ(deep.size(), 48u);
    EXPECT_EQ(ConstDibView::Of(deep)->PixelColor(1, 0), RGB(9, 8, 7));
    EXPECT_TRUE(CreateGreyDib(0, 5, 0).empty());
    EXPECT_TRUE(CreateSolidDib24(100000, 100000, 0).empty()) << "beyond the largest picture";
}

TEST(DibArchive, RawFormRoundTripsWithItsLayout)
{
    CDIB dib;
    ASSERT_EQ(dib.Attach(Sample8()), PictureIoResult::ok);
    const auto bytes = Store([&](Archive& ar) { dib.Serialize(ar); });
    // The raw form is 12 bytes of width, height and block size, each 32-bit little-endian,
    // followed by the block itself. 0x440 is 1088, the size of Sample8.
    ASSERT_EQ(bytes.size(), 12 + dib.Size());
    EXPECT_EQ(test_support::ToHex({bytes.begin(), bytes.begin() + 12}), "05 00 00 00 03 00 00 00 40 04 00 00");
    EXPECT_TRUE(std::equal(dib.Block().begin(), dib.Block().end(), bytes.begin() + 12));
    CDIB back;
    Load(bytes, [&](Archive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.Block(), dib.Block());
    EXPECT_EQ(back.Bits(), 8u);

    // An empty picture stores three zeros and loads empty.
    CDIB empty;
    const auto none = Store([&](Archive& ar) { empty.Serialize(ar); });
    EXPECT_EQ(none, std::vector<uint8_t>(12, 0));
    // back held Sample8, so loading the all-zero form must empty it.
    Load(none, [&](Archive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEmpty());
}

TEST(DibArchive, CompressedFormRoundTripsByteExactWithItsLength)
{
    CDIB dib;
    // Large enough for several 128 KiB output chunks even compressed.
    ASSERT_EQ(dib.Attach(Picture24(400, 300, [](int32_t x, int32_t y) {
        return RGB(uint8_t(x * 7 + y * 13), uint8_t((x * y) >> 3), uint8_t(CrtRandom(x * 977 + y).Next()));
    })), PictureIoResult::ok);
    CDIB second;
    ASSERT_EQ(second.Attach(Sample8()), PictureIoResult::ok);
    const auto bytes = Store([&](Archive& ar) {
        dib.SerializeCompressed(ar);
        second.SerializeCompressed(ar);
        ar << uint32_t(0xFEEDF00D);
    });
    // Reads a 32-bit little-endian value at a byte offset into the stored bytes.
    auto u32 = [&](std::size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24); };
    EXPECT_EQ(u32(0), 400u);
    EXPECT_EQ(u32(4), 300u);
    EXPECT_EQ(u32(8), dib.Size());
    // After width, height and block size n comes m, the length of the zlib stream that starts at
    // offset 16.
    const uint32_t m = u32(12);
    ASSERT_GT(m, 0x20000u);
    // The stream that follows is exactly m bytes and inflates to the block.
    std::vector<uint8_t> inflated(dib.Size());
    uLongf length = uLongf(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &length, bytes.data() + 16, m), Z_OK);
    EXPECT_EQ(inflated, dib.Block());
    // The second form starts at 16 + m, so its size sits at 16 + m + 8 and its stream length at 16
    // + m + 12. The total is two 16-byte prefixes, both streams and the 4-byte mark.
    EXPECT_EQ(u32(16 + m + 8), second.Size());
    EXPECT_EQ(u32(bytes.size() - 4), 0xFEEDF00Du);
    EXPECT_EQ(u32(16 + m + 12) + 16 + m + 16 + 4, bytes.size());

    // Loading both forms and then the mark checks that each form leaves the archive exactly at the
    // next item.
    CDIB back1, back2;
    uint32_t tail = 0;
    Load(bytes, [&](Archive& ar) {
        back1.SerializeCompressed(ar);
        back2.SerializeCompressed(ar);
        ar >> tail;
    });
    EXPECT_EQ(back1.Block(), dib.Block());
    EXPECT_EQ(back2.Block(), second.Block());
    EXPECT_EQ(back1.Width(), 400);
    EXPECT_EQ(tail, 0xFEEDF00Du);
}

TEST(DibArchive, DamagedFormsLeaveThePictureEmptyAndRaiseOnlyPastTheEnd)
{
    CDIB dib;
    ASSERT_EQ(dib.Attach(Sample8()), PictureIoResult::ok);
    const auto raw = Store([&](Archive& ar) { dib.Serialize(ar); });
    const auto zipped = Store([&](Archive& ar) { dib.SerializeCompressed(ar); });
    // Overwrites four bytes at an offset with a little-endian value, in a copy of the bytes.
    auto patched = [](std::vector<uint8_t> bytes, std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
        return bytes;
    };
    // Builds a form from chosen parts: width, height, claimed block size n, and a stream whose
    // stored length is its actual size.
    auto compressedForm = [](int32_t w, int32_t h, uint32_t n, const std::vector<uint8_t>& stream) {
        Bytes b;
        b.u32(uint32_t(w)).u32(uint32_t(h)).u32(n).u32(uint32_t(stream.size())).raw(stream);
        return b.data;
    };
    std::vector<uint8_t> badHeader = dib.Block();
    // Offset 16 of the header is the first byte of biCompression, after biSize, biWidth, biHeight,
    // biPlanes and biBitCount.
    badHeader[16] = BI_RLE8;
    std::vector<uint8_t> corrupt = zipped;
    // Bytes 30 to 39 lie inside the zlib stream, which starts at 16, so flipping them damages the
    // stream without touching the prefix.
    for (std::size_t i = 30; i < 40; ++i)
        corrupt[i] ^= 0x5A;
    // Forms that run past the end of the archive raise end of file; damage
    // inside the stored bytes leaves the picture empty and the archive after them.
    constexpr auto kEnd = ArchiveException::endOfFile;
    constexpr auto kGoesOn = ArchiveException::none;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool compressed;
        ArchiveException::Cause cause;
    };
    // 0x7FFFFFFF as a raw size and 0x10000000 as a stream length reach past the bytes given, so
    // reading fails at the end. 0xFFFFFFFD is a height of -3. The bomb's stream is 100000 zeros
    // deflated, far fewer bytes than its claimed 400000000. 0x20000001 exceeds the largest
    // picture.
    const Case cases[] = {
        {"raw: size beyond the file", patched(raw, 8, 0x7FFFFFFF), false, kEnd},
        {"raw: truncated block", {raw.begin(), raw.end() - 1}, false, kEnd},
        {"raw: header of 8 bytes cut", {raw.begin(), raw.begin() + 6}, false, kEnd},
        {"raw: width differs from the block", patched(raw, 0, 6), false, kGoesOn},
        {"raw: height differs from the block", patched(raw, 4, 0xFFFFFFFD), false, kGoesOn},
        {"raw: size smaller than the picture", patched({raw.begin(), raw.end() - 1}, 8, dib.Size() - 1), false,
         kGoesOn},
        {"raw: RLE block", [&] { Bytes b; b.u32(5).u32(3).u32(uint32_t(badHeader.size())).raw(badHeader); return b.data; }(),
         false, kGoesOn},
        {"compressed: stream beyond the file", patched(zipped, 12, 0x10000000), true, kEnd},
        {"compressed: stream cut", {zipped.begin(), zipped.end() - 3}, true, kEnd},
        {"compressed: inflates to less than n", patched(zipped, 8, dib.Size() + 4), true, kGoesOn},
        {"compressed: corrupt stream", corrupt, true, kGoesOn},
        {"compressed: bomb claims 400 MB from 100 bytes",
         compressedForm(5, 3, 400000000, Deflate(std::vector<uint8_t>(100000, 0))), true, kGoesOn},
        {"compressed: beyond the largest picture",
         compressedForm(5, 3, 0x20000001, std::vector<uint8_t>(0x80000, 0)), true, kGoesOn},
        {"compressed: RLE block", compressedForm(5, 3, uint32_t(badHeader.size()), Deflate(badHeader)), true, kGoesOn},
        {"compressed: width differs", patched(zipped, 0, 4), true, kGoesOn},
    };
    // Only the cases expected to go on carry the trailing mark, since for the others the archive
    // must run out inside the form.
    for (const Case& c : cases)
        EXPECT_EQ(LoadDamaged(c.bytes, c.compressed, c.cause == kGoesOn), c.cause) << c.name;

    // A stream that inflates to more than n gives just the n bytes the header needs,
    // and the archive goes on after the stream.
    std::vector<uint8_t> longer = dib.Block();
    longer.resize(longer.size() + 5000, 0xAB);
    Bytes trailing;
    // The stream inflates to n + 5000 bytes while the form claims n, and the value 77 follows the
    // stream.
    trailing.raw(compressedForm(5, 3, dib.Size(), Deflate(longer))).u32(77);
    CDIB back;
    uint32_t after = 0;
    Load(trailing.data, [&](Archive& ar) {
        back.SerializeCompressed(ar);
        ar >> after;
    });
    EXPECT_EQ(back.Block(), dib.Block());
    EXPECT_EQ(after, 77u);
}

TEST(DibArchive, WriteFailureInTheCompressedStreamFailsTheSave)
{
    CDIB dib;
    CrtRandom noise(5);
    ASSERT_EQ(dib.Attach(Picture24(300, 300, [&](int32_t, int32_t) { return RGB(uint8_t(noise.Next()), uint8_t(noise.Next()), uint8_t(noise.Next())); })),
              PictureIoResult::ok);
    // A limit of 10 fails inside the 16-byte prefix, 18 just into the stream, and 200000 deep in
    // it, since noise makes the 270040-byte block hard to compress. Each must surface as a generic
    // ArchiveException.
    for (const std::size_t limit : {std::size_t(10), std::size_t(18), std::size_t(200000)}) {
        FullStream stream(limit);
        Archive ar(stream, Archive::Mode::store, "full.kd5");
        try {
            dib.SerializeCompressed(ar);
            ADD_FAILURE() << "no error at limit " << limit;
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), ArchiveException::generic) << limit;
        }
    }
}

TEST(DibQImage, ImagesBecomePackedDibs)
{
    // An indexed image with a 3-entry table keeps its table and indexes.
    QImage indexed(3, 2, QImage::Format_Indexed8);
    // Three entries are expected to give biClrUsed 3 rather than a full 256-entry table.
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)});
    const uchar top[3] = {0, 1, 2}, bottom[3] = {2, 2, 0};
    std::memcpy(indexed.scanLine(0), top, 3);
    std::memcpy(indexed.scanLine(1), bottom, 3);
    const DibBlock bits8 = DibFromQImage(indexed);
    const ConstDibView view8 = *ConstDibView::Of(bits8);
    EXPECT_EQ(view8.Bits(), 8u);
    EXPECT_EQ(view8.ColorCount(), 3u);
    EXPECT_EQ(HeaderOf(bits8.data()).biClrUsed, 3u);
    // Stored rows run from the bottom, so Row(1) is the image's top row {0, 1, 2}.
    EXPECT_EQ(view8.Row(1)[1], 1) << "the top row is stored last";
    // ConstDibView::PixelColor(0, 0) reads the first stored row, the image's bottom row {2, 2, 0},
    // so it gives entry 2. The image made back from the block has top row {0, 1, 2} again, so its
    // pixel (1, 0) is entry 1.
    EXPECT_EQ(view8.PixelColor(0, 0), RGB(70, 80, 90));
    EXPECT_EQ(PackedDibToImage(bits8).pixel(1, 0), qRgb(40, 50, 60));

    // Colour images become 24 bits, whatever their format; alpha is dropped.
    const DibBlock colour = Picture24(3, 2, [](int32_t x, int32_t y) { return RGB(uint8_t(x), uint8_t(y), uint8_t(x + y + 100)); });
    const QImage image = PackedDibToImage(colour);
    // The round trip through PackedDibToImage must give the same 24-bit block, and converting to
    // ARGB32 or RGB888 first must not change it.
    EXPECT_EQ(DibFromQImage(image), colour);
    EXPECT_EQ(DibFromQImage(image.convertToFormat(QImage::Format_ARGB32)), colour);
    EXPECT_EQ(DibFromQImage(image.convertToFormat(QImage::Format_RGB888)), colour);

    QImage mono(10, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    // fill(0) sets every pixel to index 0 (black) before pixel 9 takes index 1 (red). Ten pixels
    // cross a byte boundary, so x 8 and x 9 sit in the second byte.
    mono.fill(0);
    mono.setPixel(9, 0, 1);
    const DibBlock bits1 = DibFromQImage(mono);
    EXPECT_EQ(ConstDibView::Of(bits1)->Bits(), 1u);
    EXPECT_EQ(ConstDibView::Of(bits1)->PixelColor(9, 0), RGB(255, 0, 0));
    EXPECT_EQ(ConstDibView::Of(bits1)->PixelColor(8, 0), 0u);

    QImage grey(2, 1, QImage::Format_Grayscale8);
    // Only pixel 1 is set and checked, and a grey value v must come out as RGB(v, v, v).
    grey.scanLine(0)[1] = 77;
    EXPECT_EQ(ConstDibView::Of(DibFromQImage(grey))->PixelColor(1, 0), RGB(77, 77, 77));
    // A null image converts to an empty block.
    EXPECT_TRUE(DibFromQImage(QImage()).empty());
}

// A print job and a screen copy know a picture drawn before by its stamp:
// every change of the pixels gives a new one, reading and drawing keep it,
// and no two pictures share one.
TEST(Dib, EveryChangeOfThePixelsGivesANewStamp)
{
    // Two pictures with identical pixels still get different stamps.
    CDIB picture, other;
    ASSERT_EQ(picture.Attach(CreateSolidDib24(8, 4, RGB(10, 20, 30))), PictureIoResult::ok);
    ASSERT_EQ(other.Attach(CreateSolidDib24(8, 4, RGB(10, 20, 30))), PictureIoResult::ok);
    EXPECT_NE(picture.Stamp(), other.Stamp());
    uint64_t serial = picture.Stamp();
    picture.GetPixelColor(1, 1);
    QImage target(16, 8, QImage::Format_RGB32);
    GdiDC dc(target);
    // Drawing through a GdiDC on a QImage, like the GetPixelColor read above, must leave the stamp
    // as it was.
    picture.Draw(dc, RECT{0, 0, 16, 8});
    EXPECT_EQ(picture.Stamp(), serial) << "read and drawn";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"negative", [&] { picture.Negative(); }},
        {"tone", [&] { picture.AdjustTone(20, 10, 1.0, 0); }},
        {"colour replaced", [&] { picture.ReplaceColor(RGB(0, 0, 0), RGB(1, 1, 1), 0); }},
        {"resized", [&] { picture.Resize(4, 2); }},
        {"copied", [&] { picture.Copy(other); }},
        {"detached", [&] { (void)picture.Detach(); }},
        {"attached", [&] { picture.Attach(CreateSolidDib24(2, 2, 0)); }},
        {"cleared", [&] { picture.Clear(); }},
    };
    // Each change is compared with the stamp left by the one before, so the changes run in order
    // on whatever the previous step left, down to Clear after Attach.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_NE(picture.Stamp(), serial) << what;
        serial = picture.Stamp();
    }
}
