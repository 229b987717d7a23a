/*
 * Tests CHenkei, the envelope engine: SetAttr fits a row of kEnvelopeRows, a top and a bottom
 * cubic curve, to the text extent; ScaleBy and UpdateAttr resize or keep those curves; glyph
 * outlines are mapped through per-character spans, bands and patches into warped contours;
 * Serialize writes, reads and refuses the archive form. Attributes come either with an extent set
 * by hand or measured on the box font of em 100, whose plain geometry lets positions be checked to
 * exact numbers. The last test uses two installed faces and checks only contour counts and bounds,
 * as their shapes are not known in advance.
 */
#include "arttext/ArtGlyphSource.h"
#include "arttext/Henkei.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstring>

using namespace test_support;

namespace {

// Sets the row and extent directly, without measuring any text, so curve tests can pick round
// numbers; tests that need glyph positions use BoxTextAttr instead.
ARTTEXT_ATTR EnvelopeAttr(uint16_t row, int32_t width, int32_t height)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = artEngineEnvelope;
    attr.shape = row;
    attr.extentCx = width;
    attr.extentCy = height;
    return attr;
}

// A measured text on the box font of em 100.
ARTTEXT_ATTR BoxTextAttr(uint16_t row, const std::string& utf8)
{
    // The extent starts at zero and MeasureWith fills it from the box font: three characters of
    // advance 100 give extentCx 300, as the space test asserts.
    ARTTEXT_ATTR attr = EnvelopeAttr(row, 0, 0);
    SetArtText(attr, Sjis(utf8));
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    return attr;
}

void ExpectPoint(const DPoint& p, double x, double y, const char* what)
{
    // Curve points are percents scaled in doubles, so an exact match is too strict while 1e-9
    // still catches any real shift.
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

std::vector<uint8_t> Stored(CHenkei& engine)
{
    // Serializes into a byte vector, used both for size checks and to compare a reloaded engine
    // byte for byte.
    return StoreToBytes([&](Archive& ar) { engine.Serialize(ar); });
}

// 8 + 64 + 2 + 8 = 82 bytes precede the attribute block; the round-trip test checks that the 668
// bytes after them are the attribute itself, and the damage tests patch attribute fields at
// offsets from here.
constexpr std::size_t kBlockInArchive = 8 + 4 * 16 + 2 + 8;

} // namespace

TEST(Henkei, RowZeroSpansAQuarterBeyondTheText)
{
    CHenkei engine;
    engine.SetAttr(EnvelopeAttr(0, 1000, 200), 254.0);
    // With a 1000 × 200 extent the bottom runs from -250 to 1250, a quarter of 1000 past each end,
    // while the top ends at 1000.
    ExpectPoint(engine.BottomCurve()[0], -250, 200, "bottom P0");
    ExpectPoint(engine.BottomCurve()[3], 1250, 200, "bottom P3");
    ExpectPoint(engine.TopCurve()[3], 1000, 0, "top P3");
    ExpectPoint(engine.EnvelopeSize(), 1500, 200, "size");
    // An offset of 250 moves the text's origin onto the envelope's left edge, which lies 250 left
    // of it.
    ExpectPoint(engine.EnvelopeOffset(), 250, 0, "offset");
    ExpectPoint(engine.OverallSize(), 1500, 200, "overall");
}

TEST(Henkei, UpdateKeepsTheEnvelopeUnlessTheRowChanges)
{
    CHenkei engine;
    engine.SetAttr(EnvelopeAttr(0, 1000, 200), 254.0);
    // Doubles only x: the size becomes 3000 × 200 and bottom P0 goes from -250 to -500.
    engine.ScaleBy(2, 1);
    ExpectPoint(engine.EnvelopeSize(), 3000, 200, "scaled size");
    ExpectPoint(engine.BottomCurve()[0], -500, 200, "scaled bottom P0");
    const CubicCurve top = engine.TopCurve();
    const CubicCurve bottom = engine.BottomCurve();

    // Same row, another text extent: the resized curves stay.
    ARTTEXT_ATTR same = EnvelopeAttr(0, 400, 100);
    same.style.faceColor = 0xFF;
    // The row is unchanged, so the curves stay although the extent is now 400 × 100, while other
    // fields such as the face colour are still taken.
    engine.UpdateAttr(same);
    EXPECT_EQ(engine.TopCurve(), top);
    EXPECT_EQ(engine.BottomCurve(), bottom);
    EXPECT_EQ(engine.Attr().style.faceColor, 0xFFu);

    // A new row of nominal extent 100 % × 100 % fills the old box.
    engine.ScaleBy(0.5, 1);
    // After halving, the box is 1500 × 200; row 9 refits to it, so each 1 % of the row is 15
    // across and 2 down, as the P1 check at 33 % shows.
    engine.UpdateAttr(EnvelopeAttr(9, 400, 100));
    ExpectPoint(engine.TopCurve()[0], 0, 0, "row 9 top P0");
    ExpectPoint(engine.TopCurve()[3], 1500, 0, "row 9 top P3");
    ExpectPoint(engine.BottomCurve()[3], 1500, 200, "row 9 bottom P3");
    ExpectPoint(engine.TopCurve()[1], 33 * 15.0, 33 * 2.0, "row 9 top P1");
}

TEST(Henkei, EveryRowFitsTheTextToItsNominalExtent)
{
    // With a 1000 × 200 extent a row percent is 10 across and 2 down; the measured size may differ
    // from the nominal one by 1.5 %.
    for (uint16_t row = 0; row < kArtEnvelopeRows; ++row) {
        const EnvelopeRow& r = kEnvelopeRows[row];
        CHenkei engine;
        engine.SetAttr(EnvelopeAttr(row, 1000, 200), 254.0);
        ExpectPoint(engine.TopCurve()[0], r.top[0][0] * 10.0, r.top[0][1] * 2.0, "top P0");
        ExpectPoint(engine.BottomCurve()[2], r.bottom[2][0] * 10.0, r.bottom[2][1] * 2.0, "bottom P2");
        // The row's nominal extent is the envelope's, to its rounding.
        EXPECT_NEAR(engine.EnvelopeSize().x, r.widthPercent * 10.0, r.widthPercent * 10.0 * 0.015) << row;
        EXPECT_NEAR(engine.EnvelopeSize().y, r.heightPercent * 2.0, r.heightPercent * 2.0 * 0.015) << row;
    }
}

TEST(Henkei, ASpaceHasNoOutlineAndTheNextCharacterStartsOneAdvanceFurther)
{
    // Row 13: a straight top edge, the text 300 wide.
    CHenkei engine;
    // The full-width space between the two characters yields no contour, yet it still advances
    // 100, so the second box starts at 200.
    engine.SetAttr(BoxTextAttr(13, "あ　あ"), 254.0);
    ASSERT_EQ(engine.Attr().extentCx, 300);
    const auto contours = engine.WarpedOutlines(BoxGlyphSource(100));
    ASSERT_EQ(contours.size(), 2u);
    // A box of four line segments: 13 points, the last the first.
    ASSERT_EQ(contours[1].size(), 13u);
    EXPECT_EQ(contours[1].front(), contours[1].back());
    auto leftmost = [](const std::vector<DPoint>& c) {
        return std::min_element(c.begin(), c.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
    };
    EXPECT_NEAR(leftmost(contours[0]), 0.0, 1.0);
    EXPECT_NEAR(leftmost(contours[1]), 200.0, 1.0);
}

TEST(Henkei, PatchFollowsTheTextOrTurnsForUpright)
{
    // One box character on row 13, 100 × 100: the box spans t 0 .. 0.9 and
    // the whole cell across.
    struct Case {
        uint8_t orientation;
        DPoint topLeft;
        DPoint topRight;
    } const cases[] = {
        {artStandard, {0, 0}, {90, 0}},
        // Upright turns the glyph a quarter counter-clockwise, never mirrors it.
        {artUpright, {0, 90}, {0, 0}},
    };
    for (const Case& c : cases) {
        ARTTEXT_ATTR attr = BoxTextAttr(13, "あ");
        attr.orientation = c.orientation;
        CHenkei engine;
        engine.SetAttr(attr, 254.0);
        CharOutline outline;
        GLYPHMETRICS metrics;
        // 0x82A0 is the code of the character in the text above, read on its own to get the box
        // and metrics in glyph space.
        ASSERT_TRUE(ReadCharOutline(BoxGlyphSource(100), 0x82A0, outline, metrics));
        ExpectPoint(outline.boxMin, 10, -20, "box min");
        ExpectPoint(outline.boxMax, 90, 80, "box max");
        // The black box ends 90 into a 100 cell, so the span along the curves ends at t 0.9.
        const ParamRange span = engine.GetCharSpan(0.0, metrics, BoxGlyphSource(100).TextMetrics());
        EXPECT_DOUBLE_EQ(span.to, 0.9);
        const ParamRange band = engine.GetCharBand(0, metrics, BoxGlyphSource(100).TextMetrics());
        EXPECT_DOUBLE_EQ(band.from, 0.0);
        EXPECT_DOUBLE_EQ(band.to, 1.0);
        const CharPatch patch = engine.GetCharPatch(span, band);
        const std::vector<DPoint> corners{{10, 80}, {90, 80}};
        // The two points are the top edge of the box; standard orientation maps it to
        // (0,0)–(90,0), while upright turns it onto the left side, running from (0,90) up to
        // (0,0).
        const std::vector<DPoint> warped = engine.WarpContour(corners, patch, outline.boxMin, outline.boxMax);
        EXPECT_NEAR(warped[0].x, c.topLeft.x, 1e-9) << int(c.orientation);
        EXPECT_NEAR(warped[0].y, c.topLeft.y, 1e-9) << int(c.orientation);
        // The far corner lies on a curve rather than at a control point, so it is checked only to
        // half a unit.
        EXPECT_NEAR(warped[1].x, c.topRight.x, 0.5) << int(c.orientation);
        EXPECT_NEAR(warped[1].y, c.topRight.y, 0.5) << int(c.orientation);
    }
}

TEST(Henkei, VerticalTextRunsDownItsColumn)
{
    // At this scale a character's font height is 100, as is the box font's
    // cell: the column is 100 wide and the two characters 200 long.
    constexpr double kScale = 360.0;
    ARTTEXT_ATTR attr = BoxTextAttr(15, "aあ");
    attr.direction = artVertical;
    CHenkei engine;
    engine.SetAttr(attr, kScale);
    ExpectPoint(engine.EnvelopeSize(), 100, 200, "standing envelope");
    const BoxGlyphSource boxes(100);
    GLYPHMETRICS metrics;
    boxes.Glyph('a', metrics);
    // The advance of "a" is 50: a quarter of the column either side.
    const ParamRange band = engine.GetCharBand(0, metrics, boxes.TextMetrics());
    // (100 - 50) / 2 = 25 of the 100-wide column on each side gives the band 0.25 to 0.75.
    EXPECT_DOUBLE_EQ(band.from, 0.25);
    EXPECT_DOUBLE_EQ(band.to, 0.75);
    // The second cell from its top: the lower half of the column.
    const ParamRange span = engine.GetCharSpan(100.0, metrics, boxes.TextMetrics());
    EXPECT_DOUBLE_EQ(span.from, 0.5);
    EXPECT_DOUBLE_EQ(span.to, 1.0);
    // Every point stays within the envelope.
    for (const auto& contour : engine.WarpedOutlines(boxes))
        for (const DPoint& p : contour) {
            EXPECT_GE(p.x, -1e-9);
            EXPECT_LE(p.x, 100 + 1e-9);
            EXPECT_GE(p.y, -1e-9);
            EXPECT_LE(p.y, 200 + 1e-9);
        }

    // Kept upright, the column lies along the curves; a horizontal line
    // kept upright runs down from the top curve instead.
    attr.orientation = artUpright;
    // Changing orientation and direction through SetAttr rebuilds the envelope each time; the
    // sizes asserted here are the three cases.
    engine.SetAttr(attr, kScale);
    ExpectPoint(engine.EnvelopeSize(), 200, 100, "lying envelope");
    attr.direction = artHorizontal;
    engine.SetAttr(attr, kScale);
    ExpectPoint(engine.EnvelopeSize(), 100, 150, "standing line");
}

TEST(Henkei, CopyTakesTheExtrusionOnlyWith3D)
{
    CHenkei source;
    ARTTEXT_ATTR attr = EnvelopeAttr(4, 600, 100);
    // The source's settings differ from the copy's in every field checked below, so each check
    // shows that the field was copied.
    source.SetAttr(attr, 300.0);
    source.SetMirrorBits(3);
    source.SetRotation(45);
    CHenkei copy;
    copy.SetAttr(EnvelopeAttr(0, 10, 10), 254.0);
    const DPoint extruded = copy.ExtrudedSize();
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(copy.TopCurve(), source.TopCurve());
    EXPECT_EQ(copy.BottomCurve(), source.BottomCurve());
    EXPECT_EQ(copy.OverallSize(), source.OverallSize());
    EXPECT_EQ(copy.MirrorBits(), 3);
    EXPECT_EQ(copy.Rotation(), 45);
    EXPECT_EQ(copy.DrawScale(), 300.0);
    // The shape stays 0: CopyFrom takes the curves, sizes, mirror bits, rotation and draw scale
    // but leaves the attribute block as it was.
    EXPECT_EQ(copy.Attr().shape, 0); // the block is the object's to copy
    // The attribute leaves 3D off, so the copy's extruded size is still its own.
    EXPECT_EQ(copy.ExtrudedSize(), extruded);
}

TEST(Henkei, ArchiveFormRoundTripsWithAndWithout3D)
{
    for (int32_t threeD : {0, 1}) {
        ARTTEXT_ATTR attr = BoxTextAttr(22, "カドリ名刺");
        attr.threeD = threeD;
        CHenkei engine;
        engine.SetAttr(attr, 254.0);
        engine.SetMirrorBits(2);
        engine.SetRotation(-30.5);
        engine.ScaleBy(1.5, 0.75);
        const std::vector<uint8_t> bytes = Stored(engine);
        // The archive holds the prefix, the 668-byte attribute, 128 further bytes and, with 3D on,
        // 32 more.
        ASSERT_EQ(bytes.size(), kBlockInArchive + 668 + 128 + (threeD ? 32 : 0)) << threeD;
        EXPECT_EQ(std::memcmp(bytes.data() + kBlockInArchive, &engine.Attr(), 668), 0);

        CHenkei read;
        LoadFromBytes(bytes, [&](Archive& ar) { read.Serialize(ar); });
        // Storing the reloaded engine must reproduce the same bytes, so no field is lost or
        // reordered on the way through.
        EXPECT_EQ(Stored(read), bytes) << threeD;
        EXPECT_EQ(read.TopCurve(), engine.TopCurve());
        EXPECT_EQ(read.MirrorBits(), 2);
        EXPECT_EQ(read.Rotation(), -30.5);
        if (threeD) {
            EXPECT_EQ(read.ExtrudedSize(), engine.ExtrudedSize());
        }
    }
}

TEST(Henkei, OldDocumentsHoldTheShortBlock)
{
    ARTTEXT_ATTR attr = BoxTextAttr(5, "名刺");
    attr.style.gradient.detail1 = 7;
    CHenkei engine;
    engine.SetAttr(attr, 254.0);
    const std::vector<uint8_t> now = Stored(engine);
    // The old form replaces the 12 attribute bytes from offset 194 with 4 filler bytes, eight
    // bytes shorter overall.
    std::vector<uint8_t> old(now.begin(), now.begin() + kBlockInArchive + 194);
    old.insert(old.end(), 4, 0xEE);
    old.insert(old.end(), now.begin() + kBlockInArchive + 206, now.end());

    CHenkei read;
    // Loaded with 0x400, the reader must take the short block: detail1 comes back 0 rather than 7,
    // and the later fields, the character count, the advances and the curves, still line up.
    LoadFromBytes(old, [&](Archive& ar) { read.Serialize(ar); }, 0x400);
    EXPECT_EQ(read.Attr().style.gradient.detail1, 0);
    EXPECT_EQ(read.Attr().charCount, 2);
    EXPECT_EQ(read.Attr().advances[1], 100);
    EXPECT_EQ(read.BottomCurve(), engine.BottomCurve());
}

TEST(Henkei, DamagedArchivesAreRefusedAndChangeNothing)
{
    CHenkei engine;
    engine.SetAttr(BoxTextAttr(3, "名刺"), 254.0);
    const std::vector<uint8_t> good = Stored(engine);
    struct Case {
        const char* what;
        std::size_t offset;
        uint16_t value;
    } const cases[] = {
        {"row 31", 2, 31}, {"65 bytes", 216, 65}, {"65 characters", 218, 65},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        WriteLe16(bad.data() + kBlockInArchive + c.offset, c.value);
        CHenkei target;
        target.SetAttr(EnvelopeAttr(1, 10, 10), 100.0);
        EXPECT_THROW(LoadFromBytes(bad, [&](Archive& ar) { target.Serialize(ar); }), ArchiveException) << c.what;
        // A refused load leaves the target's shape and draw scale as SetAttr left them.
        EXPECT_EQ(target.Attr().shape, 1) << c.what;
        EXPECT_EQ(target.DrawScale(), 100.0) << c.what;
    }
    // An archive one byte short is refused as well.
    std::vector<uint8_t> shortBytes(good.begin(), good.end() - 1);
    CHenkei target;
    EXPECT_THROW(LoadFromBytes(shortBytes, [&](Archive& ar) { target.Serialize(ar); }), ArchiveException);
}

TEST(Henkei, InstalledFacesBendInsideTheEnvelope)
{
    for (const char* face : {"IPAGothic", "IPAMincho"}) {
        // Row 2 with a zero extent; Measure below fills the extent with the real face's metrics.
        ARTTEXT_ATTR attr = EnvelopeAttr(2, 0, 0);
        std::memset(attr.style.faceName, 0, sizeof attr.style.faceName);
        std::memcpy(attr.style.faceName, face, std::strlen(face));
        SetArtText(attr, Sjis("カドリ 名刺"));
        const CArtShared shared(254.0);
        ASSERT_TRUE(shared.Measure(attr)) << face;
        std::optional<GdiFont> font = shared.CreateArtFont(attr.style, 0.0);
        ASSERT_TRUE(font) << face;
        const FontGlyphSource glyphs(*font);
        CHenkei engine;
        engine.SetAttr(attr, 254.0);

        std::size_t expected = 0;
        for (uint32_t code : Cp932Codes(ArtText(attr))) {
            CharOutline outline;
            GLYPHMETRICS metrics;
            // Characters for which no outline can be read add nothing, so the expected count
            // follows the same rule as WarpedOutlines.
            if (ReadCharOutline(glyphs, code, outline, metrics))
                expected += outline.contours.size();
        }
        const auto contours = engine.WarpedOutlines(glyphs);
        ASSERT_GT(expected, 5u) << face;
        EXPECT_EQ(contours.size(), expected) << face;
        // Every point lies in the envelope's box, up to the glyphs' overhang.
        const double margin = 0.1 * engine.EnvelopeSize().y;
        // In the warped contours' coordinates the envelope box starts at minus the offset, the
        // text origin being shifted by it.
        const double left = -engine.EnvelopeOffset().x, top = -engine.EnvelopeOffset().y;
        for (const auto& contour : contours)
            for (const DPoint& p : contour) {
                EXPECT_GE(p.x, left - margin) << face;
                EXPECT_LE(p.x, left + engine.EnvelopeSize().x + margin) << face;
                EXPECT_GE(p.y, top - margin) << face;
                EXPECT_LE(p.y, top + engine.EnvelopeSize().y + margin) << face;
            }
    }
}
