// Whole sheets: card view, persons merged per label, print flags, counters,
// outline-only repaints, failures, and the shipped default paper drawn to
// PNG and to a two-page PDF through off-screen bands.
#include "app/render/SheetPrinter.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"
#include "paper/FormLoader.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/MessageBox.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "text/TextFrameFields.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace render_test;

namespace {

const DPoint kA4{2100, 2970};

QString OutputPath(const char* name) { return QString::fromStdString((test_support::OutputFolder() / name).string()); }

// Two columns of five 900 x 550 labels, one card per block.
class SheetRendering : public testing::Test {
protected:
    void SetUp() override
    {
        Profile::User().WriteInt("Config", "PrintDirect", 0);
        UsePaper(doc, GridPaper({150, 1050}, {70, 620, 1170, 1720, 2270}, 900, 550));
        doc.SetAppServices(&app);
        doc.Merge() = MergeSettings{};
        doc.Merge().dataMerge = 0;
    }
    CVxPartsPage& Card(int32_t index = 0) { return *doc.FrontCards()[index]; }
    SheetImage Draw(int32_t dpi = 64)
    {
        return DrawToImage(kA4, dpi, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    }
    // The centre of label i in sheet coordinates.
    DPoint Centre(int32_t i) const { return DPoint{150.0 + 900 * (i % 2) + 450, 70.0 + 550 * (i / 2) + 275}; }

    CKadri7Doc doc;
    FakeApp app;
    FakeView view{doc};
    DocumentRenderer renderer{doc, &view};
};

TEST_F(SheetRendering, CardViewDrawsOnlyTheCurrentCard)
{
    Card().SetBackGround(SolidBackground(DPoint{900, 550}, kRed));
    Card().AddPart(new CVxRectParts(DRect{-100, -50, 100, 50}));
    doc.HeaderFooter().headerAlign = 1;
    doc.HeaderFooter().headerTexts[0] = "HEADER";
    view.sheetView = 0;
    view.currentCard = &Card();
    view.frame.cropMarks = 1;
    view.host.m_printImage = 0;
    const SheetImage image = Draw(127);
    // The card is drawn at the origin, the sheet's centre, without its
    // background (the view draws it); nothing else of the sheet.
    EXPECT_GT(CountColour(image, DRect{1000, 1430, 1100, 1440}, kBlack), 0);
    EXPECT_EQ(CountColour(image, DRect{0, 0, 2100, 2970}, kRed), 0);
    EXPECT_EQ(image.At(150, 300), kWhite);
    EXPECT_EQ(CountColour(image, DRect{0, 0, 2100, 400}, kBlack), 0);
}

TEST_F(SheetRendering, PersonsAreMergedPerLabelAndLabelsBeyondThemStayEmpty)
{
    Card().SetBackGround(SolidBackground(DPoint{900, 550}, kRed));
    Card().AddPart(new MergeProbePart(DRect{-200, -100, 200, 100}));
    app.persons = 3;
    view.host.persons = {"A", "B", "C"};
    doc.Merge().dataMerge = 1;
    doc.Merge().cardsPerPerson = 2;
    doc.Merge().selectedOnly = 0;
    const SheetImage image = Draw();
    image.image.save(OutputPath("merge_three_persons.png"));
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const DPoint c = Centre(i);
        const COLORREF expected = i < 3 ? MergeProbePart::ColourOf(view.host.persons[i]) : kWhite;
        EXPECT_EQ(image.At(c.x, c.y), expected);
        EXPECT_EQ(image.At(c.x - 350, c.y - 200), i < 3 ? kRed : kWhite);
        const double edge = 150 + 900 * (i % 2); // every label has its outline
        EXPECT_GT(CountColour(image, DRect{edge - 8, c.y, edge + 8, c.y + 8}, kBlack), 0);
    }
    // One person fills the sheet while it is drawn; the setting comes back.
    EXPECT_EQ(view.cardsPerPersonSeen, 10);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 2);
    EXPECT_EQ(doc.Merge().selectedOnly, 0);
    EXPECT_EQ(doc.Merge().dataMerge, 1);
    // Counters: ten labels on this sheet.
    EXPECT_EQ(view.counters.screen[1], 10);
    EXPECT_EQ(view.statusUpdates, 1);
}

TEST_F(SheetRendering, PrintFlagsCountInPrintImagesOnly)
{
    Card().SetBackGround(SolidBackground(DPoint{900, 550}, kRed));
    app.persons = 10;
    doc.Merge().dataMerge = 1;
    doc.PrintFlags()[1] = 0;
    doc.Print().usePrintFlags = 1;
    // On screen every label is shown, whatever its flag.
    EXPECT_EQ(Draw().At(Centre(1).x, Centre(1).y), kRed);
    // In an image of printed output label 1 has no person: outline only.
    view.host.m_printImage = 1;
    const SheetImage printed = Draw();
    EXPECT_EQ(printed.At(Centre(1).x, Centre(1).y), kWhite);
    EXPECT_EQ(printed.At(Centre(2).x, Centre(2).y), kRed);
    // Flags and their use are the document's again.
    EXPECT_EQ(doc.PrintFlags()[1], 0u);
    EXPECT_EQ(doc.Print().usePrintFlags, 1);
}

TEST_F(SheetRendering, RunningNumbersAdvancePerLabelAndPlainSheetsOncePerSheet)
{
    doc.Numbering().numberPrinted = 1;
    Draw();
    EXPECT_EQ(view.counters.screen[1], 10);
    EXPECT_EQ(view.counters.screen[2], 10);
    doc.Numbering().numberPrinted = 0;
    Draw();
    EXPECT_EQ(view.counters.screen[2], 10);

    FORMDATA plain;
    plain.LayoutKind = kFormLayoutPlain;
    UsePaper(doc, plain);
    doc.Numbering().numberPrinted = 1;
    Card().SetBackGround(SolidBackground(kA4, kRed));
    // Two sheets, two copies: the numbers start again with the second copy
    // unless they continue across copies.
    const std::filesystem::path pdf = test_support::OutputFolder() / "plain_sheet.pdf";
    for (const int32_t continueNumbers : {0, 1}) {
        doc.Numbering().continueAcrossCopies = continueNumbers;
        view.counters.print = {};
        PrintOutput output;
        ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "plain"}));
        EXPECT_EQ(PrintSheets(renderer, doc, view, output, 2, 2), 4);
        ASSERT_TRUE(output.End());
        EXPECT_EQ(view.counters.print[2], continueNumbers ? 4 : 2);
        EXPECT_EQ(doc.GetSheetCounter(), continueNumbers ? 4 : 2);
    }
    EXPECT_TRUE(test_support::RunTool("pdfinfo", {QString::fromStdString(pdf.string())})
                    .contains(QRegularExpression("Pages:\\s+4\\b")));
    // The print offset moves the sheet on the page: 10 mm right, 5 mm up.
    doc.Print().offsetX = 100;
    doc.Print().offsetY = -50;
    {
        PrintOutput output;
        ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "offset"}));
        EXPECT_EQ(PrintSheets(renderer, doc, view, output, 1, 1), 1);
        ASSERT_TRUE(output.End());
    }
    const QImage page = test_support::RasterisePdfPage(pdf, 50);
    ASSERT_FALSE(page.isNull());
    const auto red = [&](double x, double y) {
        const QRgb p = page.pixel(int(x * 50 / 254), int(y * 50 / 254));
        return qRed(p) > 200 && qGreen(p) < 60;
    };
    EXPECT_FALSE(red(80, 1000));
    EXPECT_TRUE(red(130, 1000));
    EXPECT_TRUE(red(1000, 2900));
    EXPECT_FALSE(red(1000, 2945));
    doc.Print().offsetX = doc.Print().offsetY = 0;
    // Through bands the print resolution is the reduced one.
    EXPECT_EQ(doc.GetPrintResolution().x, 300);
}

TEST_F(SheetRendering, OutlineOnlyRepaintAfterTheCurrentLabelChanged)
{
    Card().SetBackGround(SolidBackground(DPoint{900, 550}, kRed));
    view.currentLabel = 3;
    view.labelChanged = 1;
    view.previousLabel = 2;
    const SheetImage image = Draw(127);
    EXPECT_EQ(CountColour(image, DRect{0, 0, 2100, 2970}, kRed), 0);
    // The new label's outline is 3 pixels wide, the old one's thin again
    // (its wide outline painted white first).
    const auto darkAcross = [&](double x, double y) {
        int32_t dark = 0;
        const int py = int(y * image.dpi / 254);
        for (int px = int((x - 20) * image.dpi / 254); px < int((x + 20) * image.dpi / 254); ++px)
            dark += qGray(image.image.pixel(px, py)) < 128;
        return dark;
    };
    EXPECT_EQ(darkAcross(1950, Centre(3).y), 3);
    EXPECT_EQ(darkAcross(150, Centre(2).y), 1);
    EXPECT_EQ(view.labelChanged, 0);
    // The next repaint draws content again.
    EXPECT_GT(CountColour(Draw(), DRect{0, 0, 2100, 2970}, kRed), 0);
}

TEST_F(SheetRendering, FailuresAreReportedOnceAndNeverEscape)
{
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& r) {
        messages.push_back(r.text);
        return message_box::idOk;
    });
    Card().AddPart(new ThrowingPart(DRect{-10, -10, 10, 10}));
    QImage image(800, 1200, QImage::Format_RGB32);
    GdiDC dc(image);
    SetSheetMapping(dc, kA4.x, kA4.y);
    EXPECT_FALSE(renderer.DrawSheetSafely(dc));
    EXPECT_FALSE(renderer.DrawSheetSafely(dc));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Sjis("シートを描画できませんでした。"));
    // The document's settings survived the failure.
    EXPECT_EQ(doc.Merge().cardsPerPerson, 1);
    // A sheet that draws again clears the report; a card list shorter than
    // the labels fails cleanly.
    Card().RemoveAll();
    EXPECT_TRUE(renderer.DrawSheetSafely(dc));
    doc.SetOneCardPerBlock(0);
    EXPECT_THROW(renderer.DrawSheet(dc), std::invalid_argument);
    EXPECT_FALSE(renderer.DrawSheetSafely(dc));
    EXPECT_EQ(messages.size(), 2u);
}

// ---- The shipped default paper with a sample card of every object kind ----

TEST(DefaultPaperSheet, RendersToPngAndTwoPagePdf)
{
    Profile::User().WriteInt("Config", "PrintDirect", 0);
    FORMDATA paper;
    int32_t orientation = 0;
    ASSERT_TRUE(ChooseDefaultPaper(paper, orientation));
    ASSERT_EQ(paper.CompanyName, Sjis("ヒサゴ"));
    ASSERT_EQ(paper.GetLabelCount(), 10);
    CKadri7Doc doc;
    FakeApp app;
    app.persons = 10;
    doc.SetAppServices(&app);
    UsePaper(doc, paper);
    doc.Merge().dataMerge = 1;
    doc.Print().printSide = 2; // both sides: front, then back
    for (auto& card : doc.FrontCards())
        BuildSampleCard(*card, doc.GetCardSize(card.get()), 0xE0C8F0);
    for (auto& card : doc.BackCards())
        BuildSampleCard(*card, doc.GetCardSize(card.get()), 0xC8F0D0);
    HeaderFooterSettings& hf = doc.HeaderFooter();
    hf.headerAlign = 2;
    hf.headerMargin = 20;
    hf.headerTexts = {"Page %n/%a front", "Page %n/%a back"};

    FakeView view(doc);
    view.host.persons = {"A", "B", "C", "A", "B", "C", "A", "B", "C", "A"};
    view.host.m_printImage = 1;
    view.frame = FramePrintSettings{kFrameSolid, 1, 0, 1};
    view.pages = 2;
    DocumentRenderer renderer(doc, &view);
    const QImage png = renderer.RenderSheetImage(100);
    ASSERT_FALSE(png.isNull());
    ASSERT_TRUE(png.save(OutputPath("default_paper_front.png")));

    const std::filesystem::path pdf = test_support::OutputFolder() / "default_paper.pdf";
    view.host.m_printImage = 0;
    PrintOutput output;
    ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "sample"}));
    ASSERT_EQ(PrintSheets(renderer, doc, view, output, 2, 1, [&](int32_t sheet) {
                  doc.SwitchSide(sheet == 0 ? 1 : 0, nullptr);
                  view.front = sheet == 0 ? 1 : 0;
              }),
              2);
    ASSERT_TRUE(output.End());

    const QString infoText = test_support::RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(infoText.contains(QRegularExpression("Pages:\\s+2\\b"))) << infoText.toStdString();
    EXPECT_TRUE(infoText.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << infoText.toStdString();

    const QString pdfText = test_support::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(pdfText.contains("Page 1/2 front"));
    EXPECT_TRUE(pdfText.contains("Page 2/2 back"));

    const QImage page1 = test_support::RasterisePdfPage(pdf, 100, 1), page2 = test_support::RasterisePdfPage(pdf, 100, 2);
    ASSERT_FALSE(page1.isNull());
    ASSERT_FALSE(page2.isNull());
    EXPECT_NEAR(page1.width(), png.width(), 1);
    EXPECT_NEAR(page1.height(), png.height(), 1);

    // Probes in every label: the background, the rectangle's white fill and
    // the merge frame's person colour match between the PNG and the PDF.
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
               std::abs(qBlue(a) - qBlue(b)) <= 12;
    };
    const auto pixel = [](const QImage& image, double x, double y) { return image.pixel(int(x * 100 / 254), int(y * 100 / 254)); };
    const std::vector<SheetLabel> labels = CollectSheetLabels(paper, 1);
    for (const SheetLabel& label : labels) {
        SCOPED_TRACE(label.index);
        const double cx = label.place.x + label.place.w / 2, cy = label.place.y + label.place.h / 2;
        const struct {
            double dx, dy;
        } probes[] = {{-430, 40}, {-270, -150}, {20, 75}, {380, -230}};
        for (const auto& p : probes)
            EXPECT_TRUE(close(pixel(png, cx + p.dx, cy + p.dy), pixel(page1, cx + p.dx, cy + p.dy)))
                << p.dx << "," << p.dy << " " << std::hex << pixel(png, cx + p.dx, cy + p.dy) << " "
                << pixel(page1, cx + p.dx, cy + p.dy);
        const COLORREF person = MergeProbePart::ColourOf(view.host.persons[label.index]);
        const QRgb merged = pixel(page1, cx + 20, cy + 75);
        EXPECT_TRUE(close(merged, qRgb(GetRValue(person), GetGValue(person), GetBValue(person))));
    }
    // The back page: its labels (the front's mirrored) with the back
    // background and the same person per label.
    for (const SheetLabel& label : CollectSheetLabels(paper, 0)) {
        SCOPED_TRACE(label.index);
        const double cx = label.place.x + label.place.w / 2, cy = label.place.y + label.place.h / 2;
        EXPECT_TRUE(close(pixel(page2, cx - 430, cy + 40), qRgb(0xD0, 0xF0, 0xC8)));
        const COLORREF person = MergeProbePart::ColourOf(view.host.persons[label.index]);
        EXPECT_TRUE(close(pixel(page2, cx + 20, cy + 75), qRgb(GetRValue(person), GetGValue(person), GetBValue(person))));
    }
}

} // namespace

namespace {

// A merge frame showing the phone-book QR item, filled green.
class PhoneBookFrame : public CVxRectParts, public TextFrameFields {
public:
    explicit PhoneBookFrame(const DRect& rect, int32_t item) : CVxRectParts(rect), m_item(item) {}
    void Draw(GdiDC& dc, CVxEventDefine*) override
    {
        Corners c;
        GetBoundCorners(c, 0);
        dc.FillSolidRect(BoundingBox(c.data(), 4).ToRect(), 0x00A000);
    }
    int32_t GetItemGroup() const override { return 1; }
    int32_t GetContentType() const override { return 12; }
    int32_t GetItemIndex() const override { return m_item; }
    const std::string& GetFreeText() const override { return m_text; }
    const std::string& GetItemText() const override { return m_text; }

private:
    int32_t m_item;
    std::string m_text;
};

TEST(PartFilter, PhoneBookFramesGoToTheirOwnPass)
{
    PhoneBookFrame phoneBook(DRect{0, 0, 10, 10}, TextFrameFields::kPhoneBookItem);
    PhoneBookFrame otherFrame(DRect{0, 0, 10, 10}, 3);
    CVxRectParts plain(DRect{0, 0, 10, 10});
    struct Case {
        CVxParts* part;
        int32_t all, noPhoneBook, phoneBookOnly;
    };
    for (const Case& c : {Case{&phoneBook, 1, 0, 1}, Case{&otherFrame, 1, 1, 0}, Case{&plain, 1, 1, 0}}) {
        EXPECT_EQ(DocumentRenderer::PassesPartFilter(c.part, kFilterAll), c.all);
        EXPECT_EQ(DocumentRenderer::PassesPartFilter(c.part, kFilterNoPhoneBook), c.noPhoneBook);
        EXPECT_EQ(DocumentRenderer::PassesPartFilter(c.part, kFilterPhoneBookOnly), c.phoneBookOnly);
    }
}

TEST_F(SheetRendering, BandedPrintingDrawsPhoneBookFramesDirectly)
{
    // The band image of a 600 dpi page is made at 300 dpi; the phone-book
    // frame is left out of it and drawn on the page itself afterwards, on a
    // grid of labels and on a plain sheet alike.
    FORMDATA plain;
    plain.LayoutKind = kFormLayoutPlain;
    struct Sheet {
        const char* name;
        const FORMDATA* paper; // null: the fixture's grid
        DPoint cardSize;
        std::vector<DPoint> probes;
    };
    const Sheet sheets[] = {
        {"grid", nullptr, {900, 550}, {Centre(0), Centre(5)}},
        {"plain", &plain, kA4, {{kA4.x / 2, kA4.y / 2}}},
    };
    for (const Sheet& sheet : sheets) {
        if (sheet.paper)
            UsePaper(doc, *sheet.paper);
        Card().SetBackGround(SolidBackground(sheet.cardSize, kRed));
        Card().AddPart(new PhoneBookFrame(DRect{-100, -100, 100, 100}, TextFrameFields::kPhoneBookItem));
        for (const int32_t direct : {0, 1}) {
            Profile::User().WriteInt("Config", "PrintDirect", direct);
            const std::string name = std::string("phone_book_") + sheet.name + (direct ? "_direct" : "_banded");
            const std::filesystem::path pdf = test_support::OutputFolder() / (name + ".pdf");
            PrintOutput output;
            ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "qr"}));
            ASSERT_EQ(PrintSheets(renderer, doc, view, output, 1, 1), 1);
            ASSERT_TRUE(output.End());
            const QImage page = test_support::RasterisePdfPage(pdf, 50);
            ASSERT_FALSE(page.isNull());
            for (const DPoint& c : sheet.probes) {
                const QRgb frame = page.pixel(int(c.x * 50 / 254), int(c.y * 50 / 254));
                const QRgb background = page.pixel(int((c.x - 300) * 50 / 254), int(c.y * 50 / 254));
                EXPECT_LT(std::abs(qGreen(frame) - 0xA0) + qRed(frame) + qBlue(frame), 40) << name;
                EXPECT_GT(qRed(background), 200) << name;
                EXPECT_LT(qGreen(background), 40) << name;
            }
        }
    }
    Profile::User().WriteInt("Config", "PrintDirect", 0);
}

} // namespace
