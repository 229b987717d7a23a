#pragma once
// The application's printer: the chosen printer with its settings, the back
// end that serves it (the plain driver, or the driver extension of the
// EPSON or the BJ family), the paper and media of the current document
// handed to that back end, two-sided printing, and the printer's metrics in
// 0.1 mm for the editing view and the renderer. The application object owns
// one and forwards its printer services to it; the print pane, the printer
// set-up and printing from the command line go through it too.
#include "app/render/DocumentRenderer.h"
#include "app/print/PaperSync.h"
#include "platform/print/EpsonDriverExtension.h"
#include "platform/print/PrinterCaps.h"
#include "platform/print/PrinterInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class CKadri7Doc;
class CMediaDataList;
class FORMDATA;
class CPaperNameList;

// A printer's metrics in 0.1 mm.
PrinterMetrics MetricsInTenthMm(const PrinterDeviceMetrics& device);
// The back-end kind that serves the selection's printer: 256 when the
// EPSON extension opens for it, 512 when the BJ extension does, else 0.
int32_t DetectBackEndKind(const PrinterSelection& selection);
// A printer's own settings with the document's paper; a printer that does
// not answer gets the default settings with that paper.
PrinterSelection SelectionForDocument(const CKadri7Doc& doc, const PrinterEntry& printer);

// The lists the back end reads: roll paper, photo paper and the media list.
// Any may be null (then no paper is roll or photo paper, no media code is listed).
struct PrinterPaperLists {
    const CPaperNameList* rollPapers = nullptr;
    const CPaperNameList* photoPapers = nullptr;
    const CMediaDataList* media = nullptr;
};

class PrinterBackEnd {
public:
    PrinterBackEnd();

    // --- What the application connects --------------------------------------
    void SetPaperLists(const PrinterPaperLists& lists) { m_lists = lists; }
    // Whether the main window exists (paper is synchronised only then).
    void SetMainWindowReady(bool ready) { m_mainWindow = ready; }
    // Called after new metrics were stored (the views update with hint 1).
    void SetMetricsListener(std::function<void()> listener) { m_metricsListener = std::move(listener); }

    // --- State ----------------------------------------------------------------------
    // The chosen printer and its settings (the framework's printer defaults).
    const PrinterSelection& Selection() const { return m_selection; }
    int32_t GetBackEndKind() const { return m_kind; }
    const PrinterMetrics& Metrics() const { return m_metrics; }
    // The media texts of the document's paper: EPSON front, BJ front, EPSON back, BJ back.
    const std::array<std::string, 4>& MediaTexts() const { return m_mediaTexts; }
    CEpsonDriverExtension& Epson() { return m_epson; }
    CPrinterCaps& Caps() { return m_caps; }

    // --- Services -----------------------------------------------------------------
    // Re-reads the default printer first with reset; then measures the
    // printer of the current back end. A printer that does not answer leaves
    // the metrics as they were.
    void ReadPrinterMetrics(int32_t reset);
    void StorePrinterMetrics(const PrinterDeviceMetrics& device);
    // 0 when the extension in use already serves the selection's printer,
    // else 1 after detecting the back end anew.
    int32_t DetectPrinterBackEnd(const PrinterSelection& selection);
    // After every new or opened document and every paper change.
    void SetupPrinterForDocument(const CKadri7Doc& document);
    // Gives the document's paper to the back end; on the plain driver the
    // selection's settings change (the given selection, or the current one
    // when null). 1 when applied.
    int32_t SyncPaperToPrinter(PrinterSelection* selection = nullptr);
    // Two-sided printing: value -1 lets enable decide (see ApplyDuplexRequest).
    void SetPrinterDuplex(PrinterSelection* selection, int32_t enable, int32_t value);
    // Takes the printer and the settings the printer set-up left: the back
    // end that serves it is detected and its metrics read. Later paper
    // changes go on to that printer.
    void ChoosePrinter(const PrinterSelection& selection);
    // The printer and the settings of the next job: the extension's own when
    // an extension serves the printer.
    std::optional<PrinterSelection> Current() const;
    // The printable area of the printer; nothing until it was measured.
    std::optional<PrinterMetrics> PrintableArea() const;
    // Whether the selection's printer prints both sides.
    static bool PrintsBothSides(const PrinterSelection& selection);

    int32_t IsRollPaper(const FORMDATA& paper) const;
    int32_t IsPhotoPaper(const FORMDATA& paper) const;
    // The media list's values of a media code, or null.
    const std::vector<int32_t>* FindMediaValues(int32_t mediaCode) const;

private:
    void RunDetection(const PrinterSelection& selection);
    DocumentPaper CurrentPaper() const;
    MediaValuesLookup MediaLookup() const;

    PrinterSelection m_selection;
    int32_t m_kind = 0;
    std::array<std::string, 4> m_mediaTexts;
    int32_t m_mediaWord = 0;
    PrinterMetrics m_metrics;
    CEpsonDriverExtension m_epson;
    CPrinterCaps m_caps;
    PrinterPaperLists m_lists;
    const CKadri7Doc* m_document = nullptr;
    bool m_mainWindow = false;
    std::function<void()> m_metricsListener;
};
