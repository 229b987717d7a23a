#pragma once
// The program's one QR-code control and the driver that trial-renders a
// text through it.
#include "codes/QrSettings.h"

#include <cstdint>
#include <string>

class QrEngine;

// The control every QR caller uses; it lives as long as the program.
QrEngine* QrControl();

// Results of a trial rendering besides the control's status.
constexpr int16_t kQrModuleChanged = -9;   // the control changed the module size
constexpr int16_t kQrVersionChanged = -11; // the control changed the version

// Puts the settings and the text into the control and encodes the symbol:
// level, form (symbolForm + 1), version, the quiet zone when the code is
// filled white (else 0), resolution 254 and module dots = the whole part of
// resolution x moduleSize / 25.4, at least 1. Without automatic version the
// module dots and version read back must be those put (-9, -11); otherwise
// the result is the control's status (0 when the text fits).
int16_t RenderQrThroughControl(QrEngine& control, const QR_SETTINGS& settings, int32_t resolution,
                               const std::string& text);

// The version from which a trial that raises the version step by step goes
// on: a stored version below every symbol's (a damaged record) counts as the
// one before the smallest, so the trials stay few. A version no symbol has
// never fits (the control reports that it does not).
int32_t TrialBaseVersion(int32_t storedVersion);
