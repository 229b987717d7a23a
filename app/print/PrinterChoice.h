#pragma once
// The printer the application prints on: the default printer with the
// document's paper until the user chooses one in the printer set-up; from
// then on the chosen printer with the settings the user left.
#include "app/render/DocumentRenderer.h"
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"

#include <optional>

class CKadri7Doc;

// A printer's own settings with the document's paper; nothing when the
// printer does not answer.
std::optional<PrinterSelection> SelectionForDocument(const CKadri7Doc& doc, const PrinterEntry& printer);
// A printer's metrics in 0.1 mm.
PrinterMetrics MetricsInTenthMm(const PrinterDeviceMetrics& device);

// The back-end kind that serves the selection's printer: 256 when the
// EPSON extension opens for it, 512 when the BJ extension does, else 0.
int32_t DetectBackEndKind(const PrinterSelection& selection);

class PrinterChoice {
public:
    // The printer and settings of the next job of the document.
    std::optional<PrinterSelection> Current(const CKadri7Doc& doc) const;
    // What the printer set-up left.
    void Choose(const PrinterSelection& selection) { m_chosen = selection; }
    bool IsChosen() const { return m_chosen.has_value(); }
    // The printable area of the current printer; nothing when it does not answer.
    std::optional<PrinterMetrics> PrintableArea(const CKadri7Doc& doc) const;
    // Whether the selection's printer prints both sides.
    static bool PrintsBothSides(const PrinterSelection& selection);

private:
    std::optional<PrinterSelection> m_chosen;
};
