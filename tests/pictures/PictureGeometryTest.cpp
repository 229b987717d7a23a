// Picture and metafile objects as the view handles them, through the
// drawing-object base: natural size, standard ratio, aspect, scaling,
// handle drags and turns.
#include "PictureTestFiles.h"
#include "framework/parts/EventDefine.h"
#include "pictures/ImageParts.h"
#include "pictures/WmfParts.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

std::unique_ptr<CVxImageParts> Picture(int32_t w, int32_t h, const DRect& box = {0, 0, 100, 100})
{
    auto part = std::make_unique<CVxImageParts>();
    EXPECT_EQ(part->SetPictureDib(MakePackedDib24(w, h)), 1);
    part->SetRectPoints(box);
    return part;
}

// A host showing box handles (not point handles), as the editing view does.
class BoxHandleHost : public CVxEventDefine {
public:
    int32_t IsPointEdit(CVxParts*) override { return 0; }
};

void ExpectBox(const DRect& got, const DRect& want)
{
    EXPECT_NEAR(got.left, want.left, 1e-6);
    EXPECT_NEAR(got.top, want.top, 1e-6);
    EXPECT_NEAR(got.right, want.right, 1e-6);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
}

TEST(PictureGeometry, NaturalSizeThroughTheBase)
{
    struct Case {
        int32_t w, h;
        bool bounded;
        DPoint bound;
        DRect box; // from a top-left corner at (20, 30)
    };
    const Case cases[] = {
        {300, 200, false, {}, {20, 30, 320, 230}},
        {300, 200, true, {1000, 1000}, {20, 30, 320, 230}},   // fits: unchanged
        {3000, 1000, true, {900, 550}, {20, 30, 920, 330}},  // width limits
        {1000, 3000, true, {900, 550}, {20, 30, 20 + 550.0 / 3, 580}}, // height limits
        {4, 3, false, {}, {20, 30, 30, 40}},                  // each side at least 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::unique_ptr<CVxParts> part = Picture(c.w, c.h, {20, 30, 60, 70});
        part->FitNaturalSize(c.bounded ? &c.bound : nullptr, nullptr);
        ExpectBox(part->GetRectPoints(), c.box);
    }

    const std::filesystem::path wmf = test_support::FreshFolder("geometry-wmf") / "half.wmf";
    picture_test::WriteFile(wmf, picture_test::HalfRedMetafile());
    auto metafile = std::make_unique<CVxWmfParts>();
    ASSERT_EQ(metafile->LoadFile(wmf), 1);
    metafile->SetRectPoints({20, 30, 60, 70});
    const double w = metafile->GetMetafile()->GetWidth();
    const double h = metafile->GetMetafile()->GetHeight();
    ASSERT_GT(w, 10);
    CVxParts& base = *metafile;
    base.FitNaturalSize(nullptr, nullptr);
    ExpectBox(base.GetRectPoints(), {20, 30, 20 + w, 30 + h});
    const DPoint half{w / 2, h};
    base.FitNaturalSize(&half, nullptr);
    ExpectBox(base.GetRectPoints(), {20, 30, 20 + w / 2, 30 + h / 2});
}

TEST(PictureGeometry, RatioAspectScaleHandlesAndTurns)
{
    // The standard ratio shrinks one side to the picture's proportions.
    auto wide = Picture(200, 100, {0, 0, 400, 400});
    wide->SetStandardRatio();
    ExpectBox(wide->GetRectPoints(), {0, 0, 400, 200});
    auto tall = Picture(100, 200, {0, 0, 400, 400});
    tall->SetStandardRatio();
    ExpectBox(tall->GetRectPoints(), {0, 0, 200, 400});

    // Aspect: side 1 keeps the width, side 0 the height, side 2 nothing;
    // the top-left corner or the centre stays.
    struct Aspect {
        int32_t side, keepTopLeft;
        DRect box;
    };
    for (const Aspect& a : {Aspect{1, 1, {0, 0, 400, 200}}, Aspect{0, 1, {0, 0, 800, 400}},
                            Aspect{2, 1, {0, 0, 400, 400}}, Aspect{1, 0, {0, 100, 400, 300}}}) {
        SCOPED_TRACE(testing::Message() << "side " << a.side << " keep " << a.keepTopLeft);
        std::unique_ptr<CVxParts> part = Picture(200, 100, {0, 0, 400, 400});
        part->FitToPictureAspect(a.side, a.keepTopLeft);
        ExpectBox(part->GetRectPoints(), a.box);
    }

    // An unturned picture has its box's own handles: each axis takes its
    // factor; a locked picture does not change.
    BoxHandleHost host;
    auto scaled = Picture(10, 10, {0, 0, 100, 50});
    scaled->Scale(&host, 2.0, 3.0, 0, 0);
    ExpectBox(scaled->GetRectPoints(), {0, 0, 200, 150});
    scaled->Scale(nullptr, 0.5, 2.0, 0, 0);
    ExpectBox(scaled->GetRectPoints(), {0, 0, 100, 300});
    scaled->SetLocked(1);
    scaled->Scale(nullptr, 3.0, 3.0, 0, 0);
    scaled->MoveHandle(&host, 4, 50, 50);
    ExpectBox(scaled->GetRectPoints(), {0, 0, 100, 300});

    // A corner handle drags two sides, an edge handle one.
    auto dragged = Picture(10, 10, {0, 0, 100, 100});
    dragged->MoveHandle(&host, 4, 20, 10);
    ExpectBox(dragged->GetRectPoints(), {0, 0, 120, 110});
    dragged->MoveHandle(&host, 3, 30, 30);
    ExpectBox(dragged->GetRectPoints(), {0, 0, 150, 110});

    // A turn changes the angle about the centre and leaves the box; a
    // turned picture scaled with a host of box handles stays turned and keeps
    // its proportions (the smaller factor, in its unturned frame).
    auto turned = Picture(10, 10, {0, 0, 200, 100});
    const DPoint centre{100, 50};
    turned->Rotate(30, &centre);
    EXPECT_DOUBLE_EQ(turned->GetAngle(), 30);
    ExpectBox(turned->GetRectPoints(), {0, 0, 200, 100});
    turned->Scale(&host, 2.0, 4.0, 100, 50);
    EXPECT_DOUBLE_EQ(turned->GetAngle(), 30);
    const DRect grown = turned->GetRectPoints();
    EXPECT_NEAR(grown.Width(), 400, 1e-6);
    EXPECT_NEAR(grown.Height(), 200, 1e-6);
    EXPECT_NEAR(grown.CenterPoint().x, 100, 1e-6);
    EXPECT_NEAR(grown.CenterPoint().y, 50, 1e-6);
}

} // namespace
