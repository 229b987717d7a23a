#include "platform/outside/QrEngine.h"

#include "platform/gdi/GdiDC.h"

int16_t QrEngine::Encode()
{
    if (m_encoded)
        return m_status;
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
    const int32_t turns = ((m_rotation % 4) + 4) % 4;
    // The module shown at (row, column) after the clockwise quarter turns.
    const auto dark = [&](int32_t row, int32_t column) {
        switch (turns) {
        case 1: return m_modules.Dark(count - 1 - column, row);
        case 2: return m_modules.Dark(count - 1 - row, count - 1 - column);
        case 3: return m_modules.Dark(column, count - 1 - row);
        default: return m_modules.Dark(row, column);
        }
    };
    const GdiBrush black = GdiBrush::Solid(0);
    for (int32_t row = 0; row < count; ++row) {
        int32_t column = 0;
        while (column < count) {
            if (!dark(row, column)) {
                ++column;
                continue;
            }
            const int32_t start = column;
            while (column < count && dark(row, column))
                ++column;
            const RECT run{x + origin + start * dots, y + origin + row * dots, x + origin + column * dots,
                           y + origin + (row + 1) * dots};
            dc.FillRect(run, black);
        }
    }
    return m_status;
}
