// Barcodes printed into a PDF through the print output: snapped to the
// printer's dots, their text kept as text, read back from the page.
#include "codes/BarcodeLibrary.h"
#include "platform/core/Cp932.h"
#include "platform/print/PrintOutput.h"
#include "tests/codes/CodeImages.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(BarcodePrint, PdfPageReadsBack)
{
    const std::filesystem::path pdf = test_support::OutputFolder() / "codes" / "printed-codes.pdf";
    std::filesystem::create_directories(pdf.parent_path());
    PrintOutput output;
    ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A6), false, 600, "codes"}));
    GdiDC& dc = output.DC();
    // With a window of 254 and a viewport of 600, one logical unit is a tenth of a millimetre on a
    // 600-dot page.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(600, 600);
    BARCODE_PARAM ean = code_images::Param(barcodeJan13, "490123456789", 0.33, 1.5);
    ean.margins = 1;
    ean.showText = 1;
    ean.textSize = 100;
    ean.faceName = Sjis("ＭＳ 明朝");
    // A second argument of 1 draws with the printer flag, which snaps bars to whole dots.
    ASSERT_EQ(BarcodeDraw(dc, 1, ean.Pack(), 100, 100, 0, 0, 0, 0), 1);
    BARCODE_PARAM code39 = code_images::Param(barcodeCode39, "PRINT-39", 0.2, 1.0);
    code39.ratio = 2.7;
    code39.margins = 1;
    ASSERT_EQ(BarcodeDraw(dc, 1, code39.Pack(), 100, 500, 0, 0, 0, 0), 1);
    ASSERT_TRUE(output.End());

    // `pdftotext` finding the digits shows that the human-readable line was written as text rather
    // than as shapes.
    EXPECT_TRUE(test_support::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).contains("901234"));

    ASSERT_FALSE(test_support::RasterisePdfPage(pdf, 300).isNull());
    // The page is rasterised at 300 dpi and both symbols are read from it. The results are sorted
    // because the reader's order is not fixed.
    QStringList read = QString::fromStdString(code_images::Decode(test_support::RasterPath(pdf).string())).split('\n');
    read.sort();
    EXPECT_EQ(read, QStringList({"4901234567894", "PRINT-39"}));
}

} // namespace
