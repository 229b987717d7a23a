// A card with calendars printed to PDF through the document's print path:
// an unturned calendar's month header and dates are text of the PDF inside
// the calendar's box, a bold header included, and the page looks as the
// screen draws the sheet, a turned calendar (drawn as outlines) with it.
#include "app/render/SheetLabels.h"
#include "codes/CalendarParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "tests/support/ImageCompare.h"
#include "tests/print_job/DefaultPaperCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

CVxCalendarParts* NewCalendar(const DRect& box, int32_t year, int32_t month, bool boldHeader,
                              const char* headerFace = nullptr)
{
    auto* calendar = new CVxCalendarParts;
    CALENDAR_SETTINGS s = calendar_settings::Defaults();
    s.year = year;
    s.month = month;
    s.header = 2; // "2027年1月"
    s.Group(0).bold = boldHeader ? 1 : 0;
    if (headerFace)
        CopyFaceField(s.Group(0).face, sizeof s.Group(0).face, headerFace);
    calendar->SetSettings(s);
    calendar->SetRectPoints(box);
    calendar->RecalcPoints();
    return calendar;
}

// The text pdftotext finds on page 1 of pdf inside the box (tenths of a
// millimetre on the card, its centre at 0) of the label at place.
QString TextInBox(const std::filesystem::path& pdf, const LabelPlace& place, const DRect& box)
{
    constexpr double kPointsPerTenthMm = 72.0 / 254.0;
    const double left = place.x + place.w / 2 + box.left, top = place.y + place.h / 2 + box.top;
    return test_support::RunTool(
        "pdftotext", {"-f", "1", "-l", "1", "-r", "72", "-x", QString::number(int(left * kPointsPerTenthMm)), "-y",
                      QString::number(int(top * kPointsPerTenthMm)), "-W",
                      QString::number(int((box.right - box.left) * kPointsPerTenthMm) + 1), "-H",
                      QString::number(int((box.bottom - box.top) * kPointsPerTenthMm) + 1),
                      QString::fromStdString(pdf.string()), "-"});
}

TEST(CalendarCardPdf, MonthAndDatesAreTextAndThePageLooksAsTheScreen)
{
    const std::string missing = test_support::MissingProgram({"pdftotext", "pdftoppm"});
    if (!missing.empty())
        GTEST_SKIP() << missing << " is not installed (poppler-utils: scripts/install-deps.sh)";
    DefaultPaperCard sheet;
    CKadri7Doc& doc = sheet.doc;
    CKadri7View& view = *sheet.view;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);
    const DRect plainBox{-430, -250, -30, 150}, boldBox{20, -250, 420, 150};
    card->AddPart(NewCalendar(plainBox, 2027, 1, false));
    card->AddPart(NewCalendar(boldBox, 2027, 2, true));
    // A turned calendar keeps its outlines on paper.
    CVxCalendarParts* turned = NewCalendar(DRect{-200, 160, 40, 260}, 2027, 3, false);
    turned->SetAngle(180);
    card->AddPart(turned);

    const std::filesystem::path folder = test_support::FreshFolder("calendar_card_pdf");
    const std::filesystem::path pdf = folder / "calendar.pdf";
    ASSERT_GE(test_support::PrintToPdf(doc, view, pdf), 1);
    const std::vector<SheetLabel> labels = CollectSheetLabels(doc.Paper(), 1);
    ASSERT_FALSE(labels.empty());
    const LabelPlace& place = labels[0].place;

    const struct {
        DRect box;
        const char* header;
        int days;
    } calendars[] = {{plainBox, "2027年1月", 31}, {boldBox, "2027年2月", 28}};
    for (const auto& c : calendars) {
        SCOPED_TRACE(c.header);
        const QString text = TextInBox(pdf, place, c.box);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.header))) << text.toStdString();
        // Every date once, as a word of its own.
        const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (int day = 1; day <= c.days; ++day)
            EXPECT_EQ(words.count(QString::number(day)), 1) << day << "\n" << text.toStdString();
        EXPECT_FALSE(words.contains(QString::number(c.days + 1))) << text.toStdString();
    }

    const QImage page = test_support::RasterisePdfPage(pdf, 100);
    ASSERT_FALSE(page.isNull());
    const QImage screen = test_support::PrintLookSheetImage(view, 100);
    ASSERT_FALSE(screen.isNull());
    screen.save(QString::fromStdString((folder / "screen-100dpi.png").string()));
    EXPECT_LE(std::abs(page.width() - screen.width()), 1);
    EXPECT_LE(std::abs(page.height() - screen.height()), 1);
    // Glyph edges fall on different pixels in the two rasterisers; the grey
    // of a 4 x 4 cell may differ in one cell of a thousand.
    constexpr int kCell = 4, kTolerance = 48;
    constexpr double kBound = 0.001;
    EXPECT_LT(test_support::ShareOfDifferingCells(page, screen, kCell, kTolerance), kBound);
    // In the first label alone, the bound sees its month header missing.
    const QRect label = test_support::LabelPixels(place, 100);
    EXPECT_LT(test_support::ShareOfDifferingCells(page.copy(label), screen.copy(label), kCell, kTolerance), kBound);
    QImage withoutHeader = screen.copy(label);
    const QRect header(int((place.w / 2 + plainBox.left) * 100 / 254.0), int((place.h / 2 + plainBox.top) * 100 / 254.0),
                       int((plainBox.right - plainBox.left) * 100 / 254.0), 20);
    QPainter(&withoutHeader).fillRect(header, Qt::white);
    withoutHeader.save(QString::fromStdString((folder / "label-without-header.png").string()));
    EXPECT_GT(test_support::ShareOfDifferingCells(page.copy(label), withoutHeader, kCell, kTolerance), kBound);
}

// A header in a Latin face that lacks 年 and 月 draws them from a face that
// has them, on the screen and on paper alike.
TEST(CalendarCardPdf, ALatinHeaderFaceShowsTheCharactersItLacks)
{
    const std::string missing = test_support::MissingProgram({"pdftotext", "pdftoppm"});
    if (!missing.empty())
        GTEST_SKIP() << missing << " is not installed (poppler-utils: scripts/install-deps.sh)";
    DefaultPaperCard sheet;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);
    const DRect box{-430, -250, -30, 150};
    card->AddPart(NewCalendar(box, 2002, 6, false, "Times New Roman"));
    const std::filesystem::path folder = test_support::FreshFolder("calendar_latin_header");
    const std::filesystem::path pdf = folder / "calendar.pdf";
    ASSERT_GE(test_support::PrintToPdf(sheet.doc, *sheet.view, pdf), 1);
    const LabelPlace place = CollectSheetLabels(sheet.doc.Paper(), 1).at(0).place;
    const QString text = TextInBox(pdf, place, box);
    EXPECT_TRUE(text.contains(QString::fromUtf8("2002年6月"))) << text.toStdString();

    const QImage page = test_support::RasterisePdfPage(pdf, 100);
    const QImage screen = test_support::PrintLookSheetImage(*sheet.view, 100);
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(screen.isNull());
    const QRect label = test_support::LabelPixels(place, 100);
    screen.copy(label).save(QString::fromStdString((folder / "screen-label.png").string()));
    page.copy(label).save(QString::fromStdString((folder / "page-label.png").string()));
    EXPECT_LT(test_support::ShareOfDifferingCells(page.copy(label), screen.copy(label), 4, 48), 0.001);
}

} // namespace
