#pragma once
// The fonts the calendar and the serial number draw with: the face they
// name, or the default face when no installed face can draw that one.
#include "platform/gdi/GdiFont.h"

#include <optional>

std::optional<GdiFont> CreateFontOrDefault(LOGFONTA font);
