#pragma once
// One printer as the system sees it: its names, a private copy of its
// settings (the device mode every setter changes), the paper and input slot
// lists of its driver, and the binding to a BJ driver extension with that
// extension's cartridge, media and borderless-media lists. The application
// keeps one for the BJ back end; the printer set-up dialog makes its own.
//
// The driver's own check of every change has no counterpart here: the
// settings are taken as set, and the print system fits them to the printer
// when a job starts.
#include "platform/core/WinTypes.h"
#include "platform/print/DriverExtensions.h"
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An entry of a printer's paper, input slot or extension list: a code and a name.
struct CPaperInfo {
    int32_t key = 0;
    std::string name;
    friend bool operator==(const CPaperInfo&, const CPaperInfo&) = default;
};
using PaperInfoList = std::vector<CPaperInfo>;

// The name of the first entry with the key ("" when none), and the key of
// the first entry with the name (fallback when none).
std::string PaperInfoName(const PaperInfoList& list, int32_t key);
int32_t PaperInfoKey(const PaperInfoList& list, const std::string& name, int32_t fallback = 0);

// Fills a list for the length of a scope when it is empty, and empties it
// again at the end.
class ScopedListFill {
public:
    ScopedListFill(PaperInfoList& list, const std::function<void()>& fill) : m_list(list), m_wasEmpty(list.empty())
    {
        if (m_wasEmpty)
            fill();
    }
    ~ScopedListFill()
    {
        if (m_wasEmpty)
            m_list.clear();
    }
    ScopedListFill(const ScopedListFill&) = delete;
    ScopedListFill& operator=(const ScopedListFill&) = delete;

private:
    PaperInfoList& m_list;
    bool m_wasEmpty;
};

// The media list's candidate values of a media code, or null.
using MediaValuesLookup = std::function<const std::vector<int32_t>*(int32_t mediaCode)>;

// The media code a media text ("%3d" of a sheet's media list) begins with.
int32_t MediaCodeOfText(const std::string& mediaText);

class CPrinterCaps {
public:
    CPrinterCaps();
    ~CPrinterCaps();
    CPrinterCaps(const CPrinterCaps&) = delete;
    CPrinterCaps& operator=(const CPrinterCaps&) = delete;

    void Close();
    // Opens the printer with the settings given, or its defaults, and looks
    // for its BJ extension. Answers whether the extension was found; the
    // printer stays open either way.
    BOOL Open(const PrinterDescription& printer, const PrinterSettings* devMode = nullptr);
    // Opens the printer of a selection (a print dialog's choice) with the
    // settings given or the selection's; 0 when the printer cannot be described.
    BOOL OpenFromSelection(const PrinterSelection& selection, const PrinterSettings* devMode = nullptr);
    // Opens the printer another object holds, with the settings given or a copy of its own.
    BOOL OpenFrom(const CPrinterCaps& other, const PrinterSettings* devMode = nullptr);
    bool IsOpen() const { return m_open; }
    BOOL HasExtension() const { return m_extensionFound; }
    BOOL HasBorderlessSetting() const { return m_borderless; }
    const PrinterDescription& Printer() const { return m_printer; }

    // --- Settings -----------------------------------------------------------
    std::optional<PrinterSettings> CopyDevMode() const;
    // What a device context on the printer is made from: the printer and a
    // copy of the settings; nothing when closed.
    std::optional<PrinterSelection> CreatePrinterDC() const;
    int32_t GetOrientation() const;
    int32_t SetOrientation(int32_t orientation);
    // The code of the paper list entry with the name (9, A4, when none).
    int32_t SetPaperByName(const std::string& name);
    // The code of the source list entry with the name (0 when none).
    int32_t SetSourceByName(const std::string& name);
    int32_t SetDuplex(int32_t duplex);
    // 2 for a portrait page, 3 otherwise.
    int32_t SetDuplexForOrientation();

    // --- Lists ------------------------------------------------------------------
    void FillPaperList();
    void FillSourceList();
    const PaperInfoList& PaperList() const { return m_papers; }
    const PaperInfoList& SourceList() const { return m_sources; }
    std::string GetPaperName() const;
    std::string GetSourceName() const;
    std::string PaperNameByKey(int32_t key) const;
    std::string SourceNameByKey(int32_t key) const;
    static bool HasKey(int32_t key, const PaperInfoList& list);
    // The smallest and largest user size (width, length in 0.1 mm); 0 when closed.
    void GetExtents(PaperExtent& maximum, PaperExtent& minimum) const;
    std::string GetPortName() const { return m_printer.portName; }

    // --- BJ extension -------------------------------------------------------------
    // One extension call on an item other than 1 and 2; 3 when refused.
    int32_t ExtItem(int32_t operation, int32_t item, std::span<uint8_t> data);
    BOOL HasBorderless();
    BOOL IsBorderlessOn();
    void FillCartridgeList();
    void FillMediaList();
    void FillBorderlessMediaList();
    const PaperInfoList& CartridgeList() const { return m_cartridges; }
    const PaperInfoList& MediaList() const { return m_media; }
    const PaperInfoList& BorderlessMediaList() const { return m_borderlessMedia; }
    // Whether the cartridge choice has more than one value (the combo box is then enabled).
    BOOL HasCartridgeChoice();
    // The quality names of the values the extension offers ("" outside 1 to 3).
    std::vector<std::string> QualityNames();
    int32_t SetCartridgeByName(const std::string& name);
    int32_t SetMediaByName(const std::string& name);
    int32_t SetQualityByName(const std::string& name);
    std::string GetCartridgeName();
    std::string GetQualityName();
    std::string GetMediaName();
    BOOL SetBorderless(BOOL on);
    int32_t SetOverhang(int32_t value);
    int32_t GetOverhang();
    // The extension's code for an application paper code; with an
    // orientation output the photo codes 257 and 258 also set it.
    int32_t ConvertPaperCode(int32_t code, int32_t* orientation = nullptr);
    BOOL IsPhotoPrinting();
    int32_t SelectMediaForSheet(int32_t mediaWord, const std::string& mediaText, BOOL borderlessWish,
                                const MediaValuesLookup& lookup);
    int32_t SetPaperSize(int32_t code, int32_t orientation, int32_t width, int32_t height);

private:
    std::optional<PrinterSettings> GetDefaultDevMode() const;
    // The extension's values and names of an item into a list.
    void FillExtensionList(int32_t item, PaperInfoList& list, int32_t* count = nullptr);
    int32_t GetItemValue(int32_t item, int32_t& value);
    int32_t SetItemValue(int32_t item, int32_t value);
    int32_t ConvertWithExtension(int32_t code);

    PrinterDescription m_printer;
    bool m_open = false;
    BOOL m_extensionFound = 0;
    BOOL m_borderless = 0;
    std::unique_ptr<BjExtension> m_extension;
    std::optional<PrinterSettings> m_devMode;
    PaperInfoList m_papers;
    PaperInfoList m_sources;
    PaperInfoList m_cartridges;
    PaperInfoList m_media;
    PaperInfoList m_borderlessMedia;
};
