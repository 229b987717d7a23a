#pragma once
// The print pane: the Print button above the print settings sheet. The
// button checks the persons to print, the printer's two-sided printing and
// paper, then prints the document through the editing view onto the
// application's printer, or into a PDF file for the PDF destination.
#include "app/mainframe/SidePane.h"
#include "app/panes/print/PrintSheet.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class CKadri7Doc;
class CKadri7View;
class PrintOutput;
class QPushButton;

// What the pane needs of the application: its printer and where a job goes.
struct PrintDestination {
    // The printer and the settings of the next job; nothing when no printer
    // information can be read.
    std::function<std::optional<PrinterSelection>()> printer;
    // Opens a job of the document on the selection; false when cancelled or
    // when the printer cannot be opened (after its message).
    std::function<bool(const PrinterSelection& selection, PrintOutput& output)> open;
    // The printer set-up dialog; true when it ended with OK.
    std::function<bool(QWidget* parent)> setup;
    // The printer's printable area in 0.1 mm; nothing when unknown.
    std::function<std::optional<PrinterMetrics>()> printableArea;
    // Whether the printer prints both sides.
    std::function<bool(const PrinterSelection& selection)> duplex;
    // After a job written into a PDF file: tells where it went.
    std::function<void(const std::filesystem::path& pdf)> pdfWritten;
};

class CViewPrint final : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kPrintButton = 32780;

    CViewPrint(CKadri7Doc& document, CKadri7View& view, PrintDestination destination, CProfileStore* persons,
               std::filesystem::path helpFile, QWidget* parent = nullptr);

    // Command 32780: answers the sheets printed (0 when nothing printed).
    int32_t OnPrint();
    bool IsEditing() const override;

    QPushButton* PrintButton() const { return m_print; }
    CPrintSheet* Sheet() const { return m_sheet; }

protected:
    // The sheet takes the pane's width and height below the button.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The printer name the print page shows.
    std::optional<QString> PrinterName() const;

    CKadri7Doc& m_doc;
    CKadri7View& m_view;
    PrintDestination m_destination;
    CPrintSheet* m_sheet = nullptr;
    QPushButton* m_print = nullptr;
};
