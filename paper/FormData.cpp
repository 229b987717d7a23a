/*
 * Holds label sheet layouts. A FORMDATA keeps the sheet's names, unit and size and a front and a
 * back FormSide. Each side holds fixed blocks of labels placed at column and row positions, free
 * labels each at its own position, and guide lines for the whole sheet. LabelAt turns an index
 * into a FormLabel for either layout, and Labels and GetLabelRect build on it. ConvertToTenthMm
 * and RotateQuarterTurn change every coordinate on both sides. BuildMirroredBackSide derives the
 * back from the front, and CopyFrom calls it when the source has no back.
 */
#include "paper/FormData.h"

#include "paper/DefinitionText.h"
#include "persons/CsvFields.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"

#include <cstdio>

namespace {
const std::string& DefaultGroup()
{
    static const std::string group = Sjis("定型");
    return group;
}

void ScaleAll(std::vector<double>& values, double factor)
{
    for (double& v : values)
        v *= factor;
}

void ScaleGuides(FormGuides& guides, double factor)
{
    for (FORMDATA_DECO& deco : guides)
        deco.Scale(factor);
}

// A quarter turn of guide lines inside an area of width w and height h.
void TurnGuides(FormGuides& guides, BOOL direction, double w, double h)
{
    for (FORMDATA_DECO& d : guides) {
        const FORMDATA_DECO old = d;
        // A nonzero direction maps (x, y) to (y, w - x), the other to (h - y, x). With w = 100 and
        // h = 50, the point (10, 20) becomes (20, 90) or (30, 10).
        if (direction) {
            d.x1 = old.y1; d.y1 = w - old.x1;
            d.x2 = old.y2; d.y2 = w - old.x2;
        } else {
            d.x1 = h - old.y1; d.y1 = old.x1;
            d.x2 = h - old.y2; d.y2 = old.x2;
        }
    }
}

// Mirrors guide lines inside an area of extent size along x (leftRight) or y.
void MirrorGuides(FormGuides& guides, BOOL leftRight, double w, double h)
{
    for (FORMDATA_DECO& d : guides) {
        // Each point maps to w - x or h - y, so a guide at x = 10 in a width of 100 moves to 90.
        if (leftRight) {
            d.x1 = w - d.x1;
            d.x2 = w - d.x2;
        } else {
            d.y1 = h - d.y1;
            d.y2 = h - d.y2;
        }
    }
}

FormLabel MakeLabel(const FormLabelBase& base, double x, double y)
{
    FormLabel label;
    label.box = DRect{x, y, x + base.width, y + base.height};
    label.shape = base.shape;
    label.discKind = base.discKind;
    label.innerDiameter = base.innerDiameter;
    // The label points at the base's guides, so it holds only while that block or label exists and
    // its vector is not reallocated.
    label.guides = &base.guides;
    return label;
}

std::string MediaText(const std::vector<int32_t>& front, const std::vector<int32_t>& back, BOOL useFront)
{
    // Only the first type is shown, right-aligned in three places, so 7 gives "  7". The back list
    // is used only when asked for and not empty.
    const std::vector<int32_t>& list = (useFront || back.empty()) ? front : back;
    if (list.empty())
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", list.front());
    return buffer;
}
} // namespace

void FORMDATA_DECO::Scale(double factor)
{
    x1 *= factor;
    y1 *= factor;
    x2 *= factor;
    y2 *= factor;
}

void FORMDATA_FIXED::Scale(double factor)
{
    width *= factor;
    height *= factor;
    innerDiameter *= factor;
    ScaleAll(columns, factor);
    ScaleAll(rows, factor);
    ScaleGuides(guides, factor);
}

void FORMDATA_FREE::Scale(double factor)
{
    width *= factor;
    height *= factor;
    innerDiameter *= factor;
    x *= factor;
    y *= factor;
    ScaleGuides(guides, factor);
}

int64_t FormSide::BlockLabelCount() const
{
    int64_t count = 0;
    for (const FORMDATA_FIXED& block : blocks)
        count += block.LabelCount();
    return count;
}

void FormSide::Clear()
{
    blocks.clear();
    labels.clear();
    sheetGuides.clear();
}

FORMDATA::FORMDATA() : GroupName(DefaultGroup()), ProductName("A4") {}

// The default constructor runs first, so CopyFrom works on a fully built object that it can clear.
FORMDATA::FORMDATA(const FORMDATA& other) : FORMDATA() { CopyFrom(other); }

FORMDATA& FORMDATA::operator=(const FORMDATA& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void FORMDATA::CopyFrom(const FORMDATA& source)
{
    if (this == &source)
        return;
    Clear();
    GroupName = source.GroupName;
    CompanyName = source.CompanyName;
    ProductName = source.ProductName;
    SheetUse = source.SheetUse;
    SheetSurfaces = source.SheetSurfaces;
    WizardName = source.WizardName;
    UnitCode = source.UnitCode;
    LayoutKind = source.LayoutKind;
    PaperSize = source.PaperSize;
    Orientation = source.Orientation;
    FifthType = source.FifthType;
    Width = source.Width;
    Height = source.Height;
    MEDIATYPEE = source.MEDIATYPEE;
    MEDIATYPEC = source.MEDIATYPEC;
    BACKMEDIATYPEE = source.BACKMEDIATYPEE;
    BACKMEDIATYPEC = source.BACKMEDIATYPEC;
    Front = source.Front;
    Back = source.Back;
    // A source without a back side gets one mirrored left to right from the copied front.
    if (Back.Empty())
        BuildMirroredBackSide(1);
}

void FORMDATA::Clear()
{
    ClearLabels();
    GroupName.clear();
    CompanyName.clear();
    ProductName.clear();
    SheetUse.clear();
    SheetSurfaces.clear();
    WizardName.clear();
    UnitCode = 0;
    LayoutKind = 0;
    PaperSize = 0;
    Orientation = 0;
    FifthType = kFormNotSet;
    Width = 0.0;
    Height = 0.0;
}

void FORMDATA::ClearLabels()
{
    MEDIATYPEE.clear();
    MEDIATYPEC.clear();
    BACKMEDIATYPEE.clear();
    BACKMEDIATYPEC.clear();
    Front.Clear();
    Back.Clear();
}

int32_t FORMDATA::GetLabelCount(int32_t* columns, int32_t* rows) const
{
    // A layout that is neither fixed nor free counts as one label in one column and one row.
    int32_t count = 1, totalColumns = 1, maxRows = 1;
    if (IsFixed()) {
        count = totalColumns = maxRows = 0;
        for (const FORMDATA_FIXED& block : Front.blocks) {
            count += int32_t(block.LabelCount());
            // Columns add up across blocks while rows take the largest block: blocks with 3 and 2
            // columns and 4 and 5 rows give 5 columns and 5 rows.
            totalColumns += int32_t(block.columns.size());
            maxRows = std::max(maxRows, int32_t(block.rows.size()));
        }
    } else if (IsFree()) {
        // A free layout reports each label as a row and no columns.
        count = maxRows = int32_t(Front.labels.size());
        totalColumns = 0;
    }
    if (columns)
        *columns = totalColumns;
    if (rows)
        *rows = maxRows;
    return count;
}

bool FORMDATA::LabelAt(const FormSide& side, int32_t index, FormLabel& label) const
{
    if (index < 0)
        return false;
    if (IsFree()) {
        if (std::size_t(index) >= side.labels.size())
            return false;
        const FORMDATA_FREE& free = side.labels[std::size_t(index)];
        label = MakeLabel(free, free.x, free.y);
        return true;
    }
    if (!IsFixed())
        return false;
    for (const FORMDATA_FIXED& block : side.blocks) {
        const int64_t n = block.LabelCount();
        // The index runs through the blocks in order, minus each block's count. Within a block the
        // labels go row by row, so with 3 columns index 7 is column 1 of row 2.
        if (index < n) {
            const std::size_t columns = block.columns.size();
            label = MakeLabel(block, block.columns[std::size_t(index) % columns], block.rows[std::size_t(index) / columns]);
            return true;
        }
        index -= int32_t(n);
    }
    return false;
}

BOOL FORMDATA::GetLabelRect(int32_t index, DRect& box, int32_t* shape, BOOL front) const
{
    FormLabel label;
    if (!LabelAt(Side(front), index, label))
        return 0;
    box = label.box;
    if (shape)
        *shape = label.shape;
    return 1;
}

std::vector<FormLabel> FORMDATA::Labels(BOOL front) const
{
    const FormSide& side = Side(front);
    std::vector<FormLabel> labels;
    // A plain layout yields one label of the whole Width by Height that carries the side's sheet
    // guides.
    if (IsPlain()) {
        FormLabel sheet;
        sheet.box = DRect{0.0, 0.0, Width, Height};
        sheet.guides = &side.sheetGuides;
        labels.push_back(sheet);
        return labels;
    }
    FormLabel label;
    // The loop stops at the first index LabelAt refuses; for a layout that is neither fixed nor
    // free, that is index 0.
    for (int32_t i = 0; LabelAt(side, i, label); ++i)
        labels.push_back(label);
    return labels;
}

std::string FORMDATA::GetMediaTypeTextE(BOOL front) const { return MediaText(MEDIATYPEE, BACKMEDIATYPEE, front); }

std::string FORMDATA::GetMediaTypeTextC(BOOL front) const { return MediaText(MEDIATYPEC, BACKMEDIATYPEC, front); }

BOOL FORMDATA::IsSameMakerAndModel(const FORMDATA& other) const
{
    return CompanyName == other.CompanyName && ProductName == other.ProductName;
}

BOOL FORMDATA::ParseMediaTypeList(const std::string& text, std::vector<int32_t>& out)
{
    std::vector<std::string> fields;
    SplitFields(fields, text, ",");
    for (const std::string& field : fields)
        out.push_back(c_number::ToInt(std::string_view(field).substr(0, 3)));
    return 1;
}

void FORMDATA::ConvertToTenthMm()
{
    if (UnitCode != kFormUnitMm && UnitCode != kFormUnitInch)
        return;
    // An inch is 254 tenths of a millimetre, so a width of 8.5 inches becomes 2159.
    const double factor = UnitCode == kFormUnitMm ? 10.0 : 254.0;
    Width *= factor;
    Height *= factor;
    if (IsPlain())
        LayoutKind = kFormLayoutPlain;
    for (FormSide* side : {&Front, &Back}) {
        for (FORMDATA_FIXED& block : side->blocks)
            block.Scale(factor);
        for (FORMDATA_FREE& label : side->labels)
            label.Scale(factor);
        ScaleGuides(side->sheetGuides, factor);
    }
    UnitCode = kFormUnitTenthMm;
}

void FORMDATA::RotateQuarterTurn(BOOL direction)
{
    // The old width and height are kept because the new positions are measured from the far edge
    // of the sheet as it was before the turn.
    const double W = Width, H = Height;
    std::swap(Width, Height);
    for (FormSide* side : {&Front, &Back}) {
        for (FORMDATA_FIXED& block : side->blocks) {
            const double w = block.width, h = block.height;
            std::vector<double> columns, rows;
            if (direction) {
                // Turning one way, the old rows become the columns and each old column x becomes
                // the row W - x - w. With W = 2100, x = 100 and w = 500 that is 1500.
                columns = block.rows;
                for (const double x : block.columns)
                    rows.push_back(W - x - w);
            } else {
                for (const double y : block.rows)
                    columns.push_back(H - y - h);
                rows = block.columns;
            }
            block.columns = std::move(columns);
            block.rows = std::move(rows);
            // Guides turn inside the block's own w by h, before its width and height swap.
            TurnGuides(block.guides, direction, w, h);
            std::swap(block.width, block.height);
        }
        for (FORMDATA_FREE& label : side->labels) {
            const double x = label.x, y = label.y, w = label.width, h = label.height;
            label.x = direction ? y : H - y - h;
            label.y = direction ? W - x - w : x;
            TurnGuides(label.guides, direction, w, h);
            std::swap(label.width, label.height);
        }
        TurnGuides(side->sheetGuides, direction, W, H);
    }
}

void FORMDATA::BuildMirroredBackSide(BOOL leftRight)
{
    if (IsFixed()) {
        // Each front block is copied, mirrored and appended, so Front is unchanged and Back is not
        // cleared first.
        for (FORMDATA_FIXED block : Front.blocks) {
            for (double& p : leftRight ? block.columns : block.rows)
                p = (leftRight ? Width - block.width : Height - block.height) - p;
            MirrorGuides(block.guides, leftRight, block.width, block.height);
            Back.blocks.push_back(std::move(block));
        }
    } else if (IsFree()) {
        for (FORMDATA_FREE label : Front.labels) {
            if (leftRight)
                label.x = Width - label.x - label.width;
            else
                label.y = Height - label.y - label.height;
            // Guides are mirrored inside the label's own width and height.
            MirrorGuides(label.guides, leftRight, label.width, label.height);
            Back.labels.push_back(std::move(label));
        }
    }
}
