#pragma once
// CTwain: pictures from a scanner, over SANE. The scanner library is opened
// (sane_init) while the manager is open; a source is a SANE device chosen by
// the user; Scan reads every page the open source gives and keeps the last
// one, converted to a packed DIB. The state is shared by every CTwain of the
// process, for the life of the process; CloseAll returns it to the start at
// exit. Scan may run on a worker thread; Cancel may be called from any
// thread while it runs. No call shows anything: the windows that ask the
// user belong to the program's user interface.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScannerDevice {
    std::string name; // the SANE device name, UTF-8
    std::string vendor;
    std::string model;
    std::string type;
};

// What the options dialog offers for the open source, and what it chose.
struct ScanSettings {
    enum Mode : int32_t { colour = 0, grey = 1, lineArt = 2 };
    int32_t mode = colour;
    int32_t resolution = 150; // dots per inch
    bool fullArea = true;     // the whole scan area rather than the device's own
};
struct ScanChoices {
    std::vector<int32_t> modes;       // the Mode values the source can give
    std::vector<int32_t> resolutions; // offered resolutions, rising
    ScanSettings current;
};

class CTwain {
public:
    CTwain() = default;
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;

    // 1 when the scanner library starts and lists at least one device.
    static int32_t IsAvailable();

    int32_t OpenSourceManager();
    // Closes the library when no source is open; 1 when it was closed.
    int32_t CloseSourceManager();
    std::vector<ScannerDevice> Devices() const;

    // The chosen device's name; empty until chosen (the first device is used then).
    static std::string SourceName();
    static void SetSourceName(const std::string& name);

    // Opens the chosen device with the manager open; 1 when open.
    int32_t OpenSource();
    int32_t CloseSource();
    static int32_t IsSourceOpen();

    ScanChoices Choices() const;
    // Sets an option of the open source by its SANE name; 1 when it took the value.
    int32_t SetStringOption(const char* name, const std::string& value);
    int32_t SetWordOption(const char* name, int32_t value);
    // 1 when the source took the settings.
    int32_t Apply(const ScanSettings& settings);

    enum ScanResult : int32_t { scanned = 0, cancelled = 1, failed = 2 };
    // Reads the pages of the open source; picture receives the last page
    // that converted. progress (may be empty) gets the bytes read of the page
    // and the bytes expected (0 when not known), on the scanning thread.
    ScanResult Scan(std::vector<uint8_t>& picture, const std::function<void(int64_t, int64_t)>& progress);
    // Stops a Scan running on another thread: the page being read is read
    // to its end and dropped, then the scan ends as cancelled.
    static void Cancel();

    // Closes the source and the library, whatever is open.
    static void CloseAll();
};
