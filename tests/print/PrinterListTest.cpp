// The printer list over a print server of the test's own: its queue and the
// PDF destination, the queue's description and metrics, and what is left
// when the queue is removed or the server stops.
#include "app/document/Kadri7Doc.h"
#include "app/print/PrinterBackEnd.h"
#include "platform/print/PrinterInfo.h"
#include "tests/print/PrintServer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool HoldsQueue(const std::vector<PrinterEntry>& printers)
{
    return std::any_of(printers.begin(), printers.end(),
                       [](const PrinterEntry& p) { return !p.pdf && p.name == PrintServer::kQueue; });
}

// An address where no server listens.
QString DeadAddress() { return QStringLiteral("127.0.0.1:%1").arg(FreeLocalPort()); }

TEST(PrinterList, WithoutAPrintServerOnlyThePdfDestination)
{
    UsePrintServer(DeadAddress());
    const std::vector<PrinterEntry> printers = ListPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_TRUE(printers[0].pdf);
    EXPECT_TRUE(printers[0].isDefault);
    EXPECT_TRUE(DefaultPrinter().pdf);
    EXPECT_FALSE(DescribePrinter(PrinterEntry{PrintServer::kQueue, {}, false, false}));
    // The back end falls back to the PDF destination, which prints on the whole page.
    PrinterBackEnd backEnd;
    backEnd.ReadPrinterMetrics(1);
    EXPECT_TRUE(backEnd.Selection().pdf);
    EXPECT_EQ(backEnd.Metrics().valid, 1);
    EXPECT_EQ(backEnd.Metrics().offsetX, 0);
    EXPECT_NEAR(backEnd.Metrics().width, 2100, 1);
    EXPECT_NEAR(backEnd.Metrics().height, 2970, 1);
}

TEST(PrinterList, AChosenPrinterFollowsTheDocumentsPaper)
{
    UsePrintServer(DeadAddress());
    CKadri7Doc doc;
    doc.Paper().PaperSize = 2;
    doc.Paper().Width = 2100;
    doc.Paper().Height = 2970;
    PrinterBackEnd backEnd;
    int32_t told = 0;
    backEnd.SetMetricsListener([&] { ++told; });
    backEnd.ReadPrinterMetrics(1);
    backEnd.SetMainWindowReady(true);
    backEnd.SetupPrinterForDocument(doc);
    ASSERT_TRUE(backEnd.Current());
    EXPECT_EQ(backEnd.Current()->settings.paperSize, 9);

    // The printer set-up leaves the printer with its A4 settings; the
    // document then changes to A5, and to a landscape A4 sheet.
    backEnd.ChoosePrinter(*backEnd.Current());
    doc.Paper().PaperSize = 3;
    doc.Paper().Width = 1480;
    doc.Paper().Height = 2100;
    told = 0;
    backEnd.SetupPrinterForDocument(doc);
    EXPECT_EQ(backEnd.Current()->settings.paperSize, 11);
    EXPECT_EQ(backEnd.Current()->settings.orientation, printer_code::kPortrait);
    ASSERT_TRUE(backEnd.PrintableArea());
    EXPECT_NEAR(backEnd.PrintableArea()->width, 1480, 3);
    EXPECT_GT(told, 0) << "the view is told of the new metrics";
    doc.Paper().PaperSize = 2;
    doc.Paper().Width = 2970;
    doc.Paper().Height = 2100;
    backEnd.SetupPrinterForDocument(doc);
    EXPECT_EQ(backEnd.Current()->settings.paperSize, 9);
    EXPECT_EQ(backEnd.Current()->settings.orientation, printer_code::kLandscape);
    EXPECT_NEAR(backEnd.PrintableArea()->width, 2970, 3);
}

TEST(PrinterList, QueueOfAPrintServerWithThePdfDestination)
{
    PrintServer server;
    QString reason;
    if (!server.Start(reason))
        GTEST_SKIP() << "no print server for this test: " << reason.toStdString();

    const std::vector<PrinterEntry> printers = ListPrinters();
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].name, PrintServer::kQueue);
    EXPECT_TRUE(printers[0].isDefault);
    EXPECT_TRUE(printers[1].pdf);
    EXPECT_FALSE(printers[1].isDefault);

    const std::optional<PrinterDescription> queue = DescribePrinter(printers[0]);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->driverName, "Kadri Test Queue");
    EXPECT_EQ(queue->portName, "file:///dev/null");
    const auto paper = [&](int32_t key) {
        return std::find_if(queue->papers.begin(), queue->papers.end(),
                            [key](const PrinterListItem& item) { return item.key == key; });
    };
    ASSERT_NE(paper(9), queue->papers.end());
    EXPECT_NEAR(paper(9)->width, 2100, 2);
    EXPECT_NEAR(paper(9)->height, 2970, 2);
    EXPECT_NE(paper(1), queue->papers.end());
    ASSERT_EQ(queue->sources.size(), 2u);
    EXPECT_EQ(queue->sources[0].name, "tray-1");
    EXPECT_EQ(queue->sources[1].name, "manual");
    EXPECT_TRUE(queue->duplex);
    EXPECT_TRUE(queue->customSizes);
    EXPECT_GT(queue->maximumExtent.width, queue->minimumExtent.width);
    EXPECT_NE(std::find(queue->resolutions.begin(), queue->resolutions.end(), 600), queue->resolutions.end());
    EXPECT_EQ(queue->defaultResolution, 600);

    // The default printer's metrics: 600 dpi, the PPD's 12 pt edges.
    PrinterBackEnd backEnd;
    backEnd.ReadPrinterMetrics(1);
    EXPECT_EQ(backEnd.Selection().printerName, PrintServer::kQueue);
    const PrinterMetrics metrics = backEnd.Metrics();
    ASSERT_EQ(metrics.valid, 1);
    EXPECT_EQ(metrics.resolutionX, 600);
    EXPECT_NEAR(metrics.offsetX, 42, 1);
    EXPECT_NEAR(metrics.offsetY, 42, 1);
    EXPECT_NEAR(metrics.width, 2100 - 84, 2);

    // A removed queue: the metrics stay as they were; nothing is described.
    ASSERT_TRUE(server.RemoveQueue());
    backEnd.ReadPrinterMetrics(0);
    EXPECT_EQ(backEnd.Metrics(), metrics);
    EXPECT_FALSE(DescribePrinter(printers[0]));
    EXPECT_FALSE(HoldsQueue(ListPrinters()));

    // A server that went down: the PDF destination alone.
    server.Stop();
    backEnd.ReadPrinterMetrics(0);
    EXPECT_EQ(backEnd.Metrics(), metrics);
    const std::vector<PrinterEntry> left = ListPrinters();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].pdf);
}

} // namespace
