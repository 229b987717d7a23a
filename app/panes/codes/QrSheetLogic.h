#pragma once
// The rules of the QR sheet's two pages, apart from their widgets: the data
// page's families, kinds, labels and shown edits, and the detail page's size
// presets, cell size and enabled states.
#include "codes/QrData.h"
#include "codes/QrSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What the sheet is bound to: -1 nothing, 1 a QR frame, 2 a frame showing a
// picture, 0 another object.
enum QrSheetKind : int32_t { qrSheetUnbound = -1, qrSheetOther = 0, qrSheetQrFrame = 1, qrSheetPicture = 2 };

// Families of data texts.
enum QrFamily : int32_t { qrFamilyDocomo = 0, qrFamilySoftbank = 1, qrFamilyGeneral = 2 };

class QrDataPageState {
public:
    static constexpr std::size_t kSlots = 7;

    // The family and kind of the sheet, the page's strings of the kind.
    void Load(const QR_SETTINGS& settings, const QR_DATA& data);
    // The family into the settings, the kind and its strings into the data
    // (the texts of other kinds stay).
    void Store(QR_SETTINGS& settings, QR_DATA& data) const;

    // A family chosen: "汎用" forces the text kind; leaving it returns to
    // the contact kind. Answers whether the family changed.
    bool ChooseFamily(int32_t family);
    bool ChooseKind(int32_t kind);
    void SetSlot(std::size_t slot, const std::string& text) { texts.at(slot) = text; }

    // Labels 2213-2225 for the kind and form; which edits show.
    std::array<std::string, kSlots> Labels() const; // UTF-8
    int32_t ShownSlots() const; // edits of the kind that show
    bool KindRadiosEnabled(bool personQr) const { return !personQr && family != qrFamilyGeneral; }

    int32_t family = qrFamilyDocomo;
    int32_t kind = qrContact;
    std::array<std::string, kSlots> texts; // CP932, the current kind's
};

class QrPropertyPageState {
public:
    static constexpr double kMinCell = 0.35;
    static constexpr double kMaxCell = 1.00;

    void Load(const QR_SETTINGS& settings);
    // Into the sheet's settings: level, version, size kind, cell size, quiet
    // zone and the two checks (the form fields stay).
    void Store(QR_SETTINGS& settings) const;

    // "小", "中", "大": the preset with level M; "任意": only the kind.
    bool ChooseSize(int32_t kind);
    bool ChooseVersion(int32_t version);
    // A typed cell size is taken when it is a number from 0.35 to 1.00.
    bool TypeCellSize(const std::string& text);
    // A spin step: the new text, or none when the clamped size is unchanged.
    std::optional<std::string> Spin(int32_t steps) const;
    // "%.2f × %.2f mm" of the size without quiet zone (UTF-8).
    std::string SizeLabel() const;
    std::string CellText() const;

    // The size combo, white check, quiet zone and automatic version follow
    // the sheet's kind; level, version and cell size also need "任意".
    static bool BasicEnabled(int32_t sheetKind) { return sheetKind == qrSheetQrFrame || sheetKind == qrSheetUnbound; }
    bool DetailEnabled(int32_t sheetKind) const { return BasicEnabled(sheetKind) && work.sizeKind == 3; }

    QR_SETTINGS work = MakeFreshQrSettings();
};
