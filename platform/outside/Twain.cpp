/*
 * Drives a scanner through SANE for CTwain. Every CTwain shares one SharedState, which records
 * whether sane_init has run and holds the one open device handle. So OpenSourceManager must come
 * before OpenSource, and CloseSourceManager refuses while a source is open. Option helpers find a
 * device option by name among the active ones, then set or read it, turning SANE fixed-point
 * values into whole numbers. Scan starts each frame with sane_start, reads it with ReadFrame and
 * joins a page's frames into a DIB with PackedDibFromFrames, repeating per page for a feeder; a
 * cancel flag set from another thread is checked between reads.
 */
#include "platform/outside/Twain.h"

#include "platform/outside/ScanFrames.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// State common to every CTwain object: managerOpen mirrors a successful sane_init not yet undone
// by sane_exit, source is the one open device handle (null when none), and sourceName is the
// chosen device, empty meaning the first listed.
struct SharedState {
    bool managerOpen = false;
    SANE_Handle source = nullptr;
    std::string sourceName;
};

// A function-local static, so it is built on first use and the same object is shared by all
// callers.
SharedState& State()
{
    static SharedState state;
    return state;
}

// SANE may leave a device's description strings null; they become empty strings here.
std::string Text(SANE_String_Const text) { return text ? std::string(text) : std::string(); }

// The option's number by its name; -1 when the device has none.
SANE_Int FindOption(SANE_Handle handle, const char* name, const SANE_Option_Descriptor** found = nullptr)
{
    // Option 0 of every SANE device holds the number of options, itself included, so the search
    // runs from 1 to count - 1. Inactive options are passed over, so an option the current mode
    // disables counts as absent.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
            if (found)
                *found = d;
            return i;
        }
    }
    return -1;
}

// The list ends at a null pointer; any other constraint type gives an empty list.
std::vector<std::string> StringList(const SANE_Option_Descriptor* d)
{
    std::vector<std::string> list;
    if (d && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
            list.emplace_back(*s);
    return list;
}

// Word 0 of a SANE word list is the number of words after it, e.g. {3, 75, 150, 300} gives 75, 150
// and 300.
std::vector<SANE_Int> WordList(const SANE_Option_Descriptor* d)
{
    std::vector<SANE_Int> list;
    if (d && d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i)
            list.push_back(d->constraint.word_list[i]);
    return list;
}

// The device's mode names for our modes: colour, grey, line art.
const char* const kModeNames[3][3] = {
    {SANE_VALUE_SCAN_MODE_COLOR, "Colour", nullptr},
    {SANE_VALUE_SCAN_MODE_GRAY, "Grey", nullptr},
    {SANE_VALUE_SCAN_MODE_LINEART, "Binary", nullptr},
};

// Tries the names of the mode's row in order and gives the first one the device offers, so the
// SANE standard name wins over the alternatives; mode must be 0, 1 or 2 to index kModeNames.
std::string ModeName(const std::vector<std::string>& offered, int32_t mode)
{
    for (const char* const* name = kModeNames[mode]; *name; ++name)
        if (std::find(offered.begin(), offered.end(), *name) != offered.end())
            return *name;
    return {};
}

// Fixed-point SANE words carry 16 fraction bits, so 300 dpi becomes 300 × 65536 = 19660800;
// integer options take the value as is.
SANE_Int ToWord(const SANE_Option_Descriptor* d, int32_t value)
{
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Int(value);
}
int32_t FromWord(const SANE_Option_Descriptor* d, SANE_Int word)
{
    // Rounds to the nearest whole number rather than truncating: a fixed word for 299.6 gives 300.
    return d->type == SANE_TYPE_FIXED ? int32_t(SANE_UNFIX(word) + 0.5) : int32_t(word);
}

bool SetString(SANE_Handle handle, const char* name, const std::string& value)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int n = FindOption(handle, name, &d);
    if (n < 0 || d->type != SANE_TYPE_STRING)
        return false;
    // The buffer is zero-filled and at least the option's size, since the backend may read that
    // many bytes. It is also one byte longer than the value, so the text always ends with a zero.
    std::vector<char> text(std::max<std::size_t>(std::size_t(d->size), value.size() + 1), 0);
    std::copy(value.begin(), value.end(), text.begin());
    return sane_control_option(handle, n, SANE_ACTION_SET_VALUE, text.data(), nullptr) == SANE_STATUS_GOOD;
}

bool SetWord(SANE_Handle handle, const char* name, int32_t value)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int n = FindOption(handle, name, &d);
    // Only single-word options are set; arrays of words, which have a larger size, are refused.
    if (n < 0 || d->size != SANE_Int(sizeof(SANE_Word)))
        return false;
    SANE_Word word = ToWord(d, value);
    return sane_control_option(handle, n, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

// Sets a coordinate option to its range's minimum or maximum.
void SetToLimit(SANE_Handle handle, const char* name, bool maximum)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int n = FindOption(handle, name, &d);
    if (n < 0 || d->constraint_type != SANE_CONSTRAINT_RANGE || d->size != SANE_Int(sizeof(SANE_Word)))
        return;
    // The range bounds are already in the option's own units, so no conversion is needed; a failed
    // set is ignored.
    SANE_Word word = maximum ? d->constraint.range->max : d->constraint.range->min;
    sane_control_option(handle, n, SANE_ACTION_SET_VALUE, &word, nullptr);
}

std::atomic<bool>& CancelRequested()
{
    // Atomic because Cancel writes it from one thread while Scan reads it on another.
    static std::atomic<bool> requested{false};
    return requested;
}

// True when the source option names a document feeder: it gives pages
// until it is empty, where a flatbed would scan the same page again.
bool IsFeeder(SANE_Handle handle)
{
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int n = FindOption(handle, SANE_NAME_SCAN_SOURCE, &d);
    if (n < 0 || d->type != SANE_TYPE_STRING || d->size <= 0)
        return false;
    // One byte beyond the option's size keeps a terminating zero even if the backend fills the
    // whole size.
    std::vector<char> value(std::size_t(d->size) + 1, 0);
    if (sane_control_option(handle, n, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return false;
    const std::string text(value.data());
    // Any of these words anywhere in the source's value counts as a feeder; other values, such as
    // a flatbed source, do not.
    for (const char* word : {"ADF", "Feeder", "feeder", "Document"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

// Reads and drops the rest of a frame, so that the backend's reader ends by
// itself. Backends built on SANE's thread helper read the device on a thread
// of ours that sane_cancel ends with an asynchronous pthread_cancel: caught
// while it holds a lock of the C library (the locale lock that strerror
// takes, after its pipe was closed under it; the allocator's), it never
// releases it, and the process later hangs in setlocale, malloc or exit.
// After the frame's end the reader has finished, and sane_cancel meets no
// reader at work.
SANE_Status DrainFrame(SANE_Handle handle)
{
    SANE_Byte buffer[65536];
    SANE_Int length = 0;
    SANE_Status status = SANE_STATUS_GOOD;
    // Reads until sane_read gives anything but GOOD (end of frame, cancel or fault) and reports
    // cancelled whichever it was.
    while (status == SANE_STATUS_GOOD)
        status = sane_read(handle, buffer, sizeof buffer, &length);
    return SANE_STATUS_CANCELLED;
}

// Reads one frame after sane_start; its bytes go into frame. A cancel asked
// meanwhile drains the frame (DrainFrame) and gives SANE_STATUS_CANCELLED.
SANE_Status ReadFrame(SANE_Handle handle, ScanFrame& frame, bool& last,
                      const std::function<void(int64_t, int64_t)>& progress)
{
    SANE_Parameters p{};
    if (const SANE_Status status = sane_get_parameters(handle, &p); status != SANE_STATUS_GOOD)
        return status;
    frame.format = int32_t(p.format);
    frame.bytesPerLine = p.bytes_per_line;
    frame.pixelsPerLine = p.pixels_per_line;
    frame.depth = p.depth;
    // last_frame is known before reading, so the caller can tell whether another frame of the same
    // page must be started.
    last = p.last_frame != 0;
    // A backend that does not know the line count reports lines <= 0, so expected stays 0. For
    // example, 1000 lines of 2550 bytes reserve 2,550,000 bytes up front.
    const int64_t expected = p.lines > 0 ? int64_t(p.lines) * p.bytes_per_line : 0;
    if (expected > 0)
        frame.data.reserve(std::size_t(expected));
    SANE_Byte buffer[65536];
    for (;;) {
        // The flag is checked before each read, so a cancel takes effect within one buffer of at
        // most 64 KiB.
        if (CancelRequested())
            return DrainFrame(handle);
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, buffer, sizeof buffer, &length);
        // EOF ends this frame, not the scan; the caller calls sane_start again for any further
        // frame or page.
        if (status == SANE_STATUS_EOF)
            return SANE_STATUS_GOOD;
        if (status != SANE_STATUS_GOOD)
            return status;
        frame.data.insert(frame.data.end(), buffer, buffer + length);
        if (progress)
            progress(int64_t(frame.data.size()), expected);
    }
}

} // namespace

int32_t CTwain::IsAvailable()
{
    // A temporary object is enough because all state is shared. The manager is closed afterwards
    // only if this call opened it, so an open session is left as it was found.
    CTwain twain;
    const bool wasOpen = State().managerOpen;
    if (!twain.OpenSourceManager())
        return 0;
    const bool found = !twain.Devices().empty();
    if (!wasOpen)
        twain.CloseSourceManager();
    return found ? 1 : 0;
}

int32_t CTwain::OpenSourceManager()
{
    // Calling it again while open does not call sane_init a second time.
    if (State().managerOpen)
        return 1;
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return 0;
    State().managerOpen = true;
    return 1;
}

int32_t CTwain::CloseSourceManager()
{
    // Refused while a device is open, since sane_exit would end its handle; CloseSource must come
    // first.
    if (!State().managerOpen || State().source)
        return 0;
    sane_exit();
    State().managerOpen = false;
    return 1;
}

std::vector<ScannerDevice> CTwain::Devices() const
{
    std::vector<ScannerDevice> devices;
    const SANE_Device** list = nullptr;
    // SANE_TRUE asks for local devices only. The list belongs to SANE and lasts only until the
    // next sane_get_devices or sane_exit, so its strings are copied out.
    if (!State().managerOpen || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return devices;
    for (const SANE_Device** d = list; *d; ++d)
        devices.push_back({Text((*d)->name), Text((*d)->vendor), Text((*d)->model), Text((*d)->type)});
    return devices;
}

std::string CTwain::SourceName() { return State().sourceName; }

void CTwain::SetSourceName(const std::string& name) { State().sourceName = name; }

int32_t CTwain::OpenSource()
{
    // When a source is already open this gives 1 without reopening, even if the chosen name has
    // changed; with the manager closed it gives 0.
    if (!State().managerOpen || State().source)
        return State().source ? 1 : 0;
    std::string name = State().sourceName;
    // With no device chosen, the first listed device is opened; that name is not stored, so
    // SourceName stays empty.
    if (name.empty()) {
        const std::vector<ScannerDevice> devices = Devices();
        if (devices.empty())
            return 0;
        name = devices.front().name;
    }
    SANE_Handle handle = nullptr;
    if (sane_open(name.c_str(), &handle) != SANE_STATUS_GOOD || !handle)
        return 0;
    State().source = handle;
    return 1;
}

int32_t CTwain::CloseSource()
{
    if (!State().source)
        return 0;
    sane_close(State().source);
    // Clearing the handle lets CloseSourceManager proceed.
    State().source = nullptr;
    return 1;
}

int32_t CTwain::IsSourceOpen() { return State().source ? 1 : 0; }

ScanChoices CTwain::Choices() const
{
    ScanChoices choices;
    SANE_Handle handle = State().source;
    if (!handle)
        return choices;
    const SANE_Option_Descriptor* d = nullptr;
    if (FindOption(handle, SANE_NAME_SCAN_MODE, &d) >= 0) {
        const std::vector<std::string> offered = StringList(d);
        // Modes are added in Mode order, so colour comes first whenever it is offered.
        for (int32_t mode : {ScanSettings::colour, ScanSettings::grey, ScanSettings::lineArt})
            if (!ModeName(offered, mode).empty())
                choices.modes.push_back(mode);
    }
    // A grey device with a depth of 1 gives line art too.
    const SANE_Option_Descriptor* depth = nullptr;
    if (FindOption(handle, SANE_NAME_BIT_DEPTH, &depth) >= 0) {
        const std::vector<SANE_Int> depths = WordList(depth);
        // Line art is added only once, whether the device offers it by name or by a depth of 1.
        if (std::find(depths.begin(), depths.end(), 1) != depths.end()
            && std::find(choices.modes.begin(), choices.modes.end(), int32_t(ScanSettings::lineArt)) == choices.modes.end())
            choices.modes.push_back(ScanSettings::lineArt);
    }
    // With no usable mode option at all, colour is assumed.
    if (choices.modes.empty())
        choices.modes.push_back(ScanSettings::colour);
    const SANE_Int n = FindOption(handle, SANE_NAME_SCAN_RESOLUTION, &d);
    if (n >= 0 && d->size == SANE_Int(sizeof(SANE_Word))) {
        for (SANE_Int word : WordList(d))
            choices.resolutions.push_back(FromWord(d, word));
        // For a range, the common resolutions inside it are offered. A range of 50 to 600 gives
        // 75, 100, 150, 200, 300, 400 and 600; one of 25 to 60 holds none of them, so only its low
        // end, 25, is offered.
        if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const int32_t low = FromWord(d, d->constraint.range->min);
            const int32_t high = FromWord(d, d->constraint.range->max);
            for (int32_t r : {75, 100, 150, 200, 300, 400, 600, 1200})
                if (r >= low && r <= high)
                    choices.resolutions.push_back(r);
            if (choices.resolutions.empty())
                choices.resolutions.push_back(low);
        }
        SANE_Word word = 0;
        // current.resolution keeps its default of 150 when the device cannot report its value.
        if (sane_control_option(handle, n, SANE_ACTION_GET_VALUE, &word, nullptr) == SANE_STATUS_GOOD)
            choices.current.resolution = FromWord(d, word);
    }
    // Sorting and dropping duplicates makes the list rising, whatever order the device listed its
    // words in.
    std::sort(choices.resolutions.begin(), choices.resolutions.end());
    choices.resolutions.erase(std::unique(choices.resolutions.begin(), choices.resolutions.end()),
                              choices.resolutions.end());
    // The current mode is the first one offered, not a value read back from the device.
    choices.current.mode = choices.modes.front();
    return choices;
}

int32_t CTwain::SetStringOption(const char* name, const std::string& value)
{
    return State().source && SetString(State().source, name, value) ? 1 : 0;
}

int32_t CTwain::SetWordOption(const char* name, int32_t value)
{
    return State().source && SetWord(State().source, name, value) ? 1 : 0;
}

int32_t CTwain::Apply(const ScanSettings& settings)
{
    SANE_Handle handle = State().source;
    if (!handle)
        return 0;
    const SANE_Option_Descriptor* d = nullptr;
    // Mode is set first, because under SANE a mode change can change which other options are
    // active and what their ranges are.
    if (FindOption(handle, SANE_NAME_SCAN_MODE, &d) >= 0) {
        const std::vector<std::string> offered = StringList(d);
        std::string name = ModeName(offered, settings.mode);
        // A device with no line-art mode is set to grey, and the depth of 1 set below then gives
        // line art.
        if (name.empty() && settings.mode == ScanSettings::lineArt)
            name = ModeName(offered, ScanSettings::grey);
        if (!name.empty())
            SetStringOption(SANE_NAME_SCAN_MODE, name);
    }
    if (FindOption(handle, SANE_NAME_BIT_DEPTH) >= 0)
        SetWordOption(SANE_NAME_BIT_DEPTH, settings.mode == ScanSettings::lineArt ? 1 : 8);
    SetWordOption(SANE_NAME_SCAN_RESOLUTION, settings.resolution);
    // Opens the scan area to the device's full range: top-left to each coordinate's minimum,
    // bottom-right to its maximum.
    if (settings.fullArea) {
        SetToLimit(handle, SANE_NAME_SCAN_TL_X, false);
        SetToLimit(handle, SANE_NAME_SCAN_TL_Y, false);
        SetToLimit(handle, SANE_NAME_SCAN_BR_X, true);
        SetToLimit(handle, SANE_NAME_SCAN_BR_Y, true);
    }
    // Returns 1 whenever a source is open; an option the device refuses is passed over.
    return 1;
}

CTwain::ScanResult CTwain::Scan(std::vector<uint8_t>& picture, const std::function<void(int64_t, int64_t)>& progress)
{
    picture.clear();
    SANE_Handle handle = State().source;
    if (!handle)
        return failed;
    // The resolution is read once and stamped on each frame so the DIB can carry it; it stays 0
    // when it cannot be read.
    int32_t dpi = 0;
    {
        const SANE_Option_Descriptor* d = nullptr;
        const SANE_Int n = FindOption(handle, SANE_NAME_SCAN_RESOLUTION, &d);
        SANE_Word word = 0;
        if (n >= 0 && d->size == SANE_Int(sizeof(SANE_Word))
            && sane_control_option(handle, n, SANE_ACTION_GET_VALUE, &word, nullptr) == SANE_STATUS_GOOD)
            dpi = FromWord(d, word);
    }
    const bool feeder = IsFeeder(handle);
    // A cancel asked before this point is cleared here, so only a cancel asked during this scan
    // counts.
    CancelRequested() = false;
    for (int page = 0;; ++page) {
        std::vector<ScanFrame> frames;
        SANE_Status status = SANE_STATUS_GOOD;
        // A page is one or more frames: a single RGB or grey frame, or red, green and blue from a
        // three-pass scanner. Each frame is begun with its own sane_start until one reports that
        // it is the last.
        for (bool last = false; !last;) {
            status = CancelRequested() ? SANE_STATUS_CANCELLED : sane_start(handle);
            if (status != SANE_STATUS_GOOD)
                break;
            frames.emplace_back();
            frames.back().dpi = dpi;
            status = ReadFrame(handle, frames.back(), last, progress);
            if (status != SANE_STATUS_GOOD)
                break;
        }
        // A cancel discards even pages already converted; sane_cancel is called only after
        // DrainFrame has emptied the frame.
        if (status == SANE_STATUS_CANCELLED || CancelRequested()) {
            sane_cancel(handle);
            picture.clear();
            return cancelled;
        }
        if (status != SANE_STATUS_GOOD)
            break; // an empty feeder, or a fault: the pages read so far count
        // A page that does not convert leaves the previous picture in place, so the result is the
        // last page that converted.
        if (std::vector<uint8_t> dib = PackedDibFromFrames(frames); !dib.empty())
            picture = std::move(dib);
        // A flatbed stops after one page; a feeder goes on until sane_start or a read gives
        // anything but GOOD.
        if (!feeder)
            break;
    }
    // sane_cancel ends the scan so the device is ready for the next sane_start.
    sane_cancel(handle);
    // failed only when no page converted.
    return picture.empty() ? failed : scanned;
}

void CTwain::Cancel()
{
    // Only asks: the scanning thread drains the frame and ends the scan
    // (DrainFrame says why sane_cancel waits until then).
    CancelRequested() = true;
}

void CTwain::CloseAll()
{
    // The source is closed before the manager, since CloseSourceManager refuses while a source is
    // open; each call does nothing when its part is already closed.
    CTwain twain;
    twain.CloseSource();
    twain.CloseSourceManager();
}
