// Metafiles written with libuemf, read back with CWMF and played into images
// that are probed at known pixels.
#include "framework/metafile/WMF.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "tests/metafile/Probe.h"
#include "tools/uemf/UemfWriters.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace metafile_probe;
using namespace uemf_write;

namespace {

// Plain 0xRRGGBB values with no alpha byte; each probe below compares one pixel against one of
// these, or counts the pixels of one colour in a region.
constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
               kYellow = 0xFFFF00, kCyan = 0x00FFFF, kMagenta = 0xFF00FF;

// A logical cell of 200 x 200 units (100 x 100 pixels) at column c, row r.
int X(int c, int dx = 0) { return 200 * c + dx; }
// In both record tests one logical unit maps to half a pixel, so a cell is 100 px square: X(3, 20)
// = 620 units lands at x = 310 px, and Y(2, 100) = 500 units lands at y = 250 px.
int Y(int r, int dy = 0) { return 200 * r + dy; }

TEST(MetafilePlay, EnhancedMetafileRecords)
{
    const auto path = test_support::FreshFolder("metafile_emf") / "records.emf";
    {
        // The writer lives in its own block, so it is destroyed after Finish and before the file
        // is read back below.
        EmfWriter w(path, 400, 600);
        // Logical units are half pixels; the origins cancel out.
        w.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        w.Add(U_EMRSETWINDOWORGEX_set(Pt(-100, -100)));
        w.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(800, 1200)));
        w.Add(U_EMRSETVIEWPORTORGEX_set(Pt(-50, -50)));
        // Device x = (logical + 100) · 400 / 800 − 50 = logical / 2, and y works out the same with
        // 1200 and 600; this gives the half-pixel scale that the X and Y cells rely on.
        w.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(400, 600)));
        // A width of 0 gives a one-pixel pen, which is why the frame probe at (10, 10) is black
        // while (5, 50), just outside the frame, is already white.
        const uint32_t black = w.Pen(U_PS_SOLID, 0, 0x000000);
        w.Select(black);

        // Row 0: rectangle, ellipse, round rectangle, hatch brush.
        const uint32_t red = w.Brush(U_BS_SOLID, 0xFF0000);
        w.Select(red);
        w.Add(U_EMRRECTANGLE_set(RectL(X(0, 20), Y(0, 20), X(0, 180), Y(0, 180))));
        const uint32_t green = w.Brush(U_BS_SOLID, 0x00FF00);
        w.Select(green);
        w.Add(U_EMRELLIPSE_set(RectL(X(1, 20), Y(0, 20), X(1, 180), Y(0, 180))));
        const uint32_t blue = w.Brush(U_BS_SOLID, 0x0000FF);
        w.Select(blue);
        w.Add(U_EMRROUNDRECT_set(RectL(X(2, 0), Y(0, 0), X(2, 200), Y(0, 200)), sizel_set(160, 160)));
        // The cross hatch is black, and the opaque mode set next fills its gaps with the yellow
        // background colour; the two counts in the 78 × 78 interior check for both.
        w.Select(w.Brush(U_BS_HATCHED, 0x000000, U_HS_CROSS));
        w.Add(U_EMRSETBKMODE_set(U_OPAQUE));
        w.Add(U_EMRSETBKCOLOR_set(Rgb(0xFFFF00)));
        w.Add(U_EMRRECTANGLE_set(RectL(X(3, 20), Y(0, 20), X(3, 180), Y(0, 180))));

        // Row 1: pie, chord and arc from 3 o'clock to 12 o'clock; a
        // 32-bit polypolygon with a hole (alternate fill).
        const uint32_t magenta = w.Brush(U_BS_SOLID, 0xFF00FF);
        w.Select(magenta);
        // Pie, chord and arc run counter-clockwise from the 3 o'clock point to the 12 o'clock
        // point, so only the upper-right quarter is filled or drawn. Each cell's circle has its
        // centre at (50 + 100c, 150) px and a radius of 45 px.
        w.Add(U_EMRPIE_set(RectL(X(0, 10), Y(1, 10), X(0, 190), Y(1, 190)), Pt(X(0, 190), Y(1, 100)), Pt(X(0, 100), Y(1, 10))));
        // The chord's straight edge joins (195, 150) and (150, 105) px. The probe at (180, 120)
        // lies beyond it, on the arc side; (160, 140) lies on the centre side.
        w.Add(U_EMRCHORD_set(RectL(X(1, 10), Y(1, 10), X(1, 190), Y(1, 190)), Pt(X(1, 190), Y(1, 100)), Pt(X(1, 100), Y(1, 10))));
        // A geometric pen 10 units wide is 5 px wide on the image, and the flat end caps stop the
        // arc exactly at its two ends.
        const uint32_t thick = w.ExtPen(U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_FLAT, 10, 0x0000FF);
        w.Select(thick);
        w.Add(U_EMRARC_set(RectL(X(2, 10), Y(1, 10), X(2, 190), Y(1, 190)), Pt(X(2, 190), Y(1, 100)), Pt(X(2, 100), Y(1, 10))));
        w.Select(black);
        w.Select(green);
        // Alternate fill leaves the inner square, 330 .. 370 px, unfilled: this is the hole that
        // (350, 150) probes.
        w.Add(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
        {
            const U_POINTL points[] = {Pt(X(3, 10), Y(1, 10)), Pt(X(3, 190), Y(1, 10)), Pt(X(3, 190), Y(1, 190)), Pt(X(3, 10), Y(1, 190)),
                                       Pt(X(3, 60), Y(1, 60)), Pt(X(3, 140), Y(1, 60)), Pt(X(3, 140), Y(1, 140)), Pt(X(3, 60), Y(1, 140))};
            const uint32_t counts[] = {4, 4};
            w.Add(U_EMRPOLYPOLYGON_set(RectL(0, 0, -1, -1), 2, counts, 8, points));
        }

        // Row 2: 16-bit polypolygon of two overlapping squares by winding
        // fill; polylines; Bezier chains; a figure of lines and curves.
        w.Add(U_EMRSETPOLYFILLMODE_set(U_WINDING));
        {
            // Both squares are wound the same way, so winding fill also fills their overlap at 35
            // .. 65 px, where (50, 250) is probed.
            const U_POINT16 points[] = {Pt16(X(0, 10), Y(2, 10)), Pt16(X(0, 130), Y(2, 10)), Pt16(X(0, 130), Y(2, 130)), Pt16(X(0, 10), Y(2, 130)),
                                        Pt16(X(0, 70), Y(2, 70)), Pt16(X(0, 190), Y(2, 70)), Pt16(X(0, 190), Y(2, 190)), Pt16(X(0, 70), Y(2, 190))};
            const uint32_t counts[] = {4, 4};
            w.Add(U_EMRPOLYPOLYGON16_set(RectL(0, 0, -1, -1), 2, counts, 8, points));
        }
        // A width of 6 units is a 3 px pen, thick enough for each probe on these lines to land
        // inside the stroke.
        const uint32_t bluePen = w.Pen(U_PS_SOLID, 6, 0x0000FF);
        w.Select(bluePen);
        {
            // A horizontal line at y = 210 px across cell 1, then a vertical one at x = 150 px
            // running from y = 230 to y = 295.
            const U_POINTL line[] = {Pt(X(1, 10), Y(2, 20)), Pt(X(1, 190), Y(2, 20))};
            w.Add(U_EMRPOLYLINE_set(RectL(0, 0, -1, -1), 2, line));
            const U_POINT16 line16[] = {Pt16(X(1, 100), Y(2, 60)), Pt16(X(1, 100), Y(2, 190))};
            w.Add(U_EMRPOLYLINE16_set(RectL(0, 0, -1, -1), 2, line16));
            // With all four control points on one line, this Bezier is a straight segment at y =
            // 210 px.
            const U_POINTL bezier[] = {Pt(X(2, 10), Y(2, 20)), Pt(X(2, 70), Y(2, 20)), Pt(X(2, 130), Y(2, 20)), Pt(X(2, 190), Y(2, 20))};
            w.Add(U_EMRPOLYBEZIER_set(RectL(0, 0, -1, -1), 4, bezier));
            // At t = ½ the arch's top is at x = (10 + 3·10 + 3·190 + 190) / 8 = 100 units; with
            // the y worked out at the probe, that gives (250, 250) px.
            const U_POINT16 arch[] = {Pt16(X(2, 10), Y(2, 190)), Pt16(X(2, 10), Y(2, 70)), Pt16(X(2, 190), Y(2, 70)), Pt16(X(2, 190), Y(2, 190))};
            w.Add(U_EMRPOLYBEZIER16_set(RectL(0, 0, -1, -1), 4, arch));
            // One open figure drawn from the current position: across the top at y = 210 px, down
            // the right edge to y = 250, a curve back to the left edge, up to y = 230, then a
            // curve whose points all lie on y = 230, ending at x = 350 px.
            w.Add(U_EMRMOVETOEX_set(Pt(X(3, 10), Y(2, 20))));
            w.Add(U_EMRLINETO_set(Pt(X(3, 190), Y(2, 20))));
            const U_POINTL to[] = {Pt(X(3, 190), Y(2, 100))};
            w.Add(U_EMRPOLYLINETO_set(RectL(0, 0, -1, -1), 1, to));
            const U_POINTL curve[] = {Pt(X(3, 150), Y(2, 190)), Pt(X(3, 50), Y(2, 190)), Pt(X(3, 10), Y(2, 100))};
            w.Add(U_EMRPOLYBEZIERTO_set(RectL(0, 0, -1, -1), 3, curve));
            const U_POINT16 to16[] = {Pt16(X(3, 10), Y(2, 60))};
            w.Add(U_EMRPOLYLINETO16_set(RectL(0, 0, -1, -1), 1, to16));
            const U_POINT16 curve16[] = {Pt16(X(3, 60), Y(2, 60)), Pt16(X(3, 60), Y(2, 60)), Pt16(X(3, 100), Y(2, 60))};
            w.Add(U_EMRPOLYBEZIERTO16_set(RectL(0, 0, -1, -1), 3, curve16));
            // Two separate open lines, at y = 270 px and y = 285 px; the white probe at (375, 277)
            // checks the gap between them.
            const U_POINTL open[] = {Pt(X(3, 120), Y(2, 140)), Pt(X(3, 180), Y(2, 140)), Pt(X(3, 120), Y(2, 170)), Pt(X(3, 180), Y(2, 170))};
            const uint32_t counts[] = {2, 2};
            w.Add(U_EMRPOLYPOLYLINE_set(RectL(0, 0, -1, -1), 2, counts, 4, open));
        }
        w.Select(black);

        // Row 3: XOR, a clip path, clip rectangles, stroke-and-fill of a path.
        w.Select(red);
        // This red area is the left half of cell 0, so the XOR square at 25 .. 75 px lands half on
        // red and half on white.
        w.Add(U_EMRRECTANGLE_set(RectL(X(0, 0), Y(3, 0), X(0, 100), Y(3, 200))));
        // In XOR mode the white brush is combined with what is already drawn; the null pen keeps
        // any outline colour out of the probes.
        w.Add(U_EMRSETROP2_set(U_R2_XORPEN));
        w.Select(U_WHITE_BRUSH);
        w.Select(0x80000008u); // the null pen
        w.Add(U_EMRRECTANGLE_set(RectL(X(0, 50), Y(3, 50), X(0, 150), Y(3, 150))));
        w.Add(U_EMRSETROP2_set(13));
        w.Select(black);
        // Saving before each clip lets RestoreDC(-1) drop that clip again, so the later cells draw
        // unclipped.
        w.Add(U_EMRSAVEDC_set());
        w.Add(U_EMRBEGINPATH_set());
        w.Add(U_EMRELLIPSE_set(RectL(X(1, 0), Y(3, 0), X(1, 200), Y(3, 200))));
        w.Add(U_EMRENDPATH_set());
        // RGN_COPY makes the ellipse path the whole clip, so the green square is cut down to a
        // disc and its corner at (104, 304) stays white.
        w.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
        w.Select(green);
        w.Add(U_EMRRECTANGLE_set(RectL(X(1, 0), Y(3, 0), X(1, 200), Y(3, 200))));
        w.Add(U_EMRRESTOREDC_set(-1));
        w.Add(U_EMRSAVEDC_set());
        // The clip is 210 .. 290 px minus a hole at 240 .. 260 px; the blue rectangle covers the
        // whole cell but shows only in the ring between them.
        w.Add(U_EMRINTERSECTCLIPRECT_set(RectL(X(2, 20), Y(3, 20), X(2, 180), Y(3, 180))));
        w.Add(U_EMREXCLUDECLIPRECT_set(RectL(X(2, 80), Y(3, 80), X(2, 120), Y(3, 120))));
        w.Select(blue);
        w.Add(U_EMRRECTANGLE_set(RectL(X(2, 0), Y(3, 0), X(2, 200), Y(3, 200))));
        w.Add(U_EMRRESTOREDC_set(-1));
        w.Select(red);
        // A 5 px black outline: the apex probe (350, 311) falls on it, (350, 370) is in the red
        // fill, and (315, 320) lies outside the triangle.
        w.Select(w.Pen(U_PS_SOLID, 10, 0x000000));
        w.Add(U_EMRBEGINPATH_set());
        const U_POINTL triangle[] = {Pt(X(3, 20), Y(3, 180)), Pt(X(3, 100), Y(3, 20)), Pt(X(3, 180), Y(3, 180))};
        w.Add(U_EMRPOLYGON_set(RectL(0, 0, -1, -1), 3, triangle));
        w.Add(U_EMRENDPATH_set());
        w.Add(U_EMRSTROKEANDFILLPATH_set(RectL(0, 0, -1, -1)));
        w.Select(black);

        // Row 4: world transform, stretched DIB, DIB blit, pattern brush.
        w.Add(U_EMRSAVEDC_set());
        // Turn 45 degrees about the cell's centre.
        const float c = 0.70710678f;
        // Each term is cos 45° or its negative. The offset puts the origin at the cell centre,
        // (50, 450) px, so the ±60-unit square turns about that point.
        w.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(c, c, -c, c, X(0, 100), Y(4, 100))));
        w.Select(red);
        // After the turn the corners lie on the axes, 60·√2 ≈ 85 units (42 px) from the centre.
        // (50, 410) is just inside the top corner, while (24, 424), which would be inside the
        // unturned square, is now outside.
        w.Add(U_EMRRECTANGLE_set(RectL(-60, -60, 60, 60)));
        // This resets the transform to identity; the RestoreDC that follows also brings back the
        // saved state.
        w.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 0, 0), U_MWT_IDENTITY));
        w.Add(U_EMRRESTOREDC_set(-1));
        // Four colours in a 2 × 2 picture. The probes expect red and green along the top and blue
        // and yellow along the bottom, each as a 40 px square.
        const Dib quads(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
        // The 2 × 2 source pixels are stretched onto 160 × 160 units, which is 80 px placed at
        // (110, 410).
        w.Add(U_EMRSTRETCHDIBITS_set(RectL(0, 0, -1, -1), Pt(X(1, 20), Y(4, 20)), Pt(160, 160), Pt(0, 0), Pt(2, 2),
                                     U_DIB_RGB_COLORS, U_SRCCOPY, const_cast<PU_BITMAPINFO>(&quads.info),
                                     uint32_t(quads.bits.size()), const_cast<char*>(quads.bits.data())));
        // A cyan block 40 units (20 px) wide, placed at 240 .. 260 px; the probe at (239, 450)
        // checks its left edge.
        const Dib cyan(40, 40, std::vector<uint32_t>(1600, 0x00FFFF));
        w.Add(U_EMRBITBLT_set(RectL(0, 0, -1, -1), Pt(X(2, 80), Y(4, 80)), Pt(40, 40), Pt(0, 0), xform_set(1, 0, 0, 1, 0, 0),
                              Rgb(0xFFFFFF), U_DIB_RGB_COLORS, U_SRCCOPY, const_cast<PU_BITMAPINFO>(&cyan.info),
                              uint32_t(cyan.bits.size()), const_cast<char*>(cyan.bits.data())));
        std::vector<uint32_t> checker(64);
        // (i / 8 + i % 8) % 2 alternates along both rows and columns, so the 8 × 8 tile is a
        // chessboard of 32 magenta and 32 green pixels. Each colour then covers about half of the
        // 10 000 px cell, hence both counts above 4000.
        for (int i = 0; i < 64; ++i)
            checker[i] = ((i / 8 + i % 8) % 2) ? 0xFF00FF : 0x00FF00;
        const uint32_t pattern = w.PatternBrush(Dib(8, 8, checker));
        w.Select(pattern);
        // The null pen draws no outline, so no pixels are taken from either count.
        w.Select(0x80000008u);
        w.Add(U_EMRRECTANGLE_set(RectL(X(3, 0), Y(4, 0), X(3, 200), Y(4, 200))));
        w.Select(black);
        w.Select(red);
        // The pattern brush is deleted only after other objects have been selected in its place.
        w.Delete(pattern);

        // Row 5: text: left-top on transparent background, then centred on
        // the base line over an opaque box.
        const uint32_t font = w.Font(-60, "IPAGothic");
        w.Select(font);
        w.Add(U_EMRSETTEXTCOLOR_set(Rgb(0x0000FF)));
        w.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
        w.Add(U_EMRSETTEXTALIGN_set(0));
        // Advances of IPAGothic: 1 em for a full-width character, half for a half-width one.
        w.Text(X(0, 10), Y(5, 10), "鷹A", {60, 30});
        w.Add(U_EMRSETBKMODE_set(U_OPAQUE));
        w.Add(U_EMRSETBKCOLOR_set(Rgb(0xFFFF00)));
        w.Add(U_EMRSETTEXTALIGN_set(U_TA_CENTER | U_TA_BASELINE));
        // The reference point is (200, 560) px. The opaque rectangle spans 160 .. 240 × 565 .. 595
        // px, so yellow shows below the base line, where no glyph reaches.
        w.Text(X(2, 0), Y(5, 120), "II", {30, 30}, U_ETO_OPAQUE, RectL(X(1, 120), Y(5, 130), X(2, 80), Y(5, 190)));
        w.Delete(font);
        // Row 5, last cell: a filled path of a 16-bit polygon (no outline),
        // a stroked path of a rectangle (no fill).
        w.Select(green);
        w.Add(U_EMRBEGINPATH_set());
        const U_POINT16 wedge[] = {Pt16(X(3, 10), Y(5, 10)), Pt16(X(3, 90), Y(5, 10)), Pt16(X(3, 50), Y(5, 90))};
        w.Add(U_EMRPOLYGON16_set(RectL(0, 0, -1, -1), 3, wedge));
        w.Add(U_EMRENDPATH_set());
        // FillPath fills without stroking, so the black pen that is still selected leaves no black
        // in the wedge's cell.
        w.Add(U_EMRFILLPATH_set(RectL(0, 0, -1, -1)));
        w.Select(bluePen);
        w.Add(U_EMRBEGINPATH_set());
        w.Add(U_EMRRECTANGLE_set(RectL(X(3, 110), Y(5, 110), X(3, 190), Y(5, 190))));
        w.Add(U_EMRENDPATH_set());
        // StrokePath draws only the outline: a 3 px blue frame at 355 .. 395 px. The inside at
        // (375, 575) stays white even though the green brush is selected.
        w.Add(U_EMRSTROKEPATH_set(RectL(0, 0, -1, -1)));
        w.Finish();
    }

    CWMF metafile;
    ASSERT_EQ(metafile.ReadFile(path), PictureIoResult::ok);
    EXPECT_EQ(metafile.GetKind(), CWMF::enhancedMetafile);
    EXPECT_EQ(metafile.GetUnitsPerInch(), 2560);
    // Played at 400 × 600, the viewport extent, so the half-pixel scale of X and Y holds for every
    // probe below.
    const QImage image = Play(metafile, 400, 600, "metafile_emf_records.png");

    // Row 0.
    EXPECT_EQ(Px(image, 50, 50), kRed);
    EXPECT_EQ(Px(image, 10, 10), kBlack); // the pen on the frame
    EXPECT_EQ(Px(image, 5, 50), kWhite);
    EXPECT_EQ(Px(image, 150, 50), kGreen);
    EXPECT_EQ(Px(image, 113, 13), kWhite); // outside the ellipse, inside its box
    EXPECT_EQ(Px(image, 250, 50), kBlue);
    EXPECT_EQ(Px(image, 202, 2), kWhite);  // the round corner
    // Inside the 80 px hatched square and away from its frame, both the black lines and the yellow
    // gaps must be present.
    EXPECT_GT(CountColor(image, {311, 11, 78, 78}, kBlack), 500);
    EXPECT_GT(CountColor(image, {311, 11, 78, 78}, kYellow), 3000);
    // Row 1: the upper-right quarter only.
    EXPECT_EQ(Px(image, 70, 130), kMagenta);
    EXPECT_EQ(Px(image, 30, 170), kWhite);
    EXPECT_EQ(Px(image, 30, 130), kWhite);
    EXPECT_EQ(Px(image, 180, 120), kMagenta); // beyond the chord
    EXPECT_EQ(Px(image, 160, 140), kWhite);   // inside the chord line
    // On the 45 px circle about (250, 150) at 45°: 250 + 31.8 and 150 − 31.8 round to (282, 118).
    EXPECT_EQ(Px(image, 282, 118), kBlue);    // on the arc at 45 degrees
    // The same circle at 225°, which lies outside the drawn quarter.
    EXPECT_EQ(Px(image, 218, 182), kWhite);
    EXPECT_EQ(Px(image, 250, 150), kWhite);
    EXPECT_EQ(Px(image, 315, 150), kGreen);
    EXPECT_EQ(Px(image, 350, 150), kWhite); // the hole
    // Row 2.
    EXPECT_EQ(Px(image, 50, 250), kGreen); // overlap filled by winding
    EXPECT_EQ(Px(image, 20, 220), kGreen);
    EXPECT_EQ(Px(image, 80, 280), kGreen);
    EXPECT_EQ(Px(image, 150, 210), kBlue);
    EXPECT_EQ(Px(image, 150, 260), kBlue);
    EXPECT_EQ(Px(image, 250, 210), kBlue);
    EXPECT_EQ(Px(image, 250, 250), kBlue); // top of the arch: (190 + 3·70 + 3·70 + 190) / 8 = 100
    EXPECT_EQ(Px(image, 250, 262), kWhite);
    EXPECT_EQ(Px(image, 350, 210), kBlue);
    EXPECT_EQ(Px(image, 395, 250), kBlue);
    EXPECT_EQ(Px(image, 350, 284), kBlue); // bottom of the curve: (100 + 3·190 + 3·190 + 100) / 8 = 167.5
    EXPECT_EQ(Px(image, 305, 240), kBlue);
    EXPECT_EQ(Px(image, 375, 270), kBlue); // the two open lines
    EXPECT_EQ(Px(image, 375, 277), kWhite);
    EXPECT_EQ(Px(image, 330, 290), kWhite);
    // Row 3: red half XOR white gives cyan, white XOR white black.
    EXPECT_EQ(Px(image, 20, 320), kRed);
    EXPECT_EQ(Px(image, 40, 350), kCyan);
    EXPECT_EQ(Px(image, 60, 350), kBlack);
    EXPECT_EQ(Px(image, 90, 350), kWhite);
    EXPECT_EQ(Px(image, 150, 350), kGreen);
    EXPECT_EQ(Px(image, 104, 304), kWhite); // outside the clip path
    EXPECT_EQ(Px(image, 196, 396), kWhite);
    EXPECT_EQ(Px(image, 215, 315), kBlue);
    EXPECT_EQ(Px(image, 205, 305), kWhite); // outside the clip rectangle
    EXPECT_EQ(Px(image, 250, 350), kWhite); // the excluded hole
    EXPECT_EQ(Px(image, 350, 370), kRed);
    EXPECT_EQ(Px(image, 350, 311), kBlack);
    EXPECT_EQ(Px(image, 315, 320), kWhite);
    // Row 4.
    EXPECT_EQ(Px(image, 50, 450), kRed);
    EXPECT_EQ(Px(image, 50, 410), kRed);  // a corner of the turned square
    EXPECT_EQ(Px(image, 24, 424), kWhite);
    EXPECT_EQ(Px(image, 125, 425), kRed); // top row of the picture: red, green
    EXPECT_EQ(Px(image, 175, 425), kGreen);
    EXPECT_EQ(Px(image, 125, 475), kBlue);
    EXPECT_EQ(Px(image, 175, 475), kYellow);
    EXPECT_EQ(Px(image, 250, 450), kCyan);
    EXPECT_EQ(Px(image, 239, 450), kWhite);
    EXPECT_GT(CountColor(image, {300, 400, 100, 100}, kMagenta), 4000);
    EXPECT_GT(CountColor(image, {300, 400, 100, 100}, kGreen), 4000);
    // Row 5: text in blue below and right of its reference point.
    const int leftText = CountColor(image, {0, 500, 100, 100}, kBlue);
    EXPECT_GT(leftText, 150);
    EXPECT_EQ(CountColor(image, {0, 500, 100, 4}, kBlue), 0);
    EXPECT_EQ(CountColor(image, {0, 500, 4, 100}, kBlue), 0);
    // Centred on x = 200, above the base line y = 560, over yellow.
    EXPECT_EQ(Px(image, 161, 566), kYellow);
    EXPECT_EQ(Px(image, 239, 594), kYellow);
    EXPECT_GT(CountColor(image, {180, 530, 20, 30}, kBlue), 10);
    EXPECT_GT(CountColor(image, {200, 530, 20, 30}, kBlue), 10);
    // Nothing is drawn below the base line: this region starts one row under y = 560 and spans the
    // whole box.
    EXPECT_EQ(CountColor(image, {160, 561, 80, 30}, kBlue), 0);
    EXPECT_EQ(Px(image, 325, 515), kGreen);
    EXPECT_EQ(CountColor(image, {300, 500, 50, 50}, kBlack), 0);
    EXPECT_EQ(Px(image, 355, 575), kBlue);
    EXPECT_EQ(Px(image, 375, 556), kBlue);
    EXPECT_EQ(Px(image, 375, 575), kWhite);
}

TEST(MetafilePlay, WindowsMetafileRecords)
{
    const auto path = test_support::FreshFolder("metafile_wmf") / "records.wmf";
    {
        // 800 x 600 logical units at 800 per inch: one inch by three quarters.
        WmfWriter w(path, 800, 600, 800);
        w.Add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        w.Add(U_WMRSETWINDOWORG_set(Pt16(0, 0)));
        w.Add(U_WMRSETWINDOWEXT_set(Pt16(800, 600)));
        w.Add(U_WMRSETVIEWPORTORG_set(Pt16(0, 0)));
        // The extent is x = 400, y = 300, so 800 × 600 units map to half pixels and the same X and
        // Y cells apply as in the enhanced test.
        w.Raw(0x020E, {300, 400}); // viewport extent, y then x
        const uint32_t black = w.Pen(U_PS_SOLID, 0, 0x000000);
        w.Select(black);

        // Row 0: rectangle, hatched ellipse, round rectangle with a picture
        // pattern, polypolygon with a hole.
        const uint32_t red = w.Brush(U_BS_SOLID, 0xFF0000);
        w.Select(red);
        w.Add(U_WMRRECTANGLE_set(Rect16(X(0, 20), Y(0, 20), X(0, 180), Y(0, 180))));
        // Black cross hatch over the opaque yellow background; both are counted in the middle 60 ×
        // 60 px of the ellipse.
        const uint32_t hatch = w.Brush(U_BS_HATCHED, 0x000000, U_HS_CROSS);
        w.Select(hatch);
        w.Add(U_WMRSETBKMODE_set(U_OPAQUE));
        w.Add(U_WMRSETBKCOLOR_set(Rgb(0xFFFF00)));
        w.Add(U_WMRELLIPSE_set(Rect16(X(1, 0), Y(0, 0), X(1, 200), Y(0, 200))));
        std::vector<uint32_t> stripes(64);
        for (int i = 0; i < 64; ++i)
            stripes[i] = (i / 8) < 4 ? 0x0000FF : 0x00FFFF;
        const uint32_t pattern = w.PatternBrush(Dib(8, 8, stripes));
        w.Select(pattern);
        w.Add(U_WMRROUNDRECT_set(120, 120, Rect16(X(2, 0), Y(0, 0), X(2, 200), Y(0, 200))));
        w.Select(red);
        // Red is selected first, so the pattern brush is no longer the selected brush when it is
        // deleted.
        w.Delete(pattern);
        const uint32_t green = w.Brush(U_BS_SOLID, 0x00FF00);
        w.Select(green);
        w.Add(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
        {
            const U_POINT16 points[] = {Pt16(X(3, 10), Y(0, 10)), Pt16(X(3, 190), Y(0, 10)), Pt16(X(3, 190), Y(0, 190)), Pt16(X(3, 10), Y(0, 190)),
                                        Pt16(X(3, 60), Y(0, 60)), Pt16(X(3, 140), Y(0, 60)), Pt16(X(3, 140), Y(0, 140)), Pt16(X(3, 60), Y(0, 140))};
            const uint16_t counts[] = {4, 4};
            w.Add(U_WMRPOLYPOLYGON_set(2, counts, points));
        }

        // Row 1: pie, chord with an arc, XOR polygon and polyline, text.
        const uint32_t magenta = w.Brush(U_BS_SOLID, 0xFF00FF);
        w.Select(magenta);
        w.Add(U_WMRPIE_set(Pt16(X(0, 190), Y(1, 100)), Pt16(X(0, 100), Y(1, 10)), Rect16(X(0, 10), Y(1, 10), X(0, 190), Y(1, 190))));
        w.Add(U_WMRCHORD_set(Pt16(X(1, 190), Y(1, 100)), Pt16(X(1, 100), Y(1, 10)), Rect16(X(1, 10), Y(1, 10), X(1, 190), Y(1, 190))));
        const uint32_t bluePen = w.Pen(U_PS_SOLID, 6, 0x0000FF);
        w.Select(bluePen);
        // Counter-clockwise from 9 o'clock to 6 o'clock gives the lower-left quarter: (150 − 31.8,
        // 150 + 31.8) ≈ (118, 182) lies on it.
        w.Add(U_WMRARC_set(Pt16(X(1, 10), Y(1, 100)), Pt16(X(1, 100), Y(1, 190)), Rect16(X(1, 10), Y(1, 10), X(1, 190), Y(1, 190))));
        w.Select(black);
        w.Select(red);
        // Red covers 200 .. 250 px. The XOR square at 225 .. 275 px turns this red to cyan at
        // (240, 150) and the white background to black at (260, 150).
        w.Add(U_WMRRECTANGLE_set(Rect16(X(2, 0), Y(1, 0), X(2, 100), Y(1, 200))));
        w.Add(U_WMRSETROP2_set(U_R2_XORPEN));
        const uint32_t white = w.Brush(U_BS_SOLID, 0xFFFFFF);
        w.Select(white);
        const U_POINT16 square[] = {Pt16(X(2, 50), Y(1, 50)), Pt16(X(2, 150), Y(1, 50)), Pt16(X(2, 150), Y(1, 150)), Pt16(X(2, 50), Y(1, 150))};
        w.Add(U_WMRPOLYGON_set(4, square));
        w.Add(U_WMRSETROP2_set(13));
        w.Select(bluePen);
        // A blue line at y = 190 px and a vertical one at x = 295 px, probed at (250, 190) and
        // (295, 150).
        const U_POINT16 line[] = {Pt16(X(2, 10), Y(1, 180)), Pt16(X(2, 190), Y(1, 180))};
        w.Add(U_WMRPOLYLINE_set(2, line));
        w.Add(U_WMRMOVETO_set(Pt16(X(2, 190), Y(1, 10))));
        w.Add(U_WMRLINETO_set(Pt16(X(2, 190), Y(1, 170))));
        w.Select(black);
        const std::string face = Sjis("ＭＳ ゴシック");
        const uint32_t font = w.Font(-60, face.c_str());
        w.Select(font);
        w.Add(U_WMRSETTEXTCOLOR_set(Rgb(0x0000FF)));
        w.Add(U_WMRSETBKMODE_set(U_TRANSPARENT));
        w.Add(U_WMRSETTEXTALIGN_set(0));
        std::string taka = Sjis("鷹");
        // Left-top alignment at (305, 105) px keeps the glyph inside the 50 × 40 region counted
        // below, with its first 4 columns free of blue.
        w.Add(U_WMRTEXTOUT_set(Pt16(X(3, 10), Y(1, 10)), taka.data()));
        w.Add(U_WMRSETTEXTALIGN_set(U_TA_RIGHT | U_TA_BOTTOM));
        w.Add(U_WMRSETBKMODE_set(U_OPAQUE));
        w.Add(U_WMRSETBKCOLOR_set(Rgb(0x00FF00)));
        // Built here: the library stores this record's rectangle in reverse.
        w.Raw(0x0A32, {int16_t(Y(1, 190)), int16_t(X(3, 190)), 2, U_ETO_OPAQUE, int16_t(X(3, 100)), int16_t(Y(1, 120)),
                       int16_t(X(3, 200)), int16_t(Y(1, 200)), 0x4949 /* "II" */});
        w.Select(black);

        // Row 2: clip rectangles, two stretched pictures, a blit.
        w.Add(U_WMRSAVEDC_set());
        // The clip is 10 .. 90 px with a hole at 40 .. 60 px, probed at x = 5, 15 and 50 along y =
        // 250.
        w.Add(U_WMRINTERSECTCLIPRECT_set(Rect16(X(0, 20), Y(2, 20), X(0, 180), Y(2, 180))));
        w.Add(U_WMREXCLUDECLIPRECT_set(Rect16(X(0, 80), Y(2, 80), X(0, 120), Y(2, 120))));
        w.Select(green);
        w.Add(U_WMRRECTANGLE_set(Rect16(X(0, 0), Y(2, 0), X(0, 200), Y(2, 200))));
        w.Add(U_WMRRESTOREDC_set(-1));
        const Dib quads(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
        // Two record kinds stretch the same 2 × 2 picture onto 80 px squares, in cells 1 and 2.
        w.Add(U_WMRDIBSTRETCHBLT_set(Pt16(X(1, 20), Y(2, 20)), Pt16(160, 160), Pt16(0, 0), Pt16(2, 2), U_SRCCOPY,
                                     &quads.info, uint32_t(quads.bits.size()), quads.bits.data()));
        w.Add(U_WMRSTRETCHDIB_set(Pt16(X(2, 20), Y(2, 20)), Pt16(160, 160), Pt16(0, 0), Pt16(2, 2), U_DIB_RGB_COLORS,
                                  U_SRCCOPY, &quads.info, uint32_t(quads.bits.size()), quads.bits.data()));
        const Dib cyan(40, 40, std::vector<uint32_t>(1600, 0x00FFFF));
        // A cyan block at 340 .. 360 px; the probe at (339, 250) lies just to the left of it.
        w.Add(U_WMRDIBBITBLT_set(Pt16(X(3, 80), Y(2, 80)), Pt16(40, 40), Pt16(0, 0), U_SRCCOPY, &cyan.info,
                                 uint32_t(cyan.bits.size()), cyan.bits.data()));
        w.Finish();
    }

    CWMF metafile;
    ASSERT_EQ(metafile.ReadFile(path), PictureIoResult::ok);
    EXPECT_EQ(metafile.GetKind(), CWMF::windowsMetafile);
    EXPECT_EQ(metafile.GetUnitsPerInch(), 800);
    // The box equals the writer's 800 × 600 units.
    EXPECT_EQ(metafile.GetBox().right, 800);
    EXPECT_EQ(metafile.GetBox().bottom, 600);
    const QImage image = Play(metafile, 400, 300, "metafile_wmf_records.png");

    EXPECT_EQ(Px(image, 50, 50), kRed);
    EXPECT_EQ(Px(image, 10, 10), kBlack);
    EXPECT_GT(CountColor(image, {120, 20, 60, 60}, kBlack), 200);
    EXPECT_GT(CountColor(image, {120, 20, 60, 60}, kYellow), 1500);
    EXPECT_EQ(Px(image, 103, 3), kWhite);
    EXPECT_GT(CountColor(image, {220, 20, 60, 60}, kBlue), 1000);
    EXPECT_GT(CountColor(image, {220, 20, 60, 60}, kCyan), 1000);
    EXPECT_EQ(Px(image, 201, 1), kWhite);
    EXPECT_EQ(Px(image, 315, 50), kGreen);
    EXPECT_EQ(Px(image, 350, 50), kWhite);
    EXPECT_EQ(Px(image, 70, 130), kMagenta);
    EXPECT_EQ(Px(image, 30, 170), kWhite);
    EXPECT_EQ(Px(image, 180, 120), kMagenta);
    EXPECT_EQ(Px(image, 160, 140), kWhite);
    EXPECT_EQ(Px(image, 118, 182), kBlue); // the arc from 9 to 6 o'clock
    EXPECT_EQ(Px(image, 182, 182), kWhite);
    EXPECT_EQ(Px(image, 220, 110), kRed);
    EXPECT_EQ(Px(image, 240, 150), kCyan);
    EXPECT_EQ(Px(image, 260, 150), kBlack);
    EXPECT_EQ(Px(image, 250, 190), kBlue);
    EXPECT_EQ(Px(image, 295, 150), kBlue);
    EXPECT_GT(CountColor(image, {300, 100, 50, 40}, kBlue), 60);
    EXPECT_EQ(CountColor(image, {300, 100, 4, 40}, kBlue), 0);
    // Right-bottom aligned on (395, 195), over a green box and background.
    EXPECT_GT(CountColor(image, {360, 160, 35, 35}, kBlue), 20);
    // Blue in the whole cell, minus the first text's region and the right-bottom block, must come
    // to zero: neither string spills anywhere else.
    EXPECT_EQ(CountColor(image, {300, 100, 100, 100}, kBlue) - CountColor(image, {300, 100, 50, 40}, kBlue) -
                  CountColor(image, {350, 140, 50, 60}, kBlue),
              0);
    EXPECT_EQ(Px(image, 355, 165), kGreen);
    EXPECT_EQ(Px(image, 5, 250), kWhite);
    EXPECT_EQ(Px(image, 15, 250), kGreen);
    EXPECT_EQ(Px(image, 50, 250), kWhite);
    EXPECT_EQ(Px(image, 125, 225), kRed);
    EXPECT_EQ(Px(image, 175, 275), kYellow);
    EXPECT_EQ(Px(image, 225, 225), kRed);
    EXPECT_EQ(Px(image, 275, 225), kGreen);
    EXPECT_EQ(Px(image, 225, 275), kBlue);
    EXPECT_EQ(Px(image, 350, 250), kCyan);
    EXPECT_EQ(Px(image, 339, 250), kWhite);
}

TEST(MetafilePlay, OnlyTheSourceInsideThePictureIsDrawn)
{
    const auto path = test_support::FreshFolder("metafile_source") / "source.emf";
    {
        EmfWriter w(path, 100, 100);
        // Across the 100 px destination each source column spans 100 / 2 = 50 px and each source
        // row spans 100 / 4 = 25 px. Source row 1 therefore maps to y 75 .. 100 and column 1 to x
        // 0 .. 50, while rows 2 .. 4 and column 2 fall outside the 2 × 2 picture and must draw
        // nothing.
        const Dib quads(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
        // Columns 1 and 2 of a picture two columns wide, rows 1 .. 4 from
        // the bottom of one two rows high.
        w.Add(U_EMRSTRETCHDIBITS_set(RectL(0, 0, -1, -1), Pt(0, 0), Pt(100, 100), Pt(1, 1), Pt(2, 4),
                                     U_DIB_RGB_COLORS, U_SRCCOPY, const_cast<PU_BITMAPINFO>(&quads.info),
                                     uint32_t(quads.bits.size()), const_cast<char*>(quads.bits.data())));
        w.Finish();
    }
    CWMF metafile;
    ASSERT_EQ(metafile.ReadFile(path), PictureIoResult::ok);
    const QImage image = Play(metafile, 100, 100, "metafile_source.png");
    // Only the green top-right pixel lies inside: the left half of the
    // destination's bottom quarter (the source's lowest row).
    EXPECT_EQ(Px(image, 25, 90), kGreen);
    // (1, 76) is just inside the top-left corner of that quarter; (25, 70) lies above it and (75,
    // 90) to its right, so both must stay white.
    EXPECT_EQ(Px(image, 1, 76), kGreen);
    EXPECT_EQ(Px(image, 25, 70), kWhite);
    EXPECT_EQ(Px(image, 75, 90), kWhite);
}

} // namespace
