// Drawing of parts: XOR feedback, handles, guides and the placeholder pictures.
#include "PartsFixtures.h"

#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// The tool always reports the drag from 30,40 to 160,120, so the rubber band has a fixed size.
struct TestTools : ToolSetState {
    int32_t GetMode() const override { return 0; }
    DPoint GetToolStartPoint() const override { return {30, 40}; }
    DPoint GetToolCurrentPoint() const override { return {160, 120}; }
};

// A surface with something on it, so that XOR meets other colours than white.
void PaintBackdrop(QImage& image)
{
    // Every pixel gets a different mix of colours, so an XOR drawing that only undid itself on
    // white would be caught.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
}

// The alpha byte is masked off, so pixels compare as plain 0xRRGGBB values.
QRgb Pixel(TestHost& host, int x, int y) { return host.port.Image().pixel(x, y) & 0xFFFFFF; }
} // namespace

TEST(PartsDrawing, EveryFeedbackDrawnTwiceLeavesTheSurfaceAsItWas)
{
    // Each surface is tested unscrolled and at an offset reached by whole line steps left and
    // down, so the feedback must map through the scroll position the same way both times.
    for (const POINT scroll : {POINT{0, 0}, POINT{-16, 32}}) {
        TestHost host;
        for (int i = 0; i < scroll.x / -ImageViewPort::kLinePixels; ++i)
            host.ScrollLine(ScrollDirection::lineLeft);
        for (int i = 0; i < scroll.y / ImageViewPort::kLinePixels; ++i)
            host.ScrollLine(ScrollDirection::lineDown);
        PaintBackdrop(host.port.Image());
        CVxPartsPage page;
        auto* polyline = new CVxParts;
        polyline->AddPoint(20, 20);
        polyline->AddPoint(120, 40);
        polyline->AddPoint(90, 150);
        auto* box = new CVxRectParts(DRect{150, 60, 300, 140});
        auto* turned = new CVxRectParts(DRect{320, 80, 450, 160});
        turned->SetAngle(30);
        page.AddPart(polyline);
        page.AddPart(box);
        page.AddPart(turned);
        auto* grouped = new CVxRectParts(DRect{100, 250, 250, 350});
        auto* grouped2 = new CVxRectParts(DRect{280, 260, 380, 380});
        page.AddPart(grouped);
        page.AddPart(grouped2);
        CVxGroupParts* group = GroupOnPage(page, {grouped, grouped2});
        page.Select(box, 0);
        page.Select(turned, 0);
        TestTools tools;
        const DPoint extra{200, 200};

        struct Case {
            std::string what;
            std::function<void()> draw;
        };
        std::vector<Case> cases;
        // Each plain, rectangular, rotated and grouped part gets its own scale, handle-move and
        // rotate feedback.
        for (CVxParts* part : std::vector<CVxParts*>{polyline, box, turned, group}) {
            const std::string name = part == polyline ? "polyline" : part == box ? "box" : part == turned ? "turned" : "group";
            cases.push_back({name + " scale", [&host, part] { part->DrawScaleFeedback(&host, 1.5, 1.2, 60, 60); }});
            cases.push_back({name + " handle", [&host, part] { part->DrawMoveHandleFeedback(&host, 1, 20, 30); }});
            cases.push_back({name + " rotate", [&host, part] { part->DrawRotateFeedback(&host, 25); }});
        }
        cases.push_back({"rubber band", [&] { host.DrawRubberBand(&tools); }});
        cases.push_back({"selection move", [&] { host.DrawSelectionMoveFeedback(&page, 15, 7); }});
        cases.push_back({"part with rubber band", [&] { host.DrawPartFeedback(polyline, &extra); }});
        cases.push_back({"part move", [&] { host.DrawPartMoveFeedback(group, {12, -5}); }});

        for (const Case& c : cases) {
            const QImage before = host.port.Image().copy();
            c.draw();
            // The first drawing must change the surface, which proves that the case draws at all.
            EXPECT_NE(host.port.Image(), before) << c.what << " drew nothing";
            c.draw();
            // A second identical drawing must restore every pixel, which holds only if all of the
            // feedback is drawn with XOR.
            EXPECT_EQ(host.port.Image(), before) << c.what << " scroll " << scroll.x << "," << scroll.y;
        }
    }
}

TEST(PartsDrawing, HandlesShowTheirRoles)
{
    TestHost host;
    CVxRectParts box(DRect{50, 50, 150, 100});
    {
        auto dc = host.GetPreparedClientDC();
        box.DrawHandles(*dc, &host, nullptr, 0);
    }
    EXPECT_EQ(Pixel(host, 50, 50), 0xFF0000u);  // handle 0: red
    EXPECT_EQ(Pixel(host, 50, 100), 0x0000FFu); // handle 6: blue
    EXPECT_EQ(Pixel(host, 150, 100), 0u);       // handle 4: black
    // The middle of the box stays white, so handles are drawn only at their own positions.
    EXPECT_EQ(Pixel(host, 100, 75), 0xFFFFFFu);
    box.SetLocked(1);
    {
        auto dc = host.GetPreparedClientDC();
        box.DrawHandles(*dc, &host, nullptr, 0);
    }
    // A locked part draws handle 0 in grey instead of red.
    EXPECT_EQ(Pixel(host, 50, 50), 0x808080u);
}

TEST(PartsDrawing, GuidesOnlyWhenAskedAndNeverInPrint)
{
    struct Case {
        int32_t displayMode;
        int32_t printImage;
        bool printing;
        bool drawn;
    };
    // The guide appears only in display mode 1, with the print-image flag off, on a device that is
    // not printing.
    const Case cases[] = {
        {1, 0, false, true},
        {2, 0, false, false},
        {1, 1, false, false},
        {1, 0, true, false},
    };
    for (const Case& c : cases) {
        TestHost host;
        host.m_displayMode = c.displayMode;
        host.m_printImage = c.printImage;
        CVxRectParts box(DRect{50, 50, 150, 100});
        GdiDeviceCaps caps;
        caps.width = host.port.Image().width();
        caps.height = host.port.Image().height();
        caps.printing = c.printing;
        caps.rasterOps = true;
        {
            GdiDC dc(host.port.Image(), caps);
            box.DrawGuide(dc, &host);
        }
        // The guide is checked at the middle of the box's top edge, 100,50, where it is drawn in
        // 0xC8C8C8.
        EXPECT_EQ(Pixel(host, 100, 50) == 0xC8C8C8u, c.drawn) << c.displayMode << c.printImage << c.printing;
    }
    // Without a host nothing is drawn either.
    TestHost host;
    CVxRectParts box(DRect{50, 50, 150, 100});
    auto dc = host.GetPreparedClientDC();
    box.DrawGuide(*dc, nullptr);
    EXPECT_EQ(Pixel(host, 100, 50), 0xFFFFFFu);
}

TEST(PartsDrawing, PartsDrawnOnAPageLookAsExpected)
{
    TestHost host;
    host.m_displayMode = 1;
    CVxPartsPage page;
    auto* box = new CVxRectParts(DRect{40, 40, 200, 140});
    auto* turned = new CVxRectParts(DRect{260, 60, 400, 140});
    turned->SetAngle(30);
    auto* flipped = new CVxRectParts(DRect{440, 40, 600, 140});
    flipped->SetAngle(180);
    auto* polyline = new CVxParts;
    for (const DPoint& p : {DPoint{40, 200}, DPoint{120, 320}, DPoint{200, 220}, DPoint{260, 330}})
        polyline->AddPoint(p.x, p.y);
    auto* ole = new CVxOLEParts(DRect{320, 200, 460, 300});
    auto* a = new CVxRectParts(DRect{480, 200, 560, 260});
    auto* b = new CVxRectParts(DRect{520, 280, 620, 400});
    for (CVxParts* part : std::vector<CVxParts*>{box, turned, flipped, polyline, ole, a, b})
        page.AddPart(part);
    CVxGroupParts* group = GroupOnPage(page, {a, b});
    {
        auto dc = host.GetPreparedClientDC();
        dc->SelectBrush(GdiBrush::Solid(RGB(255, 240, 200)));
        const auto parts = page.GetPartList();
        // The list is walked from its end, so parts at the front of the list are drawn last and
        // end up on top.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            (*it)->Draw(*dc, &host);
        for (CVxParts* part : std::vector<CVxParts*>{box, turned, group})
            part->DrawHandles(*dc, &host, &page, 0);
    }
    const auto file = test_support::OutputFolder() / "parts_page.png";
    // The picture is saved to the output folder so the page can be looked at by eye.
    host.port.Image().save(QString::fromStdString(file.string()));
    // The filled box, its outline, and the chevron's tip in the middle of its top side.
    EXPECT_EQ(Pixel(host, 60, 120), 0xFFF0C8u);
    EXPECT_EQ(Pixel(host, 120, 40), 0u);
    EXPECT_EQ(Pixel(host, 40, 100), 0u);
    // The placeholder of the embedded part is hatched grey.
    int grey = 0;
    for (int x = 330; x < 450; ++x)
        grey += Pixel(host, x, 250) == 0x808080u;
    EXPECT_GT(grey, 5);
    // The guide outline of the group.
    EXPECT_EQ(Pixel(host, 600, 200), 0xC8C8C8u);
}
