/*
 * Holds the print setup dialog's choices: the printer list, the index of the chosen printer and
 * its settings, with that printer's description and back-end kind fetched through the optional
 * PrintSetupSystem callbacks. Describe runs after every change of printer so the description and
 * kind follow it; paper and source choices are then made against that description, and Result
 * gives the selection. LayoutForKind gives the dialog's layout for a back-end kind.
 */
#include "app/print/PrintSetupLogic.h"

#include <algorithm>

PrintSetupLayout LayoutForKind(int32_t kind, bool extensionOffersModes)
{
    PrintSetupLayout layout;
    // Kinds 256 and 512 get fixed layouts, and only for 256 does the extension decide the fifth
    // field; any other kind keeps the default layout.
    if (kind == 256) {
        layout = {false, true, false, true, extensionOffersModes, true};
    } else if (kind == 512) {
        layout = {false, true, true, true, true, false};
    }
    return layout;
}

PrintSetupLogic::PrintSetupLogic(std::vector<PrinterEntry> printers, const PrinterSelection& current,
                                 PrintSetupSystem system)
    : m_printers(std::move(printers)), m_system(std::move(system)), m_settings(current.settings)
{
    // A PDF entry matches any PDF selection whatever its name; a printer matches by name only when
    // neither is the PDF destination.
    const auto it = std::find_if(m_printers.begin(), m_printers.end(), [&](const PrinterEntry& p) {
        return p.pdf == current.pdf && (p.pdf || p.name == current.printerName);
    });
    // A printer that is no longer listed stays the current one.
    if (it == m_printers.end())
        m_printers.insert(m_printers.begin(), PrinterEntry{current.printerName, QString(), current.pdf, false});
    else
        m_printer = int32_t(it - m_printers.begin());
    Describe();
}

void PrintSetupLogic::Describe()
{
    const PrinterEntry& printer = m_printers[std::size_t(m_printer)];
    m_description = m_system.describe ? m_system.describe(printer) : std::nullopt;
    // The kind is read from Result, so it follows both the current printer and the current
    // settings.
    m_kind = m_system.backEndKind ? m_system.backEndKind(Result()) : 0;
}

bool PrintSetupLogic::ChoosePrinter(int32_t index)
{
    // An index out of range or the current one changes nothing, answering true only for the
    // current printer.
    if (index < 0 || index >= int32_t(m_printers.size()) || index == m_printer)
        return index == m_printer;
    const std::optional<PrinterSettings> defaults =
        m_system.defaults ? m_system.defaults(m_printers[std::size_t(index)]) : std::nullopt;
    // Without a defaults callback or defaults for the new printer the choice is refused and the
    // old printer and settings stay.
    if (!defaults)
        return false;
    // The new printer's defaults replace every setting except the orientation, which is carried
    // over.
    const int32_t orientation = m_settings.orientation;
    m_printer = index;
    m_settings = *defaults;
    m_settings.orientation = orientation;
    Describe();
    return true;
}

int32_t PrintSetupLogic::CurrentPaper() const
{
    if (!m_description)
        return -1;
    const auto& papers = m_description->papers;
    const auto it = std::find_if(papers.begin(), papers.end(), [&](const PrinterListItem& p) {
        // A standard code must match exactly; a user size matches a listed size above kPaperUser
        // whose short and long sides are each within 1, so 1000 x 1480 matches an item given as
        // 1480 x 1000.
        if (m_settings.paperSize < printer_code::kPaperUser)
            return p.key == m_settings.paperSize;
        const int32_t shortSide = std::min(m_settings.paperWidth, m_settings.paperLength);
        const int32_t longSide = std::max(m_settings.paperWidth, m_settings.paperLength);
        return p.key > printer_code::kPaperUser && std::abs(std::min(p.width, p.height) - shortSide) <= 1 &&
               std::abs(std::max(p.width, p.height) - longSide) <= 1;
    });
    return it == papers.end() ? -1 : int32_t(it - papers.begin());
}

int32_t PrintSetupLogic::CurrentSource() const
{
    if (!m_description)
        return -1;
    const auto& sources = m_description->sources;
    const auto it = std::find_if(sources.begin(), sources.end(),
                                 [&](const PrinterListItem& s) { return s.key == m_settings.defaultSource; });
    return it == sources.end() ? -1 : int32_t(it - sources.begin());
}

void PrintSetupLogic::ChoosePaper(int32_t index)
{
    if (!m_description || index < 0 || index >= int32_t(m_description->papers.size()))
        return;
    const PrinterListItem& paper = m_description->papers[std::size_t(index)];
    if (paper.key < printer_code::kPaperUser) {
        m_settings.paperSize = paper.key;
        return;
    }
    // A size without a standard number is given by its extents.
    m_settings.paperSize = printer_code::kPaperUser;
    // The short side is stored as the width and the long side as the length, whichever way the
    // item lists them.
    m_settings.paperWidth = std::min(paper.width, paper.height);
    m_settings.paperLength = std::max(paper.width, paper.height);
}

void PrintSetupLogic::ChooseSource(int32_t index)
{
    if (m_description && index >= 0 && index < int32_t(m_description->sources.size()))
        m_settings.defaultSource = m_description->sources[std::size_t(index)].key;
}

void PrintSetupLogic::SetOrientation(int32_t orientation)
{
    // Any value other than landscape becomes portrait.
    m_settings.orientation = orientation == printer_code::kLandscape ? printer_code::kLandscape
                                                                       : printer_code::kPortrait;
}

PrinterSelection PrintSetupLogic::Result() const
{
    const PrinterEntry& printer = m_printers[std::size_t(m_printer)];
    // A PDF selection carries an empty printer name.
    return PrinterSelection{printer.pdf ? QString() : printer.name, printer.pdf, m_settings};
}
