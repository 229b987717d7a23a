// Stored forms of drawing objects and pages: exact bytes, version and schema
// gates, and damaged input.
#include "PartsFixtures.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using test_support::Hex;
using test_support::ToHex;

// A kind that has no content when its user value is 77, like an empty text.
class TestEmptyParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(TestEmptyParts)
public:
    // Only the user value 77 counts as empty, which lets a test mix empty and non-empty parts of
    // the same class.
    int32_t IsEmpty() override { return m_userValue == 77 ? 1 : 0; }
};
// The test kind is registered with schema 9 and CVxRectParts as its base, so it is stored and read
// back like a rectangle part.
KADRI_IMPLEMENT_CLASS(TestEmptyParts, CVxRectParts, 9, true)

// A stored class that is no drawing object.
class TestNotAPart : public Serializable {
    KADRI_DECLARE_CLASS(TestNotAPart)
};
// The class can be named in an archive, but because it is not derived from CVxParts,
// ReadObjectOf<CVxParts> must reject it.
KADRI_IMPLEMENT_CLASS(TestNotAPart, Serializable, 1, true)

namespace {
// The layout is little-endian. It has an 18-byte new-class tag, a 4-byte count, two points of two
// doubles each (32 bytes), then 14, 10 and 10 bytes, 88 in all.
const char* const kGoldenRecord =
    "FF FF 09 00 0C 00 43 56 78 52 65 63 74 50 61 72 74 73" // new class, schema 9, "CVxRectParts"
    "02 00 00 00"                                           // point count
    "00 00 00 00 00 00 24 40  00 00 00 00 00 00 34 40"      // (10, 20)
    "00 00 00 00 00 80 5B 40  00 00 00 00 00 80 51 40"      // (110, 70)
    "00 00 00 00  00 00 00 00  00 00 00 00  00 00"          // locked, user value, hidden, flag word
    "00 00 00 00  00 00 00 00  00 00"                       // block effect
    "00 00 00 00 00 00 00 00  00 00";                       // angle, mirror bits

// One object is read through ReadObjectOf at the given file version, and the returned pointer
// takes ownership of it. When left is given, it receives the unread byte count, so a test can
// check that the reader used exactly the record.
std::unique_ptr<CVxParts> LoadPart(const std::vector<uint8_t>& bytes, int32_t version, uint64_t* left = nullptr)
{
    std::unique_ptr<CVxParts> part;
    Load(bytes, [&](Archive& ar) {
        part.reset(ar.ReadObjectOf<CVxParts>());
        if (left)
            *left = ar.BytesLeft();
    }, version);
    return part;
}

// A fresh page is loaded from the bytes, and the cause of any ArchiveException is returned, or
// none when loading succeeds. Exceptions of other types are not caught here.
ArchiveException::Cause LoadPageCause(const std::vector<uint8_t>& bytes, int32_t version = 0x7500)
{
    try {
        CVxPartsPage page;
        Load(bytes, [&](Archive& ar) { page.Serialize(ar); }, version);
    } catch (const ArchiveException& e) {
        return e.GetCause();
    }
    return ArchiveException::none;
}
} // namespace

TEST(PartsArchive, GoldenRecordOfOneRectanglePart)
{
    CVxRectParts part(DRect{10, 20, 110, 70});
    const auto record = Store([&](Archive& ar) { ar.WriteObject(&part); });
    EXPECT_EQ(record.size(), 88u);
    EXPECT_EQ(ToHex(record), ToHex(Hex(kGoldenRecord)));

    CVxPartsPage page;
    page.AddPart(new CVxRectParts(DRect{10, 20, 110, 70}));
    const auto pageBytes = Store([&](Archive& ar) { page.Serialize(ar); });
    // A page writes its part count as 16 bits before the records and a 32-bit word after them.
    // That word is 0 here; the background tests below put 1 there, followed by a background
    // record.
    EXPECT_EQ(ToHex(pageBytes), ToHex(Hex(std::string("01 00") + kGoldenRecord + "00 00 00 00")));

    // A second page in the same archive refers to the class by its index.
    CVxPartsPage other;
    other.AddPart(new CVxRectParts(DRect{10, 20, 110, 70}));
    const auto twoPages = Store([&](Archive& ar) {
        page.Serialize(ar);
        other.Serialize(ar);
    });
    const std::vector<uint8_t> second(twoPages.begin() + pageBytes.size(), twoPages.end());
    // The second page refers to the class already written by the index 01 80. That 2-byte
    // reference replaces the 18-byte new-class tag, which is why the page is 16 bytes shorter.
    EXPECT_EQ(ToHex(std::vector<uint8_t>(second.begin(), second.begin() + 4)), ToHex(Hex("01 00 01 80")));
    EXPECT_EQ(second.size(), pageBytes.size() - 16);

    CVxPartsPage first;
    CVxPartsPage again;
    // Both pages must be read from one archive in the same order, because the second page's class
    // reference only resolves against the class read for the first page.
    Load(twoPages, [&](Archive& ar) {
        first.Serialize(ar);
        again.Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    });
    ASSERT_EQ(again.GetPartCount(), 1);
    EXPECT_EQ(BoxOf(*again.GetPartAt(0)), (DRect{10, 20, 110, 70}));
    // A loaded part points back to the page that read it.
    EXPECT_EQ(again.GetPartAt(0)->GetOwnPage(), &again);
}

TEST(PartsArchive, BaseFieldsFollowObjectSchemaAndFileVersion)
{
    struct Case {
        uint16_t schema;
        int32_t version;
        bool hasUser, hasHiddenAndFlags;
        int blockEffectBytes; // 0, 8 or 10
        int32_t blur;
        int32_t userValue, hidden;
        uint16_t flags, edgeFlags;
    };
    // The cases show when each field is read. The user value is read from schema 2, an 8-byte
    // block effect from schema 4 and a 10-byte one from schema 5. At file version 0x7000 hidden
    // and the flag word are skipped even at schema 9, while 0x7001 reads them. With the 8-byte
    // effect, the edge flags come out as 15 when the blur is 12 and as 0 when it is 0.
    const Case cases[] = {
        {1, 0x7500, false, true, 0, 0, 0, 1, 1, 0},
        {2, 0x7500, true, true, 0, 0, 5, 1, 1, 0},
        {4, 0x7500, true, true, 8, 12, 5, 1, 1, 15},
        {4, 0x7500, true, true, 8, 0, 5, 1, 1, 0},
        {5, 0x7500, true, true, 10, 12, 5, 1, 1, 6},
        {9, 0x7000, true, false, 10, 3, 5, 0, 0, 6},
        {9, 0x7001, true, true, 10, 3, 5, 1, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "schema " << c.schema << " version " << std::hex << c.version);
        ByteBuilder b;
        // After the three points comes the locked word 1. The optional fields then follow in this
        // order: user value, hidden and flag word, transparency (40) with edge blur, and finally
        // the edge flags.
        b.NewClass(c.schema, "CVxParts").Points({{1, 2}, {3, 4}, {5, 6}}).U32(1);
        if (c.hasUser)
            b.U32(5);
        if (c.hasHiddenAndFlags)
            b.U32(1).U16(1);
        if (c.blockEffectBytes >= 8)
            b.U32(40).U32(uint32_t(c.blur));
        if (c.blockEffectBytes == 10)
            b.U16(6);
        // The value 99 makes sure that a callback which never ran cannot pass the check against 0.
        uint64_t left = 99;
        const auto part = LoadPart(b.bytes, c.version, &left);
        ASSERT_TRUE(part);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(part->GetPointCount(), 3u);
        EXPECT_EQ(part->IsLocked(), 1);
        EXPECT_EQ(part->GetUserValue(), c.userValue);
        EXPECT_EQ(part->IsHidden(), c.hidden);
        EXPECT_EQ(part->GetFlagWord(), c.flags);
        // The transparency stays 0 when no block effect was stored.
        EXPECT_EQ(part->GetBlockEffect().transparency, c.blockEffectBytes ? 40 : 0);
        EXPECT_EQ(part->GetBlockEffect().edgeBlur, c.blur);
        EXPECT_EQ(part->GetBlockEffect().edgeFlags, c.edgeFlags);
    }
}

TEST(PartsArchive, PartOfAnOldFileIsStoredInTheNewestLayout)
{
    ByteBuilder b;
    b.NewClass(9, "CVxParts").Points({{1, 2}}).U32(0).U32(0).U32(0).U32(0).U16(0);
    const auto part = LoadPart(b.bytes, 0x7000);
    const auto stored = Store([&](Archive& ar) { ar.WriteObject(part.get()); });
    // Class tag 14 bytes, count and point 20, locked, user, hidden 12, flags 2, block effect 10.
    EXPECT_EQ(stored.size(), 14u + 20 + 12 + 2 + 10);
}

TEST(PartsArchive, PageBackgroundRecordFollowsFileVersion)
{
    // No background record before 0x400.
    {
        CVxPartsPage page;
        uint64_t left = 99;
        // An empty part list is all that is read at version 0x300, and the page has no background.
        Load(Hex("00 00"), [&](Archive& ar) {
            page.Serialize(ar);
            left = ar.BytesLeft();
        }, 0x300);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(page.GetBackGround(), nullptr);
    }
    // 0x500: base part of schema 2 (user value, no hidden, no block effect),
    // angle and mirror, the 128-byte fill record; no path, no picture block.
    // 0x400: no schema (no user value) and the 120-byte fill record.
    struct Case {
        int32_t version;
        bool hasUser;
        std::size_t fillBytes;
    };
    for (const Case& c : {Case{0x500, true, 128}, Case{0x400, false, 120}}) {
        SCOPED_TRACE(c.version);
        ByteBuilder b;
        // The bytes are an empty part list, the word 1 announcing a background, the background's
        // two corner points and its locked word.
        b.U16(0).U32(1).Points({{-455, -275}, {455, 275}}).U32(0);
        if (c.hasUser)
            b.U32(9);
        b.F64(0).U16(0);
        b.U32(1).U32(0).U32(0x00FFEEDD).U32(0); // solid fill, face colour
        // Zeros pad the fill record to its full size after the 16 bytes written on the line above.
        b.Zeros(c.fillBytes - 16);
        CVxPartsPage page;
        uint64_t left = 99;
        Load(b.bytes, [&](Archive& ar) {
            page.Serialize(ar);
            left = ar.BytesLeft();
        }, c.version);
        EXPECT_EQ(left, 0u);
        ASSERT_NE(page.GetBackGround(), nullptr);
        EXPECT_EQ(page.HasBackGround(), 1);
        EXPECT_EQ(page.GetBackGround()->GetUserValue(), c.hasUser ? 9 : 0);
        EXPECT_EQ(page.GetBackGround()->GetFill().mode, fillSolid);
        EXPECT_EQ(page.GetBackGround()->GetFill().faceColor, 0x00FFEEDDu);
        EXPECT_EQ(BoxOf(*page.GetBackGround()), (DRect{-455, -275, 455, 275}));
        // The fit mode is not read at these versions, and the loaded background reports 2.
        EXPECT_EQ(page.GetBackGround()->GetFitMode(), 2);
    }
}

TEST(PartsArchive, BackgroundRoundTripsAndOlderPictureBlocksMapToTheirOffsets)
{
    auto* background = new CVxBackGround;
    background->SetRect({-455, -275, 455, 275});
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.detailWord2 = 7;
    background->SetFill(fill);
    CVxPartsPage page;
    page.SetBackGround(background);
    const auto bytes = Store([&](Archive& ar) { page.Serialize(ar); });
    CVxPartsPage loaded;
    Load(bytes, [&](Archive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.GetBackGround(), nullptr);
    EXPECT_EQ(loaded.GetBackGround()->GetFill().mode, fillGradient);
    EXPECT_EQ(loaded.GetBackGround()->GetFill().detailWord2, 7);
    // Writing the loaded page again gives the same bytes, so no field is lost on the round trip.
    EXPECT_EQ(Store([&](Archive& ar) { loaded.Serialize(ar); }), bytes);

    // Version 0x7000: 128-byte picture block; the fade level is dropped and
    // the filter values move from 104.. to 128...
    ByteBuilder b;
    b.U16(0).U32(1).Points({{0, 0}, {10, 10}}).U32(0).U32(0).U32(0).U32(0).U16(0).F64(0).U16(0);
    b.Zeros(128).Zeros(1); // fill record, empty path
    ByteBuilder block;
    // The 128-byte block has 2 at offset 88, then 4, 5, 60, 0xFF and 9 from offset 104, four bytes
    // apart. After loading, 88 holds 0 and the values from 104, 112 and 120 sit 24 bytes later, at
    // 128, 136 and 144. The word after the block becomes the fit mode 4.
    block.Zeros(88).U32(2).Zeros(12).U32(4).U32(5).U32(60).U32(0xFF).U32(9).Zeros(4);
    b.Append(block.bytes).U32(4);
    CVxPartsPage old;
    Load(b.bytes, [&](Archive& ar) { old.Serialize(ar); }, 0x7000);
    const auto& stored = old.GetBackGround()->GetPictureBlock();
    EXPECT_EQ(stored[88], 0);
    EXPECT_EQ(stored[128], 4);
    EXPECT_EQ(stored[136], 60);
    EXPECT_EQ(stored[144], 9);
    EXPECT_EQ(old.GetBackGround()->GetFitMode(), 4);
}

TEST(PartsArchive, BackgroundPictureBlockStartsWithTheEffectDefaults)
{
    // A new background starts with 50 at offset 0x74 of its picture block.
    EXPECT_EQ(CVxBackGround().GetPictureBlock()[0x74], 50);
    // The oldest picture block (0x2000) does not reach 0x74: the default stays.
    // Base of schema 4: locked, user value, the 8-byte block effect.
    ByteBuilder b;
    b.U16(0).U32(1).Points({{0, 0}, {10, 10}}).U32(0).U32(0).U32(0).U32(0).F64(0).U16(0);
    b.Zeros(128).Zeros(1).Zeros(112).U32(2); // fill record, empty path, picture block, fit mode
    CVxPartsPage old;
    Load(b.bytes, [&](Archive& ar) { old.Serialize(ar); }, 0x2000);
    ASSERT_NE(old.GetBackGround(), nullptr);
    EXPECT_EQ(old.GetBackGround()->GetPictureBlock()[0x74], 50);
}

TEST(PartsArchive, BackgroundFillRecordKeepsItsReservedWord)
{
    auto* background = new CVxBackGround;
    background->SetRect({-455, -275, 455, 275});
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.detailHalfWord = 0x1234; // marks the end of the fields
    background->SetFill(fill);
    CVxPartsPage page;
    page.SetBackGround(background);
    std::vector<uint8_t> bytes = Store([&](Archive& ar) { page.Serialize(ar); });
    // The search finds 0x1234 in little-endian order, followed by the reserved half word. That
    // half word is then overwritten with AB CD, which reads back as 0xCDAB.
    const std::vector<uint8_t> mark{0x34, 0x12, 0, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bytes.end());
    at[2] = 0xAB;
    at[3] = 0xCD;
    CVxPartsPage loaded;
    Load(bytes, [&](Archive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.GetBackGround(), nullptr);
    EXPECT_EQ(loaded.GetBackGround()->GetFill().reserved126, 0xCDAB);
    // The reserved word is kept and written back unchanged.
    EXPECT_EQ(Store([&](Archive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(PartsArchive, EmptyPartsAreDroppedAfterLoading)
{
    TestDocument document;
    CVxPartsPage page;
    for (int32_t value : {1, 77, 2}) {
        auto* part = new TestEmptyParts;
        part->SetUserValue(value);
        page.AddPart(part);
    }
    const auto bytes = Store([&](Archive& ar) { page.Serialize(ar); });
    CVxPartsPage loaded;
    Load(bytes, [&](Archive& ar) { loaded.Serialize(ar); }, 0x7500, &document);
    // The part with value 77 is dropped when loading. The loaded list holds 2 and then 1, and each
    // survivor gets the loading page and the document passed to Load.
    ASSERT_EQ(loaded.GetPartCount(), 2);
    EXPECT_EQ(loaded.GetPartAt(0)->GetUserValue(), 2);
    EXPECT_EQ(loaded.GetPartAt(1)->GetUserValue(), 1);
    EXPECT_EQ(loaded.GetPartAt(1)->GetOwnPage(), &loaded);
    EXPECT_EQ(loaded.GetDocument(), &document);
}

TEST(PartsArchive, GroupReadsItsOwnSchemaAfterItsChildren)
{
    ByteBuilder child;
    // The child is a plain CVxParts: its points, locked, user value, hidden, flag word and a
    // 10-byte block effect, without angle or mirror.
    child.NewClass(9, "CVxParts").Points({{0, 0}, {10, 10}}).U32(0).U32(0).U32(0).U16(0).Zeros(10);
    struct Case {
        uint16_t groupSchema;
        bool hasLocked;
    };
    for (const Case& c : {Case{0, false}, Case{9, true}}) {
        SCOPED_TRACE(c.groupSchema);
        ByteBuilder b;
        // The group's own schema is written in its tag, but its locked word is only read after the
        // child list, and only when that schema is non-zero.
        b.NewClass(c.groupSchema, "CVxGroupParts").U16(1).Append(child.bytes);
        if (c.hasLocked)
            b.U32(1);
        uint64_t left = 99;
        const auto part = LoadPart(b.bytes, 0x7500, &left);
        EXPECT_EQ(left, 0u);
        auto* group = dynamic_cast<CVxGroupParts*>(part.get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->IsLocked(), c.hasLocked ? 1 : 0);
        ASSERT_EQ(group->GetChildren().size(), 1u);
        EXPECT_EQ(group->GetChildren()[0]->GetParent(), group);
        // The group's box is derived from its single child's box, 0,0 to 10,10.
        EXPECT_EQ(BoxOf(*group), (DRect{0, 0, 10, 10}));
    }
}

TEST(PartsArchive, GroupKeepsLockButNotItsOtherBaseFields)
{
    CVxPartsPage page;
    page.AddPart(new CVxRectParts(DRect{0, 0, 10, 10}));
    CVxGroupParts* group = GroupOnPage(page, {page.GetPartAt(0)});
    group->SetLocked(1);
    group->SetShown(0);
    group->SetUserValue(3);
    // Copies keep every field ...
    const auto copy = group->Clone(0);
    EXPECT_EQ(copy->IsHidden(), 1);
    EXPECT_EQ(copy->GetUserValue(), 3);
    EXPECT_EQ(copy->IsLocked(), 1);
    // ... but the stored form holds the lock only.
    CVxPartsPage loaded;
    Load(Store([&](Archive& ar) { page.Serialize(ar); }), [&](Archive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetPartCount(), 1);
    EXPECT_EQ(loaded.GetPartAt(0)->IsLocked(), 1);
    EXPECT_EQ(loaded.GetPartAt(0)->IsHidden(), 0);
    // After a store and load, the group keeps its lock, while hidden and the user value return to
    // 0.
    EXPECT_EQ(loaded.GetPartAt(0)->GetUserValue(), 0);
}

TEST(PartsArchive, DamagedPagesGiveArchiveErrors)
{
    // Every level opens a group with one child. After the first level, each level names the group
    // class by the reference 0x8001, so 200 levels take only a few bytes each. The badIndex
    // result, rather than endOfFile, shows that the depth is refused before the data runs out.
    auto nested = [](int depth) {
        ByteBuilder b;
        b.U16(1).NewClass(9, "CVxGroupParts").U16(1);
        for (int i = 1; i < depth; ++i)
            b.U16(0x8001).U16(1);
        return b.bytes;
    };
    ByteBuilder twice; // the same object twice in one list
    // The second entry refers back to the object just read, so the same object would appear twice
    // in one list.
    twice.U16(2).Append(Hex(kGoldenRecord)).U16(2).U32(0);
    ByteBuilder threePoints;
    threePoints.U16(1).NewClass(9, "CVxRectParts").Points({{0, 0}, {1, 1}, {2, 2}}).Zeros(34);
    ByteBuilder hugeCount;
    // A count of 0xFFFFF needs far more point bytes than follow, so the reader runs out of data.
    hugeCount.U16(1).NewClass(9, "CVxParts").U32(0x000FFFFF).Zeros(64);
    ByteBuilder tooManyPoints;
    // A count of 0x10000000 is refused as badIndex rather than endOfFile, before any points are
    // read.
    tooManyPoints.U16(1).NewClass(9, "CVxParts").U32(0x10000000);
    ByteBuilder notAPart;
    notAPart.U16(1).NewClass(1, "TestNotAPart");
    ByteBuilder oleItem;
    oleItem.U16(1).NewClass(9, "CVxOLEParts").Points({{0, 0}, {1, 1}}).Zeros(34).U32(100).U32(100);
    // An embedded part followed by a CVxCntrItem record is refused with badClass.
    oleItem.NewClass(0, "CVxCntrItem").Zeros(16);
    ByteBuilder pictureBackground;
    // The background uses a picture fill, and the record stops before all the data it needs.
    pictureBackground.U16(0).U32(1).Points({{0, 0}, {1, 1}}).Zeros(34).U32(fillPicture).Zeros(124).Zeros(64);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ArchiveException::Cause cause;
    };
    const Case cases[] = {
        {"same object twice", twice.bytes, ArchiveException::badIndex},
        {"null entry", Hex("01 00 00 00 00 00 00 00"), ArchiveException::badIndex},
        {"rectangle of three points", threePoints.bytes, ArchiveException::badIndex},
        {"point count beyond the data", hugeCount.bytes, ArchiveException::endOfFile},
        {"point count beyond the maximum", tooManyPoints.bytes, ArchiveException::badIndex},
        {"class of another kind", notAPart.bytes, ArchiveException::badClass},
        {"unknown class", Hex("01 00 FF FF 09 00 05 00 43 56 78 58 58"), ArchiveException::badClass},
        {"groups nested too deep", nested(200), ArchiveException::badIndex},
        {"embedded item", oleItem.bytes, ArchiveException::badClass},
        {"picture background cut short", pictureBackground.bytes, ArchiveException::endOfFile},
        {"list count beyond the data", Hex("FF FF FF FF FF 00"), ArchiveException::endOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadPageCause(c.bytes), c.cause) << c.what;

    // Every cut of a good page fails cleanly.
    const auto good = Hex(std::string("01 00") + kGoldenRecord + "00 00 00 00");
    // Every shorter prefix of a good page, including the empty one, ends in endOfFile rather than
    // some other error.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_EQ(LoadPageCause(std::vector<uint8_t>(good.begin(), good.begin() + length)), ArchiveException::endOfFile)
            << length;
}

TEST(PartsArchive, EmbeddedPartWithoutItemRoundTrips)
{
    CVxPartsPage page;
    auto* ole = new CVxOLEParts(DRect{0, 0, 500, 300});
    ole->SetExtent({5000, 3000});
    page.AddPart(ole);
    const auto bytes = Store([&](Archive& ar) { page.Serialize(ar); });
    CVxPartsPage loaded;
    Load(bytes, [&](Archive& ar) { loaded.Serialize(ar); });
    auto* copy = dynamic_cast<CVxOLEParts*>(loaded.GetPartAt(0));
    ASSERT_NE(copy, nullptr);
    // An embedded part stored without an item keeps its extent and loads with a null item.
    EXPECT_EQ(copy->GetExtent(), (OleExtent{5000, 3000}));
    EXPECT_EQ(copy->GetItem(), nullptr);
}
