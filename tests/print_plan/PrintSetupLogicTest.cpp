// The printer set-up's rules over a fake printing system: the printers,
// the current paper and slot, another printer's own settings, the layout
// of each back-end kind and the selection handed back.
#include "app/print/PrintSetupLogic.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

// A fake queue description: A4, Letter and a named card size of 550 by 910, two trays, and duplex
// as asked.
PrinterDescription Queue(const char* name, bool duplex)
{
    PrinterDescription d;
    d.name = name;
    d.driverName = "Generic PCL";
    d.papers = {{9, "A4", 2100, 2970}, {1, "Letter", 2159, 2794}, {257, cp932::FromUtf8("名刺"), 550, 910}};
    d.sources = {{1, "Tray 1", 0, 0}, {2, "Manual", 0, 0}};
    d.duplex = duplex;
    return d;
}

// The fake system: gone answers with neither a description nor defaults, duplex defaults to paper
// 1 and the others to 9, and only epson reports back-end kind 256. The last printer entry is the
// PDF one.
class PrintSetup : public testing::Test {
protected:
    PrintSetupSystem System()
    {
        PrintSetupSystem system;
        system.describe = [this](const PrinterEntry& p) -> std::optional<PrinterDescription> {
            if (p.name == "gone")
                return std::nullopt;
            return Queue(p.name.toUtf8().constData(), p.name == "duplex");
        };
        system.defaults = [](const PrinterEntry& p) -> std::optional<PrinterSettings> {
            if (p.name == "gone")
                return std::nullopt;
            PrinterSettings s;
            s.paperSize = p.name == "duplex" ? 1 : 9;
            return s;
        };
        system.backEndKind = [this](const PrinterSelection& s) { return s.printerName == "epson" ? 256 : 0; };
        return system;
    }
    std::vector<PrinterEntry> printers{{"office", "Office", false, true}, {"duplex", "", false, false},
                                       {"gone", "", false, false}, {"epson", "", false, false}, {"", "", true, false}};
};

TEST_F(PrintSetup, ChoosesPrintersPapersAndOrientation)
{
    PrinterSettings current;
    current.paperSize = printer_code::kPaperUser;
    current.paperWidth = 910;
    current.paperLength = 550;
    current.orientation = printer_code::kLandscape;
    PrintSetupLogic logic(printers, PrinterSelection{"office", false, current}, System());
    EXPECT_EQ(logic.CurrentPrinter(), 0);
    // The current user paper of 910 by 550 is found at index 2, which is listed as 550 by 910, so
    // the match accepts swapped extents. CurrentSource gives -1 until a source is chosen.
    EXPECT_EQ(logic.CurrentPaper(), 2) << "a user size finds the listed size by its extents";
    EXPECT_EQ(logic.CurrentSource(), -1);
    logic.ChooseSource(1);
    EXPECT_EQ(logic.CurrentSource(), 1);
    logic.ChoosePaper(0);
    EXPECT_EQ(logic.Result().settings.paperSize, 9);

    // A printer that does not answer is not taken.
    EXPECT_FALSE(logic.ChoosePrinter(2));
    EXPECT_EQ(logic.CurrentPrinter(), 0);
    // Another printer brings its own paper; the orientation stays.
    EXPECT_TRUE(logic.ChoosePrinter(1));
    // Duplex's defaults bring paper code 1, which is Letter, at index 1.
    EXPECT_EQ(logic.CurrentPaper(), 1);
    EXPECT_EQ(logic.Orientation(), printer_code::kLandscape);
    logic.SetOrientation(printer_code::kPortrait);
    const PrinterSelection result = logic.Result();
    // After portrait is set, the result equals duplex's own defaults with paper 1.
    EXPECT_EQ(result, (PrinterSelection{"duplex", false, [] {
                           PrinterSettings s;
                           s.paperSize = 1;
                           return s;
                       }()}));
    EXPECT_EQ(logic.Kind(), 0);
    // epson reports kind 256. Index 4, the PDF entry, gives a PDF result with an empty printer
    // name.
    EXPECT_TRUE(logic.ChoosePrinter(3));
    EXPECT_EQ(logic.Kind(), 256);
    EXPECT_TRUE(logic.ChoosePrinter(4));
    EXPECT_TRUE(logic.Result().pdf);
    EXPECT_TRUE(logic.Result().printerName.isEmpty());
}

// A selection naming a printer outside the list is put first in the list and stays chosen.
TEST_F(PrintSetup, APrinterNoLongerListedStaysChoosable)
{
    PrintSetupLogic logic(printers, PrinterSelection{"removed", false, PrinterSettings{}}, System());
    ASSERT_EQ(logic.Printers().size(), printers.size() + 1);
    EXPECT_EQ(logic.Printers()[0].name, "removed");
    EXPECT_EQ(logic.CurrentPrinter(), 0);
}

// With kind 256 the second argument changes only the fifth flag. Kind 512 differs from 256 with
// true in the third and last flags.
TEST(PrintSetupLayouts, ByBackEndKind)
{
    EXPECT_EQ(LayoutForKind(0, true), (PrintSetupLayout{true, false, false, false, false, false}));
    EXPECT_EQ(LayoutForKind(256, true), (PrintSetupLayout{false, true, false, true, true, true}));
    EXPECT_EQ(LayoutForKind(256, false), (PrintSetupLayout{false, true, false, true, false, true}));
    EXPECT_EQ(LayoutForKind(512, false), (PrintSetupLayout{false, true, true, true, true, false}));
}

} // namespace
