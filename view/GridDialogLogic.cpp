/*
 * Formats the grid pitch as text and parses it back; Accept keeps the parsed value even when it
 * returns the range message instead of zero.
 */
#include "view/GridDialogLogic.h"

#include "paper/DefinitionText.h"

std::string GridDialogLogic::PitchText() const { return std::to_string(pitch); }

uint32_t GridDialogLogic::Accept(const std::string& text)
{
    pitch = definition_text::ToInt(text);
    return pitch >= kMinPitch && pitch <= kMaxPitch ? 0 : kPitchRangeMessage;
}
