/*
 * Tests how the two kinds of album entry are written and read back. The plain CAlbumObj writes its
 * path, flag, reserved word, width and height, then a length and its picture block. The cached
 * CNewAlbumObj writes name, path, time, size, width and height, then n and a length-prefixed
 * deflated frame. The helpers below build expected forms by hand in little-endian order, so each
 * test compares exact bytes, loads them, and stores again to check the round trip. Later tests
 * cover attaching pictures, pictures read lazily from their file, deep copies, and the array's
 * class tags.
 */
#include "library/AlbumInfo.h"
#include "library/AlbumObj.h"
#include "platform/gdi/PackedDib.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

using library_test::Deflate;
using library_test::Dib24;
using test_support::Hex;
using test_support::LoadFromBytes;
using test_support::StoreToBytes;

namespace {

// Emits the low count bytes of value, least significant first, and drops any higher bytes;
// LeBytes(777, 4) gives 09 03 00 00.
std::vector<uint8_t> LeBytes(uint64_t value, int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Writes a one-byte length and then the raw characters, so it only fits texts shorter than 256
// bytes.
void AppendString(std::vector<uint8_t>& to, const std::string& text)
{
    to.push_back(uint8_t(text.size()));
    to.insert(to.end(), text.begin(), text.end());
}

// A cached entry's form written by hand: name, path, the time as given,
// size, width, height, n and the frame bytes (with their length L).
std::vector<uint8_t> NewAlbumForm(const std::vector<uint8_t>& time, uint32_t n, const std::vector<uint8_t>& frame)
{
    std::vector<uint8_t> bytes;
    AppendString(bytes, "nm");
    AppendString(bytes, "a.bmp");
    Append(bytes, time);
    // 777 is the file size; 3 and 2 are the width and height that the frame tests expect back from
    // every entry.
    Append(bytes, LeBytes(777, 4));
    Append(bytes, LeBytes(3, 4));
    Append(bytes, LeBytes(2, 4));
    Append(bytes, LeBytes(n, 4));
    // With n zero neither L nor a frame is written, which is the form a cached entry without a
    // picture stores.
    if (n > 0) {
        // L is the frame's byte count, while n is the byte count of the picture it should inflate
        // to.
        Append(bytes, LeBytes(frame.size(), 4));
        Append(bytes, frame);
    }
    return bytes;
}

// Feeds the bytes through ReadAlbumArray and returns whatever entries it built.
AlbumObjList ReadArray(const std::vector<uint8_t>& bytes)
{
    AlbumObjList entries;
    LoadFromBytes(bytes, [&](Archive& ar) { ReadAlbumArray(ar, entries); });
    return entries;
}

} // namespace

TEST(AlbumObj, EntryWithPictureBlockIsStoredFieldByFieldAndReadBackByteExact)
{
    const auto dib = Dib24(3, 2);
    CAlbumObj entry;
    // The block is passed as a copy, so dib stays intact for the byte comparisons below.
    ASSERT_TRUE(entry.AttachDib(std::vector<uint8_t>(dib)));
    entry.SetPath("C:\\P\\a.bmp");
    entry.SetMetafileFlag(1);
    entry.SetReserved(7);
    const auto bytes = StoreToBytes([&](Archive& ar) { entry.Serialize(ar); });

    std::vector<uint8_t> expected;
    AppendString(expected, "C:\\P\\a.bmp");
    // Flag 1 and reserved 7 come from the setters; width 3 and height 2 are taken from the
    // attached header.
    Append(expected, Hex("01000000 07000000 03000000 02000000"));
    Append(expected, LeBytes(dib.size(), 4));
    Append(expected, dib);
    ASSERT_EQ(test_support::ToHex(bytes), test_support::ToHex(expected));

    CAlbumObj back;
    LoadFromBytes(bytes, [&](Archive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.PictureBlock(), dib);
    EXPECT_EQ(back.MetafileFlag(), 1);
    EXPECT_EQ(back.Reserved(), 7);
    // Storing the loaded entry must reproduce the stored bytes exactly, so no field is lost or
    // normalised on load.
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { back.Serialize(ar); }), bytes);
}

TEST(AlbumObj, APictureBlockAnotherProgramWroteIsKeptByteForByte)
{
    // No image size in the header and bytes past the pixels, as other
    // writers leave them.
    std::vector<uint8_t> dib = Dib24(3, 2);
    // Bytes 20 to 23 of a BITMAPINFOHEADER hold biSizeImage; zeroing them leaves the size to be
    // worked out from the dimensions.
    std::fill(dib.begin() + 20, dib.begin() + 24, uint8_t(0));
    Append(dib, Hex("AABBCCDDEEFF"));
    std::vector<uint8_t> bytes;
    AppendString(bytes, "C:\\P\\a.bmp");
    // Flag and reserved are zero here; width 3 and height 2 match the header.
    Append(bytes, Hex("00000000 00000000 03000000 02000000"));
    Append(bytes, LeBytes(dib.size(), 4));
    Append(bytes, dib);

    CAlbumObj favourite;
    LoadFromBytes(bytes, [&](Archive& ar) { favourite.Serialize(ar); });
    EXPECT_EQ(favourite.PictureBlock(), dib);
    EXPECT_EQ(test_support::ToHex(StoreToBytes([&](Archive& ar) { favourite.Serialize(ar); })),
              test_support::ToHex(bytes));

    // The same irregular block inside a cached entry's frame must also survive, with n counting
    // the six trailing bytes as well.
    CNewAlbumObj cached;
    LoadFromBytes(NewAlbumForm(LeBytes(0, 4), uint32_t(dib.size()), Deflate(dib)),
                  [&](Archive& ar) { cached.Serialize(ar); });
    EXPECT_EQ(cached.PictureBlock(), dib);
}

// Here the entry holds a CDIB object rather than a packed block, which selects a different stored
// form.
TEST(AlbumObj, EntryWithPictureObjectUsesTheRawPictureForm)
{
    auto dib = std::make_unique<CDIB>();
    ASSERT_EQ(dib->Attach(Dib24(2, 2)), PictureIoResult::ok);
    CAlbumObj entry;
    entry.SetPath("t.kd5");
    entry.SetPictureObject(std::move(dib));
    const auto bytes = StoreToBytes([&](Archive& ar) { entry.Serialize(ar); });
    // n = 0, then width, height and the byte size of the raw form.
    std::vector<uint8_t> head;
    AppendString(head, "t.kd5");
    // Flag and reserved are zero, width and height are 2, and n = 0 tells the reader that no
    // packed block follows.
    Append(head, Hex("00000000 00000000 02000000 02000000 00000000 02000000 02000000"));
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);

    CAlbumObj back;
    LoadFromBytes(bytes, [&](Archive& ar) { back.Serialize(ar); });
    ASSERT_NE(back.PictureObject(), nullptr);
    EXPECT_EQ(back.PictureObject()->Block(), entry.PictureObject()->Block());
    // Loading this form rebuilds a picture object and leaves the packed block empty.
    EXPECT_TRUE(back.PictureBlock().empty());
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { back.Serialize(ar); }), bytes);
}

TEST(AlbumObj, CachedEntryWritesTheTimeMarkerAndReadsBackWithoutTheUnstoredFields)
{
    const auto dib = Dib24(4, 3);
    CNewAlbumObj entry;
    // A cached entry reports its outcome as one of the named results rather than as a boolean.
    ASSERT_EQ(entry.AttachDib(std::vector<uint8_t>(dib)), CNewAlbumObj::adopted);
    EXPECT_EQ(entry.BitCount(), 24u);
    entry.SetName("nm");
    entry.SetPath("a.bmp");
    entry.SetFileTime(0x123456789LL);
    entry.SetFileSize(99);
    entry.SetMetafileFlag(1);
    entry.SetReserved(5);
    const auto bytes = StoreToBytes([&](Archive& ar) { entry.Serialize(ar); });
    std::vector<uint8_t> head;
    AppendString(head, "nm");
    AppendString(head, "a.bmp");
    // The time marker comes first, then the 64-bit time 0x123456789 as 89 67 45 23 01 00 00 00,
    // then size 99 (0x63), width 4 and height 3.
    Append(head, Hex("0A000080 8967452301000000 63000000 04000000 03000000"));
    Append(head, LeBytes(dib.size(), 4));
    ASSERT_GT(bytes.size(), head.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
    // The length L counts exactly the bytes after it.
    const std::size_t at = head.size();
    const uint32_t length = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
    EXPECT_EQ(length, bytes.size() - at - 4);

    CNewAlbumObj back;
    LoadFromBytes(bytes, [&](Archive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.PictureBlock(), dib);
    EXPECT_EQ(back.FileTime(), 0x123456789LL);
    EXPECT_EQ(back.FileSize(), 99u);
    // Metafile flag, reserved word and bit count are not part of the cached form, so they read
    // back as zero.
    EXPECT_EQ(back.MetafileFlag(), 0);
    EXPECT_EQ(back.Reserved(), 0);
    EXPECT_EQ(back.BitCount(), 0u);
    // Because those fields are never written, the reloaded entry still stores byte for byte what
    // was read.
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { back.Serialize(ar); }), bytes);
}

TEST(AlbumObj, CachedEntryFramesAreCheckedAgainstNAndL)
{
    const auto dib = Dib24(3, 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> time;
        uint32_t n;
        std::vector<uint8_t> frame;
        int64_t time64;
        bool picture;
    };
    // The marker followed by a 64-bit time of 42 (0x2A).
    const auto marker = Hex("0A000080 2A00000000000000");
    // A frame that inflates six bytes short of n, and one that inflates a byte long; both must be
    // refused.
    const std::vector<uint8_t> shortDib(dib.begin(), dib.end() - 6);
    auto longDib = dib;
    longDib.push_back(0);
    const Case cases[] = {
        {"bare 32-bit time", Hex("FEFFFFFF"), uint32_t(dib.size()), Deflate(dib), -2, true},
        {"marker time", marker, uint32_t(dib.size()), Deflate(dib), 42, true},
        {"frame inflates short", marker, uint32_t(dib.size()), Deflate(shortDib), 42, false},
        {"frame inflates long", marker, uint32_t(dib.size()), Deflate(longDib), 42, false},
        {"frame is no zlib stream", marker, uint32_t(dib.size()), std::vector<uint8_t>(20, 0x55), 42, false},
        {"n beyond any thumbnail", marker, uint32_t(kMaxThumbnailDibBytes + 1), Deflate(dib), 42, false},
        {"no picture", marker, 0, {}, 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two entries in a row: the second must be read in step.
        std::vector<uint8_t> bytes = NewAlbumForm(c.time, c.n, c.frame);
        Append(bytes, NewAlbumForm(marker, uint32_t(dib.size()), Deflate(dib)));
        CNewAlbumObj first;
        CNewAlbumObj second;
        LoadFromBytes(bytes, [&](Archive& ar) {
            first.Serialize(ar);
            second.Serialize(ar);
            EXPECT_EQ(ar.BytesLeft(), 0u);
        });
        EXPECT_EQ(first.FileTime(), c.time64);
        EXPECT_EQ(first.HasPicture(), c.picture);
        // Width and height are kept even when the picture is refused.
        EXPECT_EQ(first.Width(), 3);
        EXPECT_EQ(first.Height(), 2);
        EXPECT_EQ(second.PictureBlock(), dib);
    }
}

// A frame compressed at another level must be copied out unchanged, not recompressed.
TEST(AlbumObj, PicturesLeftInTheirFileAreReadWhenAskedForAndWrittenAgainAsStored)
{
    const auto dib = Dib24(3, 2);
    const auto marker = Hex("0A000080 2A00000000000000");
    // A frame of another level than this program writes.
    uLongf size = compressBound(uLong(dib.size()));
    std::vector<uint8_t> fast(size);
    // Level 1 gives a different stream from the one this program writes, so a byte-equal store
    // shows the frame was copied.
    compress2(fast.data(), &size, dib.data(), uLong(dib.size()), 1);
    fast.resize(size);
    const std::vector<uint8_t> good = NewAlbumForm(marker, uint32_t(dib.size()), fast);
    // Twenty 0x55 bytes are no zlib stream, so this entry's picture fails only once it is
    // inflated.
    const std::vector<uint8_t> damaged = NewAlbumForm(marker, uint32_t(dib.size()), std::vector<uint8_t>(20, 0x55));
    const auto file = test_support::FreshFolder("pictures-left-in-file") / "cache.alb";
    std::vector<uint8_t> bytes = good;
    Append(bytes, damaged);
    library_test::WriteFile(file, bytes);

    CNewAlbumObj first, second;
    {
        auto stream = std::make_shared<FileStream>(file, FileStream::Mode::read);
        // While leftInFile is alive, entries loaded from this stream keep a reference to the file
        // and defer inflating their frames.
        const PicturesLeftInFile leftInFile(stream);
        Archive ar(*stream, Archive::Mode::load);
        first.Serialize(ar);
        second.Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
    // Removing the file leaves it readable through the stream the entries still hold.
    std::filesystem::remove(file); // the entries keep it open
    EXPECT_TRUE(first.HasPicture());
    // The damaged frame is not checked while loading, so the second entry still claims a picture.
    EXPECT_TRUE(second.HasPicture()) << "not read yet";
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { first.Serialize(ar); }), good) << "copied as stored";
    EXPECT_EQ(first.PictureBlock(), dib);
    // Dropping the inflated copy makes the next PictureBlock call read the frame from the file
    // again.
    first.ReleaseStoredPicture();
    EXPECT_EQ(first.PictureBlock(), dib) << "read again";
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { first.Serialize(ar); }), good);

    // Asking for the damaged picture fails, and the entry then drops it: no picture, byte count 0,
    // and it stores the n = 0 form.
    EXPECT_TRUE(second.PictureBlock().empty());
    EXPECT_FALSE(second.HasPicture());
    EXPECT_EQ(second.ByteCount(), 0u);
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { second.Serialize(ar); }), NewAlbumForm(marker, 0, {}));
}

TEST(AlbumObj, AttachTakesOnlyUncompressedPicturesOfSoundSize)
{
    struct Case {
        const char* what;
        std::function<void(BITMAPINFOHEADER&)> change;
        int64_t sizeChange;
        bool adopted;
    };
    const Case cases[] = {
        {"plain", [](BITMAPINFOHEADER&) {}, 0, true},
        {"larger block is trimmed", [](BITMAPINFOHEADER&) {}, 16, true},
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -h.biHeight; }, 0, true},
        {"run-length", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; h.biBitCount = 8; }, 0, false},
        {"block one byte short", [](BITMAPINFOHEADER&) {}, -1, false},
        {"width 0", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 0, false},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -3; }, 0, false},
        {"height 0", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, 0, false},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; h.biBitCount = 32; }, 0, false},
        {"huge height", [](BITMAPINFOHEADER& h) { h.biHeight = int32_t(0x80000001u); }, 0, false},
        {"2 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }, 0, false},
        {"small header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, 0, false},
        {"colour table too long", [](BITMAPINFOHEADER& h) { h.biClrUsed = 300; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dib = Dib24(5, 3);
        BITMAPINFOHEADER h = HeaderOf(dib.data());
        // With biSizeImage zero, the accepted size must come from width, height and bit count
        // alone.
        h.biSizeImage = 0;
        c.change(h);
        PutHeader(dib.data(), h);
        // A positive sizeChange adds trailing bytes that must be trimmed; -1 leaves the block one
        // byte too short for its pixels.
        dib.resize(std::size_t(int64_t(dib.size()) + c.sizeChange));
        CNewAlbumObj entry;
        const int32_t result = entry.AttachDib(std::move(dib));
        EXPECT_EQ(result, c.adopted ? CNewAlbumObj::adopted : CNewAlbumObj::refused);
        EXPECT_EQ(entry.HasPicture(), c.adopted);
        if (c.adopted) {
            // A 5 by 3 picture at 24 bits has rows of 15 bytes padded to 16, so 48 pixel bytes
            // plus the 40-byte header gives 88.
            EXPECT_EQ(entry.ByteCount(), 40u + 16u * 3u);
            EXPECT_EQ(entry.PictureBlock().size(), entry.ByteCount());
            // The adopted block gets biSizeImage filled in with the computed 48.
            EXPECT_EQ(HeaderOf(entry.PictureBlock().data()).biSizeImage, 16u * 3u);
        }
    }
    CAlbumObj plain;
    // With an empty block the plain entry returns 0, while the cached entry returns its own
    // noBlock code.
    EXPECT_EQ(plain.AttachDib({}), 0);
    CNewAlbumObj cached;
    EXPECT_EQ(cached.AttachDib({}), CNewAlbumObj::noBlock);
}

TEST(AlbumObj, ALongerHeaderIsTakenWithItsPixelsAfterIt)
{
    // A 124-byte header form: the pixels follow the whole header, and the
    // thumbnail shows them, not the header's tail.
    constexpr uint32_t kLongHeader = 124;
    auto dib = Dib24(2, 1);
    BITMAPINFOHEADER h = HeaderOf(dib.data());
    h.biSize = kLongHeader;
    PutHeader(dib.data(), h);
    // 84 bytes of 0xEE follow the 40-byte header, so the header takes 124 bytes and the pixels
    // move after it.
    dib.insert(dib.begin() + 40, kLongHeader - 40, 0xEE);
    const std::vector<uint8_t> pixels(dib.begin() + kLongHeader, dib.end());
    CNewAlbumObj entry;
    ASSERT_EQ(entry.AttachDib(std::move(dib)), CNewAlbumObj::adopted);
    // One row of two 24-bit pixels is 6 bytes padded to 8, so the block is 124 + 8.
    EXPECT_EQ(entry.ByteCount(), kLongHeader + 8u);
    EXPECT_EQ(std::vector<uint8_t>(entry.PictureBlock().begin() + kLongHeader, entry.PictureBlock().end()), pixels);
    const QImage shown = PackedDibToImage(entry.PictureBlock());
    ASSERT_FALSE(shown.isNull());
    // DIB pixels are stored blue, green, red, hence the reversed byte order in qRgb.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(pixels[2], pixels[1], pixels[0]));
}

TEST(AlbumObj, ColourCountOfAHeader)
{
    struct Case {
        uint16_t bits;
        uint32_t used;
        uint32_t count;
    };
    // With biClrUsed zero, 8 or fewer bits give 2 to the power of the bit count and 24 bits give
    // none; otherwise biClrUsed is used, and 0x10005 yields 5.
    for (const Case& c : {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{24, 0, 0}, Case{8, 12, 12},
                          Case{8, 0x10005, 5}, Case{32, 3, 3}}) {
        BITMAPINFOHEADER h;
        h.biBitCount = c.bits;
        h.biClrUsed = c.used;
        EXPECT_EQ(GetDibColorCount(h), c.count) << c.bits << " bits, " << c.used << " used";
    }
}

TEST(AlbumObj, CopyIsDeepAndClearingFreesEitherForm)
{
    CAlbumObj block;
    ASSERT_TRUE(block.AttachDib(Dib24(2, 2)));
    block.SetPath("p");
    block.SetMetafileFlag(1);
    block.SetReserved(3);
    CAlbumObj copy;
    ASSERT_TRUE(copy.CopyFrom(block));
    EXPECT_EQ(copy.PictureBlock(), block.PictureBlock());
    // The copy owns its own block storage, not a view of the source's.
    EXPECT_NE(copy.PictureBlock().data(), block.PictureBlock().data());
    EXPECT_EQ(copy.Path(), "p");
    EXPECT_EQ(copy.MetafileFlag(), 1);
    EXPECT_EQ(copy.Reserved(), 3);
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { copy.Serialize(ar); }),
              StoreToBytes([&](Archive& ar) { block.Serialize(ar); }));

    auto dib = std::make_unique<CDIB>();
    ASSERT_EQ(dib->Attach(Dib24(2, 2)), PictureIoResult::ok);
    CAlbumObj object;
    object.SetPictureObject(std::move(dib));
    // Copying from an entry with a picture object gives a new object and drops the block the copy
    // held before.
    ASSERT_TRUE(copy.CopyFrom(object));
    ASSERT_NE(copy.PictureObject(), nullptr);
    EXPECT_NE(copy.PictureObject(), object.PictureObject());
    EXPECT_TRUE(copy.PictureBlock().empty());

    // ClearPicture empties whichever form the entry holds and resets width and height to zero.
    copy.ClearPicture();
    block.ClearPicture();
    for (const CAlbumObj* entry : {&copy, &block}) {
        EXPECT_FALSE(entry->HasPicture());
        EXPECT_EQ(entry->PictureObject(), nullptr);
        EXPECT_EQ(entry->ByteCount(), 0u);
        EXPECT_EQ(entry->Width(), 0);
        EXPECT_EQ(entry->Height(), 0);
    }
}

TEST(AlbumObjArray, ClassesAreTaggedOnFirstUseAndByIndexAfter)
{
    AlbumObjList entries;
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<CAlbumObj>();
        entry->AttachDib(Dib24(1, 1));
        entries.push_back(std::move(entry));
    }
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<CNewAlbumObj>();
        entry->AttachDib(Dib24(1, 1));
        entries.push_back(std::move(entry));
    }
    const auto bytes = StoreToBytes([&](Archive& ar) { WriteAlbumArray(ar, entries); });
    const std::string text(bytes.begin(), bytes.end());
    // Count 4, then the first class in full: tag, schema 0, name length, name.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17),
              Hex("0400 FFFF 0000 0900 43 41 6C 62 75 6D 4F 62 6A")); // "CAlbumObj"
    // Class 1, objects 2 and 3, class 4: the second entry carries 0x8001 and
    // the fourth 0x8004.
    const std::size_t firstEntry = 17;
    // Each 1 by 1 entry has an empty path (one length byte), five words (flag, reserved, width,
    // height and n), a 40-byte header and 4 bytes for a 3-byte row padded to 4.
    const std::size_t entryBytes = 1 + 5 * 4 + 40 + 4;
    EXPECT_EQ(bytes[firstEntry + entryBytes], 0x01);
    EXPECT_EQ(bytes[firstEntry + entryBytes + 1], 0x80);
    const std::size_t newClass = text.find("CNewAlbumObj");
    ASSERT_NE(newClass, std::string::npos);
    // Six bytes before the second class name sit the new-class tag FFFF, schema 0 and name length
    // 12.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + newClass - 6, bytes.begin() + newClass),
              Hex("FFFF 0000 0C00"));
    EXPECT_NE(text.find(std::string("\x04\x80", 2), newClass), std::string::npos);

    const AlbumObjList back = ReadArray(bytes);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0]->GetRuntimeClass(), RuntimeClassOf<CAlbumObj>());
    EXPECT_EQ(back[3]->GetRuntimeClass(), RuntimeClassOf<CNewAlbumObj>());
    // A cached entry is not taken as a kind of CAlbumObj.
    EXPECT_FALSE(back[3]->IsKindOf(RuntimeClassOf<CAlbumObj>()));
    // Entries read back are tagged exactly as the originals were.
    EXPECT_EQ(StoreToBytes([&](Archive& ar) { WriteAlbumArray(ar, back); }), bytes);
}

TEST(AlbumObjArray, OtherClassesAndShortStreamsEndTheReadingWithTheEntriesReadSoFar)
{
    AlbumObjList entries;
    auto entry = std::make_unique<CAlbumObj>();
    entry->AttachDib(Dib24(1, 1));
    entries.push_back(std::move(entry));
    const auto one = StoreToBytes([&](Archive& ar) { WriteAlbumArray(ar, entries); });

    // A second element of another creatable class, and a stream cut short.
    auto foreign = one;
    // The count word's low byte is raised to 2, so the reader expects a second element.
    foreign[0] = 2;
    // A new-class tag naming the 4-letter class CDIB, followed by zeros.
    const auto dibClass = Hex("FFFF 0000 0400 43444942 00000000 00000000 00000000");
    foreign.insert(foreign.end(), dibClass.begin(), dibClass.end());
    auto cut = one;
    cut[0] = 2;
    // A reference to class 1 and a path of declared length 5 with only one byte present, so the
    // stream ends in the middle of an entry.
    Append(cut, Hex("0180 05 61"));
    for (const auto* bytes : {&foreign, &cut}) {
        AlbumObjList read;
        // Both streams throw, but the entry read before the failure stays in the list.
        EXPECT_THROW(LoadFromBytes(*bytes, [&](Archive& ar) { ReadAlbumArray(ar, read); }), ArchiveException);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->PictureBlock(), entries[0]->PictureBlock());
    }
}

TEST(AlbumInfo, ChildrenAreFoundByExactName)
{
    CAlbumInfo album(Sjis("動物"));
    album.AddChild(std::make_unique<CAlbumInfo>("Dogs"));
    album.AddChild(std::make_unique<CAlbumInfo>(Sjis("ネコ")));
    EXPECT_EQ(album.ChildCount(), 2);
    EXPECT_EQ(album.FindChild(Sjis("ネコ")), album.Children()[1].get());
    // Lookup is case sensitive and takes no prefix, so both "dogs" and "Dog" miss "Dogs".
    EXPECT_EQ(album.FindChild("dogs"), nullptr);
    EXPECT_EQ(album.FindChild("Dog"), nullptr);
}
