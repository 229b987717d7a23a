// The printer's paper for a document's sheet: driver paper codes per back
// end, what an extension is handed, and the plain driver's settings.
#include "app/document/DocumentAppServices.h"
#include "app/print/PaperSync.h"

#include <QRectF>
#include <QSizeF>
#include <gtest/gtest.h>

namespace {

using namespace printer_code;

struct SyncCase {
    const char* name;
    DocumentPaper paper;
    PrinterSettings expected; // from the default settings below
};

// The settings the plain driver starts from: A4 portrait with a stale user size.
PrinterSettings Start()
{
    // The user size of 1 by 2 serves as a marker. A case that still expects it shows that the sync
    // chose a named paper and left the stale user size untouched.
    PrinterSettings settings;
    settings.paperWidth = 1;
    settings.paperLength = 2;
    return settings;
}

// Width and length default to the marker values 1 and 2. For example, With(kPaperA4, kPortrait)
// expects A4 portrait with the stale 1 by 2 size still present.
PrinterSettings With(int32_t paper, int32_t orientation, int32_t width = 1, int32_t length = 2)
{
    PrinterSettings settings = Start();
    settings.paperSize = paper;
    settings.orientation = orientation;
    settings.paperWidth = width;
    settings.paperLength = length;
    return settings;
}

TEST(PaperSync, PlainDriverSettingsForTheSheetsOfTheCatalogue)
{
    // Postcard and A2 expect paper 0 with the sheet's own size. The unknown code 11 expects paper
    // 0 with the marker size kept. The turned free size shows fractions truncated: 1778.6 becomes
    // 1778 and 1270.4 becomes 1270.
    const SyncCase cases[] = {
        {"default A4", {2, 1, 2100, 2970}, With(kPaperA4, kPortrait)},
        {"postcard", {6, 1, 1000, 1480}, With(0, kPortrait, 1000, 1480)},
        {"free size", {0, 1, 1270, 1778}, With(kPaperUser, kPortrait, 1270, 1778)},
        // The document holds a turned sheet turned: 297 wide.
        {"turned A4", {2, 0, 2970, 2100}, With(kPaperA4, kLandscape)},
        // A catalogue sheet defined 297 x 210, used as defined.
        {"landscape catalogue sheet", {2, 1, 2970, 2100}, With(kPaperA4, kLandscape)},
        // The same sheet turned for tall cards lies portrait.
        {"landscape sheet turned", {2, 0, 2100, 2970}, With(kPaperA4, kPortrait)},
        {"turned free size", {0, 0, 1778.6, 1270.4}, With(kPaperUser, kLandscape, 1778, 1270)},
        {"A2", {8, 1, 4200, 5940}, With(0, kPortrait, 4200, 5940)},
        {"letter", {9, 1, 2159, 2794}, With(kPaperLetter, kPortrait)},
        {"unknown size code", {11, 1, 2100, 2970}, With(0, kPortrait)},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole settings value is compared, so a stray change to any other field also fails
        // the case.
        EXPECT_EQ(SyncedPrinterSettings(Start(), c.paper), c.expected);
    }
}

TEST(PaperSync, ExtensionsGetTheirCodesAndTheSheetAsThePaperRuns)
{
    struct Case {
        const char* name;
        DocumentPaper paper;
        int32_t kind;
        PaperRequest expected;
    };
    // The request always has width no larger than height, with orientation carrying the turn. For
    // example, a turned 2970 by 2100 A4 becomes 2100 by 2970 landscape, and a return postcard
    // defined 2000 by 1480 becomes 1480 by 2000 landscape. With the roll or photo flag, the code
    // depends on the back end: roll is 257 on EPSON and 256 on BJ, and photo is 257 on BJ (258
    // turned) and 256 on EPSON.
    const Case cases[] = {
        {"A4 plain", {2, 1, 2100, 2970}, kBackEndPlain, {9, kPortrait, 2100, 2970}},
        {"turned A4 on EPSON: swapped", {2, 0, 2970, 2100}, kBackEndEpson, {9, kLandscape, 2100, 2970}},
        {"turned A4 on BJ: swapped", {2, 0, 2970, 2100}, kBackEndBj, {9, kLandscape, 2100, 2970}},
        {"postcard on BJ", {6, 1, 1000, 1480}, kBackEndBj, {259, kPortrait, 1000, 1480}},
        {"return postcard", {7, 1, 2000, 1480}, kBackEndEpson, {260, kLandscape, 1480, 2000}},
        {"free roll paper on EPSON", {0, 1, 890, 1270, true, false}, kBackEndEpson, {257, kPortrait, 890, 1270}},
        {"free roll paper on BJ", {0, 1, 890, 1270, true, false}, kBackEndBj, {256, kPortrait, 890, 1270}},
        {"free photo paper on BJ", {0, 1, 1020, 1520, false, true}, kBackEndBj, {257, kPortrait, 1020, 1520}},
        {"turned photo paper on BJ", {0, 0, 1520, 1020, false, true}, kBackEndBj, {258, kLandscape, 1020, 1520}},
        {"free photo paper on EPSON", {0, 1, 1020, 1520, false, true}, kBackEndEpson, {256, kPortrait, 1020, 1520}},
        {"square sheet turned", {0, 0, 1000, 1000}, kBackEndPlain, {256, kLandscape, 1000, 1000}},
        {"B4", {4, 1, 2570, 3640}, kBackEndPlain, {12, kPortrait, 2570, 3640}},
        {"B5", {5, 1, 1820, 2570}, kBackEndPlain, {13, kPortrait, 1820, 2570}},
        {"A5", {3, 1, 1480, 2100}, kBackEndPlain, {11, kPortrait, 1480, 2100}},
        {"A3", {1, 1, 2970, 4200}, kBackEndPlain, {8, kPortrait, 2970, 4200}},
        {"legal", {10, 1, 2159, 3556}, kBackEndPlain, {5, kPortrait, 2159, 3556}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same sheet can give different requests depending on the back-end kind passed in.
        EXPECT_EQ(PlanPaperRequest(c.paper, c.kind), c.expected);
    }
}

TEST(PaperSync, DuplexFollowsTheOrientationAndKeepsAChosenBinding)
{
    struct Case {
        int32_t duplex, orientation;
        bool enable;
        int32_t value, expected;
    };
    // A value of -1 follows the enable flag. Enabling from simplex binds vertically for portrait
    // and horizontally for landscape. A binding already chosen is kept even if the orientation
    // disagrees. Any other value is written as it stands, whatever the enable flag says.
    const Case cases[] = {
        {kSimplex, kPortrait, true, -1, kDuplexVertical},
        {kSimplex, kLandscape, true, -1, kDuplexHorizontal},
        {kDuplexVertical, kLandscape, true, -1, kDuplexVertical},
        {kDuplexHorizontal, kPortrait, true, -1, kDuplexHorizontal},
        {kDuplexVertical, kPortrait, false, -1, kSimplex},
        {kDuplexHorizontal, kPortrait, false, -1, kSimplex},
        {kSimplex, kPortrait, false, -1, kSimplex},
        {kSimplex, kPortrait, false, kDuplexHorizontal, kDuplexHorizontal},
        {kDuplexVertical, kPortrait, true, kSimplex, kSimplex},
    };
    for (const Case& c : cases) {
        PrinterSettings settings;
        settings.duplex = c.duplex;
        settings.orientation = c.orientation;
        // The loop has no SCOPED_TRACE, so the failing case's fields are streamed into the message
        // instead.
        EXPECT_EQ(ApplyDuplexRequest(settings, c.enable, c.value).duplex, c.expected)
            << c.duplex << " " << c.orientation << " " << c.enable << " " << c.value;
    }
}

TEST(PaperSync, PageLayoutOfTheSettingsLiesTheWayTheSheetIsDrawn)
{
    struct Case {
        const char* name;
        DocumentPaper paper;
        double widthMm, heightMm;
    };
    // Sheet sizes in tenths of a millimetre map one to one onto the expected millimetres: 2100
    // gives 210 and 1780 gives 178.
    const Case cases[] = {
        {"A4", {2, 1, 2100, 2970}, 210, 297},
        {"landscape catalogue sheet", {2, 1, 2970, 2100}, 297, 210},
        {"turned A4", {2, 0, 2970, 2100}, 297, 210},
        {"postcard", {6, 1, 1000, 1480}, 100, 148},
        {"turned free size", {0, 0, 1780, 1270}, 178, 127},
        {"free size", {0, 1, 1270, 1780}, 127, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full page rect in millimetres is taken from the synced settings, so each of its
        // sides must follow the orientation the sheet is drawn in. For example, turned A4 gives
        // 297 by 210.
        const QSizeF page = PageLayoutOf(SyncedPrinterSettings(PrinterSettings{}, c.paper)).fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(page.width(), c.widthMm, 0.5);
        EXPECT_NEAR(page.height(), c.heightMm, 0.5);
    }
    // A user size the page cannot take gives A4.
    PrinterSettings broken;
    broken.paperSize = kPaperUser;
    const QSizeF page = PageLayoutOf(broken).fullRect(QPageLayout::Millimeter).size();
    // Only the width is checked, against A4's 210 mm.
    EXPECT_NEAR(page.width(), 210, 0.5);
}

} // namespace
