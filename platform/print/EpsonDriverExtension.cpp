/*
 * Drives the settings of one EPSON printer through an EpsonConnection taken from the
 * driver_extensions registry, and caches the names of its papers, sources and paper types as
 * PaperInfoList entries. Open keeps a connection only after the driver name, the driver
 * information version and the command level pass, and Close resets every member. The name-based
 * getters and setters turn names into ids through the cached lists, so those lists must be filled
 * first, by the Fill methods or RefreshAll. User paper and duplex changes are made by editing the
 * device mode and reopening, which refills the lists.
 */
#include "platform/print/EpsonDriverExtension.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"

#include <QString>
#include <algorithm>

namespace {

// Open rejects a connection whose driver information block starts with any other value.
constexpr int32_t kDriverInfoVersion = 0x30;
// The free user size: only with this id does SetPaperByName pass width and height on.
constexpr int32_t kUserSizeId = 256;
// The inclusive range of 30 user paper slots. FillIdList adds them only when id 256 is offered and
// only when they have names.
constexpr int32_t kUserSlotFirst = 768;
constexpr int32_t kUserSlotLast = 797;
// The limit includes a terminator, so a 255-byte name is kept and a 256-byte name is skipped.
constexpr std::size_t kMaxNameLength = 256;
constexpr int32_t kRollSource = 257;
constexpr int32_t kSheetSource = 7;
constexpr int32_t kRollFeature = 4;
// The roll feature bits that EnableRollFeature copies from the range when it sets kRollFeature.
constexpr int32_t kRollKeptFeatures = 0x8 | 0x20;
constexpr int32_t kFineMode = 1;
constexpr int32_t kFastMode = 2;

// True for id 256 and for ids 768 to 797.
bool IsUserPaper(int32_t id) { return id == kUserSizeId || (id >= kUserSlotFirst && id <= kUserSlotLast); }

// Gives the CP932 display name of modes 1 and 2. Any other mode gives an empty string, so
// SetModeByName maps unknown names to mode 3.
std::string ModeName(int32_t mode)
{
    if (mode == kFineMode)
        return Sjis("きれい");
    if (mode == kFastMode)
        return Sjis("速い");
    return std::string();
}

// The application's paper code as the settings library numbers it.
int32_t LibraryPaperCode(int32_t code)
{
    switch (code) {
    case 257:
        return 282;
    case 259:
        return 263;
    case 260:
        return 264;
    case 261:
        return 257;
    default:
        return code;
    }
}

} // namespace

// Calling Close puts the members into the closed state: no connection, empty lists, and m_modes at
// 0.
CEpsonDriverExtension::CEpsonDriverExtension() { Close(); }

CEpsonDriverExtension::~CEpsonDriverExtension() { Close(); }

void CEpsonDriverExtension::Close()
{
    m_connection.reset();
    m_printer = PrinterDescription{};
    m_papers.clear();
    m_sources.clear();
    m_paperTypes.clear();
    m_modes = 0;
}

// Close runs first, so a refused open leaves no earlier connection behind. m_printer is set before
// any check, so it survives a refusal and OpenFrom or Reopen can still use it. The result is 1
// only when a connection is kept.
BOOL CEpsonDriverExtension::Open(const PrinterDescription& printer, const PrinterSettings* devMode, int32_t mode)
{
    Close();
    m_printer = printer;
    // The match ignores case, because the UTF-8 driver name is upper-cased before the search.
    if (QString::fromStdString(cp932::ToUtf8(printer.driverName)).toUpper().indexOf("EPSON") < 0)
        return 0;
    // Mode 2, the default of EpsonOpenRequest, needs a device mode. Other modes send default
    // PrinterSettings when none is given.
    if (mode == 2 && !devMode)
        return 0;
    EpsonOpenRequest request{cp932::FromQString(printer.name), printer.portName, mode,
                             devMode ? *devMode : PrinterSettings{}};
    std::unique_ptr<EpsonConnection> connection = driver_extensions::OpenEpson(request);
    if (!connection)
        return 0;
    const int32_t level = connection->CommandLevel();
    // A connection that fails these checks is destroyed when this function returns.
    if (connection->DriverInfoVersion() != kDriverInfoVersion || level < 1 || level > 3)
        return 0;
    m_connection = std::move(connection);
    return 1;
}

// When devMode is null, the device mode is taken from the selection. If the printer cannot be
// described, the object stays closed.
BOOL CEpsonDriverExtension::OpenFromSelection(const PrinterSelection& selection, const PrinterSettings* devMode)
{
    Close();
    const std::optional<PrinterDescription> printer =
        DescribePrinter(PrinterEntry{selection.printerName, QString(), selection.pdf, false});
    return printer ? Open(*printer, devMode ? devMode : &selection.settings) : 0;
}

BOOL CEpsonDriverExtension::OpenFrom(const CEpsonDriverExtension& other, const PrinterSettings* devMode)
{
    // The printer and the device mode are copied before Open, which closes this object first. This
    // keeps the call correct when other is this object.
    const PrinterDescription printer = other.m_printer;
    const std::optional<PrinterSettings> settings =
        devMode ? std::optional<PrinterSettings>(*devMode) : other.GetDevMode();
    return Open(printer, settings ? &*settings : nullptr);
}

std::string CEpsonDriverExtension::GetPrinterName() const { return cp932::FromQString(m_printer.name); }

std::optional<PrinterSettings> CEpsonDriverExtension::GetDevMode() const
{
    return m_connection ? m_connection->GetDevMode() : std::nullopt;
}

// Pairs the printer with the connection's current device mode. Without a connection, or if reading
// the device mode fails, it returns nothing.
std::optional<PrinterSelection> CEpsonDriverExtension::CreatePrinterDC() const
{
    const std::optional<PrinterSettings> settings = GetDevMode();
    if (!settings)
        return std::nullopt;
    return PrinterSelection{m_printer.name, m_printer.pdf, *settings};
}

// Writes only when the value differs from the current one. It returns 1 when nothing needed
// changing, and 0 without a connection or when the read or the write fails.
int32_t CEpsonDriverExtension::SetOrientation(int32_t orientation)
{
    int32_t current = 0;
    if (!m_connection || m_connection->GetValue(epson_setting::kOrientation, current) != 0)
        return 0;
    if (current == orientation)
        return 1;
    return m_connection->SetValue(epson_setting::kOrientation, orientation) == 0;
}

int32_t CEpsonDriverExtension::GetOrientation()
{
    int32_t value = 0;
    // A failed read also gives 0, which cannot be told apart from an orientation stored as 0.
    return m_connection && m_connection->GetValue(epson_setting::kOrientation, value) == 0 ? value : 0;
}

int32_t CEpsonDriverExtension::SetCopies(int32_t copies)
{
    return m_connection && m_connection->SetValue(epson_setting::kCopies, copies) == 0;
}

// The list is cleared first, so any failure leaves it empty. Paper ids come from the paper range,
// and the ids of the other settings come from GetIdRange. An id whose name lookup fails or is too
// long is skipped. An id whose name is empty is kept.
BOOL CEpsonDriverExtension::FillIdList(int32_t setting, int32_t listKind, PaperInfoList& list)
{
    list.clear();
    if (!m_connection)
        return 0;
    std::vector<int32_t> ids;
    if (setting == epson_setting::kPaper) {
        EpsonPaperRange range;
        if (m_connection->GetPaperRange(range) != 0)
            return 0;
        ids = range.ids;
    } else if (m_connection->GetIdRange(setting, ids) != 0) {
        return 0;
    }
    const auto append = [&](int32_t id, bool skipEmpty) {
        std::string name;
        if (m_connection->GetName(listKind, id, name) != 0 || name.size() + 1 > kMaxNameLength)
            return;
        if (!skipEmpty || !name.empty())
            list.push_back(CPaperInfo{id, name});
    };
    for (const int32_t id : ids)
        append(id, false);
    // User slots are added only when the user size is offered, and only the slots that have a
    // non-empty name.
    if (setting == epson_setting::kPaper && std::find(ids.begin(), ids.end(), kUserSizeId) != ids.end())
        for (int32_t id = kUserSlotFirst; id <= kUserSlotLast; ++id)
            append(id, true);
    return 1;
}

BOOL CEpsonDriverExtension::FillPaperList() { return FillIdList(epson_setting::kPaper, epson_list::kPaper, m_papers); }

BOOL CEpsonDriverExtension::FillSourceList()
{
    return FillIdList(epson_setting::kSource, epson_list::kSource, m_sources);
}

BOOL CEpsonDriverExtension::FillPaperTypeList()
{
    return FillIdList(epson_setting::kPaperType, epson_list::kPaperType, m_paperTypes);
}

std::string CEpsonDriverExtension::GetPaperName()
{
    EpsonPaper paper;
    // The name is looked up in the cached paper list, so that list must be filled for a name to be
    // found.
    return m_connection && m_connection->GetPaper(paper) == 0 ? PaperInfoName(m_papers, paper.id) : std::string();
}

std::string CEpsonDriverExtension::GetSourceName()
{
    int32_t id = 0;
    return m_connection && m_connection->GetValue(epson_setting::kSource, id) == 0 ? PaperInfoName(m_sources, id)
                                                                                     : std::string();
}

std::string CEpsonDriverExtension::GetPaperTypeName()
{
    int32_t id = 0;
    return m_connection && m_connection->GetValue(epson_setting::kPaperType, id) == 0 ? PaperInfoName(m_paperTypes, id)
                                                                                        : std::string();
}

// Fails only when there is no connection or the current paper cannot be read. The id of the name
// comes from the cached paper list.
bool CEpsonDriverExtension::ReadPaperFor(const std::string& name, EpsonPaper& current, int32_t& id)
{
    if (!m_connection || m_connection->GetPaper(current) != 0)
        return false;
    id = PaperInfoKey(m_papers, name);
    return true;
}

BOOL CEpsonDriverExtension::SetPaperByName(const std::string& name)
{
    EpsonPaper current;
    int32_t id = 0;
    if (!ReadPaperFor(name, current, id))
        return 0;
    if (id == current.id)
        return 1;
    // Selecting the user size keeps the driver's current width and height. Any other id is sent
    // with a zero extent.
    const EpsonPaper paper = id == kUserSizeId ? EpsonPaper{current.width, current.height, id} : EpsonPaper{0, 0, id};
    return m_connection->SetPaper(paper) == 0;
}

BOOL CEpsonDriverExtension::SelectPaperByName(const std::string& name)
{
    EpsonPaper current;
    int32_t id = 0;
    if (!ReadPaperFor(name, current, id))
        return 0;
    if (id == current.id)
        return 1;
    // User papers, meaning 256 and the slots, are set through the device mode and a reopen instead
    // of SetPaper.
    if (IsUserPaper(id))
        return SelectPaperViaDevMode(name);
    return m_connection->SetPaper(EpsonPaper{0, 0, id}) == 0;
}

// Looks for the printer's paper whose key equals the list id, then writes its code, width and
// height into the device mode. It returns 1 once Reopen runs, whatever Reopen returns.
BOOL CEpsonDriverExtension::SelectPaperViaDevMode(const std::string& name)
{
    const int32_t id = PaperInfoKey(m_papers, name);
    const auto paper = std::find_if(m_printer.papers.begin(), m_printer.papers.end(),
                                    [id](const PrinterListItem& item) { return item.key == id; });
    std::optional<PrinterSettings> devMode = GetDevMode();
    if (paper == m_printer.papers.end() || !devMode)
        return 0;
    devMode->paperSize = paper->key;
    devMode->paperWidth = paper->width;
    devMode->paperLength = paper->height;
    Reopen(*devMode);
    return 1;
}

BOOL CEpsonDriverExtension::Reopen(const PrinterSettings& devMode)
{
    // The copy is needed because Open calls Close, which resets m_printer before Open assigns it
    // again. RefreshAll runs only when Open succeeds.
    const PrinterDescription printer = m_printer;
    return Open(printer, &devMode, 2) && RefreshAll();
}

BOOL CEpsonDriverExtension::SelectSourceId(int32_t id)
{
    int32_t current = 0;
    if (!m_connection || m_connection->GetValue(epson_setting::kSource, current) != 0)
        return 0;
    // The write happens only when the source changes. The paper type and paper lists are refreshed
    // after any success, and the result ignores that refresh.
    if (current != id && m_connection->SetValue(epson_setting::kSource, id) != 0)
        return 0;
    RefreshAfterSource();
    return 1;
}

BOOL CEpsonDriverExtension::SetSourceByName(const std::string& name) { return SelectSourceId(PaperInfoKey(m_sources, name)); }

BOOL CEpsonDriverExtension::SetPaperTypeByName(const std::string& name)
{
    return SetPaperType(PaperInfoKey(m_paperTypes, name));
}

// Reads the print settings. A paper type of -1 keeps the current one. Kind is forced to 1, but
// with -1 and a kind other than 1 the call fails and m_modes is set to 0. It then writes fast mode
// with the type as a probe and reads it back: m_modes becomes 1 only if fast mode is kept. Finally
// it writes the earlier mode back with the type.
BOOL CEpsonDriverExtension::SetPaperType(int32_t paperType)
{
    EpsonPrintSettings settings;
    if (!m_connection || m_connection->GetPrintSettings(settings) != 0)
        return 0;
    std::vector<uint8_t> saved1, saved2;
    bool restore = false;
    // When kind is nonzero and block 200 starts with a nonzero 32-bit value (at least 4 bytes are
    // needed to read it), blocks 200 and 214 are saved. They are written back after the settings
    // writes.
    if (settings.kind != 0 && m_connection->GetBlock(epson_setting::kSaved1, saved1) == 0 && saved1.size() >= 4 &&
        ReadLe32(saved1.data()) != 0)
        restore = m_connection->GetBlock(epson_setting::kSaved2, saved2) == 0;
    if (settings.kind != 1) {
        if (paperType == -1) {
            m_modes = 0;
            return 0;
        }
        settings.kind = 1;
    }
    const int32_t type = paperType == -1 ? settings.paperType : paperType;
    const int32_t previousMode = settings.mode;
    // For example, with settings {1, 1, 5} and type -1, the probe {1, 2, 5} is written. If it
    // reads back with mode 2, m_modes is 1, and then {1, 1, 5} is written.
    EpsonPrintSettings probe{settings.kind, kFastMode, type};
    if (m_connection->SetPrintSettings(probe) != 0 || m_connection->GetPrintSettings(probe) != 0)
        return 0;
    m_modes = probe.mode == kFastMode;
    if (m_connection->SetPrintSettings(EpsonPrintSettings{settings.kind, previousMode, type}) != 0)
        return 0;
    if (restore) {
        m_connection->SetBlock(epson_setting::kSaved1, saved1);
        m_connection->SetBlock(epson_setting::kSaved2, saved2);
    }
    return 1;
}

BOOL CEpsonDriverExtension::WriteMode(int32_t mode)
{
    EpsonPrintSettings settings;
    if (!m_connection || m_connection->GetPrintSettings(settings) != 0)
        return 0;
    // An unchanged mode is not written.
    if (settings.mode == mode)
        return 1;
    settings.mode = mode;
    return m_connection->SetPrintSettings(settings) == 0;
}

BOOL CEpsonDriverExtension::SetModeByName(const std::string& name)
{
    const int32_t mode = name == ModeName(kFineMode) ? kFineMode : name == ModeName(kFastMode) ? kFastMode : 3;
    return WriteMode(mode);
}

std::string CEpsonDriverExtension::GetModeName()
{
    EpsonPrintSettings settings;
    return m_connection && m_connection->GetPrintSettings(settings) == 0 ? ModeName(settings.mode) : std::string();
}

BOOL CEpsonDriverExtension::RefreshAll()
{
    // The bitwise & makes RefreshAfterSource run even when FillSourceList fails.
    const BOOL sources = FillSourceList();
    return sources & RefreshAfterSource();
}

BOOL CEpsonDriverExtension::RefreshAfterSource()
{
    // All three steps run before the results are combined. SetPaperType(-1) probes the fast mode
    // again for the paper type that is current after the lists change.
    const BOOL types = FillPaperTypeList();
    const BOOL papers = FillPaperList();
    const BOOL type = SetPaperType(-1);
    return types && papers && type;
}

void CEpsonDriverExtension::GetExtents(PaperExtent& maximum, PaperExtent& minimum)
{
    EpsonPaperRange range;
    // Both extents become zero when the range cannot be read.
    if (!m_connection || m_connection->GetPaperRange(range) != 0) {
        maximum = minimum = PaperExtent{};
        return;
    }
    maximum = PaperExtent{range.maxWidth, range.maxHeight};
    minimum = PaperExtent{range.minWidth, range.minHeight};
}

// Returns the key of the printer's paper with exactly this size. A user paper that matches first
// is held back, and any later match is returned instead. For example, [768, 9] gives 9, [768, 769]
// gives 769, [768] alone gives 768, and no match gives -1.
int32_t CEpsonDriverExtension::FindPaperBySize(int32_t width, int32_t height) const
{
    int32_t userCode = -1;
    for (const PrinterListItem& paper : m_printer.papers) {
        if (paper.width != width || paper.height != height)
            continue;
        if (userCode != -1 || !IsUserPaper(paper.key))
            return paper.key;
        userCode = paper.key;
    }
    return userCode;
}

BOOL CEpsonDriverExtension::SetDuplex(int32_t duplex)
{
    std::optional<PrinterSettings> devMode = GetDevMode();
    // Reopens only when the printer supports duplex and a device mode is available. It always
    // returns 1.
    if (devMode && m_printer.duplex) {
        devMode->duplex = duplex;
        Reopen(*devMode);
    }
    return 1;
}

BOOL CEpsonDriverExtension::SetDuplexForOrientation()
{
    const std::optional<PrinterSettings> devMode = GetDevMode();
    if (!devMode)
        return 1;
    // A portrait orientation chooses vertical duplex, and any other orientation chooses horizontal
    // duplex.
    return SetDuplex(devMode->orientation == printer_code::kPortrait ? printer_code::kDuplexVertical
                                                                     : printer_code::kDuplexHorizontal);
}

BOOL CEpsonDriverExtension::IsRollPrinting()
{
    int32_t source = 0;
    EpsonRollFeatures features;
    // Roll printing means that source 257 is selected and the current roll features have bit 4
    // set.
    return m_connection && m_connection->GetValue(epson_setting::kSource, source) == 0 && source == kRollSource &&
           m_connection->GetRoll(features) == 0 && (features.bits & kRollFeature) != 0;
}

BOOL CEpsonDriverExtension::EnableRollFeature()
{
    EpsonRollFeatures range;
    // Fails when the range does not offer the roll feature. Otherwise it writes bit 4 plus those
    // of bits 0x8 and 0x20 that the range has, along with the range's extra values. For example,
    // range bits 0x2D give 0x2C.
    if (!m_connection || m_connection->GetRollRange(range) != 0 || (range.bits & kRollFeature) == 0)
        return 0;
    const EpsonRollFeatures features{1, 12, kRollFeature | (range.bits & kRollKeptFeatures), range.extra1, range.extra2};
    return m_connection->SetRoll(features) == 0;
}

// For the user size, the printer paper of exactly this size is selected by its list name. Any
// other code is selected by its own name.
int32_t CEpsonDriverExtension::SetPaperSize(int32_t code, int32_t orientation, int32_t width, int32_t height)
{
    code = LibraryPaperCode(code);
    const ScopedListFill papers(m_papers, [this] { FillPaperList(); });
    bool selected = false;
    if (code == kUserSizeId) {
        const int32_t found = FindPaperBySize(width, height);
        const std::string name = found >= 0 ? PaperInfoName(m_papers, found) : std::string();
        if (!name.empty()) {
            SetPaperByName(name);
            selected = true;
        }
    } else if (const std::string name = PaperInfoName(m_papers, code); !name.empty()) {
        SetPaperByName(name);
        selected = true;
    }
    // When nothing was selected and the user size has a name, a user size clamped into the
    // driver's extents is written instead. For example, width 3000 with limits 890 to 2100 gives
    // 2100.
    if (!selected && !PaperInfoName(m_papers, kUserSizeId).empty()) {
        PaperExtent maximum, minimum;
        GetExtents(maximum, minimum);
        // Taking the max with the minimum keeps the clamp bounds ordered, even when a failed range
        // read leaves every extent at zero.
        const int32_t w = std::clamp(width, minimum.width, std::max(minimum.width, maximum.width));
        const int32_t h = std::clamp(height, minimum.length, std::max(minimum.length, maximum.length));
        m_connection->SetPaper(EpsonPaper{w, h, kUserSizeId});
    }
    // Orientation is set after the paper, and the call always returns 1.
    SetOrientation(orientation);
    return 1;
}

int32_t CEpsonDriverExtension::PrepareForSheet(int32_t, const std::string& mediaText, BOOL rollPaper,
                                               const MediaValuesLookup& lookup)
{
    if (!m_connection)
        return 0;
    {
        const ScopedListFill sources(m_sources, [this] { FillSourceList(); });
        // The roll source is used when roll paper is asked for, the source is named, and selecting
        // it succeeds. Otherwise the sheet source is selected, but only if it is named.
        if (rollPaper && !PaperInfoName(m_sources, kRollSource).empty() && SelectSourceId(kRollSource))
            EnableRollFeature();
        else if (!PaperInfoName(m_sources, kSheetSource).empty())
            SelectSourceId(kSheetSource);
    }
    // With no media text, only the source is prepared.
    if (mediaText.empty())
        return 1;
    const ScopedListFill paperTypes(m_paperTypes, [this] { FillPaperTypeList(); });
    int32_t paperType = 1;
    // Paper type 1 is used unless the lookup exists and returns candidates. In that case the first
    // candidate that the paper type list names is used.
    if (const std::vector<int32_t>* candidates = lookup ? lookup(MediaCodeOfText(mediaText)) : nullptr) {
        const auto named = std::find_if(candidates->begin(), candidates->end(),
                                        [this](int32_t value) { return !PaperInfoName(m_paperTypes, value).empty(); });
        if (named != candidates->end())
            paperType = *named;
    }
    return SetPaperType(paperType);
}
