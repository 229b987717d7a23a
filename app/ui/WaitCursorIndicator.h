#pragma once
// The program's busy indicator: the wait cursor while any busy scope of the
// framework is open (scopes may nest).
#include "framework/render/BusyIndicator.h"
#include "platform/ui/WaitCursor.h"

#include <optional>

class WaitCursorIndicator : public BusyIndicator {
public:
    void BeginBusy() override
    {
        if (m_depth++ == 0)
            m_cursor.emplace();
    }
    void EndBusy() override
    {
        if (m_depth > 0 && --m_depth == 0)
            m_cursor.reset();
    }

private:
    int m_depth = 0;
    std::optional<WaitCursor> m_cursor;
};
