// The archive form of the sheet record: the layouts of versions 768, 1281
// and 1282 built byte by byte, round trips and damaged data.
#include "paper/FormData.h"
#include "platform/core/Archive.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Bytes of the documented layout, written independently of the archive.
class Bytes {
public:
    // Values are written low byte first, whatever the host's byte order.
    Bytes& U16(uint16_t v) { return Put(v, 2); }
    Bytes& I32(int32_t v) { return Put(uint32_t(v), 4); }
    Bytes& F64(double v)
    {
        uint64_t bits;
        // memcpy takes the raw IEEE bits of the double without any conversion.
        std::memcpy(&bits, &v, 8);
        return Put(bits, 8);
    }
    Bytes& Str(const std::string& s)
    {
        // A single length byte, so strings of 256 bytes or more would be written wrongly.
        bytes.push_back(uint8_t(s.size())); // short strings only
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Counts in this layout are 16 bits wide.
    Bytes& Count(uint16_t n) { return U16(n); }
    // A guide line inside a label: shape, 4 bytes of padding, four doubles.
    Bytes& PaddedDeco(int32_t shape, double x1, double y1, double x2, double y2)
    {
        // 4 + 4 + 32 = 40 bytes, against 36 for Deco.
        return I32(shape).I32(0).F64(x1).F64(y1).F64(x2).F64(y2);
    }
    Bytes& Deco(int32_t shape, double x1, double y1, double x2, double y2)
    {
        return I32(shape).F64(x1).F64(y1).F64(x2).F64(y2);
    }
    std::vector<uint8_t> bytes;

private:
    Bytes& Put(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
};

FORMDATA Load(const std::vector<uint8_t>& bytes)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load);
    FORMDATA record;
    record.Serialize(ar);
    // Requiring every byte to be read makes a layout that has bytes to spare fail as surely as one
    // that runs short.
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return record;
}

std::vector<uint8_t> Store(FORMDATA& record)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store);
    record.Serialize(ar);
    return stream.Bytes();
}

// Everything up to the front count of a record of the version.
Bytes Head(uint16_t version, int32_t layout)
{
    Bytes b;
    // The version, then five one-byte-length strings, and from version 1281 on a sixth.
    b.U16(version).Str("G").Str("C").Str("P").Str("U").Str("S");
    if (version > 768)
        b.Str("W");
    // The layout kind is the second of these ints; the paper size 2 and orientation 1 follow it,
    // matching the plain record built below.
    b.I32(0).I32(layout).I32(2).I32(1);
    if (version > 768)
        b.I32(5);
    b.F64(210.0).F64(297.0);
    if (version >= 1282)
        b.Count(2).I32(7).I32(12).Count(0).Count(1).I32(3).Count(0);
    return b;
}

TEST(FormArchive, Version768ReadsWithDefaultsForLaterFields)
{
    Bytes b = Head(768, kFormLayoutFixed);
    b.I32(1);                                                   // one block
    b.I32(kFormShapeDisc).F64(90.0).F64(55.0);                  // no disc kind, no diameter
    b.Count(2).F64(15.0).F64(105.0).Count(1).F64(7.0);          // columns, rows
    b.Count(1).PaddedDeco(kFormShapeLine, 1.0, 2.0, 3.0, 4.0);  // guide line
    const FORMDATA record = Load(b.bytes);                     // no back count
    // Loading stores the current version, not the one read.
    EXPECT_EQ(record.Version, kFormVersion);
    EXPECT_EQ(record.ProductName, "P");
    EXPECT_EQ(record.WizardName, "");
    EXPECT_EQ(record.FifthType, kFormNotSet);
    EXPECT_EQ(record.Orientation, 1);
    EXPECT_TRUE(record.MEDIATYPEE.empty() && record.MEDIATYPEC.empty());
    EXPECT_TRUE(record.Back.Empty());
    ASSERT_EQ(record.Front.blocks.size(), 1u);
    const FORMDATA_FIXED& block = record.Front.blocks[0];
    EXPECT_EQ(block.discKind, kFormNotSet);
    EXPECT_EQ(block.innerDiameter, 0.0);
    EXPECT_EQ(block.columns, (std::vector<double>{15.0, 105.0}));
    EXPECT_EQ(block.guides, (FormGuides{{kFormShapeLine, 1, 2, 3, 4}}));
}

Bytes FreeLabels(uint16_t version, int32_t front, int32_t back)
{
    Bytes b = Head(version, kFormLayoutFree);
    auto label = [&](double x) {
        // Each label is a 50 by 30 rectangle with disc kind 1, then 0, its x, a y of 10 and no
        // guide lines.
        b.I32(kFormShapeRect).F64(50.0).F64(30.0).I32(1).F64(0.0).F64(x).F64(10.0).Count(0);
    };
    b.I32(front);
    for (int32_t i = 0; i < front; ++i)
        label(i);
    b.I32(back);
    for (int32_t i = 0; i < back; ++i)
        label(100 + i);
    return b;
}

TEST(FormArchive, Version1281ReadsBackLabelsButNoMediaCodes)
{
    struct Case {
        int32_t front, back;
        std::size_t kept;
    };
    // The back keeps at most as many labels as the front: 3 front and 5 back keep 3, and the two
    // extra back labels are still read, since Load demands every byte be used.
    for (const Case c : {Case{3, 5, 3}, Case{3, 1, 1}, Case{2, 2, 2}}) {
        const FORMDATA record = Load(FreeLabels(1281, c.front, c.back).bytes);
        EXPECT_EQ(record.WizardName, "W");
        EXPECT_EQ(record.FifthType, 5);
        EXPECT_TRUE(record.MEDIATYPEE.empty());
        ASSERT_EQ(record.Front.labels.size(), std::size_t(c.front));
        ASSERT_EQ(record.Back.labels.size(), c.kept) << c.front << "/" << c.back;
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(record.Back.labels[i].x, 100.0 + double(i));
        EXPECT_EQ(record.Front.labels[0].discKind, 1);
    }
}

TEST(FormArchive, WritesGuideLinesOf36BytesOnAPlainSheetAnd40InLabels)
{
    FORMDATA plain;
    plain.Clear();
    plain.GroupName = "G"; plain.CompanyName = "C"; plain.ProductName = "P"; plain.SheetUse = "U";
    plain.SheetSurfaces = "S"; plain.WizardName = "W";
    plain.LayoutKind = kFormLayoutPlain; plain.PaperSize = 2; plain.Orientation = 1; plain.FifthType = 5;
    plain.Width = 210.0; plain.Height = 297.0;
    plain.MEDIATYPEE = {7, 12};
    plain.BACKMEDIATYPEE = {3};
    plain.Front.sheetGuides = {{kFormShapeRect, 1, 2, 3, 4}, {kFormShapeLine, 5, 6, 7, 8}};
    Bytes expected = Head(1282, kFormLayoutPlain);
    // Two 36-byte guide lines, then a zero count for the empty back.
    expected.I32(2).Deco(kFormShapeRect, 1, 2, 3, 4).Deco(kFormShapeLine, 5, 6, 7, 8).I32(0);
    EXPECT_EQ(test_support::ToHex(Store(plain)), test_support::ToHex(expected.bytes));
    // Loading the expected bytes gives back the stored record, so both directions agree on the
    // layout.
    EXPECT_EQ(Load(expected.bytes), plain);

    FORMDATA fixed = plain;
    fixed.Front.sheetGuides.clear();
    fixed.LayoutKind = kFormLayoutFixed;
    FORMDATA_FIXED block;
    block.width = 90; block.height = 55; block.discKind = 2; block.innerDiameter = 15;
    block.columns = {15}; block.rows = {7, 62};
    block.guides = {{kFormShapeLine, 5, 6, 7, 8}};
    fixed.Front.blocks = {block};
    Bytes grid = Head(1282, kFormLayoutFixed);
    // One block: a rectangle of 90 by 55, disc kind 2 and inner diameter 15.
    grid.I32(1).I32(kFormShapeRect).F64(90).F64(55).I32(2).F64(15);
    // Inside a block the guide line takes the 40-byte padded form.
    grid.Count(1).F64(15).Count(2).F64(7).F64(62).Count(1).PaddedDeco(kFormShapeLine, 5, 6, 7, 8).I32(0);
    EXPECT_EQ(test_support::ToHex(Store(fixed)), test_support::ToHex(grid.bytes));
}

TEST(FormArchive, RoundTripKeepsEveryField)
{
    FORMDATA record = paper_test::FixedSheet(Sjis("BM101S～104S"), 90, 55, {15, 105}, {7, 62, 117});
    record.WizardName = Sjis("名刺");
    record.FifthType = 4;
    record.MEDIATYPEE = {1, 2};
    record.MEDIATYPEC = {3};
    record.BACKMEDIATYPEE = {4};
    record.BACKMEDIATYPEC = {5, 6, 7};
    record.Front.blocks[0].guides = {{kFormShapeEllipse, 1.25, 2.5, 3.75, 4}};
    FORMDATA_FIXED disc;
    disc.shape = kFormShapeDisc;
    disc.width = disc.height = 117;
    disc.discKind = 1;
    disc.innerDiameter = 41;
    disc.columns = {50};
    disc.rows = {180};
    record.Front.blocks.push_back(disc);
    // A mirrored back side makes the round trip cover the back blocks and media codes too.
    record.BuildMirroredBackSide(1);
    EXPECT_EQ(Load(Store(record)), record);

    FORMDATA free;
    free.Clear();
    free.LayoutKind = kFormLayoutFree;
    free.Front.labels.resize(2);
    free.Front.labels[1].x = 5;
    free.Front.labels[1].guides = {{kFormShapeLine, 1, 1, 2, 2}};
    free.Back.labels.resize(1);
    EXPECT_EQ(Load(Store(free)), free);
}

TEST(FormArchive, DamagedDataRaisesArchiveErrors)
{
    FORMDATA record = paper_test::FixedSheet("P", 90, 55, {15, 105}, {7, 62});
    record.Front.blocks[0].guides = {{kFormShapeLine, 1, 2, 3, 4}};
    const std::vector<uint8_t> bytes = Store(record);
    // Every strict prefix of a valid record, down to zero bytes, must throw, not return partial
    // data.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)));
        Archive ar(stream, Archive::Mode::load);
        FORMDATA loaded;
        EXPECT_THROW(loaded.Serialize(ar), ArchiveException) << size;
    }
    // Huge counts are refused before anything is allocated.
    Bytes hugeLabels = Head(1282, kFormLayoutFree);
    // A label count of 0x7FFFFFFF in a file of a few dozen bytes.
    hugeLabels.I32(0x7FFFFFFF);
    Bytes hugeColumns = Head(1282, kFormLayoutFixed);
    // A 16-bit 0xFFFF followed by a 32-bit count of 0x7FFFFFF0 columns.
    hugeColumns.I32(1).I32(0).F64(1).F64(1).I32(0).F64(0).U16(0xFFFF).I32(0x7FFFFFF0);
    for (const Bytes& b : {hugeLabels, hugeColumns}) {
        MemoryStream stream(b.bytes);
        Archive ar(stream, Archive::Mode::load);
        FORMDATA loaded;
        EXPECT_THROW(loaded.Serialize(ar), ArchiveException);
    }
}

TEST(FormArchive, RefusesMoreLabelsThanASheetCanHave)
{
    // 200 x 200 positions are 40000 labels in a few kilobytes.
    FORMDATA record = paper_test::FixedSheet("P", 1, 1, std::vector<double>(200, 1.0), std::vector<double>(200, 1.0));
    const std::vector<uint8_t> bytes = Store(record);
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load);
    FORMDATA loaded;
    EXPECT_THROW(loaded.Serialize(ar), ArchiveException);
}

} // namespace
