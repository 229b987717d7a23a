/*
 * Holds the one QR control and drives a single trial encoding. The settings are turned into the
 * control's int16 values and set in order, then the text is encoded and the outcome read back from
 * the control.
 */
#include "codes/QrControl.h"

#include "platform/core/WinMath.h"
#include "platform/outside/QrEngine.h"

#include <algorithm>

QrEngine* QrControl()
{
    // A function-local static, built on the first call and shared by every caller.
    static QrEngine control;
    return &control;
}

int16_t RenderQrThroughControl(QrEngine& control, const QR_SETTINGS& settings, int32_t resolution,
                               const std::string& text)
{
    // At resolution 254 and moduleSize 0.38, 254 x 0.38 / 25.4 = 3.8, which truncates to 3 dots.
    const auto moduleDots = int16_t(std::clamp(TruncToInt(resolution * settings.moduleSize / 25.4), 1, 0x7FFF));
    const auto version = int16_t(std::clamp(settings.version, -0x8000, 0x7FFF));
    control.SetLevel(settings.errorLevel);
    control.SetForm(settings.symbolForm + 1);
    control.SetVersion(version);
    control.SetQuietZone(int16_t(settings.fillWhite == 1 ? std::clamp(settings.quietZone, 0, 0x7FFF) : 0));
    control.SetResolution(254);
    control.SetModuleDots(moduleDots);
    control.SetData(text);
    control.Encode();
    if (settings.autoVersion == 0) {
        if (control.GetModuleDots() != moduleDots)
            return kQrModuleChanged;
        if (control.GetVersion() != version)
            return kQrVersionChanged;
    }
    return control.GetStatus();
}

int32_t TrialBaseVersion(int32_t storedVersion) { return std::max(storedVersion, zint_symbols::kQrMinVersion - 1); }
