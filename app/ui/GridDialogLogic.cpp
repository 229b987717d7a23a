/*
 * Converts between the pitch and its text, checking typed pitches against the 1-100 range.
 */
#include "app/ui/GridDialogLogic.h"

#include "platform/core/NumberText.h"

std::string GridDialogLogic::PitchText() const { return std::to_string(pitch); }

uint32_t GridDialogLogic::Accept(const std::string& text)
{
    pitch = c_number::ToInt(text);
    return pitch >= kMinPitch && pitch <= kMaxPitch ? 0 : kPitchRangeMessage;
}
