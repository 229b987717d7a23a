// A card with a text serial number and a CODE 39 one, printed on the
// default 10-up sheet to PDF through the document's print path: each
// label's text holds its own number, 1 to 10 in label order, and the bars
// decode to the same numbers.
#include "app/document/Kadri7Doc.h"
#include "app/render/SheetLabels.h"
#include "codes/NumberingParts.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/gdi/FontFaces.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Builds a serial number part counting from 1 in steps of 1, with its box size copied from the
// rectangle. A negative symbology gets the picture No.### and any bar symbology the bare #, so the
// text part is found by its No. prefix and the bars hold only digits. The test relies on
// kTextSymbology taking the first branch.
CVxNumberingParts* SerialNumber(const DRect& box, int32_t symbology)
{
    auto* part = new CVxNumberingParts;
    part->SetRectPoints(box);
    part->RecalcPoints();
    part->boxWidth = int32_t(box.Width());
    part->boxHeight = int32_t(box.Height());
    part->startText = "1";
    part->stepText = "1";
    part->numberPicture = symbology < 0 ? "No.###" : "#";
    // The face name is stored in CP932, and the copy is bounded by the size of the field.
    CopyFaceField(part->font.face, sizeof(part->font.face), Sjis("ＭＳ ゴシック"));
    part->font.size = 140;
    part->barcode.symbology = symbology;
    part->barcode.heightText = "0.8";
    part->barcode.barWidthText = "0.4";
    part->barcode.ratioText = "3.0";
    // With no check digit, each CODE 39 symbol decodes to the bare number. No text is printed with
    // the bars.
    part->barcode.checkDigit = 0;
    part->barcode.margins = 1;
    part->barcode.showText = 0;
    return part;
}

TEST(SerialNumberPdf, EachLabelHasItsNumberAsTextAndAsBars)
{
    if (const std::string missing = test_support::MissingProgram({"pdftotext", "pdftoppm", "zbarimg"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed (poppler-utils, zbar-tools: scripts/install-deps.sh)";
    CKadri7Doc doc;
    int32_t orientation = 0;
    // ChooseDefaultPaper also fills orientation, which is not used further. The default sheet has
    // 10 labels.
    ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
    doc.ResetCards(0);
    ASSERT_EQ(doc.Paper().GetLabelCount(), 10);
    // The print settings' running number advances with every printed label.
    doc.Numbering().numberPrinted = 1;
    CKadri7View view(doc, nullptr, Profile::User());
    view.ResetToFirstCard(0);
    CVxPartsPage* card = view.GetCurrentCard();
    ASSERT_NE(card, nullptr);
    // Both parts go on the one current card. The checks below expect each of the 10 labels to show
    // its own number, in text and in bars.
    card->AddPart(SerialNumber(DRect{-400, -220, 0, -100}, CVxNumberingParts::kTextSymbology));
    card->AddPart(SerialNumber(DRect{-400, 0, 300, 200}, barcodeCode39));

    const std::filesystem::path folder = test_support::FreshFolder("serial_number_pdf");
    const std::filesystem::path pdf = folder / "numbers.pdf";
    ASSERT_GE(test_support::PrintToPdf(doc, view, pdf), 1);

    const std::vector<SheetLabel> labels = CollectSheetLabels(doc.Paper(), 1);
    ASSERT_EQ(labels.size(), 10u);
    // PDF points per tenth of a millimetre. At -r 72, pdftotext's crop pixels are points, so a
    // label at x = 254 is cropped from 72.
    constexpr double kPointsPerTenthMm = 72.0 / 254.0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelPlace& place = labels[i].place;
        // Extracts only page 1's text inside this label's rectangle, written to standard output.
        const std::string text =
            test_support::ToolOutput("pdftotext", {"-f", "1", "-l", "1", "-r", "72", "-x", QString::number(int(place.x * kPointsPerTenthMm)),
                              "-y", QString::number(int(place.y * kPointsPerTenthMm)), "-W",
                              QString::number(int(place.w * kPointsPerTenthMm)), "-H",
                              QString::number(int(place.h * kPointsPerTenthMm)), QString::fromStdString(pdf.string()),
                              "-"});
        // \s* lets the extracted text hold spaces between No. and the digits. Label i must show
        // i+1.
        const QRegularExpressionMatch match = QRegularExpression("No\\.\\s*(\\d+)").match(QString::fromStdString(text));
        ASSERT_TRUE(match.hasMatch()) << "label " << i << ":\n" << text;
        EXPECT_EQ(match.captured(1).toInt(), int(i) + 1) << "label " << i;
    }
    // Rasterising at 300 dpi writes the image that RasterPath names, and zbarimg reads it from
    // there. With -q, zbarimg prints each code as type:data on its own line.
    ASSERT_FALSE(test_support::RasterisePdfPage(pdf, 300).isNull());
    const std::string codes = test_support::ToolOutput("zbarimg", {"-q", QString::fromStdString(test_support::RasterPath(pdf).string())});
    for (int n = 1; n <= 10; ++n)
        EXPECT_NE(codes.find("CODE-39:" + std::to_string(n) + "\n"), std::string::npos) << n << "\n" << codes;
}

} // namespace
