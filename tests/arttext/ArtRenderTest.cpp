// Decorated text drawn with the installed Japanese faces: a sheet of every
// envelope, curve, fill and solid form written for looking at, the same text
// on screen and in PDF, and the contour count of the most intricate kanji.
#include "arttext/ArtDraw.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/Henkei.h"
#include "arttext/TypeAlign.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>

#include <cstring>
#include <filesystem>
#include <functional>

using namespace test_support;

namespace {

// Colours are COLORREF values with red in the low byte: kNavy 0x804000 is red 0, green 0x40, blue
// 0x80. kSide 0x0000FF is pure red, and the solid checks count the shades CText3D::SideShades
// derives from it.
constexpr double kScale = 96.0; // one logical unit a pixel of a 96 dpi screen
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kNavy = 0x804000;
constexpr COLORREF kSide = 0x0000FF;

// Calls create_directories on every call, which does nothing when the folder already exists and
// throws std::filesystem::filesystem_error if it cannot be made.
std::filesystem::path ArtOutputFolder()
{
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "arttext";
    std::filesystem::create_directories(folder);
    return folder;
}

// Starts from the default block and zeroes the face name field before copying the name without a
// terminator, so the cleared bytes end it and nothing of the default face is left. The size of 200
// goes through the same size × scale / 720 conversion that ArtLogFont shows. At kScale that is
// about 27 pixels. The UTF-8 sample is turned into Shift-JIS bytes before SetArtText stores it
// with its counts.
ARTTEXT_ATTR FaceAttr(const char* face, uint8_t engine, uint16_t shape, const char* utf8 = "カドリ名刺")
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    std::memset(attr.style.faceName, 0, sizeof attr.style.faceName);
    std::memcpy(attr.style.faceName, face, std::strlen(face));
    attr.engine = engine;
    attr.shape = shape;
    attr.style.size = 200;
    attr.style.faceColor = kNavy;
    SetArtText(attr, Sjis(utf8));
    return attr;
}

// One decorated text in a cell: measured, set on its engine and drawn with
// its box centred in the cell. Returns the engine's result and the box.
struct Drawn {
    // False by default, so the early return for a missing font also fails the caller's check on
    // the result.
    bool result = false;
    DRect box;
};

// Measure runs first, because the engines lay the text out from the advances and extents it writes
// into the block. Only artEngineEnvelope selects CHenkei; any other engine value draws with
// CTypeAlign. The generic lambda gives both engine types the same order: SetAttr before
// OverallSize, and then Draw at the box's top-left with the cell centre as the pivot for rotation
// and mirror. For example, a 400 × 100 text in a cell centred on (120, 100) gets the box (-80, 50,
// 320, 150).
Drawn DrawInCell(GdiDC& dc, ARTTEXT_ATTR attr, const DRect& cell, double rotation = 0.0, WORD mirror = 0)
{
    const CArtShared shared(kScale);
    EXPECT_TRUE(shared.Measure(attr));
    std::optional<GdiFont> font = shared.CreateArtFont(attr.style, 0.0);
    EXPECT_TRUE(font);
    if (!font)
        return {};
    const FontGlyphSource glyphs(*font);
    const DPoint mid = cell.CenterPoint();
    Drawn drawn;
    auto draw = [&](auto& engine) {
        engine.SetAttr(attr, kScale);
        const DPoint size = engine.OverallSize();
        drawn.box = {mid.x - size.x / 2, mid.y - size.y / 2, mid.x + size.x / 2, mid.y + size.y / 2};
        drawn.result = engine.Draw(dc, glyphs, drawn.box.left, drawn.box.top, rotation, mirror, mid);
    };
    if (attr.engine == artEngineEnvelope) {
        CHenkei engine;
        draw(engine);
    } else {
        CTypeAlign engine;
        draw(engine);
    }
    return drawn;
}

// Only the low 24 bits are compared, so alpha is ignored. The area is first clipped to the image,
// so a rectangle reaching past an edge counts only its inside pixels, with QRect's right and
// bottom inclusive.
int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Swaps COLORREF's blue-green-red order into Qt's order; for example, kSide 0x0000FF becomes
// qRgb(255, 0, 0).
QRgb ToRgb(COLORREF c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

TEST(ArtRender, ContactSheetDrawsEveryShapeFillAndSolidForm)
{
    // Cells 240 x 200 in rows of ten, each configuration in its own cell.
    struct Cell {
        ARTTEXT_ATTR attr;
        double rotation = 0.0;
        WORD mirror = 0;
    };
    // Each entry is one cell: the block, an optional rotation in degrees and mirror bits, which go
    // straight to the engine's Draw.
    std::vector<Cell> cells;
    // One envelope cell for every row below kArtEnvelopeRows, with the shape number used as the
    // row.
    for (uint16_t row = 0; row < kArtEnvelopeRows; ++row)
        cells.push_back({FaceAttr("IPAGothic", artEngineEnvelope, row)});
    // The curve engine gets 2 directions × 2 orientations × CTypeAlign::kKinds shapes, each in its
    // own cell.
    for (uint8_t direction : {artHorizontal, artVertical})
        for (uint8_t orientation : {artStandard, artUpright})
            for (uint16_t kind = 0; kind < CTypeAlign::kKinds; ++kind) {
                ARTTEXT_ATTR attr = FaceAttr("IPAMincho", artEngineCurve, kind);
                attr.direction = direction;
                attr.orientation = orientation;
                cells.push_back({attr});
            }
    for (uint16_t row : {0, 9, 15, 22}) {
        ARTTEXT_ATTR attr = FaceAttr("IPAGothic", artEngineEnvelope, row);
        attr.orientation = artUpright;
        cells.push_back({attr});
    }
    // Each pass adds 12 cells: 2 vertical, 1 hatch, 2 gradient, 2 outlined, 1 turned, 1 mirrored
    // and 3 solid. The vertical pair is always built with the envelope engine, and the loop's
    // engine only picks its shape, 2 or 22.
    for (uint8_t engine : {artEngineEnvelope, artEngineCurve}) {
        // Vertical envelopes, standard and upright.
        for (uint8_t orientation : {artStandard, artUpright}) {
            ARTTEXT_ATTR attr = FaceAttr("IPAGothic", artEngineEnvelope, engine == artEngineEnvelope ? 2 : 22);
            attr.direction = artVertical;
            attr.orientation = orientation;
            cells.push_back({attr});
        }
        const uint16_t shape = engine == artEngineEnvelope ? 9 : 0;
        // Fills: hatch, two gradients, outline only, outline over a solid face.
        ARTTEXT_ATTR hatch = FaceAttr("IPAGothic", engine, shape);
        // fillKind 2 is a hatch, and hatchKind 4 maps to HS_CROSS in CreateFillBrush. Its lines
        // take patternColor, with faceColor behind them.
        hatch.style.fillKind = 2;
        hatch.style.hatchKind = 4;
        hatch.style.faceColor = 0xC0FFFF;
        hatch.style.patternColor = 0x0000C0;
        cells.push_back({hatch});
        for (int32_t kind : {0, 1}) {
            ARTTEXT_ATTR gradient = FaceAttr("IPAGothic", engine, shape);
            gradient.style.fillKind = 3;
            gradient.style.gradient.kind = kind;
            gradient.style.gradient.centerX = gradient.style.gradient.centerY = 50;
            gradient.style.gradient.stopColors[0] = 0x0000FF;
            gradient.style.gradient.stopColors[1] = 0xFF0000;
            gradient.style.outline = 1;
            gradient.style.outlineWidth = 1;
            cells.push_back({gradient});
        }
        ARTTEXT_ATTR outlined = FaceAttr("IPAMincho", engine, shape);
        outlined.style.fillKind = 0;
        outlined.style.outline = 1;
        outlined.style.outlineWidth = 1;
        outlined.style.outlineColor = 0x008000;
        cells.push_back({outlined});
        // The same block is reused with a solid face (fillKind 1) under a 2-wide outline, so the
        // two outlined cells differ only in fill and width.
        outlined.style.fillKind = 1;
        outlined.style.outlineWidth = 2;
        cells.push_back({outlined});
        // Turned and mirrored.
        cells.push_back({FaceAttr("IPAGothic", engine, shape), 30.0, 0});
        cells.push_back({FaceAttr("IPAGothic", engine, shape), 0.0, 1});
        // Solid at three tilts, one with a gradient face.
        for (auto [ax, ay] : {std::pair{0.0, 0.0}, {25.0, -30.0}, {-20.0, 40.0}}) {
            ARTTEXT_ATTR solid = FaceAttr("IPAGothic", engine, shape);
            solid.threeD = 1;
            solid.depth = 60;
            solid.angleX = ax;
            solid.angleY = ay;
            solid.sideColor = kSide;
            solid.style.outline = 1;
            solid.style.outlineWidth = 1;
            solid.style.outlineColor = 0x000000;
            if (ax < 0) {
                solid.style.fillKind = 3;
                solid.style.gradient.stopColors[0] = 0x00FFFF;
                solid.style.gradient.stopColors[1] = 0x008000;
            }
            cells.push_back({solid});
        }
    }

    const int columns = 10, cellW = 240, cellH = 200;
    // Whole parts of three rows.
    const int rows = (int(cells.size() + columns - 1) / columns + 2) / 3 * 3;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    GdiDC dc(sheet);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = int(i % columns) * cellW, cy = int(i / columns) * cellH;
        // A width-0 grey frame with a null brush marks each cell. The rectangle runs one pixel
        // past the cell, so neighbouring frames share a line and the text drawn afterwards lies
        // over it.
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0xD0D0D0));
        dc.SelectBrush(GdiBrush::Null());
        dc.Rectangle(cx, cy, cx + cellW + 1, cy + cellH + 1);
        const Cell& c = cells[i];
        const Drawn drawn = DrawInCell(dc, c.attr, {double(cx), double(cy), double(cx + cellW), double(cy + cellH)},
                                       c.rotation, c.mirror);
        EXPECT_TRUE(drawn.result) << i;
        // Every configuration leaves ink; a solid one shows its sides.
        const QRect inner(cx + 1, cy + 1, cellW - 1, cellH - 1);
        EXPECT_LT(CountColour(sheet, inner, qRgb(255, 255, 255)), (cellW - 1) * (cellH - 1) - 200) << i;
        if (c.attr.threeD != 0) {
            int sides = 0;
            // A solid text's sides are drawn in the shades derived from kSide. Their pixels are
            // summed across all shades, so the test does not depend on which face of the solid is
            // lit.
            for (COLORREF shade : CText3D::SideShades(kSide))
                sides += CountColour(sheet, inner, ToRgb(shade));
            EXPECT_GT(sides, 200) << i;
        }
    }
    ASSERT_TRUE(sheet.save(QString::fromStdString((ArtOutputFolder() / "contact_sheet.png").string())));
    // In parts of three rows of five cells, for looking at.
    for (int part = 0; part / 2 * 3 < rows; ++part) {
        const QString name = QString::fromStdString((ArtOutputFolder() / "contact_sheet_").string()) +
                             QString::number(part + 1) + ".png";
        const int half = part % 2, band = part / 2;
        ASSERT_TRUE(sheet.copy(half * 5 * cellW, band * 3 * cellH, 5 * cellW, 3 * cellH).save(name));
    }
}

TEST(ArtRender, SixtyFourBytesOfTheMostIntricateCharactersStayUnderTheContourLimit)
{
    // JIS level 1 kanji (two bytes, 32 to a text) and single-byte
    // characters (64 to a text) in both installed faces.
    std::vector<uint32_t> kanji, single;
    // Lead bytes 0x88 to 0x98 with every trail byte except 0x7F, kept only between 0x889F and
    // 0x9872, where the level 1 block starts and ends in Shift-JIS.
    for (uint32_t lead = 0x88; lead <= 0x98; ++lead)
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
            const uint32_t code = lead << 8 | trail;
            if (trail != 0x7F && code >= 0x889F && code <= 0x9872)
                kanji.push_back(code);
        }
    // The printable single bytes are 0x21 to 0x7E and the half-width range 0xA1 to 0xDF.
    for (uint32_t code = 0x21; code <= 0xDF; ++code)
        if (code < 0x7F || code >= 0xA1)
            single.push_back(code);
    for (const char* face : {"IPAGothic", "IPAMincho"}) {
        const ARTTEXT_ATTR attr = FaceAttr(face, artEngineEnvelope, 0);
        std::optional<GdiFont> font = CArtShared(kScale).CreateArtFont(attr.style, 0.0);
        ASSERT_TRUE(font) << face;
        const FontGlyphSource glyphs(*font);
        // Returns the largest contour count among the codes whose outline can be read; codes that
        // ReadCharOutline rejects are skipped.
        auto most = [&](const std::vector<uint32_t>& codes) {
            std::size_t largest = 0;
            for (uint32_t code : codes) {
                CharOutline outline;
                GLYPHMETRICS metrics;
                if (ReadCharOutline(glyphs, code, outline, metrics))
                    largest = std::max(largest, outline.contours.size());
            }
            return largest;
        };
        // Worst case per text: the most intricate character repeated as many times as 64 bytes
        // hold it, 32 two-byte kanji or 64 single bytes.
        const std::size_t byKanji = 32 * most(kanji), bySingle = 64 * most(single);
        std::printf("%s: 32 kanji %zu contours, 64 single bytes %zu contours\n", face, byKanji, bySingle);
        EXPECT_LT(byKanji, std::size_t(kArt3DContourLimit)) << face;
        EXPECT_LT(bySingle, std::size_t(kArt3DContourLimit)) << face;
    }
}

namespace {

// The screen image and the PDF raster both use this resolution, so their pixels can be compared
// directly.
constexpr int kProbeDpi = 300;

// Three texts in document units (0.1 mm): a line of the curve engine, an
// arch and an envelope. Returns each character's cell on the line.
std::vector<DRect> DrawDocument(GdiDC& dc)
{
    // A window extent of 254 against the device's pixels per inch makes one unit 0.1 mm. At 300
    // dpi, for example, 254 units span 300 pixels. kDocumentScale gives the engines the same 254
    // units per inch.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    constexpr double kDocumentScale = 254.0;
    std::vector<DRect> cells;
    const CArtShared shared(kDocumentScale);
    // Two curve lines go at x 50, shape 4 at y 50 and shape 0 at y 250, and an envelope at (500,
    // 250). Only the shape 4 line reports character cells.
    for (auto [engineKind, shape, x, y] : {std::tuple{artEngineCurve, 4, 50.0, 50.0}, {artEngineCurve, 0, 50.0, 250.0},
                                           {artEngineEnvelope, 0, 500.0, 250.0}}) {
        ARTTEXT_ATTR attr = FaceAttr("IPAGothic", engineKind, uint16_t(shape));
        attr.style.faceColor = 0;
        EXPECT_TRUE(shared.Measure(attr));
        const FontGlyphSource glyphs(*shared.CreateArtFont(attr.style, 0.0));
        if (engineKind == artEngineEnvelope) {
            CHenkei engine;
            engine.SetAttr(attr, kDocumentScale);
            engine.Draw(dc, glyphs, x, y, 0, 0, {});
            continue;
        }
        CTypeAlign engine;
        engine.SetAttr(attr, kDocumentScale);
        engine.Draw(dc, glyphs, x, y, 0, 0, {});
        if (shape == 4)
            for (const PlacedChar& placed : engine.Chars()) {
                // Each placed character's four cell corners are boxed in the engine's frame. The
                // box is then moved by the text's position plus the engine's text offset into
                // document units.
                DRect cell = BoundingBox(placed.cell.data(), 4);
                cell.Offset(x + engine.TextOffset().x, y + engine.TextOffset().y);
                cells.push_back(cell);
            }
    }
    return cells;
}

// Returns the union of pixels darker than mid grey, or an empty QRect when the area has none.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect DeviceRect(const DRect& r)
{
    const double f = kProbeDpi / 254.0;
    return QRectF(QPointF(r.left * f, r.top * f), QPointF(r.right * f, r.bottom * f)).toAlignedRect();
}

} // namespace

TEST(ArtRender, ScreenAndPdfPlaceGlyphsAlike)
{
    // The test is skipped rather than failed when pdftoppm is not on the path.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const int widthUnits = 1150, heightUnits = 600;
    // The document of 1150 × 600 units becomes an image of 1358 × 708 pixels. Its resolution is
    // set to 300 dpi, 11811 dots a metre, to match kProbeDpi.
    QImage screen(widthUnits * kProbeDpi / 254, heightUnits * kProbeDpi / 254, QImage::Format_RGB32);
    screen.setDotsPerMeterX(RoundHalfAway(kProbeDpi / 0.0254));
    screen.setDotsPerMeterY(RoundHalfAway(kProbeDpi / 0.0254));
    screen.fill(Qt::white);
    std::vector<DRect> cells;
    {
        GdiDC dc(screen);
        cells = DrawDocument(dc);
    }
    ASSERT_TRUE(screen.save(QString::fromStdString((ArtOutputFolder() / "same_screen.png").string())));
    const std::filesystem::path pdf = ArtOutputFolder() / "same_pdf.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(600);
        // The page is 115 × 60 mm, exactly the document's 1150 × 600 tenths of a millimetre, with
        // no margins, so both outputs share one origin.
        writer.setPageSize(QPageSize(QSizeF(widthUnits / 10.0, heightUnits / 10.0), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.dpiX = caps.dpiY = 600;
        // The device size is given in pixels at 600 dpi: 1150 × 600 / 254 is 2716, and 600 × 600 /
        // 254 is 1417.
        caps.width = widthUnits * 600 / 254;
        caps.height = heightUnits * 600 / 254;
        GdiDC dc(writer, caps);
        EXPECT_EQ(DrawDocument(dc).size(), cells.size());
    }
    QImage printed = test_support::RasterisePdfPage(pdf, kProbeDpi);
    ASSERT_FALSE(printed.isNull());
    printed = printed.convertToFormat(QImage::Format_RGB32);
    // Each character on the line, then the arch and the envelope whole.
    std::vector<QRect> areas;
    for (const DRect& cell : cells)
        areas.push_back(DeviceRect(cell).adjusted(-2, -2, 2, 2));
    areas.push_back(DeviceRect({20, 200, 480, 600}));
    areas.push_back(DeviceRect({480, 200, 1150, 600}));
    // The five-character sample yields one cell per character on the shape 4 line.
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const QRect a = InkBox(screen, areas[i]), b = InkBox(printed, areas[i]);
        ASSERT_FALSE(a.isEmpty()) << i;
        // Each edge of the ink box may differ by at most one pixel between screen and PDF.
        EXPECT_LE(std::abs(a.left() - b.left()), 1) << i;
        EXPECT_LE(std::abs(a.top() - b.top()), 1) << i;
        EXPECT_LE(std::abs(a.right() - b.right()), 1) << i;
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << i;
    }
}

TEST(ArtRender, PreviewDrawsTheSolidFormOrItsWireframe)
{
    // As the 3-D settings show it: "ABC" in a box centred on the preview.
    ARTTEXT_ATTR attr = FaceAttr("IPAGothic", artEngineCurve, 0, "ABC");
    attr.style.size = 260;
    attr.style.faceColor = 0xFF8000;
    attr.threeD = 1;
    attr.depth = 30;
    attr.angleX = 20;
    attr.angleY = -30;
    attr.sideColor = kSide;
    const CArtShared shared(kScale);
    ASSERT_TRUE(shared.Measure(attr));
    const FontGlyphSource glyphs(*shared.CreateArtFont(attr.style, 0.0));
    QImage sheet(400, 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    GdiDC dc(sheet);
    for (bool wireframe : {false, true}) {
        // The left half at x 100 is filled and the right half at x 300 is wireframe, so each half
        // can be checked separately.
        const double cx = wireframe ? 300 : 100, cy = 100;
        CText3D preview;
        // The box is as wide and tall as the measured extents and is set with its top at three
        // fifths of its height above cy. For example, an extentCy of 100 puts the top at y 40.
        preview.Setup(attr, cx - attr.extentCx / 2, cy - attr.extentCy / 5 * 3, attr.extentCx, attr.extentCy, nullptr,
                      nullptr);
        EXPECT_TRUE(preview.DrawPreview(dc, glyphs, wireframe));
    }
    int sides = 0;
    for (COLORREF shade : CText3D::SideShades(kSide))
        sides += CountColour(sheet, {0, 0, 200, 200}, ToRgb(shade));
    EXPECT_GT(sides, 100);
    EXPECT_GT(CountColour(sheet, {0, 0, 200, 200}, ToRgb(0xFF8000)), 100) << "the front face";
    // The right half must show black lines and no front face colour at all, so the wireframe draws
    // no fill.
    EXPECT_GT(CountColour(sheet, {200, 0, 200, 200}, qRgb(0, 0, 0)), 100) << "the wireframe";
    EXPECT_EQ(CountColour(sheet, {200, 0, 200, 200}, ToRgb(0xFF8000)), 0) << "nothing filled";
    ASSERT_TRUE(sheet.save(QString::fromStdString((ArtOutputFolder() / "preview_3d.png").string())));
}
