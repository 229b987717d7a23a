/*
 * Moves a barcode's settings between the pane's record and a barcode object: Defaults builds a
 * fresh record, FromPart reads one from an object and ApplyTo writes it back. Only CODE 128
 * carries the special count and codes across; for other kinds FromPart leaves them at their
 * defaults and ApplyTo leaves the object's own untouched.
 */
#include "codes/BarcodeSettings.h"

#include "codes/BarcodeParts.h"
#include "resources/StringTable.h"
#include "framework/strings/FaceNameField.h"

namespace {
constexpr uint32_t kBarcodeFaceString = 42048;
}

BARCODE_SETTINGS BARCODE_SETTINGS::Defaults()
{
    BARCODE_SETTINGS settings;
    // The face comes from the string table and goes through FitFaceName, as in ApplyTo; FromPart
    // copies the object's face unchanged.
    settings.faceName = FitFaceName(string_table::Load(kBarcodeFaceString));
    return settings;
}

BARCODE_SETTINGS BARCODE_SETTINGS::FromPart(const CVxBarcodeParts& part)
{
    BARCODE_SETTINGS s;
    s.symbology = part.symbology;
    s.data = part.data;
    s.heightText = part.heightText;
    s.barWidthText = part.barWidthText;
    s.checkDigit = part.checkDigit;
    s.margins = part.margins;
    s.showText = part.showText;
    s.ratioText = part.ratioText;
    s.textSize = part.textSize;
    s.faceName = part.faceName;
    s.bearerFrame = part.bearerFrame;
    if (part.symbology == barcodeCode128) {
        s.specialCount = part.specialCount;
        s.specialCodes = part.specialCodes;
    }
    return s;
}

void BARCODE_SETTINGS::ApplyTo(CVxBarcodeParts& part) const
{
    part.symbology = symbology;
    part.data = data;
    part.heightText = heightText;
    part.barWidthText = barWidthText;
    part.ratioText = ratioText;
    part.checkDigit = checkDigit;
    part.margins = margins;
    part.showText = showText;
    part.textSize = textSize;
    part.faceName = FitFaceName(faceName);
    part.bearerFrame = bearerFrame;
    if (symbology == barcodeCode128) {
        part.specialCount = specialCount;
        part.specialCodes = specialCodes;
    }
}
