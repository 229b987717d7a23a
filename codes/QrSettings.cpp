/*
 * Keeps the QR symbol settings: fresh defaults, four size presets of version and module size, and
 * the symbol's printed size. It also stores and loads the ten fields in one fixed order, which
 * both directions must share.
 */
#include "codes/QrSettings.h"

#include "platform/core/Archive.h"

namespace {
struct SizePreset {
    int32_t version;
    double moduleSize;
};
constexpr SizePreset kPresets[] = {{6, 0.38}, {7, 0.46}, {8, 0.52}, {2, 0.75}};
} // namespace

QR_SETTINGS MakeFreshQrSettings()
{
    QR_SETTINGS settings;
    settings.phoneBookForm = 0;
    settings.fillWhite = 0;
    settings.symbolForm = 1;
    settings.reserved = 4;
    settings.quietZone = 4;
    settings.autoVersion = 1;
    // Preset 0 at level 1 gives version 6 and module size 0.38.
    return SetQrSizePreset(settings, 0, 1);
}

QR_SETTINGS& SetQrSizePreset(QR_SETTINGS& settings, int32_t kind, int32_t level)
{
    // A kind outside 0-3 keeps the current version and module size but is still recorded.
    if (kind >= 0 && kind <= 3) {
        settings.version = kPresets[kind].version;
        settings.moduleSize = kPresets[kind].moduleSize;
    }
    settings.sizeKind = kind;
    settings.errorLevel = level;
    return settings;
}

double QR_SETTINGS::GetQrSize(bool withQuietZone) const
{
    if (symbolForm != 1)
        return 100.0;
    // Version 6, module size 0.38 and quiet zone 4 give 4 x 6 + 17 = 41 modules, 49 with the zone,
    // so 49 x 0.38 x 10 = 186.2. Any symbolForm other than 1 gives 100.
    const double modules = 4.0 * version + 17 + (withQuietZone ? 2.0 * quietZone : 0.0);
    return modules * moduleSize * 10;
}

Archive& StoreQrSettings(Archive& ar, const QR_SETTINGS& s)
{
    ar.RequireStoring();
    ar << s.phoneBookForm << s.symbolForm << s.errorLevel << s.version << s.reserved << s.sizeKind << s.moduleSize
       << s.quietZone << s.autoVersion << s.fillWhite;
    return ar;
}

Archive& LoadQrSettings(Archive& ar, QR_SETTINGS& settings)
{
    ar.RequireLoading();
    // Read whole before the record changes, so a short file leaves it intact.
    QR_SETTINGS s;
    ar >> s.phoneBookForm >> s.symbolForm >> s.errorLevel >> s.version >> s.reserved >> s.sizeKind >> s.moduleSize >>
        s.quietZone >> s.autoVersion >> s.fillWhite;
    settings = s;
    return ar;
}
