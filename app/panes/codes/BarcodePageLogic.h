#pragma once
// The rules of the barcode page, apart from its widgets: the per-kind
// table, which controls a kind shows, the CODE 128 special codes and their
// editing, the validations with their messages and the page's values
// written into the working record.
#include "codes/BarcodeSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row of the per-kind table (symbologies 0 to 7).
struct BarcodeKindRow {
    const char* listText;
    const char* heightText;  // cm
    const char* barText;     // mm
    int32_t heightMin, heightMax; // hundredths of a cm
    int32_t barMin, barMax;       // hundredths of a mm
    const char* ratioText;
    int32_t defaultBar;     // hundredths, the base of the JAN/UPC magnification
};
constexpr int32_t kBarcodeKinds = 8;
// The row of a kind; JAN-13's outside 0 to 7.
const BarcodeKindRow& BarcodeKindOf(int32_t symbology);
bool IsJanUpcKind(int32_t symbology);

// The CODE 128 special codes the page offers, in list order, and their list
// texts (" %2d %s" for control codes, " %s" for function codes).
struct Code128Special {
    int32_t value;
    const char* name;
};
std::span<const Code128Special> Code128Specials();
std::string Code128SpecialListText(const Code128Special& special);

// The wide-to-narrow ratios the page offers.
std::span<const char* const> BarcodeRatioTexts();

// Validations. With messages a failure is told (OK button); the answer is
// 1 when the value passes.
int32_t ValidateBarcodeCode(int32_t symbology, std::string_view code, int32_t specialCount, bool messages);
int32_t ValidateBarcodeHeight(int32_t symbology, const std::string& text, bool messages);
int32_t ValidateBarcodeBarWidth(int32_t symbology, const std::string& text, bool messages);
int32_t ValidateBarcodeTextSize(const std::string& text, bool messages);

// What the page's controls show for its kind and flags.
struct BarcodeControls {
    bool checkEnabled = false;
    bool ratioShown = false;
    bool specialsShown = false;
    bool frameShown = false;
    bool marginsEnabled = true;
    bool fontEnabled = true;
};

// The page's values and the rules of each change. The widget page maps its
// controls to it; every change answers whether the sheet is to be told.
class BarcodePageState {
public:
    // Record into the page; the text size as "%d" when whole, else "%.1f".
    void Load(const BARCODE_SETTINGS& settings);
    // Empty height and bar texts take the kind's defaults, the ratio goes to
    // its cache, the check digit follows the kind.
    void Normalise();
    BarcodeControls Controls() const;

    // A new kind: code and special codes dropped, the kind's defaults.
    bool ChooseKind(int32_t symbology);

    // The code edit changed to text; caret and whether a selection is empty
    // after the change. The outcome: whether to notify and the text the edit
    // is to show (the old one put back after a refused deletion).
    struct CodeChange {
        bool notify = false;
        bool restored = false;        // the edit shows restoredText
        std::string restoredText;
        bool selectTail = false;      // the cut-back text is selected
    };
    CodeChange EditCode(const std::string& text, int32_t caret, bool selectionEmpty);
    // A special code of the list appended (while the code is shorter than 32 bytes).
    bool AddSpecial(std::size_t index);

    bool TypeHeight(const std::string& text);
    bool TypeBarWidth(const std::string& text);
    // A spin step on the height (1509) or bar (1514): the new text.
    std::string SpinHeight(int32_t steps);
    std::string SpinBarWidth(int32_t steps);

    bool SetCheckDigit(bool on);
    bool SetMargins(bool on);
    bool SetShowText(bool on);
    bool SetFrame(bool on);
    bool SetRatio(const std::string& text);
    bool SetFace(const std::string& face);
    // A size chosen from the list; a size typed.
    bool ChooseSize(const std::string& text);
    bool TypeSize(const std::string& text);

    // ValidateAll with messages, then the page into the record; 0 on failure.
    int32_t ApplyToSettings(BARCODE_SETTINGS& settings, bool messages = true) const;
    int32_t ValidateAll(bool messages) const;

    // Values shown by the widgets.
    int32_t symbology = barcodeJan13;
    std::string code;
    std::string heightText;
    std::string barText;
    int32_t checkDigit = 1;
    int32_t margins = 1;
    int32_t showText = 1;
    std::string ratioCache = "2.5";   // CODE 39, NW-7, ITF
    std::string magnification = "1.0"; // JAN and UPC
    std::string faceName;
    std::string sizeText = "10";
    int32_t bearerFrame = 0;
    std::vector<int32_t> specials;
    bool initialised = false;

private:
    std::string RatioText() const;
};
