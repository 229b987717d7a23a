/*
 * Evaluates the paper search dialog's criteria against paper records, and derives the dialog's
 * control states and combo-box lists. Search runs every record through Passes, which rejects on
 * the first criterion that is set and not met. Texts match by substring, counts by exact equality
 * and paper size by code. Label size must fall within 1 mm once the record's unit is converted to
 * millimetres, and label shape is checked last. MatchLabelSize and MatchLabelShape look at the
 * blocks of a fixed record, the labels of a free record, or otherwise the sheet itself. GetEnables
 * and FillNameLists only shape the dialog and do not affect matching.
 */
#include "paper/FormFindLogic.h"

#include "paper/PaperSizes.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <cmath>

namespace {
// A plain byte substring test that is case-sensitive; an empty part always matches, which is why
// every caller skips empty criteria.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Millimetres per unit of a record.
double MillimetresPerUnit(int32_t unitCode)
{
    // Inch records scale by 25.4 and tenth-millimetre records by 0.1; any other unit code counts
    // as millimetres. For example, 2 inches becomes 50.8 mm.
    switch (unitCode) {
    case kFormUnitInch: return 25.4;
    case kFormUnitTenthMm: return 0.1;
    default: return 1.0;
    }
}

// CB_FINDSTRING: an item beginning with the text, letter case aside.
bool HasItemBeginningWith(const std::vector<std::string>& items, const std::string& text)
{
    for (const std::string& item : items) {
        // Only the first text.size() bytes of the item are compared, so with text "AB" an item
        // "abc" matches; an item shorter than text never matches.
        if (item.size() >= text.size() && cp932::EqualsNoCase(std::string_view(item).substr(0, text.size()), text))
            return true;
    }
    return false;
}

void AddName(std::vector<std::string>& items, const std::string& name)
{
    // An empty name would count as the beginning of every item, so it is checked by exact equality
    // instead and is added at most once. A non-empty name is skipped when an existing item starts
    // with it: "AB" is dropped after "ABC", but "ABC" is still added after "AB".
    const bool present = name.empty() ? std::find(items.begin(), items.end(), name) != items.end()
                                      : HasItemBeginningWith(items, name);
    if (!present)
        items.push_back(name);
}
} // namespace

const std::vector<const char*>& FormFindLogic::PaperSizeItems()
{
    // Built once from PaperSizeRows, so box items line up index for index with the rows
    // GetPaperSizeCode reads.
    static const std::vector<const char*> items = [] {
        std::vector<const char*> names;
        for (const PaperSizeRow& row : PaperSizeRows())
            names.push_back(row.name);
        return names;
    }();
    return items;
}

int32_t FormFindLogic::GetPaperSizeCode() const
{
    const std::vector<PaperSizeRow>& rows = PaperSizeRows();
    // An item outside the table yields code 0 instead of indexing past the rows.
    return paperSizeItem >= 0 && paperSizeItem < int32_t(rows.size()) ? rows[std::size_t(paperSizeItem)].code : 0;
}

bool FormFindLogic::HasCriterion() const
{
    // Counts, sizes and the paper item are not tested on their own; they take effect only through
    // the mode fields that enable them.
    return !group.empty() || !maker.empty() || !model.empty() || !use.empty() || layoutMode != kLayoutNone ||
           sizeMode != kSizeNone || labelShape != kShapeAny;
}

FormFindLogic::Enables FormFindLogic::GetEnables() const
{
    Enables enables;
    // The count axes and the row and column boxes are enabled only in rows-and-columns mode; for
    // example, kAxesRows enables rows but not columns.
    if (layoutMode == kLayoutRowsColumns) {
        enables.countAxes = true;
        enables.rows = countAxes == kAxesBoth || countAxes == kAxesRows;
        enables.columns = countAxes == kAxesBoth || countAxes == kAxesColumns;
    }
    enables.total = layoutMode == kLayoutTotal;
    // Paper mode enables only the paper size box. Label mode and both mode enable the size axes,
    // and both mode also enables the paper size box. kSizeNone leaves every size control off.
    if (sizeMode == kSizePaper) {
        enables.paperSize = true;
    } else if (sizeMode == kSizeLabel || sizeMode == kSizeBoth) {
        enables.paperSize = sizeMode == kSizeBoth;
        enables.sizeAxes = true;
        enables.height = sizeAxes == kAxesBoth || sizeAxes == kAxesRows;
        enables.width = sizeAxes == kAxesBoth || sizeAxes == kAxesColumns;
    }
    return enables;
}

void FormFindLogic::FillNameLists(const FormRefs& records, std::vector<std::string>& makers,
                                  std::vector<std::string>& models)
{
    // Both lists are cleared first, so they hold only names from records, in record order, with
    // repeats folded by AddName.
    makers.clear();
    models.clear();
    for (const FORMDATA* record : records) {
        AddName(makers, record->CompanyName);
        AddName(models, record->ProductName);
    }
}

bool FormFindLogic::Search(FormRefs& results, const FormRefs& all) const
{
    results.clear();
    for (const FORMDATA* record : all) {
        if (Passes(*record))
            results.push_back(record);
    }
    return !results.empty();
}

bool FormFindLogic::Passes(const FORMDATA& record) const
{
    if (!group.empty() && !Contains(record.GroupName, group))
        return false;
    if (!maker.empty() && !Contains(record.CompanyName, maker))
        return false;
    if (!model.empty() && !Contains(record.ProductName, model))
        return false;
    if (layoutMode == kLayoutRowsColumns) {
        int32_t columns = 0, rows = 0;
        record.GetLabelCount(&columns, &rows);
        // The record's counts must equal the criteria exactly, and the axes choose which
        // comparisons apply. With kAxesRows only rowCount matters, whatever columnCount is.
        const bool rowsMatch = rows == rowCount, columnsMatch = columns == columnCount;
        if ((countAxes == kAxesBoth && !(rowsMatch && columnsMatch)) || (countAxes == kAxesRows && !rowsMatch) ||
            (countAxes == kAxesColumns && !columnsMatch))
            return false;
    }
    // In total mode the record's overall label count must equal totalCount exactly.
    if (layoutMode == kLayoutTotal && record.GetLabelCount() != totalCount)
        return false;
    // The record is compared against the code of the chosen box item, not against its index.
    if ((sizeMode == kSizePaper || sizeMode == kSizeBoth) && record.PaperSize != GetPaperSizeCode())
        return false;
    if ((sizeMode == kSizeLabel || sizeMode == kSizeBoth) && !MatchLabelSize(record))
        return false;
    if (!use.empty() && !Contains(record.SheetUse, use))
        return false;
    if (labelShape != kShapeAny && !MatchLabelShape(record))
        return false;
    return true;
}

bool FormFindLogic::SizeMatches(double width, double height, double toMm) const
{
    // Both sides are in millimetres and must differ by less than 1. A width of 3.5 inches is 88.9
    // mm, so it matches a criterion of 89 but not 90.
    const bool widthMatches = std::fabs(width * toMm - labelWidth) < 1.0;
    const bool heightMatches = std::fabs(height * toMm - labelHeight) < 1.0;
    // Rows means height only and columns means width only; any other value needs both.
    switch (sizeAxes) {
    case kAxesRows: return heightMatches;
    case kAxesColumns: return widthMatches;
    default: return widthMatches && heightMatches;
    }
}

bool FormFindLogic::MatchLabelSize(const FORMDATA& record) const
{
    const double toMm = MillimetresPerUnit(record.UnitCode);
    if (record.IsFixed()) {
        for (const FORMDATA_FIXED& block : record.Front.blocks) {
            // Blocks with no columns or no rows are skipped, and a single matching block is
            // enough.
            if (!block.columns.empty() && !block.rows.empty() && SizeMatches(block.width, block.height, toMm))
                return true;
        }
        return false;
    }
    if (record.IsFree()) {
        for (const FORMDATA_FREE& label : record.Front.labels) {
            if (SizeMatches(label.width, label.height, toMm))
                return true;
        }
        return false;
    }
    // A record that is neither fixed nor free is compared by its sheet's own width and height.
    return SizeMatches(record.Width, record.Height, toMm);
}

bool FormFindLogic::MatchLabelShape(const FORMDATA& record) const
{
    const auto wanted = [this](int32_t shape) {
        // kShapeRect wants a rectangle; the round choice accepts either the ellipse or the disc
        // shape.
        return labelShape == kShapeRect ? shape == kFormShapeRect
                                        : shape == kFormShapeEllipse || shape == kFormShapeDisc;
    };
    if (record.IsFixed()) {
        for (const FORMDATA_FIXED& block : record.Front.blocks) {
            if (wanted(block.shape))
                return true;
        }
        return false;
    }
    if (record.IsFree()) {
        for (const FORMDATA_FREE& label : record.Front.labels) {
            if (wanted(label.shape))
                return true;
        }
        return false;
    }
    // A record with neither blocks nor free labels counts as rectangular, so it passes only a
    // rectangle search.
    return labelShape == kShapeRect;
}
