#pragma once
// The printer's paper for a document's sheet: which paper code, orientation
// and size a printer back end is given, and how the plain driver's settings
// change with them. Pure functions, so the rules are tested without a printer.
#include "platform/print/PrinterSettings.h"

#include <cstdint>

class CKadri7Doc;

// What the paper rules read of a document.
struct DocumentPaper {
    int32_t sizeCode = 2; // the sheet record's paper size code (2 = A4)
    int32_t horizontal = 1; // 1 the sheet as defined, 0 turned a quarter
    double width = 2100.0; // the sheet as the document holds it (turned when turned), 0.1 mm
    double height = 2970.0;
    bool rollPaper = false;
    bool photoPaper = false;
};

// What a driver extension is handed: paper code, orientation (1 portrait,
// 2 landscape) and the sheet's size in 0.1 mm as the paper runs through the
// printer (short side first for a landscape page).
struct PaperRequest {
    int32_t code = 0;
    int32_t orientation = printer_code::kPortrait;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PaperRequest&, const PaperRequest&) = default;
};

DocumentPaper DocumentPaperOf(const CKadri7Doc& document, bool rollPaper, bool photoPaper);

// The driver paper code of a sheet record's size code on a back end
// (0 plain, 256 EPSON, 512 BJ).
int32_t DriverPaperCode(const DocumentPaper& paper, int32_t backEndKind);

// The way the page lies (1 portrait, 2 landscape): as the sheet is drawn,
// landscape when the sheet is wider than high, portrait when higher than
// wide, and for a square sheet by the horizontal flag (landscape when turned).
int32_t PageOrientation(const DocumentPaper& paper);

// The request for a back end, the page lying as PageOrientation says.
PaperRequest PlanPaperRequest(const DocumentPaper& paper, int32_t backEndKind);

// The plain driver's settings for the request: the orientation; a paper code
// below 256 as it is; from 256 on the user size 256 for a free size and 0
// otherwise, with the sheet's width and length as the document holds them.
PrinterSettings ApplyPaperRequest(PrinterSettings settings, const PaperRequest& request, const DocumentPaper& paper);

// The plain driver's settings after a paper synchronisation.
PrinterSettings SyncedPrinterSettings(const PrinterSettings& current, const DocumentPaper& paper);

// Two-sided printing on the plain driver: a value other than -1 is set as it
// is; else enable turns a one-sided setting into the binding that suits the
// orientation (2 portrait, 3 landscape), and no enable turns any two-sided
// setting back to 1.
PrinterSettings ApplyDuplexRequest(PrinterSettings settings, bool enable, int32_t value);
