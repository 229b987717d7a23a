// A document with name and address frames printed with 23 merged persons
// through the editing view's print job into a PDF file: the sheets, the
// sides, each person's name once per card, the print offset kept.
#include "app/WidgetShell.h"
#include "app/panes/print/ViewPrint.h"
#include "app/print/PrintJob.h"
#include "app/print/PrinterBackEnd.h"
#include "app/startup/ShellCommand.h"
#include "platform/ui/ControlId.h"
#include "platform/core/ByteStream.h"
#include "app/render/DocumentRenderer.h"
#include "framework/bitmap/Dib.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/MessageBox.h"
#include "tests/print_job/PrintJobFixture.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using print_test::PdfPages;
using print_test::PersonName;
using print_test::PrintJob;
using print_test::RunTool;

TEST_F(PrintJob, MergedPersonsOnePerCard)
{
    doc.Print().offsetX = 12;
    const std::filesystem::path pdf = folder / "front.pdf";
    EXPECT_EQ(view->CountPrintPages(), 3);
    ASSERT_EQ(Print(pdf), 3);
    EXPECT_EQ(PdfPages(pdf), 3);
    const QString text = RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    for (int32_t i = 0; i < 23; ++i)
        EXPECT_EQ(text.count(QString::fromStdString(PersonName(i))), 1) << PersonName(i);
    EXPECT_TRUE(text.contains("Street 22"));
    EXPECT_EQ(doc.Print().offsetX, 12);
    EXPECT_EQ(view->IsFrontSideShown(), 1);
}

TEST_F(PrintJob, BothSidesAlternatelyAndChosenPersons)
{
    doc.Print().printSide = 2;
    ASSERT_EQ(Print(folder / "both.pdf"), 6);
    EXPECT_EQ(PdfPages(folder / "both.pdf"), 6);
    const QString both = RunTool("pdftotext", {QString::fromStdString((folder / "both.pdf").string()), "-"});
    EXPECT_EQ(both.count(QString::fromStdString(PersonName(0))), 2) << "front and back card";

    // Five persons chosen, two cards each, front only, two copies.
    doc.Print().printSide = 0;
    doc.Merge().cardsPerPerson = 2;
    for (int32_t i = 0; i < 23; ++i)
        store.GetRecord(i)->flags = i % 5 == 0 ? PROFILE_RECORD::kSelected : 0;
    ASSERT_EQ(Print(folder / "chosen.pdf", 2), 2);
    const QString chosen = RunTool("pdftotext", {QString::fromStdString((folder / "chosen.pdf").string()), "-"});
    EXPECT_EQ(chosen.count(QString::fromStdString(PersonName(5))), 4);
    EXPECT_EQ(chosen.count(QString::fromStdString(PersonName(1))), 0);
}

TEST(PrintJobPages, SideAndSheetOfEachPage)
{
    struct Case {
        int32_t printSide, startWithBack, noAlternate, pages, copies;
        std::vector<PrintedPage> expected; // index 0, 1, ... of the whole job
    };
    const std::vector<Case> cases{
        {0, 0, 0, 2, 1, {{1, 0}, {1, 1}}},
        {1, 0, 1, 2, 1, {{0, 0}, {0, 1}}},
        // Alternately: front and back of each sheet, every copy alike.
        {2, 0, 0, 4, 2, {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 0}, {0, 0}, {1, 1}, {0, 1}}},
        {2, 1, 0, 4, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        // Not alternately: every front of the job, then the backs in the same order.
        {2, 0, 1, 4, 1, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {2, 0, 1, 4, 2, {{1, 0}, {1, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}}},
        {2, 1, 1, 6, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        DocumentPrintSettings print;
        print.printSide = c.printSide;
        print.startWithBack = c.startWithBack;
        print.noAlternateSides = c.noAlternate;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const PrintedPage placed = PlacePrintedPage(print, int32_t(i), c.pages, c.copies);
            EXPECT_EQ(placed, c.expected[i]) << "side " << c.printSide << " back first " << c.startWithBack
                                             << " not alternately " << c.noAlternate << " copies " << c.copies
                                             << " page " << i << ": " << placed.front << "/" << placed.sheet;
        }
    }
}

TEST_F(PrintJob, BothSidesNotAlternatelyPrintsTheFrontsThenTheBacks)
{
    // The back card keeps one frame only, so a page tells its side.
    CVxPartsPage* back = doc.GetCard(0, 0);
    ASSERT_EQ(back->GetPartCount(), 2);
    back->RemovePart(back->GetPartAt(1), 1);
    doc.Print().printSide = 2;
    doc.Print().noAlternateSides = 1;
    const std::filesystem::path pdf = folder / "fronts_first.pdf";
    ASSERT_EQ(Print(pdf), 6);
    const auto page = [&](int32_t n) {
        const QString number = QString::number(n);
        return RunTool("pdftotext", {"-f", number, "-l", number, QString::fromStdString(pdf.string()), "-"});
    };
    for (int32_t sheet = 0; sheet < 3; ++sheet) {
        const QString front = page(sheet + 1);
        const QString backPage = page(sheet + 4);
        EXPECT_TRUE(front.contains("Person")) << "page " << sheet + 1 << " is a front";
        EXPECT_FALSE(backPage.contains("Person")) << "page " << sheet + 4 << " is a back";
        // Front and back of a sheet show the same persons.
        for (int32_t i = sheet * 10; i < std::min(23, sheet * 10 + 10); ++i) {
            const QRegularExpression street(QStringLiteral("Street %1\\b").arg(i));
            EXPECT_TRUE(front.contains(QString::fromStdString(PersonName(i)))) << PersonName(i);
            EXPECT_TRUE(front.contains(street)) << "front of person " << i;
            EXPECT_TRUE(backPage.contains(street)) << "back of person " << i;
        }
    }
}

TEST_F(PrintJob, CancelStopsAndOffsetComesBackAfterAThrow)
{
    PrintOutput output;
    ASSERT_TRUE(output.Begin(PrintOutputOptions{{}, folder / "cancel.pdf", QPageSize(QPageSize::A4), false, 150, "x"}));
    int32_t calls = 0;
    EXPECT_EQ(view->PrintDocument(output, 1, [&](int32_t, int32_t total) {
        EXPECT_EQ(total, 3);
        return ++calls < 1;
    }),
              1);
    output.Abort();

    doc.Print().offsetY = 7;
    try {
        const PrintOffsetGuard guard(doc);
        doc.Print().offsetY += 25;
        throw std::runtime_error("printer gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(doc.Print().offsetY, 7);
}

// A job merges each person into the frames for the printer only: the
// document saved after it is byte for byte the one saved before, with or
// without merging, and without merging a bound picture frame keeps its
// picture.
TEST_F(PrintJob, LeavesTheSavedDocumentAsItWas)
{
    const std::filesystem::path png = folder / "photo.png";
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(QString::fromStdString(png.string())));
    auto* picture = new CVxFrameParts;
    picture->SetRectPoints(DRect{-400, 200, -100, 400});
    picture->RecalcPoints();
    picture->SetItemGroup(frameNameJapanese);
    picture->SetItemIndex(2);
    picture->SetContent(contentPicture, png.string(), 0, 0);
    doc.GetCard(1, 0)->AddPart(picture);
    for (int32_t i = 0; i < store.GetCount(); ++i)
        store.GetRecord(i)->flags = i < 3 ? PROFILE_RECORD::kSelected : 0;
    app.persons = 3;

    for (const int32_t merge : {0, 1}) {
        SCOPED_TRACE("merge " + std::to_string(merge));
        doc.Merge().dataMerge = merge;
        const std::filesystem::path saved = folder / ("card" + std::to_string(merge) + ".kd5");
        ASSERT_TRUE(doc.DoSave(saved));
        const std::vector<uint8_t> before = test_support::ReadFile(saved);
        const std::filesystem::path pdf = folder / ("merged" + std::to_string(merge) + ".pdf");
        ASSERT_GT(Print(pdf), 0);
        if (merge) {
            EXPECT_TRUE(RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"})
                            .contains(QString::fromStdString(PersonName(2))));
        }
        ASSERT_TRUE(doc.DoSave(saved));
        EXPECT_EQ(test_support::ReadFile(saved), before);
        if (!merge) {
            EXPECT_EQ(picture->GetItemText(), png.string());
            EXPECT_TRUE(picture->GetScreenPicture());
        }
    }
}

// Which labels of the default sheet (two columns of 90 mm from 15 mm, five
// rows of 55 mm from 7 mm) show ink in their middle, in a picture of the
// whole sheet of width x height pixels framed by border pixels; grey gives
// a pixel's grey level.
std::vector<bool> LabelsWithInk(int32_t width, int32_t height, int32_t border,
                                const std::function<int32_t(int32_t, int32_t)>& grey)
{
    std::vector<bool> inked;
    const double sx = double(width) / 2100, sy = double(height) / 2970;
    for (int32_t label = 0; label < 10; ++label) {
        const double left = 150 + 900 * (label % 2), top = 70 + 550 * (label / 2);
        bool ink = false;
        for (int32_t y = int32_t((top + 100) * sy); y < int32_t((top + 450) * sy) && !ink; ++y)
            for (int32_t x = int32_t((left + 100) * sx); x < int32_t((left + 800) * sx) && !ink; ++x)
                ink = grey(x + border, y + border) < 160;
        inked.push_back(ink);
    }
    return inked;
}

// Three persons chosen on a sheet of ten labels that share one card: the
// saved document holds the current label's person in its frames, its
// preview shows every label as the sheet view does (the seven labels no
// person fills empty), and a print in between changes no byte of it.
TEST_F(PrintJob, AMergeDocumentStoresWhatTheScreenShows)
{
    for (int32_t i = 0; i < store.GetCount(); ++i)
        store.GetRecord(i)->flags = i == 4 || i == 9 || i == 17 ? PROFILE_RECORD::kSelected : 0;
    view->SelectCard(1);
    view->ToggleSheetView();
    ASSERT_EQ(view->IsSheetView(), 1);
    // The first drawing after a change of label redraws the outlines only.
    view->Renderer().RenderSheetImage(10);
    const QImage sheetView = view->Renderer().RenderSheetImage(40);
    sheetView.save(QString::fromStdString((folder / "sheet.png").string()));
    const std::vector<bool> threeLabels{true, true, true, false, false, false, false, false, false, false};
    ASSERT_EQ(LabelsWithInk(sheetView.width(), sheetView.height(), 0,
                            [&](int32_t x, int32_t y) { return qGray(sheetView.pixel(x, y)); }),
              threeLabels);

    const std::filesystem::path saved = folder / "three.kd5";
    ASSERT_TRUE(doc.DoSave(saved));
    const std::vector<uint8_t> chosen = test_support::ReadFile(saved);
    ASSERT_EQ(Print(folder / "three.pdf"), 1);
    ASSERT_TRUE(doc.DoSave(saved));
    EXPECT_TRUE(test_support::ReadFile(saved) == chosen) << "the print changed the saved document";

    CKadri7Doc reread;
    ASSERT_TRUE(reread.OnOpenDocument(saved));
    CVxPartsPage* card = reread.GetCard(1, 0);
    ASSERT_EQ(card->GetPartCount(), 2);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < card->GetPartCount(); ++i)
        texts.push_back(dynamic_cast<CVxFrameParts&>(*card->GetPartAt(i)).GetItemText());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{PersonName(9), "Street 9"})) << "the person of the second label";

    const CDIB* preview = reread.GetPreview(0);
    ASSERT_TRUE(preview);
    const std::vector<bool> previewLabels =
        LabelsWithInk(preview->Width() - 4, preview->Height() - 4, 2, [&](int32_t x, int32_t y) {
            const COLORREF c = preview->GetPixelColor(x, y);
            return qGray(GetRValue(c), GetGValue(c), GetBValue(c));
        });
    EXPECT_EQ(previewLabels, threeLabels);
}

// "/pt FILE PDF DRIVER PORT" that runs out of room (a file-size limit in a
// child process) says it cannot print, answers the failure (the exit code)
// and leaves the file PORT as it was.
TEST_F(PrintJob, CommandLinePdfThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    const std::filesystem::path out = test_support::FreshFolder("print_job_command_line");
    const std::filesystem::path pdf = out / "out.pdf";
    ASSERT_TRUE(WriteFileAtomically(pdf, {'o', 'l', 'd'}));
    ShellCommand command;
    command.kind = ShellCommand::filePrintTo;
    command.file = out / "card.kd5";
    command.printer = "PDF";
    command.port = pdf.string();
    const std::string outcome = test_support::RunInChild([&] {
        if (!test_support::LimitFileSize(1000))
            return std::string("no limit");
        std::string messages;
        const message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
            messages += "\n" + cp932::ToUtf8(r.text);
            return int32_t(message_box::idOk);
        });
        WidgetShell shell({});
        PrinterBackEnd printer;
        shell.SetPrinter(&printer);
        shell.SetPersonStore(&store);
        return std::to_string(shell.PrintDocument(doc, command)) + messages;
    }).outcome;
    EXPECT_EQ(outcome, "0\n" + pdf.string() + " に印刷できませんでした。\nファイルが大きすぎます。");
    EXPECT_EQ(test_support::ReadFile(pdf), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 1)
        << "no temporary file left";
}

// A command-line print that cannot be done writes no file, answers the
// failure and says why: nobody chosen for a merged document, a PDF in a
// folder that is not there or under a file.
TEST_F(PrintJob, CommandLinePrintsThatCannotBeDoneWriteNothingAndSayWhy)
{
    const std::filesystem::path out = test_support::FreshFolder("print_job_refused");
    ASSERT_TRUE(WriteFileAtomically(out / "plain", {'x'}));
    struct Case {
        const char* name;
        std::filesystem::path pdf;
        bool nobodyChosen;
        std::string message;
    };
    const std::filesystem::path document = out / "card.kd5";
    const std::vector<Case> cases{
        {"nobody chosen", out / "nobody.pdf", true,
         document.string() + " は名刺データを流し込むデザインですが、印刷する人が指定されていないため、印刷しませんでした。"},
        {"missing folder", out / "missing" / "out.pdf", false,
         (out / "missing" / "out.pdf").string() + " に印刷できませんでした。\nファイルまたはフォルダがありません。"},
        {"folder is a file", out / "plain" / "out.pdf", false,
         (out / "plain" / "out.pdf").string() + " に印刷できませんでした。\nパスの途中にフォルダではないものがあります。"},
    };
    WidgetShell shell({});
    PrinterBackEnd printer;
    shell.SetPrinter(&printer);
    shell.SetPersonStore(&store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t i = 0; i < store.GetCount(); ++i)
            store.GetRecord(i)->flags = c.nobodyChosen ? 0 : PROFILE_RECORD::kSelected;
        app.anyChosen = !c.nobodyChosen;
        ShellCommand command;
        command.kind = ShellCommand::filePrintTo;
        command.file = document;
        command.printer = "PDF";
        command.port = c.pdf.string();
        std::vector<std::string> messages;
        const message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
            messages.push_back(cp932::ToUtf8(r.text));
            return int32_t(message_box::idOk);
        });
        EXPECT_EQ(shell.PrintDocument(doc, command), 0);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(c.pdf));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 1)
        << "no file left but the one made for the test";
}

// The document and the persons of the end-to-end print through the real
// program (tests/e2e/print_pane.sh): name and address frames, 23 persons
// none marked, several persons merged; read back as the program reads them.
TEST_F(PrintJob, WritesTheEndToEndDocument)
{
    const std::filesystem::path out = test_support::OutputFolder() / "print_pane_e2e";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    for (int32_t i = 0; i < store.GetCount(); ++i)
        store.GetRecord(i)->flags = 0;
    ASSERT_TRUE(doc.DoSave(out / "merge.kd5"));
    ASSERT_TRUE(store.Save(out / "KADRI.PFD"));

    CKadri7Doc reread;
    reread.SetAppServices(&app);
    ASSERT_TRUE(reread.OnOpenDocument(out / "merge.kd5"));
    EXPECT_EQ(reread.Merge().severalPersons, 1);
    EXPECT_EQ(reread.Merge().dataMerge, 1);
    EXPECT_EQ(reread.GetCard(1, 0)->GetPartCount(), 2);
    CProfileStore persons;
    ASSERT_EQ(persons.Load(out / "KADRI.PFD"), CProfileStore::LoadResult::loaded);
    EXPECT_EQ(persons.GetCount(), 23);
}

// A pane whose printer is the PDF destination writing pdf; told names the
// files it says it wrote.
PrintDestination PdfDestination(const std::filesystem::path& pdf, bool& opened,
                                std::vector<std::filesystem::path>* told = nullptr)
{
    PrintDestination destination;
    if (told)
        destination.pdfWritten = [told](const std::filesystem::path& written) { told->push_back(written); };
    destination.printer = [] { return std::optional<PrinterSelection>(PrinterSelection{{}, true, PrinterSettings{}}); };
    destination.open = [&opened, pdf](const PrinterSelection&, PrintOutput& output) {
        opened = true;
        return output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 300, "pane"});
    };
    return destination;
}

TEST_F(PrintJob, APrinterPrintingBothSidesGetsTheSidesInTurn)
{
    CVxPartsPage* back = doc.GetCard(0, 0);
    back->RemovePart(back->GetPartAt(1), 1);
    doc.Print().printSide = 2;
    doc.Print().noAlternateSides = 1;
    const std::filesystem::path pdf = folder / "duplex.pdf";
    bool opened = false;
    PrintDestination destination = PdfDestination(pdf, opened);
    destination.duplex = [](const PrinterSelection&) { return true; };
    CViewPrint pane(doc, *view, std::move(destination), &store, {});
    // The question whether to print two-sided: yes.
    const message_box::ScopedAnswerer answer([](const message_box::Request&) { return message_box::idYes; });
    ASSERT_EQ(pane.OnPrint(), 6);
    const auto page = [&](int32_t n) {
        const QString number = QString::number(n);
        return RunTool("pdftotext", {"-f", number, "-l", number, QString::fromStdString(pdf.string()), "-"});
    };
    EXPECT_TRUE(page(1).contains("Person100"));
    EXPECT_FALSE(page(2).contains("Person")) << "the back of the first sheet";
    EXPECT_TRUE(page(3).contains("Person110"));
    EXPECT_EQ(doc.Print().noAlternateSides, 1) << "the document's choice stays";
}

TEST_F(PrintJob, WritesThePrinterRoadDocuments)
{
    const std::filesystem::path out = test_support::OutputFolder() / "printer_road_e2e";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // Both sides: the back card keeps the address frame only.
    CVxPartsPage* back = doc.GetCard(0, 0);
    ASSERT_EQ(back->GetPartCount(), 2);
    back->RemovePart(back->GetPartAt(1), 1);
    ASSERT_TRUE(doc.DoSave(out / "sides.kd5"));
    ASSERT_TRUE(store.Save(out / "KADRI.PFD"));
    // The same sheet without persons.
    doc.Merge().dataMerge = 0;
    ASSERT_TRUE(doc.DoSave(out / "a4.kd5"));
    // Plain A4 paper with a header on the left and a footer on the right,
    // 10 mm from the top and the bottom edge.
    FORMDATA plain;
    plain.PaperSize = 2;
    plain.Width = 2100;
    plain.Height = 2970;
    doc.Paper() = plain;
    doc.ResetCards(0);
    HeaderFooterSettings& hf = doc.HeaderFooter();
    hf.headerAlign = 1;
    hf.headerMargin = 100;
    hf.headerTexts[0] = "HEADERTEXT";
    hf.footerAlign = 3;
    hf.footerMargin = 100;
    hf.footerTexts[0] = "FOOTERTEXT";
    ASSERT_TRUE(doc.DoSave(out / "header.kd5"));

    CKadri7Doc reread;
    reread.SetAppServices(&app);
    ASSERT_TRUE(reread.OnOpenDocument(out / "header.kd5"));
    EXPECT_TRUE(reread.Paper().IsPlain());
    EXPECT_EQ(reread.HeaderFooter().footerTexts[0], "FOOTERTEXT");
}

TEST_F(PrintJob, PrintPaneButtonPrintsTheJob)
{
    const std::filesystem::path pdf = folder / "pane.pdf";
    bool opened = false;
    std::vector<std::filesystem::path> told;
    CViewPrint pane(doc, *view, PdfDestination(pdf, opened, &told), &store, {});
    pane.resize(300, 560);
    pane.show();
    QTest::mouseClick(control_id::Find<QRadioButton>(&pane, CPrintFramePage::kBoth), Qt::LeftButton);
    pane.grab().save(QString::fromStdString((folder / "print_pane.png").string()));
    QTest::mouseClick(pane.PrintButton(), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(PdfPages(pdf), 6) << "3 front sheets and their backs";
    EXPECT_EQ(told, std::vector<std::filesystem::path>{pdf});
    EXPECT_EQ(doc.Print().printSide, 2);

    // Nobody to print: the message, no job.
    std::vector<std::string> messages;
    const message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(r.text);
        return 1;
    });
    app.persons = 0;
    opened = false;
    EXPECT_EQ(pane.OnPrint(), 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace

TEST_F(PrintJob, TheScreenAndTheSavedPreviewGiveEachLabelThePersonItPrints)
{
    // Every fifth person chosen, two cards each: the labels of the first
    // sheet hold persons 0, 0, 5, 5, 10, 10 ... as the job prints them, not
    // the first ten persons of the store.
    doc.Merge().cardsPerPerson = 2;
    for (int32_t i = 0; i < 23; ++i)
        store.GetRecord(i)->flags = i % 5 == 0 ? PROFILE_RECORD::kSelected : 0;
    const std::vector<int32_t> expected = {0, 0, 5, 5, 10, 10, 15, 15, 20, 20};
    for (int32_t label = 0; label < 10; ++label)
        EXPECT_EQ(view->GetPersonIndexForLabel(0, label), expected[size_t(label)]) << label;
    EXPECT_EQ(view->GetPersonIndexForLabel(1, 0), 23) << "the second sheet has nobody left";

    // The preview stored in the document follows them: it differs from the
    // preview of the first ten persons, one card each (which the screen
    // showed for any choice before).
    const std::unique_ptr<CDIB> chosen = view->RenderThumbnail(400, 1);
    doc.Merge().cardsPerPerson = 1;
    for (int32_t i = 0; i < 23; ++i)
        store.GetRecord(i)->flags = PROFILE_RECORD::kSelected;
    const std::unique_ptr<CDIB> firstTen = view->RenderThumbnail(400, 1);
    ASSERT_TRUE(chosen && firstTen);
    PackedDibToImage(chosen->Block()).save(QString::fromStdString((test_support::OutputFolder() / "preview-chosen.png").string()));
    EXPECT_NE(PackedDibToImage(chosen->Block()), PackedDibToImage(firstTen->Block()));
}
