/*
 * Runs a print job on an already open output. Each copy draws each page: it starts the page, maps
 * the sheet with the document's print offset and lets the renderer draw it. Meanwhile the view's
 * print counter and the document's sheet counter are kept in step. It answers the sheets drawn,
 * stopping as soon as a new page cannot be started.
 */
#include "app/render/SheetPrinter.h"

#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"
#include "platform/core/WinMath.h"
#include "platform/print/PrintOutput.h"

int32_t PrintSheets(DocumentRenderer& renderer, CKadri7Doc& doc, SheetDrawView& view, PrintOutput& output,
                    int32_t pages, int32_t copies, const std::function<void(int32_t sheet)>& beforeSheet)
{
    SheetDrawCounters& counters = view.DrawCounters();
    doc.SetSheetCounter(0);
    int32_t drawn = 0;
    for (int32_t copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !doc.Numbering().continueAcrossCopies) {
            counters.print[2] = 0;
            doc.SetSheetCounter(0);
        }
        for (int32_t page = 0; page < pages; ++page) {
            // The first sheet goes on the page the output already has open; only later sheets ask
            // for a new one, so no blank page leads the job.
            if (drawn > 0 && !output.NewPage())
                return drawn;
            if (beforeSheet)
                beforeSheet(page);
            counters.print[0] = page;
            GdiDC& dc = output.DC();
            // The document's print offset (0.1 mm) moves the sheet on the page.
            SetSheetMapping(dc, doc.Paper().Width, doc.Paper().Height,
                            MulDiv(doc.Print().offsetX, dc.GetDeviceCaps(LOGPIXELSX), 254),
                            MulDiv(doc.Print().offsetY, dc.GetDeviceCaps(LOGPIXELSY), 254));
            if (!renderer.DrawSheetSafely(dc))
                return drawn;
            ++drawn;
        }
    }
    return drawn;
}
