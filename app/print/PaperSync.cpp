/*
 * Turns the document's paper into printer settings. DocumentPaperOf takes a snapshot of the size
 * code, orientation flag and dimensions. PlanPaperRequest derives a driver paper code, an
 * orientation and width and height from it. ApplyPaperRequest writes these into a copy of the
 * PrinterSettings. SyncedPrinterSettings chains the two with the plain back end, and
 * ApplyDuplexRequest adjusts duplex on its own.
 */
#include "app/print/PaperSync.h"

#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "platform/core/WinMath.h"

#include <array>
#include <utility>

namespace {

// Driver paper codes of the size codes 1 to 10: A3, A4, A5, B4, B5,
// postcard, return postcard, A2, letter, legal.
constexpr std::array<int32_t, 11> kDriverCodes{0, 8, 9, 11, 12, 13, 259, 260, 261, 1, 5};

} // namespace

int32_t PageOrientation(const DocumentPaper& paper)
{
    // Unequal sides decide the orientation: wider than high is landscape. Square paper falls back
    // to the horizontal flag and is landscape unless that flag is 1.
    const bool landscape = paper.width != paper.height ? paper.width > paper.height : paper.horizontal != 1;
    return landscape ? printer_code::kLandscape : printer_code::kPortrait;
}

DocumentPaper DocumentPaperOf(const CKadri7Doc& document, bool rollPaper, bool photoPaper)
{
    const FORMDATA& sheet = document.Paper();
    return DocumentPaper{sheet.PaperSize, document.GetHorizontal(), sheet.Width, sheet.Height, rollPaper, photoPaper};
}

int32_t DriverPaperCode(const DocumentPaper& paper, int32_t backEndKind)
{
    // Size code 0 is user-sized paper. Only Epson roll paper and BJ photo paper get the fixed
    // codes; everything else gets kPaperUser.
    if (paper.sizeCode == 0) {
        if (backEndKind == kBackEndEpson && paper.rollPaper)
            return 257;
        if (backEndKind == kBackEndBj && paper.photoPaper)
            return paper.horizontal == 1 ? 257 : 258;
        return printer_code::kPaperUser;
    }
    // Codes 1 to 10 index the table, so code 2 gives 9. Negative codes and codes of 11 or more
    // give 0.
    if (paper.sizeCode > 0 && paper.sizeCode < int32_t(kDriverCodes.size()))
        return kDriverCodes[std::size_t(paper.sizeCode)];
    return 0;
}

PaperRequest PlanPaperRequest(const DocumentPaper& paper, int32_t backEndKind)
{
    PaperRequest request;
    request.code = DriverPaperCode(paper, backEndKind);
    request.orientation = PageOrientation(paper);
    request.width = TruncToInt(paper.width);
    request.height = TruncToInt(paper.height);
    // In landscape the sides are swapped: a 297 × 210 paper is requested as width 210 and height
    // 297.
    if (request.orientation == printer_code::kLandscape)
        std::swap(request.width, request.height);
    return request;
}

PrinterSettings ApplyPaperRequest(PrinterSettings settings, const PaperRequest& request, const DocumentPaper& paper)
{
    settings.orientation = request.orientation;
    // A code below kPaperUser is written on its own; the paper length and width already in the
    // settings are left untouched.
    if (request.code < printer_code::kPaperUser) {
        settings.paperSize = request.code;
        return settings;
    }
    // Codes above kPaperUser, such as the fixed roll and photo codes, store paper size 0. The
    // length and width come from the document's unswapped height and width.
    settings.paperSize = request.code == printer_code::kPaperUser ? printer_code::kPaperUser : 0;
    settings.paperLength = TruncToInt(paper.height);
    settings.paperWidth = TruncToInt(paper.width);
    return settings;
}

PrinterSettings SyncedPrinterSettings(const PrinterSettings& current, const DocumentPaper& paper)
{
    return ApplyPaperRequest(current, PlanPaperRequest(paper, kBackEndPlain), paper);
}

PrinterSettings ApplyDuplexRequest(PrinterSettings settings, bool enable, int32_t value)
{
    // An explicit value always wins. With -1, enabling from simplex chooses vertical duplex for
    // portrait and horizontal otherwise, and disabling forces simplex. A setting already in the
    // requested state is kept.
    if (value != -1)
        settings.duplex = value;
    else if (enable && settings.duplex == printer_code::kSimplex)
        settings.duplex = settings.orientation == printer_code::kPortrait ? printer_code::kDuplexVertical
                                                                         : printer_code::kDuplexHorizontal;
    else if (!enable && settings.duplex != printer_code::kSimplex)
        settings.duplex = printer_code::kSimplex;
    return settings;
}
