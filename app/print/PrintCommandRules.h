#pragma once
// Rules of the print command (the print pane's Print button) apart from its
// widgets: the roll-paper offset, the one-copy rule, two-sided printing
// for a job and the facts of the paper check.
#include "app/print/PrintPlan.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <string>

class CKadri7Doc;
struct DocumentPrintSettings;

// "Config"/"RollPrintOffset" in 0.1 mm: the number the text starts with, 0
// when it starts with none.
int32_t RollPrintOffset(const std::string& text);
// Adds the roll-paper offset to the print offset x when the sheet prints as
// defined (orientation 1), else to y.
void AddRollOffset(DocumentPrintSettings& print, int32_t orientation, int32_t offset);
// One copy for the view (the printer makes the copies) when one side is
// printed and the document is in photo mode or not set to several persons.
bool OneCopyRule(const CKadri7Doc& doc);

// Two-sided printing of a job on a printer that can print both sides.
enum class DuplexChoice { keep, twoSided, oneSided, cancel };
// Both sides on a duplex printer turn duplex on; when the document does not
// alternate sides, answer (Yes, No or Cancel to the question) decides.
DuplexChoice ChooseDuplex(int32_t printSide, bool printerDuplex, bool noAlternateSides, int32_t answer);
// The job's settings for the choice.
PrinterSettings ApplyDuplexChoice(const PrinterSettings& settings, DuplexChoice choice);

// The paper a job's settings give the printer, and the document's paper.
PrinterPaperFacts PaperFactsOf(const PrinterSettings& settings);
DocumentPaperFacts PaperFactsOf(const CKadri7Doc& doc);
