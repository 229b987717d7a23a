#pragma once
// QrEngine: the QR-code control of the program. It is driven through its
// members like the control it replaces: level, form, version, module dots,
// resolution, quiet zone, rotation and data are put; module count, margin
// dots and status are read after an output call. The symbol is encoded by
// libzint from CP932 bytes (Kanji mode for the double-byte characters of the
// Kanji ranges, no ECI) at exactly the version asked for, and drawn through
// the DC. Nothing is written to disk.
#include "platform/outside/ZintSymbols.h"

#include <cstdint>
#include <string>

class GdiDC;

class QrEngine {
public:
    // Status values.
    static constexpr int16_t kDrawn = 0;
    static constexpr int16_t kDoesNotFit = -1; // the data exceed the version, or no symbol has it
    static constexpr int16_t kBadInput = -2;   // no data, or a level out of range
    static constexpr int16_t kBadForm = -3;    // only form 2 (model 2) is made

    void SetLevel(int32_t level) { Change(m_level, level); }
    void SetForm(int32_t form) { Change(m_form, form); }
    void SetVersion(int16_t version) { Change(m_version, version); }
    int16_t GetVersion() const { return m_version; }
    void SetModuleDots(int16_t dots) { m_moduleDots = dots; }
    int16_t GetModuleDots() const { return m_moduleDots; }
    void SetResolution(int16_t dpi) { m_resolution = dpi; }
    int16_t GetResolution() const { return m_resolution; }
    void SetQuietZone(int16_t modules) { m_quietZone = modules; }
    // Clockwise quarter turns of the symbol.
    void SetRotation(int32_t quarterTurns) { m_rotation = quarterTurns; }
    // The text to encode, CP932 bytes.
    void SetData(const std::string& cp932Text) { Change(m_data, cp932Text); }

    // Of the symbol made by the last output call.
    int16_t GetModuleCount() const { return m_status == kDrawn ? int16_t(m_modules.width) : 0; }
    int16_t GetMarginDots() const { return int16_t(2 * m_quietZone * m_moduleDots); }
    int16_t GetStatus() const { return m_status; }
    const zint_symbols::ModulePattern& Modules() const { return m_modules; }

    // Output calls: encode the symbol as the members say (the trial of the
    // text builders), or encode and draw it with its top-left (quiet zone
    // included) at (x, y); one dot is one logical unit of the DC. Only dark
    // modules are painted. Both return the status.
    int16_t Encode();
    int16_t Draw(GdiDC& dc, int32_t x, int32_t y);

private:
    template <class T, class V>
    void Change(T& member, const V& value)
    {
        if (member != value) {
            member = value;
            m_encoded = false;
        }
    }

    int32_t m_level = 1;
    int32_t m_form = 2;
    int16_t m_version = 1;
    int16_t m_moduleDots = 1;
    int16_t m_resolution = 254;
    int16_t m_quietZone = 0;
    int32_t m_rotation = 0;
    std::string m_data;
    bool m_encoded = false;
    int16_t m_status = kBadInput;
    zint_symbols::ModulePattern m_modules;
};
