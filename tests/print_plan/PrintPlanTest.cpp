/*
 * Checks PrintPlan, which takes the merge settings and both counts the sheets of a job and maps a
 * sheet and label to a person index. The settings are the printed flag of each label, the person
 * marks, chosen only, several cards, cards per person and alternate sides. Also covered: the
 * static step to the next marked person, the match of printer paper against document paper,
 * thumbnail fitting, and CommandLineTargetOf, which turns a command-line printer name and path
 * into a printer or a PDF file. Persons and Merge build the inputs, and Merge always turns data
 * merging on.
 */
#include "app/print/CommandLineTarget.h"
#include "app/print/PrintPlan.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// One flag per person, with those listed in chosen set. Each chosen index must lie below count.
std::vector<bool> Persons(int32_t count, std::vector<int32_t> chosen = {})
{
    std::vector<bool> marks(std::size_t(count), false);
    for (int32_t i : chosen)
        marks[std::size_t(i)] = true;
    return marks;
}

PrintPlanInput Merge(std::vector<uint32_t> labels, std::vector<bool> persons)
{
    PrintPlanInput in;
    in.dataMerge = true;
    in.labelPrinted = std::move(labels);
    in.chosen = std::move(persons);
    return in;
}

// One row of the sheet count table: the merge input and the expected number of sheets.
struct CountCase {
    const char* name;
    int32_t persons;
    std::vector<int32_t> chosen;
    bool chosenOnly;
    bool severalCards;
    int32_t cardsPerPerson;
    std::vector<uint32_t> labels;
    bool alternate;
    int32_t sheets;
};

TEST(PrintPlan, CountsSheetsOfMergedJobs)
{
    const std::vector<uint32_t> four(4, 1);
    const std::vector<uint32_t> ten(10, 1);
    // Worked rows: 10 persons on 4 labels need 3 sheets, and alternate sides doubles that to 6.
    // Two cards each makes 20 cards, so 5 sheets. A count of 0 or below counts as 1. Labels
    // {1,0,1,0} print 2 per sheet, so 10 persons need 5. Nothing to print still gives 1 sheet.
    const std::vector<CountCase> cases = {
        {"ten persons, four labels", 10, {}, false, false, 1, four, false, 3},
        {"the same alternately", 10, {}, false, false, 1, four, true, 6},
        {"23 persons on ten labels", 23, {}, false, false, 1, ten, false, 3},
        {"23 persons alternately", 23, {}, false, false, 1, ten, true, 6},
        {"two cards each", 10, {}, false, true, 2, four, false, 5},
        {"cards per person 0 counts as 1", 10, {}, false, true, 0, four, false, 3},
        {"negative cards per person", 10, {}, false, true, -5, four, false, 3},
        {"cards per person ignored with one card", 10, {}, false, false, 7, four, false, 3},
        {"chosen only", 10, {1, 4, 5, 9, 2}, true, false, 1, four, false, 2},
        {"chosen only, three cards each", 10, {1, 4, 5}, true, true, 3, four, false, 3},
        {"chosen only, nobody chosen", 10, {}, true, false, 1, four, false, 1},
        {"nobody chosen alternately", 10, {}, true, true, 2, four, true, 2},
        {"no persons", 0, {}, false, false, 1, four, false, 1},
        {"skipped labels", 10, {}, false, false, 1, {1, 0, 1, 0}, false, 5},
        {"every label skipped", 10, {}, false, false, 1, {0, 0, 0, 0}, false, 1},
        {"every label skipped, chosen", 10, {1, 2}, true, true, 3, {0, 0}, false, 1},
        {"every label skipped alternately", 10, {}, false, true, 2, {0, 0, 0, 0}, true, 2},
        {"no labels at all", 10, {}, false, false, 1, {}, false, 1},
    };
    for (const CountCase& c : cases) {
        PrintPlanInput in = Merge(c.labels, Persons(c.persons, c.chosen));
        in.chosenOnly = c.chosenOnly;
        in.severalCards = c.severalCards;
        in.cardsPerPerson = c.cardsPerPerson;
        in.alternateSides = c.alternate;
        EXPECT_EQ(PrintPlan(in).CountPrintPages(), c.sheets) << c.name;
    }
}

// Without merging, one sheet is printed whatever the persons or alternate sides.
TEST(PrintPlan, WithoutMergingOneSheet)
{
    PrintPlanInput in = Merge({1, 1}, Persons(50));
    in.dataMerge = false;
    in.alternateSides = true;
    EXPECT_EQ(PrintPlan(in).CountPrintPages(), 1);
}

// Label numbers run on across sheets, 4 per sheet, and with two cards each every person takes two
// of them. Sheet 1 label 0 is label number 4, so person 2.
TEST(PrintPlan, AssignsPersonsToLabels)
{
    PrintPlanInput in = Merge({1, 1, 1, 1}, Persons(10));
    in.severalCards = true;
    in.cardsPerPerson = 2;
    const PrintPlan two(in);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 0), 0);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 1), 0);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 2), 1);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 3), 1);
    EXPECT_EQ(two.GetPersonIndexForLabel(1, 0), 2);

    in.cardsPerPerson = 0; // a stored 0 must not divide by zero
    const PrintPlan zero(in);
    // A cardsPerPerson of 0 counts as 1, so sheet 1 label 3 is label number 7, person 7.
    EXPECT_EQ(zero.GetPersonIndexForLabel(1, 3), 7);
    EXPECT_EQ(zero.CardsPerPerson(), 1);

    // Without several cards, cardsPerPerson is ignored: sheet 2 label 1 is number 9. An index past
    // the 10 persons is returned as it is.
    in.severalCards = false;
    in.cardsPerPerson = 2;
    const PrintPlan one(in);
    EXPECT_EQ(one.GetPersonIndexForLabel(2, 1), 9);
    EXPECT_EQ(one.GetPersonIndexForLabel(2, 3), 11) << "beyond the store: nobody fills it";
}

// Label 1 is skipped, so 3 labels print per sheet, and a skipped or out-of-range label gives -1.
// Label 2 is the second printed label, so person 1; sheet 1 label 3 is printed slot 3 + 2 = 5.
TEST(PrintPlan, SkippedLabelsAndPositions)
{
    const PrintPlan plan(Merge({1, 0, 1, 1}, Persons(10)));
    EXPECT_EQ(plan.PrintedLabelsPerSheet(), 3);
    EXPECT_EQ(plan.GetPersonIndexForLabel(0, 1), -1);
    EXPECT_EQ(plan.GetPersonIndexForLabel(0, -1), -1);
    EXPECT_EQ(plan.GetPersonIndexForLabel(0, 4), -1);
    EXPECT_EQ(plan.GetPersonIndexForLabel(0, 2), 1);
    EXPECT_EQ(plan.GetPersonIndexForLabel(1, 3), 5);
}

// Only the marked persons 1, 3 and 6 are taken, in order. Once they run out, the index is the
// store's count, 8.
TEST(PrintPlan, ChosenPersonsOnly)
{
    PrintPlanInput in = Merge({1, 1, 1}, Persons(8, {1, 3, 6}));
    in.chosenOnly = true;
    const PrintPlan one(in);
    EXPECT_EQ(one.GetPersonIndexForLabel(0, 0), 1);
    EXPECT_EQ(one.GetPersonIndexForLabel(0, 1), 3);
    EXPECT_EQ(one.GetPersonIndexForLabel(0, 2), 6);
    EXPECT_EQ(one.GetPersonIndexForLabel(1, 0), 8) << "persons ran out";

    // Two cards each: cards 0 and 1 go to person 1, 2 and 3 to person 3, 4 and 5 to person 6. Six
    // cards on 3 labels make 2 sheets.
    in.severalCards = true;
    in.cardsPerPerson = 2;
    const PrintPlan two(in);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 1), 1);
    EXPECT_EQ(two.GetPersonIndexForLabel(0, 2), 3);
    EXPECT_EQ(two.GetPersonIndexForLabel(1, 1), 6);
    EXPECT_EQ(two.GetPersonIndexForLabel(1, 2), 6);
    EXPECT_EQ(two.CountPrintPages(), 2);

    in.chosen = Persons(8);
    EXPECT_EQ(PrintPlan(in).GetPersonIndexForLabel(0, 0), 8) << "nobody chosen";
}

// NextChosenPerson moves the index to the next marked person after it. Past the last mark it stops
// at the size, 6, and stays there.
TEST(PrintPlan, NextChosenPerson)
{
    const std::vector<bool> marks = Persons(6, {0, 2, 5});
    int32_t i = -1;
    PrintPlan::NextChosenPerson(marks, &i);
    EXPECT_EQ(i, 0);
    PrintPlan::NextChosenPerson(marks, &i);
    EXPECT_EQ(i, 2);
    PrintPlan::NextChosenPerson(marks, &i);
    EXPECT_EQ(i, 5);
    PrintPlan::NextChosenPerson(marks, &i);
    EXPECT_EQ(i, 6);
    PrintPlan::NextChosenPerson(marks, &i);
    EXPECT_EQ(i, 6);
}

// Code 9 is A4 in the printer papers of these tests, and the same code matches when the printer's
// flag is true. With that flag false, the document matches only with its second field 0 and its
// extents swapped. For user sizes (256) the document may be up to 1 mm, 10 units, smaller than the
// printer's extents. Unknown extents and differing codes do not match here.
TEST(PrintPlan, PaperCheck)
{
    const DocumentPaperFacts a4{2, 1, 2100, 2970};
    EXPECT_TRUE(PrinterPaperMatches({9, true, 0, 0}, a4));
    EXPECT_FALSE(PrinterPaperMatches({9, false, 0, 0}, a4));
    EXPECT_TRUE(PrinterPaperMatches({9, false, 0, 0}, {2, 0, 2970, 2100}));

    const DocumentPaperFacts user{0, 1, 2090, 2960};
    EXPECT_TRUE(PrinterPaperMatches({256, true, 2100, 2970}, user)) << "1 mm smaller";
    EXPECT_FALSE(PrinterPaperMatches({256, true, 2100, 2970}, {0, 1, 2089, 2970})) << "1.1 mm smaller";
    EXPECT_FALSE(PrinterPaperMatches({256, true, 0, 0}, user)) << "size unknown";
    EXPECT_FALSE(PrinterPaperMatches({9, true, 2100, 2970}, {3, 1, 1480, 2100})) << "A4 printer, A5 document";
}

// The longer side is fitted to 216 and the ratio kept, rounding down: 550·216/910 = 130.5 gives
// 130. A size already inside is kept, and a zero side gives an empty size.
TEST(PrintPlan, ThumbnailSize)
{
    EXPECT_EQ(FitThumbnail(910, 550, 216), (ThumbnailSize{216, 130}));
    EXPECT_EQ(FitThumbnail(550, 910, 216), (ThumbnailSize{130, 216}));
    EXPECT_EQ(FitThumbnail(200, 100, 216), (ThumbnailSize{200, 100}));
    EXPECT_EQ(FitThumbnail(0, 100, 216), (ThumbnailSize{}));
}

// The printer name pdf or PDF picks the PDF entry. A given path is used and marked as named; an
// empty one puts the PDF beside the document. A queue name ignores the path, an unknown name gives
// no target, and an empty name gives the default entry.
TEST(CommandLineTarget, PrinterAndPortOfTheCommandLine)
{
    const std::vector<PrinterEntry> printers{{"office", "Office", false, true}, {"", "", true, false}};
    const PrinterEntry office = printers[0];
    const std::filesystem::path doc = "/tmp/cards/sample.kd5";

    const auto pdf = CommandLineTargetOf(doc, "pdf", "/tmp/out/x.pdf", printers, office);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->printer.pdf);
    EXPECT_EQ(pdf->pdfPath, "/tmp/out/x.pdf");
    EXPECT_TRUE(pdf->pdfNamed);

    const auto beside = CommandLineTargetOf(doc, "PDF", "", printers, office);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->pdfPath, "/tmp/cards/sample.pdf");
    EXPECT_FALSE(beside->pdfNamed);

    const auto queue = CommandLineTargetOf(doc, "office", "ignored", printers, office);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->printer.name, "office");
    EXPECT_TRUE(queue->pdfPath.empty());

    EXPECT_FALSE(CommandLineTargetOf(doc, "gone", "", printers, office));
    EXPECT_EQ(CommandLineTargetOf(doc, "", "", printers, office)->printer.name, "office");
}

// Beside the document the PDF takes a name no file holds: a file the user
// did not name is never replaced.
TEST(CommandLineTarget, UnnamedPdfTakesAFreeName)
{
    // With card.pdf and card (2).pdf taken, the unnamed PDF becomes card (3).pdf. A path the user
    // names is used even though that file exists.
    const std::filesystem::path folder = test_support::FreshFolder("command-line-pdf");
    const PrinterEntry pdf{"", "", true, true};
    const auto besideOf = [&] { return CommandLineTargetOf(folder / "card.kd5", "", "", {}, pdf)->pdfPath; };
    EXPECT_EQ(besideOf(), folder / "card.pdf");
    for (const char* taken : {"card.pdf", "card (2).pdf"})
        std::ofstream(folder / taken) << "taken";
    EXPECT_EQ(besideOf(), folder / "card (3).pdf");
    EXPECT_EQ(CommandLineTargetOf(folder / "card.kd5", "PDF", (folder / "card.pdf").string(), {}, pdf)->pdfPath,
              folder / "card.pdf")
        << "the file the user named";
}

} // namespace
