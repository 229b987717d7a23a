// The drawing passes of person-field text, recorded by a fake renderer.
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "text/FrameTextPasses.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Records each renderer call as a string, in call order, so a test can compare the sequence and
// arguments of the drawing passes; layoutSucceeds sets what LayoutAddressGlyphs returns.
class RecordingRenderer : public FrameTextRenderer {
public:
    std::vector<std::string> calls;
    bool layoutSucceeds = true;

    void DrawTextComposited(GdiDC&, CVxFrameParts&, const std::string&) override { calls.push_back("general"); }
    void DrawNameTextComposited(GdiDC&, CVxFrameParts&, const std::string&) override { calls.push_back("name"); }
    // The line flag goes into the record, so tests can check which flag each address field passes.
    bool LayoutAddressGlyphs(GdiDC&, CVxFrameParts&, int32_t lineFlag, const std::string&) override
    {
        calls.push_back("layout address " + std::to_string(lineFlag));
        return layoutSucceeds;
    }
    void FillAddressText(GdiDC&, CVxFrameParts&, int32_t, const std::string&, const FRAME_FILL& fill, int32_t dx,
                         int32_t dy, int32_t underline) override
    {
        // Colours are recorded in decimal, so the fixture's 0x999999 shadow shows as 10066329 and
        // its 0x111111 main fill as 1118481.
        calls.push_back(Describe("fill address", fill.color, dx, dy, underline));
    }
    void FillAddressTextGradient(GdiDC&, CVxFrameParts&, int32_t, const std::string&, const GRADIENT_PARAM&, int32_t dx,
                                 int32_t dy) override
    {
        calls.push_back(Describe("gradient address", 0, dx, dy, 0));
    }
    void FillNameText(GdiDC&, CVxFrameParts&, const std::string&, const FRAME_FILL& fill, int32_t dx, int32_t dy,
                      int32_t underline) override
    {
        calls.push_back(Describe("fill name", fill.color, dx, dy, underline));
    }
    void FillNameTextGradient(GdiDC&, CVxFrameParts&, const std::string&, const GRADIENT_PARAM&, int32_t dx,
                              int32_t dy) override
    {
        calls.push_back(Describe("gradient name", 0, dx, dy, 0));
    }
    // Reads the frame's outline style at call time rather than taking a parameter, so the record
    // shows whatever mode, width and colour the pass set on the frame just before this call.
    void OutlineNameText(GdiDC&, CVxFrameParts& frame, const std::string&, const DPoint&, int32_t joinKind) override
    {
        const FRAME_OUTLINE& o = frame.Style().outline;
        calls.push_back("outline " + std::to_string(o.mode) + " " + std::to_string(o.width) + " " +
                        std::to_string(o.color) + " join " + std::to_string(joinKind));
    }

private:
    // Produces a record such as "fill name 1118481 0,0 u1": name, colour, offset, then the
    // underline flag.
    static std::string Describe(const char* what, COLORREF color, int32_t dx, int32_t dy, int32_t underline)
    {
        return std::string(what) + " " + std::to_string(color) + " " + std::to_string(dx) + "," +
               std::to_string(dy) + " u" + std::to_string(underline);
    }
};

// The item index of a Japanese personal field of the kind.
int32_t PersonalItemOfKind(int32_t kind)
{
    // Scans items 0 to 14 of the field kinds for arguments (0, 0) and returns the first item of
    // the kind, or -1 if none matches.
    for (int32_t item = 0; item < 15; ++item)
        if (CProfileStore::GetFieldKind(0, 0, item) == kind)
            return item;
    return -1;
}

// A 4×4 image is enough because the fake renderer draws nothing. SetUp gives the shadow its own
// colour and offset (4, 5), so a shadow pass can be told apart from the main pass in the records.
struct FramePasses : ::testing::Test {
    QImage image{4, 4, QImage::Format_RGB32};
    GdiDC dc{image};
    CVxFrameParts frame;
    RecordingRenderer renderer;
    void SetUp() override
    {
        frame.SetItemText(Sjis("東京都1-2-3"));
        frame.Style().fill.color = 0x111111;
        frame.Style().shadow.fill.color = 0x999999;
        frame.Style().shadow.dx = 4;
        frame.Style().shadow.dy = 5;
    }
};

TEST_F(FramePasses, RoadByFieldKind)
{
    // A name with arrangement takes the name road; without, the general one.
    frame.SetItemGroup(frameNameJapanese);
    frame.SetItemIndex(0);
    ASSERT_EQ(frame.GetFieldKind(), kFieldName);
    frame.Style().nameArrange = 1;
    DrawPersonItemText(dc, frame, renderer);
    frame.Style().nameArrange = 0;
    DrawPersonItemText(dc, frame, renderer);
    // An English name is plain text, arrangement or not.
    frame.SetItemGroup(frameNameEnglish);
    frame.Style().nameArrange = 1;
    DrawPersonItemText(dc, frame, renderer);
    // An address without full-width conversion is plain text too.
    frame.SetItemGroup(framePersonalJapanese);
    frame.SetItemIndex(PersonalItemOfKind(kFieldAddress2));
    DrawPersonItemText(dc, frame, renderer);
    // The first call is the only one that combines a Japanese name with arrangement; each of the
    // others reaches the general road.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"name", "general", "general", "general"}));
}

TEST_F(FramePasses, AddressShadowThenText)
{
    frame.SetItemGroup(framePersonalJapanese);
    frame.SetItemIndex(PersonalItemOfKind(kFieldAddress2));
    frame.Style().toFullWidth = 1;
    frame.Style().shadow.on = 1;
    DrawPersonItemText(dc, frame, renderer);
    // Each pass lays out again before it fills. The shadow fill comes first, shifted by (4, 5) and
    // without underline; the main fill follows at (0, 0) with underline 1. The second address kind
    // passes line flag 1.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"layout address 1", "fill address 10066329 4,5 u0",
                                                        "layout address 1", "fill address 1118481 0,0 u1"}));
    // Without shadow only the main pass; a gradient fill; a failed layout
    // draws nothing.
    renderer.calls.clear();
    frame.SetItemIndex(PersonalItemOfKind(kFieldAddress1));
    frame.Style().shadow.on = 0;
    // Fill kind 3 makes the main pass use the gradient call.
    frame.Style().fill.kind = 3;
    DrawPersonItemText(dc, frame, renderer);
    renderer.layoutSucceeds = false;
    // With layout failing, only the layout call is recorded and no fill follows.
    DrawAddressPass(dc, frame, renderer, 0, frame.GetItemText(), kMainPass);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"layout address 0", "gradient address 0 0,0 u0",
                                                        "layout address 0"}));
}

TEST_F(FramePasses, SpacedNameLayersOutermostFirst)
{
    FRAME_OUTLINE& outline = frame.Style().outline;
    outline.mode = 2;
    outline.joinKind = 1;
    outline.layerCount = 3;
    outline.layers[0] = {10, 0xA};
    outline.layers[1] = {20, 0xB};
    outline.layers[2] = {30, 0xC};
    const FRAME_OUTLINE before = outline;
    frame.Style().shadow.on = 1;
    frame.Style().shadow.fill.kind = 3; // the shadow is filled plainly all the same
    DrawSpacedName(dc, frame, renderer, frame.GetItemText());
    // The outline layers come outermost first, each drawn as mode 1. Each width is twice the
    // running sum of the layer widths: 2×(10+20+30)=120 with colour 0xC, 2×(10+20)=60 with 0xB,
    // and 2×10=20 with 0xA.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"fill name 10066329 4,5 u0", "outline 1 120 12 join 1",
                                                        "outline 1 60 11 join 1", "outline 1 20 10 join 1",
                                                        "fill name 1118481 0,0 u1"}));
    // The passes change the outline while drawing, but the style must match its earlier state once
    // they finish.
    EXPECT_EQ(frame.Style().outline, before);
}

} // namespace
