#pragma once
// The printer set-up dialog's rules without its widgets: the printers to
// choose from (the print server's queues and the PDF file destination),
// the chosen printer's papers and input slots, the orientation, which
// lists each back-end kind shows, and the selection the dialog hands back.
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Which controls a back-end kind shows (0 plain driver, 256 and 512 the two
// driver-extension families).
struct PrintSetupLayout {
    bool commonLists = true;  // the plain driver's paper and slot lists
    bool ownLists = false;    // the extension's paper and slot lists
    bool cartridge = false;
    bool paperType = false;
    bool quality = false;
    bool modeLabel = false;   // "モード設定(&Q):" instead of "印刷品質(&Q):"
    friend bool operator==(const PrintSetupLayout&, const PrintSetupLayout&) = default;
};
PrintSetupLayout LayoutForKind(int32_t kind, bool extensionOffersModes);

// What the logic asks of the printing system.
struct PrintSetupSystem {
    std::function<std::optional<PrinterDescription>(const PrinterEntry&)> describe;
    std::function<std::optional<PrinterSettings>(const PrinterEntry&)> defaults;
    // The back-end kind that serves a printer.
    std::function<int32_t(const PrinterSelection&)> backEndKind;
};

class PrintSetupLogic {
public:
    PrintSetupLogic(std::vector<PrinterEntry> printers, const PrinterSelection& current, PrintSetupSystem system);

    const std::vector<PrinterEntry>& Printers() const { return m_printers; }
    int32_t CurrentPrinter() const { return m_printer; }
    // Another printer: its lists and its own settings with the orientation
    // kept; false when the printer does not answer (the choice stays).
    bool ChoosePrinter(int32_t index);
    // Nothing when the printer did not answer.
    const std::optional<PrinterDescription>& Description() const { return m_description; }
    int32_t Kind() const { return m_kind; }

    // Index into the description's papers or sources; -1 when not listed.
    int32_t CurrentPaper() const;
    int32_t CurrentSource() const;
    void ChoosePaper(int32_t index);
    void ChooseSource(int32_t index);
    // 1 portrait, 2 landscape.
    int32_t Orientation() const { return m_settings.orientation; }
    void SetOrientation(int32_t orientation);

    PrinterSelection Result() const;

private:
    void Describe();

    std::vector<PrinterEntry> m_printers;
    PrintSetupSystem m_system;
    int32_t m_printer = 0;
    std::optional<PrinterDescription> m_description;
    PrinterSettings m_settings;
    int32_t m_kind = 0;
};
