#pragma once
// One EPSON-family printer through its driver's settings library: paper,
// input slot, paper type, print mode, orientation, copies and roll-paper
// features as numbered settings of a connection (DriverExtensions.h). The
// application keeps one for the EPSON back end; the printer set-up dialog
// makes a working copy.
#include "platform/core/WinTypes.h"
#include "platform/print/DriverExtensions.h"
#include "platform/print/PrinterCaps.h"

#include <memory>
#include <optional>
#include <string>

class CEpsonDriverExtension {
public:
    CEpsonDriverExtension();
    ~CEpsonDriverExtension();
    CEpsonDriverExtension(const CEpsonDriverExtension&) = delete;
    CEpsonDriverExtension& operator=(const CEpsonDriverExtension&) = delete;

    void Close();
    // Connects to the printer's settings library when its driver is an EPSON
    // driver; mode 2 needs settings. 0 when any step fails.
    BOOL Open(const PrinterDescription& printer, const PrinterSettings* devMode, int32_t mode = 2);
    BOOL OpenFromSelection(const PrinterSelection& selection, const PrinterSettings* devMode = nullptr);
    BOOL OpenFrom(const CEpsonDriverExtension& other, const PrinterSettings* devMode = nullptr);
    bool IsOpen() const { return m_connection != nullptr; }
    const PrinterDescription& Printer() const { return m_printer; }
    std::string GetPrinterName() const;

    std::optional<PrinterSettings> GetDevMode() const;
    std::optional<PrinterSelection> CreatePrinterDC() const;

    int32_t SetOrientation(int32_t orientation);
    int32_t GetOrientation();
    int32_t SetCopies(int32_t copies);

    BOOL FillPaperList();
    BOOL FillSourceList();
    BOOL FillPaperTypeList();
    const PaperInfoList& PaperList() const { return m_papers; }
    const PaperInfoList& SourceList() const { return m_sources; }
    const PaperInfoList& PaperTypeList() const { return m_paperTypes; }

    std::string GetPaperName();
    std::string GetSourceName();
    std::string GetPaperTypeName();
    BOOL SetPaperByName(const std::string& name);
    BOOL SelectPaperByName(const std::string& name);
    BOOL SelectPaperViaDevMode(const std::string& name);
    BOOL SetSourceByName(const std::string& name);
    BOOL SetPaperTypeByName(const std::string& name);
    // -1 keeps the current paper type.
    BOOL SetPaperType(int32_t paperType);
    BOOL SetModeByName(const std::string& name);
    std::string GetModeName();
    BOOL ModesAccepted() const { return m_modes; }
    BOOL RefreshAll();
    BOOL RefreshAfterSource();

    void GetExtents(PaperExtent& maximum, PaperExtent& minimum);
    // The printer's paper code of a size (0.1 mm), or -1.
    int32_t FindPaperBySize(int32_t width, int32_t height) const;
    BOOL SetDuplex(int32_t duplex);
    BOOL SetDuplexForOrientation();
    BOOL IsRollPrinting();
    BOOL EnableRollFeature();

    int32_t SetPaperSize(int32_t code, int32_t orientation, int32_t width, int32_t height);
    int32_t PrepareForSheet(int32_t mediaWord, const std::string& mediaText, BOOL rollPaper,
                            const MediaValuesLookup& lookup);

private:
    // The current paper and the id of a name in the paper list; false when
    // the paper cannot be read.
    bool ReadPaperFor(const std::string& name, EpsonPaper& current, int32_t& id);
    BOOL FillIdList(int32_t setting, int32_t listKind, PaperInfoList& list);
    // Reopens the connection with changed settings, then refreshes the lists.
    BOOL Reopen(const PrinterSettings& devMode);
    BOOL WriteMode(int32_t mode);
    BOOL SelectSourceId(int32_t id);

    std::unique_ptr<EpsonConnection> m_connection;
    PrinterDescription m_printer;
    PaperInfoList m_papers;
    PaperInfoList m_sources;
    PaperInfoList m_paperTypes;
    BOOL m_modes = 0;
};
