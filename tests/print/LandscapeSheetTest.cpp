// A catalogue sheet wider than high, used as defined, printed to PDF through
// the paper synchronisation: a landscape page with every label in its place.
#include "app/print/PaperSync.h"
#include "app/render/SheetPrinter.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace render_test;

namespace {

// Pixels per inch for rasterising the PDF. A position x in tenths of a millimetre lands on pixel x
// * 50 / 254; for example, 2100 gives 413.
constexpr int kProbeDpi = 50;

// The first fixed-grid sheet of the shipped catalogue that is wider than
// high and has labels in more than one column.
bool FindLandscapeSheet(FORMDATA& out)
{
    FormList records;
    uint16_t version = 0;
    // Every record version is accepted. A failed read makes the search return false, so the test
    // stops at the assertion.
    if (!ReadFormTextFile(std::filesystem::path(KADRI_DATA_DIR) / "KADRIT5.LLI", [](uint16_t) { return true; },
                          version, records, {}))
        return false;
    for (const auto& record : records) {
        FORMDATA sheet(*record);
        // Sizes are converted before any comparison so that Width, Height and the label boxes are
        // all in tenths of a millimetre, the unit the probe arithmetic assumes.
        sheet.ConvertToTenthMm();
        int32_t columns = 0;
        // GetLabelCount also returns the column count through its pointer. Both counts must exceed
        // one so that labels lie side by side along the long edge.
        if (sheet.IsFixed() && sheet.Width > sheet.Height && sheet.GetLabelCount(&columns) > 1 && columns > 1) {
            out = sheet;
            return true;
        }
    }
    return false;
}

TEST(LandscapeSheet, PrintsOnALandscapePageWithEveryLabelInPlace)
{
    Profile::User().WriteInt("Config", "PrintDirect", 0);
    FORMDATA sheet;
    ASSERT_TRUE(FindLandscapeSheet(sheet));
    EXPECT_EQ(sheet.Orientation, 0);
    CKadri7Doc doc;
    FakeApp app;
    doc.SetAppServices(&app);
    UsePaper(doc, sheet, 0);
    doc.SetHorizontal(1);
    for (auto& card : doc.FrontCards())
        card->SetBackGround(SolidBackground(doc.GetCardSize(card.get()), kRed));

    // The settings start from defaults. The sheet being wider than high is what has to make the
    // page landscape.
    const PrinterSettings settings = SyncedPrinterSettings(PrinterSettings{}, DocumentPaperOf(doc, false, false));
    EXPECT_EQ(settings.orientation, printer_code::kLandscape);
    const std::filesystem::path pdf = test_support::OutputFolder() / "landscape_sheet.pdf";
    {
        FakeView view{doc};
        view.host.m_printImage = 1;
        DocumentRenderer renderer{doc, &view};
        PrintOutput output;
        // The selection carries the synced settings, so the PDF's page size and orientation come
        // from them.
        ASSERT_TRUE(output.Begin(OutputOptionsFor(PrinterSelection{{}, true, settings}, pdf, "landscape")));
        EXPECT_EQ(PrintSheets(renderer, doc, view, output, 1, 1), 1);
        ASSERT_TRUE(output.End());
    }
    const QString info = test_support::RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // Tenths of a millimetre convert to points by dividing by 254 per inch and multiplying by 72;
    // for example, 2970 gives 841.9. The 1.5 pt tolerance absorbs rounding.
    EXPECT_NEAR(size.captured(1).toDouble(), sheet.Width / 254.0 * 72, 1.5);
    EXPECT_NEAR(size.captured(2).toDouble(), sheet.Height / 254.0 * 72, 1.5);

    const QString prefix = QString::fromStdString((test_support::OutputFolder() / "landscape_sheet").string());
    test_support::RunTool("pdftoppm", {"-r", QString::number(kProbeDpi), "-png", "-singlefile", QString::fromStdString(pdf.string()), prefix});
    const QImage page(prefix + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    const auto red = [&](double x, double y) {
        const QRgb p = page.pixel(int(x * kProbeDpi / 254), int(y * kProbeDpi / 254));
        // The loose thresholds allow for blending and colour conversion of the rasterised red.
        return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
    };
    const std::vector<FormLabel> labels = sheet.Labels();
    ASSERT_GT(labels.size(), 1u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const DRect& box = labels[i].box;
        // Inside each label near its corners, and just outside it.
        EXPECT_TRUE(red(box.left + 20, box.top + 20));
        EXPECT_TRUE(red(box.right - 20, box.bottom - 20));
        EXPECT_TRUE(red((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        // The outside probe at 2.5 mm is taken only where the box is over 3 mm from the page edge,
        // so it stays on the page. It assumes the gaps between labels are wider than 2.5 mm.
        if (box.left > 30) {
            EXPECT_FALSE(red(box.left - 25, (box.top + box.bottom) / 2));
        }
        if (box.top > 30) {
            EXPECT_FALSE(red((box.left + box.right) / 2, box.top - 25));
        }
    }
    // The right-most label reaches beyond a portrait page's width.
    const auto rightMost = std::max_element(labels.begin(), labels.end(),
                                            [](const FormLabel& a, const FormLabel& b) { return a.box.right < b.box.right; });
    // 2100 tenths of a millimetre is A4's portrait width. A label reaching past it shows the page
    // was not cut down to portrait.
    EXPECT_GT(rightMost->box.right, 2100);
}

} // namespace
