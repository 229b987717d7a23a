/*
 * Turns one paper record into the display strings of the sheet information dialog: its names, the
 * paper size with its width and height, and a numbered line per label. The unit text is picked
 * once from the record's unit code and shared by the size line and every label line.
 */
#include "paper/SheetInfoText.h"

#include "paper/PaperSizes.h"

#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"

namespace {
std::string UnitText(int32_t unitCode)
{
    // Any unit code other than inch or tenth millimetre reads as millimetres.
    switch (unitCode) {
    case kFormUnitInch: return "inch";
    case kFormUnitTenthMm: return Sjis(" ×0.1mm");
    default: return "mm";
    }
}

// "%.1f×%.1f" with the unit text.
std::string SizeText(double width, double height, const std::string& unit)
{
    return c_number::Fixed(width, 1) + Sjis("×") + c_number::Fixed(height, 1) + unit;
}
} // namespace

SheetInfoText SheetInfoText::Of(const FORMDATA* record)
{
    SheetInfoText text;
    if (!record)
        return text;
    text.group = record->GroupName;
    text.use = record->SheetUse;
    text.maker = record->CompanyName;
    text.model = record->ProductName;
    text.surfaces = record->SheetSurfaces;
    const std::string unit = UnitText(record->UnitCode);
    text.paperSize = PaperSizeName(record->PaperSize) + "(" + SizeText(record->Width, record->Height, unit) + ")";
    // The counter is pre-incremented inside the lambda, so lines number from 1 and run on across
    // the whole front side. A fixed grid gives one line per block, not one per card.
    int32_t number = 0;
    const auto addLine = [&](double width, double height) {
        text.labels += Sjis("ﾗﾍﾞﾙ") + std::to_string(++number) + " : " + SizeText(width, height, unit) + "\r\n";
    };
    if (record->IsFixed()) {
        for (const FORMDATA_FIXED& block : record->Front.blocks)
            addLine(block.width, block.height);
    } else if (record->IsFree()) {
        for (const FORMDATA_FREE& label : record->Front.labels)
            addLine(label.width, label.height);
    }
    return text;
}
