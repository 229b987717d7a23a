// QR codes on a dark card read from the printed PDF when their white ground
// is set: the QR pane's code, a person's e-mail shown as a QR code by a
// merge frame, a QR code turned a quarter and one turned by 30 degrees,
// printed to PDF, rasterised at 300 dpi and decoded.
#include "app/render/SheetLabels.h"
#include "codes/QrData.h"
#include "framework/parts/BackGround.h"
#include "persons/ProfileStore.h"
#include "tests/print_job/DefaultPaperCard.h"
#include "tests/support/BusinessCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"
#include "view/PersonFieldSource.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kDarkGround = 0x302010;

// A QR frame of the QR pane holding text, its ground white.
CVxFrameParts* QrObject(const DRect& box, const std::string& text, double angle)
{
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->QrData().kind = qrText;
    frame->QrData().fields[0] = text;
    frame->SetContent(contentQr, "", 1, 0);
    frame->Barcode().qr.phoneBookForm = 2; // general text
    frame->Barcode().qr.fillWhite = 1;
    frame->SetItemIndex(TextFrameFields::kPhoneBookItem);
    frame->SetItemGroup(frameFreeText);
    frame->SetAngle(angle);
    return frame;
}

TEST(QrGroundPdf, QrCodesOnADarkCardDecodeAt300Dpi)
{
    if (const std::string missing = test_support::MissingProgram({"pdftoppm", "zbarimg"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const std::filesystem::path folder = test_support::FreshFolder("qr_ground_pdf");
    // The persons come from a file with a CP932 name (名簿.csv).
    const std::filesystem::path csv = folder / std::string("\x96\xbc\x95\xeb.csv");
    std::ofstream(csv) << "ID,Company,Title,Name,Kana,Zip,Address,Tel,Email\n"
                          "K00001,Test,Sales,Taro,taro,100-0001,Tokyo,03-1234-5678,taro@example.jp\n";
    CProfileStore store;
    ASSERT_TRUE(business_card::ImportPersons(csv, store));
    ASSERT_EQ(store.GetCount(), 1);

    DefaultPaperCard sheet;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);
    auto background = std::make_unique<CVxBackGround>();
    FILL_PARAM fill = background->GetFill();
    fill.mode = fillSolid;
    fill.faceColor = kDarkGround;
    background->SetFill(fill);
    background->SetRect(CentredRect(sheet.doc.GetCardSize(card)));
    card->SetBackGround(background.release());
    card->AddPart(QrObject({-440, -265, -190, -15}, "KADRI QR PANE", 0));
    auto* person = new CVxFrameParts;
    person->SetRectPoints(DRect{-125, -265, 125, -15});
    person->RecalcPoints();
    person->SetItemGroup(frameCompanyJapanese);
    person->SetItemIndex(11); // the e-mail
    person->SetContent(contentQr, "", 1, 0);
    person->Barcode().qr.fillWhite = 1;
    card->AddPart(person);
    card->AddPart(QrObject({190, -265, 440, -15}, "KADRI QR TURNED", 90));
    // Below the row, turned off the device grid: drawn as one turned path.
    card->AddPart(QrObject({-90, 35, 90, 215}, "KADRI QR AT 30", 30));

    ProfileStoreFields fields(store);
    sheet.view->SetPersonFields(&fields);
    sheet.view->ResetToFirstCard(0);
    const std::filesystem::path pdf = folder / "dark.pdf";
    ASSERT_GE(test_support::PrintToPdf(sheet.doc, *sheet.view, pdf), 1);
    const LabelPlace place = CollectSheetLabels(sheet.doc.Paper(), 1).front().place;
    const QImage label = test_support::RasterisePdfPage(pdf, 300, 1, test_support::LabelPixels(place, 300));
    ASSERT_FALSE(label.isNull());
    const QRgb ground = label.pixel(20, label.height() - 20);
    EXPECT_LT(qGray(ground), 80) << "the card is dark";
    const std::string codes = test_support::ToolOutput(
        "zbarimg", {"-q", QString::fromStdString(test_support::RasterPath(pdf).string())});
    // The merge frame shows the e-mail with its label.
    for (const char* data :
         {"QR-Code:KADRI QR PANE\n", ".taro@example.jp\n", "QR-Code:KADRI QR TURNED\n", "QR-Code:KADRI QR AT 30\n"})
        EXPECT_NE(codes.find(data), std::string::npos) << data << codes;
}

} // namespace
