// The stored form of the free text object: hand-built bytes of the old and
// the current layout, round trips, damaged records and the copies.
#include "tests/support/TestSupport.h"
#include "tests/text_object/TextTestSupport.h"

#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>
#include <cstring>

using namespace text_test;
using test_support::ToHex;

namespace {

// Appends little-endian values to v in call order; each method returns *this so a whole record can
// be written as one chained expression, field by field.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& u16(uint16_t x) { AppendLe16(v, x); return *this; }
    Bytes& u32(uint32_t x) { AppendLe32(v, x); return *this; }
    // The double goes through WriteLeDouble into an 8-byte buffer first, then all 8 bytes are
    // appended.
    Bytes& f64(double x)
    {
        uint8_t b[8];
        WriteLeDouble(b, x);
        v.insert(v.end(), b, b + 8);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& b) { v.insert(v.end(), b.begin(), b.end()); return *this; }
    // Pads with n copies of b, zero by default, for reserved areas and unused stop slots.
    Bytes& fill(std::size_t n, uint8_t b = 0) { v.insert(v.end(), n, b); return *this; }
};

// The stored rectangle part of a box, as CVxRectParts writes it.
std::vector<uint8_t> RectPrefix(const DRect& box)
{
    CVxRectParts rect(box);
    // The bytes come from the rectangle's own Serialize, so the expected files follow whatever
    // layout CVxRectParts writes at the current version.
    return test_support::StoreToBytes([&](Archive& ar) { rect.Serialize(ar); });
}

// A style record with a distinct value in every field, by offset.
std::vector<uint8_t> StyleBytes(const std::string& face)
{
    // The name field is always 32 bytes: shorter faces are zero-padded, while a face of 32 bytes
    // or more fills it with no terminator. The four chained lines add 32 + 32 + 32 + 16 + 24 = 136
    // bytes, the per-style size CompactBlockSize expects.
    Bytes b;
    std::vector<uint8_t> name(32, 0);
    std::memcpy(name.data(), face.data(), std::min<std::size_t>(face.size(), 32));
    b.raw(name).u32(0).u16(120).u16(0x3838).u32(1).u16(80).u16(90).u16(110).u16(5).u32(1).f64(20.0);
    b.u32(2).u32(3).u32(0x0000FF).u32(0x00FF00).u32(0x50505050).u16(1).u16(0x8686).u32(0x58585858).u32(0x5C5C5C5C);
    b.u16(15).u16(0x6262).u32(0xFF0000).u16(1).u16(uint16_t(-10)).u16(20).u16(0x6E6E);
    b.u32(1).u32(4).u32(0x808080).u32(0xFFFFFF).u32(0x80808080).u32(0x84848484);
    return b.v;
}

std::vector<uint8_t> LineBytes(double offset, double across, double cross, double extent, uint16_t first,
                               uint16_t count)
{
    // Four doubles, first, count and two zero halfwords, then a zero double: 48 bytes, with count
    // at byte 34 of the line.
    return Bytes().f64(offset).f64(across).f64(cross).f64(extent).u16(first).u16(count).u16(0).u16(0).f64(0).v;
}

// Body of a text "Aあ" with one style and one line.
std::vector<uint8_t> TextBody(const std::string& face)
{
    Bytes b;
    // Three text bytes ('A' and a two-byte character) followed by three zero bytes.
    b.v = {'A', 0x82, 0xA0, 0, 0, 0};
    // One line covering bytes 0 to 3, where the advances 21.2 + 42.3 = 63.5 match its extent and
    // the positions 0, 21.2, 63.5 are their running sums.
    b.raw(StyleBytes(face)).raw(LineBytes(0, 0, 42.3, 63.5, 0, 3));
    b.f64(21.2).f64(42.3).f64(0);     // advances
    b.f64(0).f64(21.2).f64(63.5);     // positions
    return b.v;
}

std::vector<uint8_t> Head()
{
    // Head is copied unchanged into the stored form; its values come back as direction 1,
    // alignment 2, character spacing -20 and line spacing 50, and the -20 survives the uint16_t
    // cast because the field reads as signed.
    return Bytes().u32(0x11223344).f64(254.0).u32(1).u32(2).u32(1).u16(uint16_t(-20)).u16(50).v;
}

std::vector<uint8_t> Store(CVxTextParts& part)
{
    return test_support::StoreToBytes([&](Archive& ar) { part.Serialize(ar); });
}

void Load(CVxTextParts& part, const std::vector<uint8_t>& bytes, int32_t version, uint32_t schema)
{
    // The schema is set on the archive inside the callback, before Serialize reads anything; the
    // version goes to LoadFromBytes.
    test_support::LoadFromBytes(bytes, [&](Archive& ar) {
        ar.SetObjectSchema(schema);
        part.Serialize(ar);
    }, version);
}

// Every test uses this box, so RectPrefix yields the same bytes each time.
const DRect kBox{-300, -100, 100, 50};

} // namespace

// Loads a record in the layout written before version 0x7000, with a single 104-byte face block,
// then checks that the fields land where expected. It stores the object and checks the bytes
// against the newest layout, then loads that result at 0x7500 and checks that it stores the same
// bytes.
TEST(TextRecord, OldDocumentConvertsTheGradientBlockAndStoresTheNewForm)
{
    const std::string face = Sjis("ＭＳ ゴシック");
    // The old face block: on, kind, angle, centre, then the stops at 32.
    Bytes old;
    // Layout: on, a halfword that the conversion clears (reserved2 becomes 0), kind 2, angle 30,
    // centre 50/25, then at offset 32 a count of 3, eight position slots and eight colour slots,
    // then one extra word: 32 + 4 + 32 + 32 + 4 = 104.
    old.u16(1).u16(0xEEEE).u32(2).f64(30).f64(50).f64(25).u32(3).u32(0).u32(50).u32(100).fill(20);
    old.u32(0x0000FF).u32(0x00FF00).u32(0xFF0000).fill(20).u32(0xDEADBEEF);
    ASSERT_EQ(old.v.size(), 104u);
    const std::vector<uint8_t> body = TextBody(face);
    // Documents before 0x7000 lack the hidden value and the flag word.
    std::vector<uint8_t> oldPrefix = RectPrefix(kBox);
    // Removes bytes 44 to 49 of the current rectangle layout, the six bytes that old documents
    // lack.
    oldPrefix.erase(oldPrefix.begin() + 44, oldPrefix.begin() + 50);
    Bytes file;
    // The old file has no shadow block, so the shadow values checked below are what the object
    // holds when none is read.
    file.raw(oldPrefix).raw(Head()).raw(old.v).u16(3).u16(1).u16(1).raw(body).u32(0x77);

    CVxTextParts part;
    Load(part, file.v, 0x400, 9);
    EXPECT_EQ(part.GetDirection(), 1);
    EXPECT_EQ(part.GetAlignment(), 2);
    EXPECT_EQ(part.GetCharSpacing(), -20);
    EXPECT_EQ(part.GetLineSpacing(), 50);
    const TEXT_DECO& deco = part.GetFaceDeco();
    EXPECT_EQ(deco.on, 1);
    EXPECT_EQ(deco.reserved2, 0);
    EXPECT_EQ(deco.kind, 2);
    EXPECT_EQ(deco.angle, 30);
    EXPECT_EQ(deco.stopCount, 3);
    EXPECT_EQ(deco.stopPositions[1], 50);
    EXPECT_EQ(deco.stopColors[2], 0xFF0000u);
    const TEXT_DECO& shadow = part.GetShadowDeco();
    EXPECT_EQ(shadow.on, 0);
    EXPECT_EQ(shadow.stopCount, 2);
    EXPECT_EQ(shadow.stopPositions[1], 100);
    EXPECT_EQ(shadow.stopColors[0], 0x0000FFFFu);
    EXPECT_EQ(shadow.stopColors[1], 0x000080FFu);
    // The current style is the first byte's, every field at its offset.
    const TEXT_STYLE& s = part.GetCurrentStyle();
    EXPECT_EQ(s.Face(), face);
    EXPECT_EQ(s.size, 120);
    EXPECT_EQ(s.widthMode, 1);
    EXPECT_EQ(s.widthPercent, 80);
    EXPECT_EQ(s.styleBits, 5);
    EXPECT_EQ(s.slantAngle, 20.0);
    EXPECT_EQ(s.faceHatch, 3);
    EXPECT_EQ(s.outlineWidth, 15);
    EXPECT_EQ(s.outlineColor, 0xFF0000u);
    EXPECT_EQ(s.shadowX, -10);
    EXPECT_EQ(s.shadowY, 20);
    EXPECT_EQ(s.shadowHatch, 4);
    EXPECT_EQ(s.value128, int32_t(0x80808080));

    // Stored in the newest form: two 112-byte blocks, bytes 32-43 of the
    // face block zero, and the second reserved value.
    Bytes newFace;
    // The new face block is 112 bytes: the same first 32 bytes with the halfword zeroed, 12 zero
    // bytes, then count and stop slots. The extra word of the old block is not carried over.
    newFace.u16(1).u16(0).u32(2).f64(30).f64(50).f64(25).fill(12).u32(3).u32(0).u32(50).u32(100).fill(20);
    newFace.u32(0x0000FF).u32(0x00FF00).u32(0xFF0000).fill(20);
    Bytes newShadow;
    newShadow.fill(44).u32(2).u32(0).u32(100).fill(24).u32(0x0000FFFF).u32(0x000080FF).fill(24);
    Bytes expected;
    // The expected file uses the full RectPrefix, so storing always writes the newest rectangle
    // layout even after an old load.
    expected.raw(RectPrefix(kBox)).raw(Head()).raw(newFace.v).raw(newShadow.v).u16(3).u16(1).u16(1).raw(body).u32(0x77);
    const std::vector<uint8_t> stored = Store(part);
    EXPECT_EQ(ToHex(stored), ToHex(expected.v));

    // The newest form reads back and stores byte for byte.
    CVxTextParts again;
    Load(again, stored, 0x7500, 9);
    EXPECT_EQ(ToHex(Store(again)), ToHex(stored));
}

TEST(TextRecord, EmptyObjectStoresThreeZeroCountsAndNoBody)
{
    CVxTextParts part;
    part.SetRectPoints(kBox);
    EXPECT_EQ(part.IsEmpty(), 1);
    const std::vector<uint8_t> stored = Store(part);
    // An empty object stores three zero counts and the zero reserved word back to back, with no
    // body between them.
    const std::size_t tail = 6 + 4; // counts, reserved 2
    ASSERT_GT(stored.size(), tail);
    EXPECT_EQ(std::vector<uint8_t>(stored.end() - tail, stored.end()), std::vector<uint8_t>(tail, 0));
    CVxTextParts again;
    Load(again, stored, 0x7500, 9);
    EXPECT_EQ(again.IsEmpty(), 1);
    EXPECT_EQ(Store(again), stored);
}

TEST(TextRecord, BlockSizeFollowsTheCountsAndTheFullBufferKeepsItsEndPosition)
{
    // The sum is 244, which equals the three 16-bit counts (6 bytes) plus the 238-byte TextBody
    // used in these tests.
    EXPECT_EQ(CompactBlockSize(3, 1, 1), 6u + 136 + 48 + 54);
    auto part = MakeText("", kBox);
    // kMaxBytes - 1 bytes plus "y" fill the buffer exactly to its capacity.
    const std::string text(TEXT_BUFFER::kMaxBytes - 1, 'x');
    ASSERT_TRUE(part->ReplaceText(0, 0, text + "y"));
    part->ExpandText();
    const TEXT_BUFFER& b = *part->Buffer();
    EXPECT_EQ(b.byteCount, TEXT_BUFFER::kMaxBytes);
    // positions has one more entry than there are bytes, and this end position must be past the
    // start.
    EXPECT_GT(b.positions[TEXT_BUFFER::kMaxBytes], 0.0);
    // The size is taken from the expanded buffer before compacting, so the compact block must
    // match the counts exactly.
    const std::size_t size = CompactBlockSize(b.byteCount, b.styleCount, b.lineCount);
    part->CompactText();
    EXPECT_EQ(part->CompactBlock().size(), size);
    // With the buffer full, inserting one more byte is refused and the text keeps its length.
    EXPECT_FALSE(part->ReplaceText(0, 0, "z"));
    EXPECT_EQ(part->GetText().size(), std::size_t(TEXT_BUFFER::kMaxBytes));
}

// Damaged records raise an archive error and leave nothing half-read.
TEST(TextRecord, CountsIndexesAndRangesPastTheCapacitiesAreArchiveErrors)
{
    const std::string face = Sjis("ＭＳ ゴシック");
    const std::vector<uint8_t> body = TextBody(face);
    // Both decoration blocks are zero and the counts are written apart from the body, so a case
    // can state counts that the body does not match.
    auto file = [&](uint16_t n, uint16_t s, uint16_t l, std::vector<uint8_t> b) {
        Bytes deco;
        deco.fill(2 * 112);
        return Bytes().raw(RectPrefix(kBox)).raw(Head()).raw(deco.v).u16(n).u16(s).u16(l).raw(b).u32(0).v;
    };
    std::vector<uint8_t> badIndex = body;
    badIndex[4] = 1; // style index 1 of a one-style table
    std::vector<uint8_t> badRange = body;
    // 6 + 136 reaches the line and 34 its count field; this sets it to 4 where the text has 3
    // bytes.
    WriteLe16(badRange.data() + 6 + 136 + 34, 4); // the line claims 4 of 3 bytes
    std::vector<uint8_t> truncated(body.begin(), body.end() - 9);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"bytes above 8192", file(8193, 1, 1, body)},
        {"styles above 256", file(3, 257, 1, body)},
        {"lines above 512", file(3, 1, 513, body)},
        {"style index past the table", file(3, 1, 1, badIndex)},
        {"line past the text", file(3, 1, 1, badRange)},
        {"text without lines", file(3, 1, 0, std::vector<uint8_t>(body.begin(), body.end() - 48))},
        {"body cut short", Bytes().raw(RectPrefix(kBox)).raw(Head()).fill(224).u16(3).u16(1).u16(1).raw(truncated).v},
        {"huge counts, little data", file(8192, 256, 512, {})},
    };
    for (const auto& c : cases) {
        CVxTextParts part;
        EXPECT_THROW(Load(part, c.bytes, 0x7500, 9), ArchiveException) << c.what;
    }
}

TEST(TextRecord, FaceNameFillingAllBytesIsTerminated)
{
    const std::string longFace(40, 'F');
    Bytes file;
    // StyleBytes copies only the first 32 of the 40 bytes, leaving a name field with no zero byte;
    // the reader keeps 31 characters.
    file.raw(RectPrefix(kBox)).raw(Head()).fill(224).u16(3).u16(1).u16(1).raw(TextBody(longFace)).u32(0);
    CVxTextParts part;
    Load(part, file.v, 0x7500, 9);
    EXPECT_EQ(part.GetCurrentStyle().Face(), std::string(31, 'F'));
    FaceNameList names;
    part.GetParam(propFaceNames, &names, 0);
    EXPECT_EQ(names, FaceNameList{std::string(31, 'F')});
}

TEST(TextRecord, FaceNamesListNeighboursThatDifferAndRenameEveryRecord)
{
    const TEXT_STYLE a = Style(12, 0, "ＭＳ ゴシック"), a2 = Style(14, 0, "ＭＳ ゴシック");
    const TEXT_STYLE b = Style(12, 0, "ＭＳ 明朝");
    const TEXT_STYLE a3 = Style(16, 0, "ＭＳ ゴシック");
    CVxTextParts part;
    part.SetRectPoints(kBox);
    // Each byte gets its own style: a and a2 share a face and differ only in size.
    ASSERT_TRUE(part.SetContent("abcd", {0, 1, 2, 3}, {a, a2, b, a3}));
    FaceNameList names;
    part.GetParam(propFaceNames, &names, 0);
    // Neighbouring bytes whose faces are equal give one entry, so a and a2 collapse into one,
    // while a3 after b appears again.
    const FaceNameList expected{a.Face(), b.Face(), a.Face()};
    EXPECT_EQ(names, expected);

    const FaceNameReplaceList pairs{{a.Face(), "IPAGothic"}};
    // A single pair renames every style record that carries that face, both runs included.
    EXPECT_EQ(part.SetParam(propFaceNames, &pairs, 0), 1);
    names.clear();
    part.GetParam(propFaceNames, &names, 0);
    EXPECT_EQ(names, (FaceNameList{"IPAGothic", b.Face(), "IPAGothic"}));
}

TEST(TextRecord, CopySharesNoMemoryWithItsOriginal)
{
    auto part = MakeText("copy", kBox);
    const std::vector<uint8_t> before = part->CompactBlock();
    std::unique_ptr<CVxParts> copy = part->Clone(0);
    auto& text = dynamic_cast<CVxTextParts&>(*copy);
    EXPECT_EQ(text.CompactBlock(), before);
    const COLORREF red = 0x0000FF;
    int32_t status = 0;
    // The change is made on the copy only; the original's compact block and its first byte's face
    // colour must stay as before.
    EXPECT_EQ(text.ChangeStyle(4, &red, nullptr, &status), 1);
    EXPECT_EQ(text.GetByteStyle(0).faceColor, red);
    EXPECT_EQ(part->CompactBlock(), before);
    EXPECT_EQ(part->GetByteStyle(0).faceColor, 0u);
}
