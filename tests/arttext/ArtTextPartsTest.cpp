// The decorated-text object: its stored record (both engines, 3-D, the
// reserved value of schema 2 and later, the older short block), its box at
// the engine's size, the minimum a handle drag stops at, the mirror rules of
// flips and turns, the property codes, the render cache of a text with a
// block effect, the screen copy of a solid text and the extent that holds
// what it paints.
#include "arttext/ArtShared.h"
#include "arttext/ArtTextParts.h"
#include "framework/parts/RectParts.h"
#include "framework/render/DeviceCopy.h"
#include "framework/render/Memory.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace test_support;

namespace {

// Builds a part in the order the object needs: block, 254 units per inch, text, and then the block
// applied to a fresh engine. It starts from a 1 × 1 box at (100, 100) that FitNaturalSize grows to
// the engine's size. faceColor 0x0000FF is red, which the drawing test counts as qRgb(255, 0, 0).
std::unique_ptr<CVxArtTextParts> MakeArt(uint8_t engine, uint16_t shape, bool threeD, const char* utf8 = "カドリ名刺")
{
    auto art = std::make_unique<CVxArtTextParts>();
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = engine;
    attr.shape = shape;
    attr.threeD = threeD ? 1 : 0;
    attr.angleX = 20;
    attr.angleY = 30;
    attr.style.faceColor = 0x0000FF;
    art->SetAttr(attr);
    art->SetUnitsPerInch(254.0);
    const std::string text = Sjis(utf8);
    EXPECT_EQ(art->SetText(&text), 1);
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{100, 100, 101, 101});
    art->FitNaturalSize(nullptr, nullptr);
    return art;
}

// Stores through an archive over memory and returns exactly the bytes the part wrote.
std::vector<uint8_t> Store(CVxParts& part)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test.kd5");
    part.Serialize(ar);
    return stream.TakeBytes();
}

// The file version and object schema are set before Serialize reads, because they decide which
// fields the record holds. The check at the end fails if any byte is left unread.
void Load(CVxParts& part, const std::vector<uint8_t>& bytes, uint32_t schema, int32_t version = Archive::kCurrentFileVersion)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    ar.SetFileVersion(version);
    ar.SetObjectSchema(schema);
    part.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// The base's fields of a two-corner object: the user value, then the
// hidden flag and flag word (not in documents of version 0x7000 and older).
constexpr std::ptrdiff_t kUserValueAt = 4 + 2 * 16 + 4, kHiddenAt = kUserValueAt + 4, kHiddenSize = 6;

// Where the object's own fields start: after the rectangle form.
std::size_t OwnFieldsOffset(CVxArtTextParts& art)
{
    // A plain rectangle part with the same corners stores exactly the base form, so its length is
    // the offset of the art part's own fields.
    CVxRectParts base(art.GetRectPoints());
    return Store(base).size();
}

TEST(ArtTextRecord, BothEnginesAndThreeDStoreSelectorScaleReservedAndTheActiveEngineOnly)
{
    for (const auto& [engine, shape, threeD] : {std::tuple{artEngineCurve, 0, false}, std::tuple{artEngineCurve, 2, true},
                                                 std::tuple{artEngineEnvelope, 12, false},
                                                 std::tuple{artEngineEnvelope, 3, true}}) {
        SCOPED_TRACE(testing::Message() << int(engine) << "/" << shape << "/" << threeD);
        auto art = MakeArt(engine, uint16_t(shape), threeD);
        const std::vector<uint8_t> bytes = Store(*art);
        const std::size_t own = OwnFieldsOffset(*art);
        // The own fields begin with 1 byte for the engine, an 8-byte double scale at +1 and a
        // 4-byte reserved value at +9. The active engine's record follows from +13.
        ASSERT_GT(bytes.size(), own + 13);
        EXPECT_EQ(bytes[own], engine);
        double scale = 0;
        std::memcpy(&scale, &bytes[own + 1], 8);
        EXPECT_EQ(scale, 254.0);
        EXPECT_EQ(ReadLe32(&bytes[own + 9]), 0u);
        // Only the active engine follows.
        MemoryStream engineStream;
        Archive engineAr(engineStream, Archive::Mode::store, "test.kd5");
        // Serialize is not const, so the engine is cast to store it into a second stream for
        // comparing lengths.
        if (engine == artEngineCurve)
            const_cast<CTypeAlign&>(art->CurveEngine()).Serialize(engineAr);
        else
            const_cast<CHenkei&>(art->EnvelopeEngine()).Serialize(engineAr);
        EXPECT_EQ(bytes.size(), own + 13 + engineStream.TakeBytes().size());

        CVxArtTextParts read;
        Load(read, bytes, 9);
        EXPECT_EQ(read.Engine(), engine);
        EXPECT_EQ(std::memcmp(&read.Attr(), &art->Attr(), sizeof(ARTTEXT_ATTR)), 0);
        EXPECT_EQ(Store(read), bytes);
    }
}

TEST(ArtTextRecord, SchemaOneHasNoReservedValueAndALaterOneKeepsIt)
{
    auto art = MakeArt(artEngineEnvelope, 5, false);
    std::vector<uint8_t> bytes = Store(*art);
    const std::size_t reserved = OwnFieldsOffset(*art) + 9;

    // Schema 1 also lacks the base's user value (after the two corners and
    // the lock) and block effect (before the angle and mirror bits).
    std::vector<uint8_t> schemaOne = bytes;
    // The block effect lies between the end of the hidden fields and 10 bytes before the own
    // fields.
    const auto rectFields = std::ptrdiff_t(OwnFieldsOffset(*art)) - 10;
    // Erasing from the back forward keeps the earlier offsets valid for the next erase.
    schemaOne.erase(schemaOne.begin() + std::ptrdiff_t(reserved), schemaOne.begin() + std::ptrdiff_t(reserved) + 4);
    schemaOne.erase(schemaOne.begin() + kHiddenAt + kHiddenSize, schemaOne.begin() + rectFields);
    schemaOne.erase(schemaOne.begin() + kUserValueAt, schemaOne.begin() + kUserValueAt + 4);
    CVxArtTextParts old;
    Load(old, schemaOne, 1);
    EXPECT_EQ(old.Reserved(), 0u);
    // A schema 1 record reads with reserved 0 and stores in the current form, which matches the
    // original bytes because their reserved value was 0 too.
    EXPECT_EQ(Store(old), bytes);

    bytes[reserved] = 7;
    CVxArtTextParts kept;
    Load(kept, bytes, 9);
    EXPECT_EQ(kept.Reserved(), 7u);
    EXPECT_EQ(Store(kept), bytes);
}

TEST(ArtTextRecord, TheOlderShortBlockOpensAndStoresInTheCurrentForm)
{
    for (uint8_t engine : {artEngineCurve, artEngineEnvelope}) {
        auto art = MakeArt(engine, 4, engine == artEngineEnvelope);
        const std::vector<uint8_t> current = Store(*art);
        // The same record as a version 0x400 document holds it: the 660-byte
        // block, its fields from the direction on 8 bytes lower.
        const auto* block = reinterpret_cast<const uint8_t*>(&art->Attr());
        // The stored block is found by searching the record for the part's own block bytes.
        const auto at = std::search(current.begin(), current.end(), block, block + sizeof(ARTTEXT_ATTR));
        ASSERT_NE(at, current.end());
        std::vector<uint8_t> shortBlock(block, block + 194);
        shortBlock.insert(shortBlock.end(), 4, 0xAA);
        shortBlock.insert(shortBlock.end(), block + 206, block + 668);
        ASSERT_EQ(shortBlock.size(), 660u);
        std::vector<uint8_t> old(current.begin(), at);
        old.insert(old.end(), shortBlock.begin(), shortBlock.end());
        old.insert(old.end(), at + std::ptrdiff_t(sizeof(ARTTEXT_ATTR)), current.end());
        // Version 0x400 is not later than 0x7000, so the old record also drops the six hidden
        // bytes.
        old.erase(old.begin() + kHiddenAt, old.begin() + kHiddenAt + kHiddenSize);

        CVxArtTextParts read;
        Load(read, old, 9, 0x400);
        EXPECT_EQ(read.GetText(), art->GetText());
        EXPECT_EQ(std::memcmp(&read.Attr(), &art->Attr(), sizeof(ARTTEXT_ATTR)), 0) << int(engine);
        EXPECT_EQ(Store(read), current) << int(engine);
    }
}

TEST(ArtTextRecord, DamagedRecordsAreRefusedAndLeaveTheObject)
{
    auto art = MakeArt(artEngineEnvelope, 5, false);
    const std::vector<uint8_t> bytes = Store(*art);
    const std::size_t own = OwnFieldsOffset(*art);
    std::vector<uint8_t> badEngine = bytes;
    // 2 is accepted by neither engine.
    badEngine[own] = 2;
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
    for (const auto* damaged : {&badEngine, &cut}) {
        auto target = MakeArt(artEngineCurve, 1, false, "AB");
        const std::vector<uint8_t> before = Store(*target);
        // Both damaged records throw, and the target keeps its own text.
        EXPECT_THROW(Load(*target, *damaged, 9), ArchiveException);
        EXPECT_EQ(target->GetText(), "AB");
    }
}

TEST(ArtTextObject, BoxFollowsTheEngineAndEmptyTextIsEmpty)
{
    auto art = MakeArt(artEngineEnvelope, 0, false);
    const DRect box = art->GetRectPoints();
    EXPECT_EQ(box.left, 100);
    EXPECT_NEAR(box.Width(), art->GetEngineSize().x, 1e-9);
    EXPECT_GT(box.Width(), box.Height());
    EXPECT_EQ(art->IsEmpty(), 0);
    CVxArtTextParts empty;
    EXPECT_EQ(empty.IsEmpty(), 1);

    // A bigger font on an update keeps the engine's size; a full set grows.
    ARTTEXT_ATTR attr = art->Attr();
    attr.style.size = 400;
    art->SetAttr(attr);
    // A null text keeps the current text. ApplyAttrToEngine(1) updates the engine without resizing
    // it, so FitBoxToText(0) leaves the width alone. MakeSquare then grows it to the new font,
    // keeping the left edge.
    ASSERT_EQ(art->SetText(nullptr), 1);
    art->ApplyAttrToEngine(1);
    art->FitBoxToText(0);
    EXPECT_NEAR(art->GetRectPoints().Width(), box.Width(), 1e-6);
    art->MakeSquare();
    EXPECT_GT(art->GetRectPoints().Width(), box.Width() * 1.5);
    EXPECT_EQ(art->GetRectPoints().left, 100);
}

TEST(ArtTextObject, ScalingRescalesTheEngineAndACloneStoresAlike)
{
    for (uint8_t engine : {artEngineCurve, artEngineEnvelope}) {
        SCOPED_TRACE(int(engine));
        auto art = MakeArt(engine, 1, engine == artEngineEnvelope);
        const DRect box = art->GetRectPoints();
        // Scaling about the top-left corner keeps left fixed and should double the width, within
        // 0.1.
        art->Scale(nullptr, 2.0, 2.0, box.left, box.top);
        const DRect scaled = art->GetRectPoints();
        EXPECT_NEAR(scaled.left, box.left, 1e-6);
        EXPECT_NEAR(scaled.Width(), art->GetEngineSize().x, 1e-6);
        EXPECT_NEAR(scaled.Width() / box.Width(), 2.0, 0.1);
        // Scaling far down stops at the minimum size.
        art->Scale(nullptr, 0.001, 0.001, scaled.left, scaled.top);
        // A factor of 0.001 stops at the minimum size, with one unit of slack.
        EXPECT_GE(art->GetRectPoints().Width(), art->GetMinimumSize(false).x - 1.0);
        const std::unique_ptr<CVxParts> copy = art->Clone(0);
        const std::vector<uint8_t> a = Store(*copy), b = Store(*art);
        ASSERT_EQ(a.size(), b.size());
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        // The message gives the offset of the first differing byte so it can be placed against the
        // own fields' offset.
        EXPECT_EQ(diff.first, a.end()) << "first difference at " << (diff.first - a.begin()) << " of " << a.size()
                                       << " (own fields from " << OwnFieldsOffset(*art) << ")";
    }
}

TEST(ArtTextObject, HandleDragStopsAtTheMinimumWidth)
{
    for (uint8_t engine : {artEngineCurve, artEngineEnvelope}) {
        SCOPED_TRACE(int(engine));
        auto art = MakeArt(engine, engine == artEngineCurve ? 2 : 0, false);
        const DRect box = art->GetRectPoints();
        const DPoint minimum = art->GetMinimumSize(false);
        ASSERT_LT(minimum.x, box.Width());
        // The right handle dragged to half the minimum width.
        int32_t handle = 3;
        // The request is half the minimum width, and SetDragKeys clamps it. For example, a width
        // of 600 with a minimum of 100 asks for 50 - 600 = -550 and gets -500.
        DPoint delta{minimum.x / 2 - box.Width(), 0};
        art->SetDragKeys(nullptr, 0, handle, delta, DPoint{});
        EXPECT_NEAR(delta.x, minimum.x - box.Width(), 1e-6);
        art->MoveHandle(nullptr, handle, delta.x, delta.y);
        EXPECT_EQ(art->GetRectPoints().left, box.left);
        EXPECT_NEAR(art->GetRectPoints().Width(), art->GetEngineSize().x, 1e-6);
    }
    // With Shift the curve engine's minimum is that of a 1-point text.
    auto curve = MakeArt(artEngineCurve, 0, false);
    // With Shift the minimum is that of a 1-point text, which is smaller.
    EXPECT_LT(curve->GetMinimumSize(true).x, curve->GetMinimumSize(false).x);
}

TEST(ArtTextObject, AHandleDragMovesTheSideItGrabsWhateverTheMirrorBits)
{
    // Handle 3 (right) and 5 (bottom) dragged outwards by 100, on a box
    // unturned and one turned a quarter (its handles where they are shown).
    for (int32_t mirror = 0; mirror < 4; ++mirror)
        for (double angle : {0.0, 90.0}) {
            SCOPED_TRACE(testing::Message() << "mirror " << mirror << " angle " << angle);
            for (int32_t handle : {3, 5}) {
                auto art = MakeArt(artEngineEnvelope, 0, false, "ABCD");
                // Bit 1 flips left to right (Flip 1) and bit 2 top to bottom (Flip 0), covering
                // all four mirror states.
                if (mirror & 1)
                    art->Flip(nullptr, 1);
                if (mirror & 2)
                    art->Flip(nullptr, 0);
                art->SetAngle(angle);
                Corners c;
                art->GetBoundCorners(c, 0);
                const DRect before = BoundingBox(c.data(), 4);
                // Handle 3 is the midpoint of corners 1 and 2 and handle 5 the midpoint of corners
                // 2 and 3, wherever the turn and mirrors have put them. The delta is 100 units
                // from the box centre outwards through that point.
                const DPoint grabbed = handle == 3 ? DPoint{(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2}
                                                   : DPoint{(c[2].x + c[3].x) / 2, (c[2].y + c[3].y) / 2};
                const DPoint centre = before.CenterPoint();
                const double length = std::hypot(grabbed.x - centre.x, grabbed.y - centre.y);
                const DPoint delta{(grabbed.x - centre.x) / length * 100, (grabbed.y - centre.y) / length * 100};
                art->MoveHandle(nullptr, handle, delta.x, delta.y);
                art->GetBoundCorners(c, 0);
                const DRect after = BoundingBox(c.data(), 4);
                // Width plus height grows by 100, and the four edges move by 100 in total, so only
                // the grabbed side moved.
                EXPECT_NEAR(after.Width() + after.Height(), before.Width() + before.Height() + 100, 1.0) << handle;
                // The grabbed side moved, the opposite one stayed.
                EXPECT_NEAR(std::fabs(after.left - before.left) + std::fabs(after.top - before.top) +
                                std::fabs(after.right - before.right) + std::fabs(after.bottom - before.bottom),
                            100, 1.0)
                    << handle;
            }
        }
}

TEST(ArtTextObject, FlipsAndTurnsKeepTheMirrorRules)
{
    auto art = MakeArt(artEngineEnvelope, 0, false);
    // Mirrored top to bottom and turned half round: a left-right flip is no
    // turn and no mirror.
    art->Rotate(180, nullptr);
    // Flip 0 mirrors top to bottom. Top-to-bottom plus left-to-right plus a half turn is the
    // identity, so the next flip leaves angle 0 and no mirror.
    art->Flip(nullptr, 0);
    EXPECT_EQ(art->GetAngle(), 180);
    EXPECT_EQ(art->GetMirror(), CVxRectParts::kMirrorTopBottom);
    art->Flip(nullptr, 1);
    EXPECT_EQ(art->GetAngle(), 0);
    EXPECT_EQ(art->GetMirror(), 0);
    // With one mirror bit a turn runs the other way.
    art->Flip(nullptr, 1);
    // With one mirror bit set, a 30° turn is stored as 360 - 30 = 330.
    art->Rotate(30, nullptr);
    EXPECT_EQ(art->GetAngle(), 330);
    // Offsets into the turned box's frame and back.
    const DPoint there = art->OffsetToPartFrame({10, 4});
    const DPoint back = art->OffsetFromPartFrame(there);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
    // Locked: nothing turns.
    art->SetLocked(1);
    art->Rotate(10, nullptr);
    art->Flip(nullptr, 0);
    EXPECT_EQ(art->GetAngle(), 330);
    EXPECT_EQ(art->GetMirror(), CVxRectParts::kMirrorLeftRight);
}

TEST(ArtTextObject, PropertyCodesAndFaceReplacement)
{
    auto art = MakeArt(artEngineEnvelope, 0, false);
    FaceNameList faces;
    // Code 1 lists the face names, code 2 gives the size and code 3 gives four style values, all
    // zero by default.
    EXPECT_EQ(art->GetParam(1, &faces, 0), 1);
    EXPECT_EQ(faces, FaceNameList{Sjis("ＭＳ ゴシック")});
    double size = 0;
    EXPECT_EQ(art->GetParam(2, &size, 0), 1);
    EXPECT_EQ(size, 200);
    int32_t style[4] = {9, 9, 9, 9};
    EXPECT_EQ(art->GetParam(3, style, 0), 1);
    EXPECT_EQ(style[0] | style[1] | style[2] | style[3], 0);
    const DRect box = art->GetRectPoints();
    const FaceNameReplaceList replace{{Sjis("ＭＳ ゴシック"), "IPAMincho"}};
    EXPECT_EQ(art->SetParam(1, &replace, 0), 1);
    EXPECT_STREQ(art->Attr().style.faceName, "IPAMincho");
    // Replacing the face leaves the width exactly unchanged, and code 2 cannot be set, so SetParam
    // returns 0.
    EXPECT_EQ(art->GetRectPoints().Width(), box.Width());
    EXPECT_EQ(art->SetParam(2, &size, 0), 0);

    // A field of 32 name bytes without a terminator is read within the field.
    ARTTEXT_ATTR full = art->Attr();
    std::memset(full.style.faceName, 'A', sizeof full.style.faceName);
    art->SetAttr(full);
    faces.clear();
    EXPECT_EQ(art->GetParam(1, &faces, 0), 1);
    EXPECT_EQ(faces, FaceNameList{std::string(32, 'A')});
}

TEST(ArtTextObject, DrawsItsTextAndAMovedObjectReusesItsPictureButAZoomDoesNot)
{
    auto art = MakeArt(artEngineEnvelope, 0, false);
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        art->Draw(dc, nullptr);
    }
    int32_t red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 200);
    // With no block effect nothing is cached.
    EXPECT_EQ(art->GetRenderCache().GetRendering(), nullptr) << "an opaque text is drawn directly";

    // Once a block effect is set, drawing goes through a cached picture with 3 records. The top
    // row above the text stays white.
    art->SetBlockEffect(BLOCK_EFFECT_PARAM{50, 0, edgeAll});
    const auto draw = [&](int32_t zoom) {
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(zoom, zoom);
        art->Draw(dc, nullptr);
    };
    draw(100);
    const CScreen* first = art->GetRenderCache().GetRendering();
    ASSERT_NE(first, nullptr);
    const int32_t bytes = first->GetColor()->GetSize();
    EXPECT_EQ(art->GetRenderCache().GetRecordCount(), 3u);
    EXPECT_EQ(image.pixel(int(art->GetRectPoints().CenterPoint().x), 0), qRgb(255, 255, 255));
    art->Offset(40, 10);
    art->RecalcPoints();
    draw(100);
    // A move at the same zoom reuses the very same picture pointer. A zoom of 150 replaces it with
    // a picture of more bytes.
    EXPECT_EQ(art->GetRenderCache().GetRendering(), first) << "moved: the same picture";
    draw(150);
    ASSERT_NE(art->GetRenderCache().GetRendering(), nullptr);
    EXPECT_GT(art->GetRenderCache().GetRendering()->GetColor()->GetSize(), bytes) << "zoomed: a new, larger picture";
}

TEST(ArtTextObject, ASolidTextRepaintsOnTheScreenFromItsCopyAsItDrawsAfresh)
{
    for (const uint16_t fill : {uint16_t(fillSolid), uint16_t(fillHatch), uint16_t(fillGradient)}) {
        auto art = MakeArt(artEngineEnvelope, 0, true);
        ARTTEXT_ATTR attr = art->Attr();
        attr.style.outline = 1;
        attr.style.outlineWidth = 3;
        attr.style.outlineColor = 0x008000;
        attr.style.fillKind = fill;
        attr.sideColor = 0xC08040;
        art->SetAttr(attr);
        art->ApplyAttrToEngine(1);
        // rasterOps: a screen image (drawn through the copy); else drawn afresh.
        const auto draw = [&](bool rasterOps, int32_t zoom, POINT scroll, bool clipped = false) {
            QImage image(700, 400, QImage::Format_RGB32);
            image.fill(Qt::white);
            GdiDeviceCaps caps;
            caps.width = image.width();
            caps.height = image.height();
            // Without raster operations the DC cannot read pixels back, so the text is drawn
            // directly and no screen copy is made.
            caps.rasterOps = rasterOps;
            GdiDC dc(image, caps);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, 100);
            dc.SetViewportExt(zoom, zoom);
            dc.SetViewportOrg(scroll.x, scroll.y);
            if (clipped)
                dc.IntersectClipRect(150, 0, 250, 400);
            art->Draw(dc, nullptr);
            return image;
        };
        const QImage& pixels = art->GetRenderCache().ScreenCopy().Pixels();
        const QImage fresh = draw(false, 100, {0, 0});
        EXPECT_TRUE(pixels.isNull()) << "drawn directly where there is no read-back";
        int32_t sides = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                sides += fresh.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(sides, 1000);
        // A drawing through the copy must match a fresh drawing exactly, for each fill kind.
        EXPECT_EQ(draw(true, 100, {0, 0}), fresh) << fill;
        const qint64 made = pixels.cacheKey();
        EXPECT_EQ(draw(true, 100, {0, 0}), fresh) << fill;
        EXPECT_EQ(draw(true, 100, {-40, 16}), draw(false, 100, {-40, 16})) << fill;
        EXPECT_EQ(draw(true, 100, {-40, 16}, true), draw(false, 100, {-40, 16}, true)) << fill;
        EXPECT_EQ(pixels.cacheKey(), made) << "unchanged and scrolled by whole hatch periods: the same copy";
        // The odd scroll and the 170 zoom must also match fresh drawing. After the zoom the copy
        // is a new one.
        EXPECT_EQ(draw(true, 100, {-37, 11}), draw(false, 100, {-37, 11})) << fill;
        EXPECT_EQ(draw(true, 170, {0, 0}), draw(false, 170, {0, 0})) << fill;
        EXPECT_NE(pixels.cacheKey(), made) << "zoomed: a new copy";
        // After a move the copy still has to match.
        art->Offset(13, 7);
        art->RecalcPoints();
        EXPECT_EQ(draw(true, 100, {0, 0}), draw(false, 100, {0, 0})) << fill;
    }
}

TEST(ArtTextObject, WhatItPaintsLiesWithinItsExtent)
{
    // A box kept as a file stored it, smaller than the engine lays the text
    // out, lets the text reach past it.
    struct Case {
        const char* name;
        uint8_t engine;
        uint16_t shape;
        bool threeD;
        bool boxAsStored;
        uint16_t outlineWidth;
        bool mirrored;
        double angle;
    };
    const Case cases[] = {
        {"envelope", artEngineEnvelope, 3, false, false, 0, false, 0},
        {"envelope, outlined", artEngineEnvelope, 0, false, false, 6, false, 0},
        {"envelope, box as stored", artEngineEnvelope, 3, false, true, 0, false, 0},
        {"envelope, box as stored, mirrored", artEngineEnvelope, 3, false, true, 0, true, 0},
        {"envelope, box as stored, turned, outlined", artEngineEnvelope, 8, false, true, 4, false, 30},
        {"solid envelope, box as stored", artEngineEnvelope, 9, true, true, 0, false, 0},
        {"curve", artEngineCurve, 2, false, false, 4, false, 0},
        {"curve, box as stored, mirrored, turned", artEngineCurve, 0, false, true, 0, true, 100},
    };
    for (const Case& c : cases) {
        auto art = MakeArt(c.engine, c.shape, c.threeD, "株式会社カドリ");
        ARTTEXT_ATTR attr = art->Attr();
        attr.style.outline = c.outlineWidth ? 1 : 0;
        attr.style.outlineWidth = c.outlineWidth;
        art->SetAttr(attr);
        art->ApplyAttrToEngine(1);
        if (c.boxAsStored)
            art->SetRectPoints(DRect{100, 100, 300, 130});
        if (c.mirrored)
            art->Flip(nullptr, 1);
        art->SetAngle(c.angle);
        art->RecalcPoints();

        QImage image(1600, 1600, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Drawing without a mapping mode makes one unit a pixel. The origin at (700, 700) keeps
        // turned and mirrored text inside the 1600-pixel image.
        const QPoint origin(700, 700);
        {
            GdiDC dc(image);
            dc.SetViewportOrg(origin.x(), origin.y());
            art->Draw(dc, nullptr);
        }
        const auto onDevice = [&](const Corners& corners) {
            QPolygonF polygon;
            for (const DPoint& p : corners)
                polygon << QPointF(p.x, p.y) + origin;
            return polygon;
        };
        Corners extent, box;
        art->GetExtentCorners(extent, 0);
        art->GetBoundCorners(box, 0);
        const QPolygonF extentOnDevice = onDevice(extent), boxOnDevice = onDevice(box);
        int32_t painted = 0, outsideExtent = 0, outsideBox = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                // Each non-white pixel is tested by its centre against the extent and the box
                // polygons, with odd-even filling.
                const QPointF centre(x + 0.5, y + 0.5);
                ++painted;
                outsideExtent += !extentOnDevice.containsPoint(centre, Qt::OddEvenFill);
                outsideBox += !boxOnDevice.containsPoint(centre, Qt::OddEvenFill);
            }
        EXPECT_GT(painted, 500) << c.name;
        // Every painted pixel must lie within the extent. When the box is kept as stored, more
        // than 100 pixels must fall outside the box.
        EXPECT_EQ(outsideExtent, 0) << c.name;
        if (c.boxAsStored)
            EXPECT_GT(outsideBox, 100) << c.name << ": the text reaches past its box";
    }
}

} // namespace
