/*
 * Encode runs once per change of the members (Change clears m_encoded) and keeps its status and
 * module pattern, so repeated calls return the cached result. Draw reuses that result: it
 * quarter-turns the pattern and fills each horizontal run of dark modules as one rectangle, offset
 * by the quiet zone.
 */
#include "platform/outside/QrEngine.h"

#include "platform/gdi/GdiDC.h"

int16_t QrEngine::Encode()
{
    if (m_encoded)
        return m_status;
    // Set before the form check, so a bad form is also remembered until a member changes.
    m_encoded = true;
    m_modules = {};
    if (m_form != 2) {
        m_status = kBadForm;
        return m_status;
    }
    switch (zint_symbols::EncodeQr(m_data, m_level, m_version, m_modules)) {
    case zint_symbols::kQrEncoded: m_status = kDrawn; break;
    case zint_symbols::kQrTooLong: m_status = kDoesNotFit; break;
    default: m_status = kBadInput; break;
    }
    // A failed encode leaves no modules, so Modules() is empty and GetModuleCount() reads 0.
    if (m_status != kDrawn)
        m_modules = {};
    return m_status;
}

int16_t QrEngine::Draw(GdiDC& dc, int32_t x, int32_t y)
{
    if (Encode() != kDrawn)
        return m_status;
    const int32_t count = m_modules.width;
    const int32_t dots = m_moduleDots < 1 ? 1 : m_moduleDots;
    const int32_t origin = m_quietZone * dots;
    const zint_symbols::ModulePattern turned = zint_symbols::QuarterTurned(m_modules, m_rotation);
    const GdiBrush black = GdiBrush::Solid(0);
    for (int32_t row = 0; row < count; ++row) {
        int32_t column = 0;
        while (column < count) {
            if (!turned.Dark(row, column)) {
                ++column;
                continue;
            }
            const int32_t start = column;
            while (column < count && turned.Dark(row, column))
                ++column;
            // With 3 dots and a quiet zone of 4, origin is 12; a run over columns 2 to 4 of row 0
            // fills x+18 to x+27 and y+12 to y+15.
            const RECT run{x + origin + start * dots, y + origin + row * dots, x + origin + column * dots,
                           y + origin + (row + 1) * dots};
            dc.FillRect(run, black);
        }
    }
    return m_status;
}
