/*
 * Answers a printer's capability and settings questions in devmode terms, keeping a copy of the
 * job settings in m_devMode. When the printer has a BJ driver extension that reports a version in
 * range, media, cartridge, quality, borderless, overhang and paper-code items go through that
 * extension. Open must come first: it resets state, probes the extension, picks the settings and
 * notes borderless support. The Fill functions load the lists that the name-based setters and
 * getters search. Extension traffic goes through ExtItem as little-endian 4-byte values or arrays
 * of them.
 */
#include "platform/print/PrinterCaps.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The BJ extension's print qualities 1 to 3.
const std::array<const char*, 3> kQualityNames{"きれい", "標準", "はやい"};

// Values outside 1 to 3 give an empty name; the names are passed through Sjis.
std::string QualityName(int32_t value)
{
    return value >= 1 && value <= 3 ? Sjis(kQualityNames[std::size_t(value - 1)]) : std::string();
}

// The interface versions a BJ extension may report.
constexpr int32_t kBjVersionFirst = 0x10000;
constexpr int32_t kBjVersionLast = 0x1FFFF;
// The photo size the application's codes 257 and 258 stand for.
constexpr int32_t kBjPhotoCode = 54;

// Reads the four bytes as a little-endian signed value.
int32_t ValueOf(const std::array<uint8_t, 4>& bytes) { return int32_t(ReadLe32(bytes.data())); }

// One 4-byte value out of the extension, as the call leaves it.
int32_t CallForValue(BjExtension& extension, int32_t operation, int32_t item, PrinterSettings* devMode,
                     int32_t& value)
{
    // The bytes start at zero, so a call that leaves them untouched yields 0. The value is set
    // even when the call fails.
    std::array<uint8_t, 4> bytes{};
    const int32_t result = extension.DeviceMode(operation, item, devMode, bytes);
    value = ValueOf(bytes);
    return result;
}

} // namespace

// Only the first three characters count: leading spaces are skipped, then an optional sign, then
// digits. " 12abc" gives 12, "-5x" gives -5, "1234" gives 123, and "abc" or "   " gives 0.
int32_t MediaCodeOfText(const std::string& mediaText)
{
    const std::string head = mediaText.substr(0, 3);
    std::size_t pos = head.find_first_not_of(' ');
    int32_t sign = 1;
    if (pos != std::string::npos && (head[pos] == '-' || head[pos] == '+'))
        sign = head[pos++] == '-' ? -1 : 1;
    int32_t value = 0;
    for (; pos < head.size() && head[pos] >= '0' && head[pos] <= '9'; ++pos)
        value = value * 10 + (head[pos] - '0');
    return sign * value;
}

// Close puts every field it resets into the closed state; m_printer is left to Open.
CPrinterCaps::CPrinterCaps() { Close(); }

CPrinterCaps::~CPrinterCaps() { Close(); }

void CPrinterCaps::Close()
{
    m_extensionFound = 0;
    m_borderless = 0;
    m_open = false;
    m_extension.reset();
    m_devMode.reset();
    for (PaperInfoList* list : {&m_papers, &m_sources, &m_cartridges, &m_media, &m_borderlessMedia})
        list->clear();
}

BOOL CPrinterCaps::Open(const PrinterDescription& printer, const PrinterSettings* devMode)
{
    // Open overwrites m_printer itself, because Close does not reset it.
    Close();
    m_printer = printer;
    m_open = true;
    // The extension is accepted only when it reports an interface version it can serve.
    if (std::unique_ptr<BjExtension> extension = driver_extensions::FindBj(printer)) {
        int32_t version = 0;
        if (CallForValue(*extension, bj_op::kGet, bj_item::kVersion, nullptr, version) == 0 &&
            version >= kBjVersionFirst && version <= kBjVersionLast)
            m_extension = std::move(extension);
    }
    // The return value tells whether the extension was accepted, not whether the printer opened:
    // m_open is true either way.
    m_extensionFound = m_extension != nullptr;
    // m_printer and m_extension are already set, and GetDefaultDevMode uses both. The fallback
    // below means m_devMode is never empty after Open.
    m_devMode = devMode ? std::optional<PrinterSettings>(*devMode) : GetDefaultDevMode();
    if (!m_devMode)
        m_devMode = PrinterSettings{};
    // HasBorderless needs m_open, the extension and m_devMode, so it comes last.
    m_borderless = HasBorderless();
    return m_extensionFound;
}

BOOL CPrinterCaps::OpenFromSelection(const PrinterSelection& selection, const PrinterSettings* devMode)
{
    Close();
    const std::optional<PrinterDescription> printer =
        DescribePrinter(PrinterEntry{selection.printerName, QString(), selection.pdf, false});
    if (!printer)
        return 0;
    // Without settings of its own, the selection's settings are used.
    return Open(*printer, devMode ? devMode : &selection.settings);
}

BOOL CPrinterCaps::OpenFrom(const CPrinterCaps& other, const PrinterSettings* devMode)
{
    // Both are copied before Open closes this object, so passing the object itself as other keeps
    // its printer and settings.
    const PrinterDescription printer = other.m_printer;
    const std::optional<PrinterSettings> settings = devMode ? std::optional<PrinterSettings>(*devMode) : other.CopyDevMode();
    return Open(printer, settings ? &*settings : nullptr);
}

std::optional<PrinterSettings> CPrinterCaps::GetDefaultDevMode() const
{
    if (m_extension) {
        int32_t size = 0;
        // Operation 0 asks for a size, which is only checked to be positive; an error or a size of
        // zero or less gives no settings.
        if (CallForValue(*m_extension, 0, bj_item::kDevMode, nullptr, size) != 0 || size <= 0)
            return std::nullopt;
        PrinterSettings settings;
        std::array<uint8_t, 4> unused{};
        if (m_extension->DeviceMode(bj_op::kDefault, bj_item::kDevMode, &settings, unused) != 0)
            return std::nullopt;
        return settings;
    }
    return DefaultSettingsOf(PrinterEntry{m_printer.name, QString(), m_printer.pdf, false});
}

std::optional<PrinterSettings> CPrinterCaps::CopyDevMode() const { return m_devMode; }

std::optional<PrinterSelection> CPrinterCaps::CreatePrinterDC() const
{
    // Nothing before Open or after Close.
    if (!m_open || !m_devMode)
        return std::nullopt;
    return PrinterSelection{m_printer.name, m_printer.pdf, *m_devMode};
}

int32_t CPrinterCaps::GetOrientation() const { return m_devMode ? m_devMode->orientation : 0; }

// This setter and the ones below always return 1 and do nothing when there are no settings.
int32_t CPrinterCaps::SetOrientation(int32_t orientation)
{
    if (m_devMode)
        m_devMode->orientation = orientation;
    return 1;
}

int32_t CPrinterCaps::SetPaperByName(const std::string& name)
{
    // A name not in the paper list selects the A4 code.
    const int32_t code = PaperInfoKey(m_papers, name, printer_code::kPaperA4);
    if (m_devMode)
        m_devMode->paperSize = code;
    return 1;
}

int32_t CPrinterCaps::SetSourceByName(const std::string& name)
{
    // A name not in the source list selects source 0.
    const int32_t code = PaperInfoKey(m_sources, name, 0);
    if (m_devMode)
        m_devMode->defaultSource = code;
    return 1;
}

int32_t CPrinterCaps::SetDuplex(int32_t duplex)
{
    if (m_devMode)
        m_devMode->duplex = duplex;
    return 1;
}

int32_t CPrinterCaps::SetDuplexForOrientation()
{
    // Portrait gives vertical duplex; any other orientation gives horizontal duplex.
    return SetDuplex(GetOrientation() == printer_code::kPortrait ? printer_code::kDuplexVertical
                                                                 : printer_code::kDuplexHorizontal);
}

void CPrinterCaps::FillPaperList()
{
    m_papers.clear();
    for (const PrinterListItem& paper : m_printer.papers)
        m_papers.push_back(CPaperInfo{paper.key, paper.name});
}

void CPrinterCaps::FillSourceList()
{
    m_sources.clear();
    for (const PrinterListItem& source : m_printer.sources)
        m_sources.push_back(CPaperInfo{source.key, source.name});
}

std::string CPrinterCaps::GetPaperName() const
{
    return m_devMode ? PaperInfoName(m_papers, m_devMode->paperSize) : std::string();
}

std::string CPrinterCaps::GetSourceName() const
{
    return m_devMode ? PaperInfoName(m_sources, m_devMode->defaultSource) : std::string();
}

std::string CPrinterCaps::PaperNameByKey(int32_t key) const { return PaperInfoName(m_papers, key); }

std::string CPrinterCaps::SourceNameByKey(int32_t key) const { return PaperInfoName(m_sources, key); }

bool CPrinterCaps::HasKey(int32_t key, const PaperInfoList& list)
{
    return std::any_of(list.begin(), list.end(), [key](const CPaperInfo& info) { return info.key == key; });
}

void CPrinterCaps::GetExtents(PaperExtent& maximum, PaperExtent& minimum) const
{
    // Both extents are zero while closed.
    maximum = m_open ? m_printer.maximumExtent : PaperExtent{};
    minimum = m_open ? m_printer.minimumExtent : PaperExtent{};
}

std::string PaperInfoName(const PaperInfoList& list, int32_t key)
{
    // With duplicate keys, the first entry's name wins; a key not found gives an empty name.
    const auto found = std::find_if(list.begin(), list.end(), [key](const CPaperInfo& info) { return info.key == key; });
    return found == list.end() ? std::string() : found->name;
}

int32_t PaperInfoKey(const PaperInfoList& list, const std::string& name, int32_t fallback)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&name](const CPaperInfo& info) { return info.name == name; });
    // With duplicate names, the first entry's key wins.
    return found == list.end() ? fallback : found->key;
}

// ---- BJ extension ------------------------------------------------------------------

int32_t CPrinterCaps::ExtItem(int32_t operation, int32_t item, std::span<uint8_t> data)
{
    // The version and devmode items are refused here because only Open and GetDefaultDevMode use
    // them. Everything is refused without an open job, an extension and settings.
    if (!m_open || !m_extension || !m_devMode || item == bj_item::kVersion || item == bj_item::kDevMode)
        return kBjRefused;
    // The stored settings are passed, so the extension reads and changes the job's own copy.
    return m_extension->DeviceMode(operation, item, &*m_devMode, data);
}

int32_t CPrinterCaps::GetItemValue(int32_t item, int32_t& value)
{
    std::array<uint8_t, 4> bytes{};
    const int32_t result = ExtItem(bj_op::kGet, item, bytes);
    // A refused call leaves the bytes at zero, so value becomes 0.
    value = ValueOf(bytes);
    return result;
}

int32_t CPrinterCaps::SetItemValue(int32_t item, int32_t value)
{
    std::array<uint8_t, 4> bytes{};
    WriteLe32(bytes.data(), uint32_t(value));
    return ExtItem(bj_op::kSet, item, bytes);
}

BOOL CPrinterCaps::HasBorderless()
{
    std::array<uint8_t, 4> bytes{};
    // True when the extension counts any borderless entries.
    return ExtItem(bj_op::kCount, bj_item::kBorderless, bytes) == 0 && ValueOf(bytes) != 0;
}

BOOL CPrinterCaps::IsBorderlessOn()
{
    int32_t value = 0;
    // Only a value of exactly 1 counts as on.
    return GetItemValue(bj_item::kBorderless, value) == 0 && value == 1;
}

void CPrinterCaps::FillExtensionList(int32_t item, PaperInfoList& list, int32_t* count)
{
    // Cleared first, so any failure below leaves the list empty.
    list.clear();
    std::array<uint8_t, 4> countBytes{};
    if (ExtItem(bj_op::kCount, item, countBytes) != 0)
        return;
    const int32_t values = ValueOf(countBytes);
    // The count is reported even when it is out of range and no list is built.
    if (count)
        *count = values;
    // The cap of 4096 bounds the two buffers allocated below.
    if (values <= 0 || values > 4096)
        return;
    std::vector<uint8_t> valueBytes(std::size_t(values) * 4);
    // With 3 values this asks for 12 value bytes and 3 name fields of kBjNameSize bytes each;
    // entry i takes its key at byte 4*i.
    std::vector<uint8_t> nameBytes(std::size_t(values) * kBjNameSize);
    if (ExtItem(bj_op::kValues, item, valueBytes) != 0 || ExtItem(bj_op::kNames, item, nameBytes) != 0)
        return;
    for (int32_t i = 0; i < values; ++i) {
        const char* name = reinterpret_cast<const char*>(nameBytes.data() + std::size_t(i) * kBjNameSize);
        // strnlen stops at the first NUL or at the field's end, so a name with no terminator takes
        // the whole field.
        list.push_back(CPaperInfo{int32_t(ReadLe32(valueBytes.data() + std::size_t(i) * 4)),
                                  std::string(name, strnlen(name, kBjNameSize))});
    }
}

void CPrinterCaps::FillCartridgeList() { FillExtensionList(bj_item::kCartridge, m_cartridges); }

void CPrinterCaps::FillMediaList() { FillExtensionList(bj_item::kMedia, m_media); }

void CPrinterCaps::FillBorderlessMediaList() { FillExtensionList(bj_item::kBorderlessMedia, m_borderlessMedia); }

BOOL CPrinterCaps::HasCartridgeChoice()
{
    int32_t count = 0;
    FillExtensionList(bj_item::kCartridge, m_cartridges, &count);
    // The list is refilled here; the answer is true only when there are at least two cartridges.
    return count > 1;
}

std::vector<std::string> CPrinterCaps::QualityNames()
{
    std::vector<std::string> names;
    std::array<uint8_t, 4> countBytes{};
    if (ExtItem(bj_op::kCount, bj_item::kQuality, countBytes) != 0)
        return names;
    const int32_t count = ValueOf(countBytes);
    if (count <= 0 || count > 4096)
        return names;
    // Each value is 8 bytes here, the value in the first four.
    std::vector<uint8_t> values(std::size_t(count) * 8);
    if (ExtItem(bj_op::kValues, bj_item::kQuality, values) != 0)
        return names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(QualityName(int32_t(ReadLe32(values.data() + std::size_t(i) * 8))));
    return names;
}

int32_t CPrinterCaps::SetCartridgeByName(const std::string& name)
{
    // A name not in the list sends 0.
    SetItemValue(bj_item::kCartridge, PaperInfoKey(m_cartridges, name, 0));
    return 1;
}

int32_t CPrinterCaps::SetMediaByName(const std::string& name)
{
    SetItemValue(bj_item::kMedia, PaperInfoKey(m_media, name, 0));
    return 1;
}

int32_t CPrinterCaps::SetQualityByName(const std::string& name)
{
    int32_t value = 0;
    // A name that matches no quality sends 0.
    for (int32_t quality = 1; quality <= 3; ++quality)
        if (QualityName(quality) == name)
            value = quality;
    SetItemValue(bj_item::kQuality, value);
    return 1;
}

std::string CPrinterCaps::GetCartridgeName()
{
    int32_t value = 0;
    return GetItemValue(bj_item::kCartridge, value) == 0 ? PaperInfoName(m_cartridges, value) : std::string();
}

std::string CPrinterCaps::GetQualityName()
{
    int32_t value = 0;
    return GetItemValue(bj_item::kQuality, value) == 0 ? QualityName(value) : std::string();
}

std::string CPrinterCaps::GetMediaName()
{
    int32_t value = 0;
    if (GetItemValue(bj_item::kMedia, value) != 0)
        return std::string();
    // Needs FillMediaList first: a value missing from m_media counts as unknown.
    std::string name = PaperInfoName(m_media, value);
    if (!name.empty())
        return name;
    std::array<uint8_t, 4> bytes{};
    if (ExtItem(bj_op::kDefault, bj_item::kMedia, bytes) != 0)
        return name;
    value = ValueOf(bytes);
    name = PaperInfoName(m_media, value);
    // The extension's default is written back as the current media, and its name, possibly empty,
    // is returned.
    SetItemValue(bj_item::kMedia, value);
    return name;
}

BOOL CPrinterCaps::SetBorderless(BOOL on) { return SetItemValue(bj_item::kBorderless, on ? 1 : 0) == 0; }

int32_t CPrinterCaps::SetOverhang(int32_t value)
{
    // A negative overhang is refused with 0; anything above 3 is sent as 3, and success gives 1.
    if (value < 0)
        return 0;
    return SetItemValue(bj_item::kOverhang, std::min(value, 3)) == 0;
}

int32_t CPrinterCaps::GetOverhang()
{
    int32_t value = 0;
    const int32_t result = GetItemValue(bj_item::kOverhang, value);
    if (result != 0)
        return result | 0xFFFF;
    return std::clamp(value, 0, 3);
}

int32_t CPrinterCaps::ConvertWithExtension(int32_t code)
{
    std::array<uint8_t, 4> bytes{};
    WriteLe32(bytes.data(), uint32_t(code));
    // The code goes in and the converted code comes back in the same four bytes; a refusal gives
    // the user-size code.
    if (ExtItem(bj_op::kConvert, bj_item::kPaperCode, bytes) != 0)
        return printer_code::kPaperUser;
    return ValueOf(bytes);
}

int32_t CPrinterCaps::ConvertPaperCode(int32_t code, int32_t* orientation)
{
    // Without an orientation, every code goes to the extension.
    if (!orientation)
        return ConvertWithExtension(code);
    // Codes from 0 through the user-size code are kept unchanged.
    if (code >= 0 && code <= printer_code::kPaperUser)
        return code;
    switch (code) {
    // 257 and 258 both give the photo size and set the orientation; 260 and unknown codes fall to
    // the default case.
    case 257:
        *orientation = printer_code::kLandscape;
        return ConvertWithExtension(kBjPhotoCode);
    case 258:
        *orientation = printer_code::kPortrait;
        return ConvertWithExtension(kBjPhotoCode);
    case 259:
        return ConvertWithExtension(20);
    case 261:
        return ConvertWithExtension(7);
    default:
        return ConvertWithExtension(printer_code::kPaperUser);
    }
}

BOOL CPrinterCaps::IsPhotoPrinting()
{
    // Photo printing means the paper is the extension's photo size and borderless is on.
    return m_devMode && m_devMode->paperSize == ConvertWithExtension(kBjPhotoCode) && IsBorderlessOn();
}

int32_t CPrinterCaps::SelectMediaForSheet(int32_t, const std::string& mediaText, BOOL borderlessWish,
                                          const MediaValuesLookup& lookup)
{
    if (mediaText.empty())
        return 1;
    const ScopedListFill media(m_media, [this] { FillMediaList(); });
    const ScopedListFill borderlessMedia(m_borderlessMedia, [this] { FillBorderlessMediaList(); });
    const ScopedListFill papers(m_papers, [this] { FillPaperList(); });
    int32_t chosen = 0;
    // The lookup maps the text's code to candidate media values. The first candidate that the
    // printer lists wins, and with borderlessWish it must also be in the borderless list; no match
    // leaves 0.
    if (const std::vector<int32_t>* candidates = lookup ? lookup(MediaCodeOfText(mediaText)) : nullptr) {
        for (const int32_t value : *candidates) {
            if (PaperInfoName(m_media, value).empty())
                continue;
            if (borderlessWish && !HasKey(value, m_borderlessMedia))
                continue;
            chosen = value;
            break;
        }
    }
    // Borderless is turned on only when the media was set, the printer supports borderless, and
    // the chosen media is in the borderless list.
    if (SetItemValue(bj_item::kMedia, chosen) == 0 && m_borderless && HasKey(chosen, m_borderlessMedia) &&
        SetBorderless(1)) {
        // When no listed paper has the photo size's code, borderless is turned off again;
        // otherwise the overhang is set to 0.
        if (!PaperNameByKey(ConvertWithExtension(kBjPhotoCode)).empty())
            SetOverhang(0);
        else
            SetBorderless(0);
    }
    return 1;
}

int32_t CPrinterCaps::SetPaperSize(int32_t code, int32_t orientation, int32_t width, int32_t height)
{
    const ScopedListFill papers(m_papers, [this] { FillPaperList(); });
    // For 257 and 258 the orientation is changed here before SetOrientation below uses it.
    const int32_t converted = ConvertPaperCode(code, &orientation);
    if (converted != printer_code::kPaperUser && HasKey(converted, m_papers)) {
        // Key to name and back: with duplicate names, the first entry's key is the one set.
        SetPaperByName(PaperNameByKey(converted));
    } else if (HasKey(printer_code::kPaperUser, m_papers) && m_devMode) {
        PaperExtent maximum, minimum;
        GetExtents(maximum, minimum);
        m_devMode->paperSize = printer_code::kPaperUser;
        // std::max keeps the clamp's range valid when the maximum is below the minimum: with a
        // minimum of 100 and a maximum of 0, the width is 100.
        m_devMode->paperWidth = std::clamp(width, minimum.width, std::max(minimum.width, maximum.width));
        m_devMode->paperLength = std::clamp(height, minimum.length, std::max(minimum.length, maximum.length));
    }
    // When neither case applies, the paper is left as it was, but the orientation is still set.
    SetOrientation(orientation);
    return 1;
}
