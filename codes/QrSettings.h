#pragma once
// QR_SETTINGS: everything about a QR code except its data, with its size
// presets, its size in document units and its 44-byte archive form.
#include <cstdint>

class Archive;

struct QR_SETTINGS {
    int32_t phoneBookForm = 0; // 0 DoCoMo texts, 1 SoftBank texts, 2 general
    int32_t symbolForm = 1;
    int32_t errorLevel = 1;    // 0 L, 1 M, 2 Q, 3 H
    int32_t version = 6;       // 1 to 10
    int32_t reserved = 4;
    int32_t sizeKind = 0;      // 0 small, 1 medium, 2 large, 3 custom
    double moduleSize = 0.38;  // millimetres
    int32_t quietZone = 4;     // modules
    int32_t autoVersion = 1;
    int32_t fillWhite = 0;

    // Width (= height) of the code in document units, unrounded: (4 x version
    // + 17 + 2 x quiet zone when asked) x module x 10 while the form is 1,
    // otherwise 100 (10 mm).
    double GetQrSize(bool withQuietZone) const;
    // The natural size of a QR code: its side with the quiet zone.
    double GetQrSizeWithQuietZone() const { return GetQrSize(true); }

    static constexpr std::size_t kArchiveSize = 44;
    friend bool operator==(const QR_SETTINGS&, const QR_SETTINGS&) = default;
};

// A fresh record: the fixed fields, then the small preset with level M.
QR_SETTINGS MakeFreshQrSettings();

// Kinds 0 to 3 set version and module size from the preset table; every
// kind is stored with the level. Returns the record.
QR_SETTINGS& SetQrSizePreset(QR_SETTINGS& settings, int32_t kind, int32_t level);

// The archive form: ten values, 44 bytes, no padding.
Archive& StoreQrSettings(Archive& ar, const QR_SETTINGS& settings);
Archive& LoadQrSettings(Archive& ar, QR_SETTINGS& settings);
