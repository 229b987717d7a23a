// What the editing view shows after edits of one object on a crowded card
// (objects of every kind over a soft-edged picture background, objects
// overlapping it from above and below, one selected): the view keeps what
// lies under the edited object, so each repaint must still give the pixels
// of a whole repaint of the same card, at 100 % and 400 %, also after other
// changes the kept layer must follow.
#include "app/document/Kadri7Doc.h"
#include "bench/support/EveryKindCard.h"
#include "framework/params/DrawParams.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "paper/FormLoader.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/ZoomRules.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using every_kind::Kind;

// Looks up the percent, which must equal a preset exactly, in zoom_rules::kPresets and turns its
// index there into the view's zoom command.
int32_t ZoomCommand(double percent)
{
    const auto preset = std::find(zoom_rules::kPresets.begin(), zoom_rules::kPresets.end(), percent);
    return zoom_rules::ZoomCommandForIndex(int32_t(preset - zoom_rules::kPresets.begin()));
}

// The number of pixels that differ and the first of them.
struct Difference {
    int64_t count = 0;
    QPoint first;
};

// Counts pixels whose low 24 bits differ, so alpha is ignored; the post-increment test records
// only the first difference. Images of different sizes give a count of -1, which fails any
// expectation of 0.
Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    if (a.size() != b.size())
        return {-1, {}};
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF) && d.count++ == 0)
                d.first = QPoint(x, y);
    }
    return d;
}

// The parameter is the zoom in percent; the instantiation below runs every test at 100 and 400.
class EditRepaint : public testing::TestWithParam<double> {
protected:
    // Builds a card with a soft-edged photo background and every kind of object, puts two boxes
    // over the seal, and selects the free text below it. It then renders once at the chosen zoom,
    // so that each later edit repaints over an already drawn buffer.
    void SetUp() override
    {
        folder = test_support::FreshFolder("edit_repaint");
        profile = std::make_unique<Profile>(folder / "user.ini", false);
        profile->WriteInt("Config", "GridUse", 1);
        // The photos' file name in the users' code page.
        every_kind::WritePhoto(folder / "photo.jpg", 400, 300);
        // The photo is written under an ASCII name and renamed to a name converted from UTF-8 to
        // code page 932, so the parts load it through that encoding.
        photo = folder / cp932::FromUtf8("名刺の写真.jpg");
        std::filesystem::rename(folder / "photo.jpg", photo);
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        view = OpenView();
        card = view->GetCurrentCard();
        ASSERT_NE(card, nullptr);

        std::unique_ptr<CVxBackGround> background = every_kind::SoftEdgedBackground(photo);
        ASSERT_NE(background, nullptr);
        card->SetBackGround(background.release());

        parts = every_kind::Fill(*card, 48, 3, photo);
        // Over the edited seal: a half transparent box and an opaque one.
        const DRect seal = Box(Part(Kind::seal));
        // A 50 % transparent box shifted 40 units left of the seal. For example, a seal spanning
        // left 0 to right 100 gives a box from -40 to 60.
        overlay = AddBox(DRect{seal.left - 40, seal.top + 40, seal.right - 40, seal.bottom + 60}, 50);
        AddBox(DRect{seal.left + 60, seal.top - 30, seal.right + 30, seal.top + 50}, 0);
        // Under it: the first free text, selected so that its handles show.
        below = parts.at(Kind::freeText);
        card->Select(below, 0);
        view->SetZoomPreset(ZoomCommand(GetParam()));
        view->RenderBuffer();
    }

    std::unique_ptr<CKadri7View> OpenView()
    {
        // The view is shown and events are processed before ResetToFirstCard, so the viewport
        // already has its 1000 x 700 size when the first card is set.
        auto opened = std::make_unique<CKadri7View>(doc, nullptr, *profile);
        opened->resize(1000, 700);
        opened->show();
        QApplication::processEvents();
        opened->ResetToFirstCard(1);
        return opened;
    }

    CVxParts& Part(Kind kind) { return *parts.at(kind); }
    static DRect Box(CVxParts& part) { return BoundingBox(part.GetPoints(), int32_t(part.GetPointCount())); }

    // A transparency of zero gives an opaque green fill and any other value a blue one. The
    // transparency is the first field of the block effect, whose second field stays 0.
    CVxParts* AddBox(const DRect& box, uint32_t transparency)
    {
        auto* part = new CVxRectParts(box);
        FILL_PARAM fill;
        fill.mode = fillSolid;
        fill.faceColor = transparency ? 0x3050E0 : 0x20A020;
        part->SetParam(propFill, &fill, 0);
        part->SetBlockEffect(BLOCK_EFFECT_PARAM{transparency, 0, edgeAll});
        card->AddPart(part);
        part->SetPage(card);
        return part;
    }

    // One edit as the kind's pane makes it.
    void Edit(Kind kind)
    {
        CVxParts& part = Part(kind);
        second = !second;
        doc.InvalidatePart(&part);
        every_kind::Edit(kind, part, second);
        doc.UpdatePartAfterEdit(&part, 0);
        view->RenderBuffer();
    }

    // Both the old and the new position are invalidated, so the repaint covers the vacated area as
    // well as the new one.
    void Move(CVxParts& part, double dx)
    {
        doc.InvalidatePart(&part);
        part.Offset(dx, 0);
        doc.InvalidatePart(&part);
        view->RenderBuffer();
    }

    // The card as another view at the same zoom and scroll draws it whole.
    QImage WholeRepaint()
    {
        QImage whole;
        {
            const std::unique_ptr<CKadri7View> other = OpenView();
            other->SetZoomPreset(ZoomCommand(view->GetFixedZoom()));
            other->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
            other->verticalScrollBar()->setValue(view->verticalScrollBar()->value());
            other->InvalidateAll(true);
            whole = other->RenderBuffer().copy();
        }
        doc.SetEditView(view.get());
        return whole;
    }

    void ExpectLikeWholeRepaint(const char* after)
    {
        // The shown buffer is copied before WholeRepaint runs, so the other view cannot affect the
        // image under test.
        const QImage shown = view->RenderBuffer().copy();
        const Difference d = Compare(shown, WholeRepaint());
        EXPECT_EQ(d.count, 0) << after << ": first at " << d.first.x() << ", " << d.first.y();
    }

    std::filesystem::path folder, photo;
    std::unique_ptr<Profile> profile;
    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
    CVxPartsPage* card = nullptr;
    std::map<Kind, CVxParts*> parts;
    CVxParts* overlay = nullptr;
    CVxParts* below = nullptr;
    bool second = false;
};

} // namespace

TEST_P(EditRepaint, EditsOfEveryKindGiveTheWholeRepaintsPixels)
{
    // Each kind is edited three times, alternating between its two edits, and then compared once.
    // The moves that follow, +5, -5 and +5, leave the solid text 5 units right of its start.
    for (const Kind kind : every_kind::kKinds) {
        for (int i = 0; i < 3; ++i)
            Edit(kind);
        ExpectLikeWholeRepaint(every_kind::NameOf(kind));
    }
    CVxParts& solid = Part(Kind::solidDecoratedText);
    for (const double dx : {5.0, -5.0, 5.0})
        Move(solid, dx);
    ExpectLikeWholeRepaint("moves of the solid text");
}

TEST_P(EditRepaint, TheKeptLayerFollowsOtherChanges)
{
    CVxParts& seal = Part(Kind::seal);
    CVxPartsPage* page = card;
    CVxParts* under = below;
    CKadri7View* shown = view.get();
    const DRect sealBox = Box(seal);
    // Each change comes between two edits of the seal.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an object below moved by the select tool",
         [&] {
             under->Invalidate(&shown->Host(), 1);
             // Offsets the object by the gap between the two top-left corners. For example, a seal
             // left of 100 and an object left of 40 give dx = 60, so the object ends up under the
             // seal.
             under->Offset(sealBox.left - Box(*under).left, sealBox.top - Box(*under).top);
             under->Invalidate(&shown->Host(), 1);
         }},
        {"another object edited through its pane", [&] { Edit(Kind::figure); }},
        {"the selection changed",
         [&] {
             page->Deselect(under);
             under->Invalidate(&shown->Host(), 1);
             page->Select(overlay, 0);
             overlay->Invalidate(&shown->Host(), 1);
         }},
        {"the background's colour changed",
         [&] {
             FILL_PARAM fill = page->GetBackGround()->GetFill();
             fill.mode = fillSolid;
             fill.faceColor = 0xC0E0FF;
             page->GetBackGround()->SetFill(fill);
             shown->InvalidateAll(true);
         }},
        {"the grid hidden", [&] { shown->ToggleGridShow(); }},
        {"the order of the objects below changed",
         [&] {
             std::vector<CVxParts*> order = page->GetPartList();
             // Reversing from begin() + 1 keeps the first entry in place and flips the order of
             // every entry after it.
             std::reverse(order.begin() + 1, order.end());
             shown->SetPartOrder(order);
         }},
        {"scrolled", [&] { shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->value() + 40); }},
        {"zoomed out", [&] { shown->ZoomOut(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        Edit(Kind::seal);
        change();
        // The change is rendered on its own before the second seal edit, so that edit repaints
        // over a buffer that already shows the change.
        view->RenderBuffer();
        Edit(Kind::seal);
        ExpectLikeWholeRepaint(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, EditRepaint, testing::Values(100.0, 400.0),
                         [](const testing::TestParamInfo<double>& info) {
                             // The test names become At100 and At400.
                             return "At" + std::to_string(int(info.param));
                         });
