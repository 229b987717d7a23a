/*
 * Turns the print command's inputs into plain decisions with no widgets: a roll offset read from
 * configuration text and added to one axis, whether the view prints a single copy, which two-sided
 * choice a job takes and how it changes the job's printer settings, and the paper facts the paper
 * check compares. ChooseDuplex's result is what ApplyDuplexChoice takes, and the two PaperFactsOf
 * overloads give PrinterPaperMatches its two sides.
 */
#include "app/print/PrintCommandRules.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PaperSync.h"
#include "platform/ui/MessageBox.h"

#include <QPageLayout>
#include <QRectF>
#include <cstdlib>

// strtol with base 10 skips leading blanks, takes a sign and stops at the first non-digit, so
// "15mm" gives 15 and text without a leading number gives 0.
int32_t RollPrintOffset(const std::string& text) { return int32_t(std::strtol(text.c_str(), nullptr, 10)); }

void AddRollOffset(DocumentPrintSettings& print, int32_t orientation, int32_t offset)
{
    if (orientation == 1)
        print.offsetX += offset;
    else
        print.offsetY += offset;
}

bool OneCopyRule(const CKadri7Doc& doc)
{
    return doc.Print().printSide != 2 && (doc.GetPhotoMode() || !doc.Merge().severalPersons);
}

DuplexChoice ChooseDuplex(int32_t printSide, bool printerDuplex, bool noAlternateSides, int32_t answer)
{
    // Keep leaves the settings untouched, both when one side is printed and when the printer
    // cannot print both sides.
    if (printSide != 2 || !printerDuplex)
        return DuplexChoice::keep;
    if (!noAlternateSides)
        return DuplexChoice::twoSided;
    // Only No and Cancel are singled out; Yes or any other answer value prints two-sided.
    switch (answer) {
    case message_box::idCancel: return DuplexChoice::cancel;
    case message_box::idNo: return DuplexChoice::oneSided;
    default: return DuplexChoice::twoSided;
    }
}

PrinterSettings ApplyDuplexChoice(const PrinterSettings& settings, DuplexChoice choice)
{
    switch (choice) {
    // The -1 value lets ApplyDuplexRequest choose the binding from the orientation.
    case DuplexChoice::twoSided: return ApplyDuplexRequest(settings, true, -1);
    case DuplexChoice::oneSided: return ApplyDuplexRequest(settings, false, printer_code::kSimplex);
    default: return settings;
    }
}

PrinterPaperFacts PaperFactsOf(const PrinterSettings& settings)
{
    const QPageLayout layout = PageLayoutOf(settings);
    // The full page in millimetres, times 10 and rounded to the nearest 0.1 mm: 210.0 mm gives
    // 2100; any orientation but landscape counts as portrait.
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    return PrinterPaperFacts{settings.paperSize, settings.orientation != printer_code::kLandscape,
                             int32_t(mm.width() * 10 + 0.5), int32_t(mm.height() * 10 + 0.5)};
}

DocumentPaperFacts PaperFactsOf(const CKadri7Doc& doc)
{
    // The page lies as the paper synchronisation gives it to the printer.
    const DocumentPaper paper = DocumentPaperOf(doc, false, false);
    // A 2970 x 2100 sheet gives landscape and so 0, whatever its horizontal flag says; only a
    // square sheet uses the flag.
    return DocumentPaperFacts{paper.sizeCode, PageOrientation(paper) == printer_code::kPortrait ? 1 : 0, paper.width,
                              paper.height};
}
