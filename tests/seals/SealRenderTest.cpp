// Seals drawn into pictures, probed at known places and saved for people to
// look at (test-output/seals/*.png), and the same seal on screen and in PDF.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/StampParts.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Pictures start grey, so pixels the seal does not paint can be told apart from its white
// background.
constexpr QRgb kGrey = 0xFFC0C0C0;
constexpr int kSide = 165;

// The folder is created on every call, so any test may save into it, whichever test runs first.
std::filesystem::path Folder()
{
    const auto folder = test_support::OutputFolder() / "seals";
    std::filesystem::create_directories(folder);
    return folder;
}

// The defaults describe a round, vertical, thin-framed seal with the default text. Tests use
// designated initialisers to change only the fields that matter to them.
struct Look {
    const char* text = "印鑑";
    uint16_t horizontal = 0;
    uint16_t shape = 0;
    uint32_t thick = 0;
    uint32_t inverted = 0;
    bool transparentBack = false;
    double angle = 0;
    uint16_t mirror = 0;
};

std::unique_ptr<CVxStampParts> MakeSeal(const Look& look, double left = 0, double top = 0, DPoint size = {kSide, kSide})
{
    auto seal = std::make_unique<CVxStampParts>();
    // Every field the tests do not set comes from DefaultStampParam, so these seals match a seal
    // inserted with the defaults.
    STAMP_PARAM param = DefaultStampParam();
    param.SetText(cp932::FromUtf8(look.text));
    param.SetFace("IPAMincho");
    param.SetHorizontal(look.horizontal);
    param.SetShape(look.shape);
    param.SetThickFrame(look.thick);
    param.SetInverted(look.inverted);
    if (look.transparentBack)
        param.SetStyle(STAMP_PARAM::kTransparentBack);
    seal->SetBlock(param);
    // The one-unit rectangle sets where the seal starts; Relayout then gives it the requested
    // extent, 165 by 165 unless another size is passed.
    seal->SetRectPoints({left, top, left + 1, top + 1});
    seal->Relayout(&size, true);
    // The turn is applied before the flips; bit 1 of mirror flips with argument 1 and bit 2 with
    // argument 0.
    if (look.angle != 0)
        seal->Rotate(look.angle, nullptr);
    if (look.mirror & 1)
        seal->Flip(nullptr, 1);
    if (look.mirror & 2)
        seal->Flip(nullptr, 0);
    return seal;
}

QImage Render(CVxStampParts& seal, int w = kSide + 1, int h = kSide + 1)
{
    // The default size is 166 by 166, so the frame pixels on the box's far edge at 165 still fall
    // inside the picture.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kGrey);
    GdiDC dc(image);
    seal.Draw(dc, nullptr);
    return image;
}

// The thresholds allow for antialiased edges, where the red is not pure.
bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }

// Red pixels inside the inner box of a 165 seal (the characters), and their centre.
struct Ink {
    int count = 0;
    double x = 0, y = 0;
};
// The bounds are inclusive on both axes. The centre is the mean position of the red pixels, and it
// stays (0, 0) when there is no ink, so there is no division by zero.
Ink InkIn(const QImage& image, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsRed(image.pixel(x, y))) {
                ++ink.count;
                ink.x += x;
                ink.y += y;
            }
    if (ink.count) {
        ink.x /= ink.count;
        ink.y /= ink.count;
    }
    return ink;
}

// With QRect's inclusive right edge this spans pixels 24..140 on both axes, which keeps the frame
// out of the count.
const QRect kInner(24, 24, 117, 117);

TEST(SealRendering, FramesFillsAndCharacters)
{
    struct Case {
        const char* name;
        Look look;
        QRgb edge;   // (40, 1): on a square frame, outside a round one
        QRgb inside; // (40, 40): inside the frame, between the characters
    } cases[] = {
        {"round", {}, kGrey, 0xFFFFFFFF},
        {"square", {.shape = 1}, 0, 0xFFFFFFFF},
        {"thick", {.thick = 1}, kGrey, 0xFFFFFFFF},
        {"inverted", {.inverted = 1, .transparentBack = true}, kGrey, 0},
        {"transparent", {.transparentBack = true}, kGrey, kGrey},
        {"shape-2", {.shape = 2}, kGrey, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        auto seal = MakeSeal(c.look);
        const QImage image = Render(*seal);
        image.save(QString::fromStdString((Folder() / (std::string(c.name) + ".png")).string()));
        // An expected value of 0 in the table means "red"; any other value has to match the pixel
        // exactly.
        const QRgb edge = image.pixel(40, 1), inside = image.pixel(40, 40);
        if (c.edge == 0)
            EXPECT_TRUE(IsRed(edge)) << c.name;
        else
            EXPECT_EQ(edge, c.edge) << c.name;
        if (c.inside == 0)
            EXPECT_TRUE(IsRed(inside)) << c.name;
        else
            EXPECT_EQ(inside, c.inside) << c.name;
        // Pixel (1, 82) is on the left edge at mid height, where the round and the square frame
        // both pass.
        EXPECT_TRUE(IsRed(image.pixel(1, 82))) << c.name << ": the frame's left edge";
        if (c.look.inverted) {
            // White characters on the seal colour.
            int white = 0;
            for (int y = kInner.top(); y <= kInner.bottom(); ++y)
                for (int x = kInner.left(); x <= kInner.right(); ++x)
                    white += image.pixel(x, y) == 0xFFFFFFFF;
            EXPECT_GT(white, 800) << c.name;
        } else {
            EXPECT_GT(InkIn(image, kInner).count, 800) << c.name;
        }
    }
    // The frame line is centred on the box's edge; the thick one is twice
    // as wide as the normal one.
    auto normal = MakeSeal({}), thick = MakeSeal({.thick = 1});
    // At x = 3 only the thick frame reaches far enough in from the edge to be red.
    const QImage a = Render(*normal), b = Render(*thick);
    EXPECT_FALSE(IsRed(a.pixel(3, 82)));
    EXPECT_TRUE(IsRed(b.pixel(3, 82)));
}

TEST(SealRendering, DirectionsLinesTurnsAndMirrors)
{
    struct Case {
        const char* name;
        Look look;
        int lines; // columns or rows of ink expected
        bool vertical;
    } cases[] = {
        {"one-line-vertical", {.text = "印鑑"}, 1, true},
        {"two-lines-vertical", {.text = "山田\r\n太郎"}, 2, true},
        {"three-lines-vertical", {.text = "山田\r\n太郎\r\n印"}, 3, true},
        {"one-line-horizontal", {.text = "印鑑", .horizontal = 1}, 1, false},
        {"two-lines-horizontal", {.text = "株式会社\r\n山田", .horizontal = 1, .shape = 1}, 2, false},
    };
    for (const Case& c : cases) {
        auto seal = MakeSeal(c.look);
        const QImage image = Render(*seal);
        image.save(QString::fromStdString((Folder() / (std::string(c.name) + ".png")).string()));
        // Ink profile across the lines: a gap between every two lines.
        std::vector<int> profile(kSide + 1, 0);
        for (int y = kInner.top(); y <= kInner.bottom(); ++y)
            for (int x = kInner.left(); x <= kInner.right(); ++x)
                if (IsRed(image.pixel(x, y)))
                    ++profile[std::size_t(c.vertical ? x : y)];
        // A run starts where a non-empty slot follows an empty one. Slot 0 is always empty because
        // the inner box starts at 24, so the first line is counted too. One character can make
        // several runs, so the check is a lower bound.
        int runs = 0;
        for (std::size_t i = 1; i < profile.size(); ++i)
            runs += profile[i] > 0 && profile[i - 1] == 0;
        EXPECT_GE(runs, c.lines) << c.name;
    }
    // "印" is the upper character of a vertical seal, the left one of a
    // horizontal one; turned a half turn it is below, mirrored top-bottom too.
    auto upright = MakeSeal({.text = "印\r\n"});
    // The layout is made for the full text, and then only the text is changed, so the ink marks
    // where the first cell of the full layout lies.
    auto first = [](const Look& look) {
        auto seal = MakeSeal(look);
        STAMP_PARAM only = seal->Block();
        only.SetText(cp932::FromUtf8("印")); // the cells of "印鑑", only the first drawn
        seal->SetBlock(only);
        return InkIn(Render(*seal), kInner);
    };
    const Ink top = first({}), left = first({.horizontal = 1});
    // 82 is the middle of the 166-pixel picture: above it means the upper half, and left of it the
    // left half.
    EXPECT_LT(top.y, 82);
    EXPECT_LT(left.x, 82);
    const Ink turned = first({.angle = 180});
    EXPECT_GT(turned.y, 82);
    const Ink mirrored = first({.mirror = 2});
    EXPECT_GT(mirrored.y, 82);
    // These two pictures are saved only for people to look at; nothing is checked in them.
    for (const auto& [name, look] : {std::pair{"turned-30", Look{.angle = 30}}, std::pair{"mirrored", Look{.mirror = 1}}})
        Render(*MakeSeal(look)).save(QString::fromStdString((Folder() / (std::string(name) + ".png")).string()));
}

TEST(SealRendering, TransparencyTakesTheOffScreenRoad)
{
    auto direct = MakeSeal({});
    // A plain seal is drawn straight to the target and leaves no cached rendering.
    Render(*direct);
    EXPECT_EQ(direct->GetRenderCache().GetRendering(), nullptr);
    auto faded = MakeSeal({});
    // With this effect the seal goes through an off-screen rendering, which stays in the cache,
    // and the characters still come out red.
    faded->SetBlockEffect({1, 0, 15});
    const QImage image = Render(*faded);
    EXPECT_NE(faded->GetRenderCache().GetRendering(), nullptr);
    EXPECT_GT(InkIn(image, kInner).count, 800);
    auto soft = MakeSeal({});
    soft->SetBlockEffect({50, 20, 15});
    Render(*soft).save(QString::fromStdString((Folder() / "transparent-blurred.png").string()));
}

// ---- Screen against PDF ----------------------------------------------------------

constexpr int kDpi = 600;
// In tenths of a millimetre, the card is 30 by 20 mm.
constexpr int kCardWidth = 300, kCardHeight = 200; // 0.1 mm

void DrawOnCard(GdiDC& dc)
{
    // 254 logical units map to one inch of device pixels, so one logical unit is 0.1 mm on any
    // target whose resolution is reported. At 600 dpi, 254 units become 600 pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    // The seal sits 6 mm from the left and 2 mm from the top, with the default 165-unit side.
    auto seal = MakeSeal({.text = "山田\r\n太郎", .transparentBack = true}, 60, 20);
    seal->Draw(dc, nullptr);
}

// The red ink's bounding box per column band of the picture.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 160 && qGreen(image.pixel(x, y)) < 110)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(SealRendering, ScreenAndPdfAgreeWithinOnePixel)
{
    // The loop lists the tools the PDF rasteriser needs; if one is missing, the test is skipped
    // instead of failing.
    for (const char* tool : {"pdftoppm"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (poppler-utils: scripts/install-deps.sh)";
    // 300 × 600 / 254 is cut to 708 pixels and 200 × 600 / 254 to 472. The pixel density is set so
    // the DC reports 600 dpi: 600 / 0.0254 is about 23622 dots per metre.
    QImage screen(kCardWidth * kDpi / 254, kCardHeight * kDpi / 254, QImage::Format_RGB32);
    screen.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
    screen.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
    screen.fill(Qt::white);
    {
        GdiDC dc(screen);
        DrawOnCard(dc);
    }
    const std::filesystem::path pdf = Folder() / "seal.pdf";
    {
        // The page is the card's size in millimetres with no margins, at the same resolution, so
        // both outputs share one coordinate grid.
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QSizeF(kCardWidth / 10.0, kCardHeight / 10.0), QPageSize::Millimeter));
        writer.setPageMargins({0, 0, 0, 0});
        QPainter painter(&writer);
        // The caps tell the DC that it is printing at 600 dpi, so the same mapping applies as on
        // the screen image.
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.dpiX = caps.dpiY = kDpi;
        GdiDC dc(painter, caps);
        DrawOnCard(dc);
    }
    // The picture for people is saved before the check, so it exists even when rasterising fails.
    const QImage paper = test_support::RasterisePdfPage(pdf, kDpi).convertToFormat(QImage::Format_RGB32);
    screen.save(QString::fromStdString((Folder() / "seal-screen.png").string()));
    ASSERT_FALSE(paper.isNull());
    // The characters alone: the area inside the frame.
    const QRect inside(RoundHalfAway((60 + 30) * kDpi / 254.0), RoundHalfAway((20 + 30) * kDpi / 254.0),
                       RoundHalfAway(105 * kDpi / 254.0), RoundHalfAway(105 * kDpi / 254.0));
    const QRect a = InkBox(screen.copy(inside)), b = InkBox(paper.copy(inside));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    // Column by column the characters start at the same pixels.
    for (int x = 0; x < inside.width(); x += 7) {
        const QRect sa = InkBox(screen.copy(inside.left() + x, inside.top(), 1, inside.height()));
        const QRect sb = InkBox(paper.copy(inside.left() + x, inside.top(), 1, inside.height()));
        if (sa.isEmpty() || sb.isEmpty()) {
            EXPECT_EQ(sa.isEmpty(), sb.isEmpty()) << "column " << x;
            continue;
        }
        EXPECT_LE(std::abs(sa.top() - sb.top()), 1) << "column " << x;
    }
}

} // namespace
