#pragma once
// The printer-driver extensions of the two printer families. Their drivers
// do not exist on Linux, and a library whose path a driver reports is never
// loaded: an extension is an object that something registered here hands
// out for a printer. The registry is empty in the program, so every printer
// is served by the ordinary driver; tests register fakes.
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// ---- BJ family ---------------------------------------------------------------

// The device-mode entry of a BJ driver extension: one call per operation and
// setting (item) on the printer's settings, with data in the byte layouts
// the operations fix (4-byte values, 128-byte names). 0 on success.
class BjExtension {
public:
    virtual ~BjExtension() = default;
    virtual int32_t DeviceMode(int32_t operation, int32_t item, PrinterSettings* devMode, std::span<uint8_t> data) = 0;
};

namespace bj_op {
constexpr int32_t kCount = 1;
constexpr int32_t kGet = 2;
constexpr int32_t kSet = 3;
constexpr int32_t kValues = 4;
constexpr int32_t kDefault = 6;
constexpr int32_t kNames = 7;
constexpr int32_t kConvert = 8;
} // namespace bj_op

namespace bj_item {
constexpr int32_t kVersion = 1;
constexpr int32_t kDevMode = 2;
constexpr int32_t kCartridge = 3;
constexpr int32_t kMedia = 4;
constexpr int32_t kQuality = 5;
constexpr int32_t kPaperCode = 11;
constexpr int32_t kBorderless = 21;
constexpr int32_t kBorderlessMedia = 24;
constexpr int32_t kOverhang = 28;
} // namespace bj_item

// Size of one value name in the names operation.
constexpr std::size_t kBjNameSize = 128;
// Result of a refused call.
constexpr int32_t kBjRefused = 3;

// ---- EPSON family ------------------------------------------------------------

// Setting 30: the current paper (width and height count for id 256 only).
struct EpsonPaper {
    int32_t width = 0;
    int32_t height = 0;
    int32_t id = 0;
};

// The range of setting 30: extents in 0.1 mm and the paper ids offered.
struct EpsonPaperRange {
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    std::vector<int32_t> ids;
};

// Setting 70: print settings.
struct EpsonPrintSettings {
    int32_t kind = 0;
    int32_t mode = 0;
    int32_t paperType = 0;
    friend bool operator==(const EpsonPrintSettings&, const EpsonPrintSettings&) = default;
};

// Setting 205: roll-paper features (the first two values are always 1 and 12).
struct EpsonRollFeatures {
    int32_t first = 1;
    int32_t second = 12;
    int32_t bits = 0;
    int32_t extra1 = 0;
    int32_t extra2 = 0;
};

namespace epson_setting {
constexpr int32_t kCopies = 10;
constexpr int32_t kOrientation = 20;
constexpr int32_t kPaper = 30;
constexpr int32_t kSource = 40;
constexpr int32_t kPaperType = 60;
constexpr int32_t kPrintSettings = 70;
constexpr int32_t kSaved1 = 200;
constexpr int32_t kSaved2 = 214;
} // namespace epson_setting

// The lists that setting 213 names.
namespace epson_list {
constexpr int32_t kPaper = 1;
constexpr int32_t kSource = 2;
constexpr int32_t kPaperType = 3;
} // namespace epson_list

// One connection to an EPSON driver's settings library. Every call answers
// 0 on success, like the library.
class EpsonConnection {
public:
    virtual ~EpsonConnection() = default;
    // Settings 10, 20, 40 and 60.
    virtual int32_t GetValue(int32_t setting, int32_t& value) = 0;
    virtual int32_t SetValue(int32_t setting, int32_t value) = 0;
    virtual int32_t GetPaper(EpsonPaper& paper) = 0;
    virtual int32_t SetPaper(const EpsonPaper& paper) = 0;
    virtual int32_t GetPaperRange(EpsonPaperRange& range) = 0;
    // The ids a setting offers (40 sources, 60 paper types).
    virtual int32_t GetIdRange(int32_t setting, std::vector<int32_t>& ids) = 0;
    virtual int32_t GetPrintSettings(EpsonPrintSettings& settings) = 0;
    virtual int32_t SetPrintSettings(const EpsonPrintSettings& settings) = 0;
    // Settings kept unread by this system (200, 214): saved and restored.
    virtual int32_t GetBlock(int32_t setting, std::vector<uint8_t>& block) = 0;
    virtual int32_t SetBlock(int32_t setting, const std::vector<uint8_t>& block) = 0;
    virtual int32_t GetRollRange(EpsonRollFeatures& features) = 0;
    virtual int32_t GetRoll(EpsonRollFeatures& features) = 0;
    virtual int32_t SetRoll(const EpsonRollFeatures& features) = 0;
    // Setting 213: the name of an id of a list (CP932), at most 255 bytes.
    virtual int32_t GetName(int32_t list, int32_t id, std::string& name) = 0;
    // The connection's device mode; nothing on failure.
    virtual std::optional<PrinterSettings> GetDevMode() = 0;
    // The first value of the driver information block (must be 0x30), and
    // the command level (must be 1 to 3).
    virtual int32_t DriverInfoVersion() = 0;
    virtual int32_t CommandLevel() = 0;
};

// What opening a connection is given.
struct EpsonOpenRequest {
    std::string printerName;
    std::string portName;
    int32_t mode = 2;
    PrinterSettings devMode;
};

// ---- The registry --------------------------------------------------------------

using BjExtensionFactory = std::function<std::unique_ptr<BjExtension>(const PrinterDescription& printer)>;
using EpsonConnectionFactory = std::function<std::unique_ptr<EpsonConnection>(const EpsonOpenRequest& request)>;

namespace driver_extensions {
// Registers the extension of a family; an empty function removes it.
void RegisterBj(BjExtensionFactory factory);
void RegisterEpson(EpsonConnectionFactory factory);
// The BJ extension of a printer, or none.
std::unique_ptr<BjExtension> FindBj(const PrinterDescription& printer);
// A connection to the EPSON settings library for a printer, or none.
std::unique_ptr<EpsonConnection> OpenEpson(const EpsonOpenRequest& request);
} // namespace driver_extensions
