// The text form of the sheet record: the records of the paper definition
// files (".LLI").
#include "paper/DefinitionText.h"
#include "paper/FormData.h"
#include "persons/CsvFields.h"
#include "platform/core/NumberText.h"

namespace {
using namespace definition_text;
using c_number::Fixed;
using c_number::ToDouble;
using c_number::ToInt;

// Sizes and positions are written with three decimals ("%.3f").
constexpr int kDecimals = 3;

// Layout kinds that hold the same kind of label records.
int32_t LabelFamily(int32_t layoutKind)
{
    // Every kind other than fixed and free counts as plain, so a change between two such kinds,
    // e.g. 0 to 5, keeps the sheet guides read so far.
    return layoutKind == kFormLayoutFixed || layoutKind == kFormLayoutFree ? layoutKind : kFormLayoutPlain;
}

FORMDATA_DECO DecoFromFields(const std::vector<std::string>& f)
{
    // Needs five fields; each caller checks the count first.
    return FORMDATA_DECO{ToInt(f[0]), ToDouble(f[1]), ToDouble(f[2]), ToDouble(f[3]), ToDouble(f[4])};
}

// A new label of the fields shape, width, height and the optional disc kind.
template <class T>
T LabelFromFields(const std::vector<std::string>& f)
{
    T label;
    label.shape = ToInt(f[0]);
    label.width = ToDouble(f[1]);
    label.height = ToDouble(f[2]);
    // A fifth or later field is ignored; innerDiameter stays 0 until a CDCaliber line follows.
    label.discKind = f.size() >= 4 ? ToInt(f[3]) : kFormNotSet;
    return label;
}

// Comma-and-space separated, e.g. {10, 20.5} gives "10.000, 20.500"; an empty list gives "".
std::string Join(const std::vector<double>& values)
{
    std::string text;
    for (const double v : values) {
        if (!text.empty())
            text += ", ";
        text += Fixed(v, kDecimals);
    }
    return text;
}

std::string DecoLine(const char* keyword, const FORMDATA_DECO& d)
{
    // Fields are joined by bare commas, e.g. "SheetDeco = 0,1.000,2.000,3.000,4.000", in the order
    // DecoFromFields reads them.
    return std::string(keyword) + " = " + std::to_string(d.shape) + "," + Fixed(d.x1, kDecimals) + "," + Fixed(d.y1, kDecimals) + ","
        + Fixed(d.x2, kDecimals) + "," + Fixed(d.y2, kDecimals);
}

std::string LabelLine(const char* keyword, const FormLabelBase& label)
{
    // Writes shape, width and height, the first three fields LabelFromFields reads.
    return std::string(keyword) + " = " + std::to_string(label.shape) + "," + Fixed(label.width, kDecimals) + ","
        + Fixed(label.height, kDecimals);
}

void AppendCaliberAndGuides(std::vector<std::string>& lines, const FormLabelBase& label, const char* decoKeyword)
{
    // Written only for a disc label with a hole; it follows the label line because the reader
    // gives it to the last label.
    if (label.shape == kFormShapeDisc && label.innerDiameter != 0.0)
        lines.push_back("CDCaliber = " + Fixed(label.innerDiameter, kDecimals));
    for (const FORMDATA_DECO& deco : label.guides)
        lines.push_back(DecoLine(decoKeyword, deco));
}

// The lines every label kind has, tested in this order: "<kind>DECO" (a
// guide line of the last label), "<kind>" (a new label, when there is room)
// and "CDCALIBER" (the inner diameter of the last label).
template <class T>
bool ParseLabelKeyword(std::vector<T>& labels, std::string_view keyword, const std::string& kind,
                       const std::vector<std::string>& fields, const std::string& value, bool room)
{
    // Guide lines and the inner diameter go to the most recently added label, so their lines must
    // follow that label's own line.
    T* last = labels.empty() ? nullptr : &labels.back();
    // The DECO keyword is tested before the bare kind, which is its prefix; otherwise a guide line
    // would add a new label.
    if (StartsWith(keyword, kind + "DECO")) {
        if (!last || fields.size() < 5)
            return false;
        last->guides.push_back(DecoFromFields(fields));
        return true;
    }
    if (StartsWith(keyword, kind)) {
        // Fewer than three fields, or no room, rejects the line and adds nothing.
        if (fields.size() < 3 || !room)
            return false;
        labels.push_back(LabelFromFields<T>(fields));
        return true;
    }
    if (StartsWith(keyword, "CDCALIBER")) {
        if (!last)
            return false;
        // The whole value is read as one number, not its first comma field.
        last->innerDiameter = ToDouble(value);
        return true;
    }
    return false;
}

// Appends the numbers of fields to positions unless the side would then hold
// more labels than allowed.
bool AppendPositions(const FormSide& side, std::vector<double>& positions, std::size_t otherAxis,
                     const std::vector<std::string>& fields)
{
    // The exact growth in labels: for example, 9,600 labels so far and 5 new columns in a block of
    // 100 rows gives 10,100, which is rejected. With no positions on the other axis the growth is
    // 0, so the check only bites once both axes are set.
    const int64_t grown = side.BlockLabelCount() + int64_t(fields.size()) * int64_t(otherAxis);
    if (fields.empty() || grown > kMaxFormLabels)
        return false;
    for (const std::string& field : fields)
        positions.push_back(ToDouble(field));
    return true;
}
} // namespace

bool FORMDATA::ParseFixedLine(FormSide& side, std::string_view keyword, const std::vector<std::string>& fields,
                              const std::string& value)
{
    FORMDATA_FIXED* last = side.blocks.empty() ? nullptr : &side.blocks.back();
    // The position keywords are tested before ParseLabelKeyword's bare "FIXED" test, of which they
    // are extensions; both need a block from an earlier Fixed line.
    if (StartsWith(keyword, "FIXEDHORZPOS"))
        return last && AppendPositions(side, last->columns, last->rows.size(), fields);
    if (StartsWith(keyword, "FIXEDVERTPOS"))
        return last && AppendPositions(side, last->rows, last->columns.size(), fields);
    // A new block holds no label until it has positions.
    return ParseLabelKeyword(side.blocks, keyword, "FIXED", fields, value, true);
}

bool FORMDATA::ParseFreeLine(FormSide& side, std::string_view keyword, const std::vector<std::string>& fields,
                             const std::string& value)
{
    // Tested before the bare "FREE" prefix; it sets the position of the last label, and a repeated
    // FreePos line overwrites it.
    if (StartsWith(keyword, "FREEPOS")) {
        if (side.labels.empty() || fields.size() < 2)
            return false;
        side.labels.back().x = ToDouble(fields[0]);
        side.labels.back().y = ToDouble(fields[1]);
        return true;
    }
    // A new free label is accepted only while the side is below the label limit.
    return ParseLabelKeyword(side.labels, keyword, "FREE", fields, value,
                             int64_t(side.labels.size()) < kMaxFormLabels);
}

bool FORMDATA::ParseLabelLine(const std::string& upper, const std::string& value)
{
    // The back-side keywords are the front ones behind "BACK"; no front
    // keyword begins with "BACK", so testing the front table first and then
    // the back table comes to the same.
    const bool back = StartsWith(upper, "BACK");
    // Drops the four letters of "BACK" so that both sides share one set of keyword tests.
    const std::string_view keyword = std::string_view(upper).substr(back ? 4 : 0);
    FormSide& side = back ? Back : Front;
    std::vector<std::string> fields;
    // The value is split once here; each kind's parser checks the field count it needs.
    SplitFields(fields, value, ",");
    if (IsFixed())
        return ParseFixedLine(side, keyword, fields, value);
    if (IsFree())
        return ParseFreeLine(side, keyword, fields, value);
    // A plain sheet accepts only sheet guide lines with at least five fields.
    if (StartsWith(keyword, "SHEETDECO") && fields.size() >= 5) {
        side.sheetGuides.push_back(DecoFromFields(fields));
        return true;
    }
    return false;
}

BOOL FORMDATA::ReadText(const std::vector<std::string>& lines, std::size_t& pos, int32_t& lineCounter, BOOL& complete)
{
    Clear();
    complete = 0;
    // A call that starts with lines left returns 1 even when the lines run out in the middle of
    // the record; only the next call, or an END line, gives 0.
    BOOL more = pos < lines.size() ? 1 : 0;
    bool started = false;
    bool group = false, company = false, product = false, surfaces = false, type = false;
    std::vector<std::string> fields;
    while (pos < lines.size()) {
        const std::string_view line = StripLeading(lines[pos++]);
        ++lineCounter;
        // Blank lines before the first content line are skipped; the first blank line after it
        // ends the record and is consumed.
        if (line.empty()) {
            if (started)
                break;
            continue;
        }
        // Comment lines neither start the record nor end it.
        if (line.front() == ';')
            continue;
        started = true;
        const std::string upper = UpperCopy(line);
        // Matched as an upper-case prefix, so "end" or any line that begins with those letters
        // ends the input.
        if (StartsWith(upper, "END")) {
            more = 0;
            break;
        }
        const std::string value = ValueOf(line);
        if (StartsWith(upper, "GROUPNAME")) {
            GroupName = value;
            group = true;
        } else if (StartsWith(upper, "COMPANYNAME")) {
            CompanyName = value;
            company = true;
        } else if (StartsWith(upper, "PRODUCTNAME")) {
            ProductName = value;
            product = true;
        } else if (StartsWith(upper, "SHEETUSE")) {
            SheetUse = value;
        } else if (StartsWith(upper, "SHEETSURFACES")) {
            SheetSurfaces = value;
            surfaces = true;
        } else if (StartsWith(upper, "SHEETTYPE")) {
            // A SheetType line with fewer than four fields is ignored, and the type still counts
            // as missing.
            if (SplitFields(fields, value, ",") >= 4) {
                const int32_t kind = ToInt(fields[1]);
                // Labels read under another layout are of another kind: drop them.
                if (LabelFamily(kind) != LabelFamily(LayoutKind)) {
                    Front.Clear();
                    Back.Clear();
                }
                UnitCode = ToInt(fields[0]);
                LayoutKind = kind;
                PaperSize = ToInt(fields[2]);
                Orientation = ToInt(fields[3]);
                FifthType = fields.size() >= 5 ? ToInt(fields[4]) : kFormNotSet;
                type = true;
                // A plain sheet is usable as soon as its type is known; the fixed and free kinds
                // become usable only through an accepted label line.
                if (LayoutKind == kFormLayoutPlain)
                    complete = 1;
            }
        } else if (StartsWith(upper, "SHEETSIZE")) {
            if (SplitFields(fields, value, ",") >= 2) {
                Width = ToDouble(fields[0]);
                Height = ToDouble(fields[1]);
            }
        } else if (StartsWith(upper, "WIZARDNAME")) {
            WizardName = value;
        } else if (StartsWith(upper, "MEDIATYPEE")) {
            ParseMediaTypeList(value, MEDIATYPEE);
        } else if (StartsWith(upper, "MEDIATYPEC")) {
            ParseMediaTypeList(value, MEDIATYPEC);
        } else if (StartsWith(upper, "BACKMEDIATYPEE")) {
            ParseMediaTypeList(value, BACKMEDIATYPEE);
        } else if (StartsWith(upper, "BACKMEDIATYPEC")) {
            ParseMediaTypeList(value, BACKMEDIATYPEC);
        } else if (group && company && product && surfaces && type && Width > 0.0 && Height > 0.0) {
            // complete follows the last such line: any keyword not matched here, e.g. a misspelt
            // one, after accepted labels sets it back to 0.
            complete = ParseLabelLine(upper, value) ? 1 : 0;
        }
    }
    return more;
}

int32_t FORMDATA::WriteText(std::vector<std::string>& lines) const
{
    // The size before appending lets the return value count only this record's lines.
    const std::size_t before = lines.size();
    lines.push_back("GroupName = " + GroupName);
    lines.push_back("CompanyName = " + CompanyName);
    lines.push_back("ProductName = " + ProductName);
    lines.push_back("SheetUse = " + SheetUse);
    lines.push_back("SheetSurfaces = " + SheetSurfaces);
    // Only four type fields are written; FifthType, WizardName, the media lists and the back
    // side's labels are not part of these lines.
    lines.push_back("SheetType = " + std::to_string(UnitCode) + "," + std::to_string(LayoutKind) + ","
                    + std::to_string(PaperSize) + "," + std::to_string(Orientation));
    lines.push_back("SheetSize = " + Fixed(Width, kDecimals) + "," + Fixed(Height, kDecimals));
    if (IsFixed()) {
        for (const FORMDATA_FIXED& block : Front.blocks) {
            lines.push_back(LabelLine("Fixed", block));
            // An empty position list writes no line, and that block then has no labels when read
            // back.
            if (!block.columns.empty())
                lines.push_back("FixedHorzPos = " + Join(block.columns));
            if (!block.rows.empty())
                lines.push_back("FixedVertPos = " + Join(block.rows));
            AppendCaliberAndGuides(lines, block, "FixedDeco");
        }
    } else if (IsFree()) {
        for (const FORMDATA_FREE& label : Front.labels) {
            lines.push_back(LabelLine("Free", label));
            // The position line follows the label line, since ParseFreeLine gives it to the last
            // label.
            lines.push_back("FreePos = " + Fixed(label.x, kDecimals) + "," + Fixed(label.y, kDecimals));
            AppendCaliberAndGuides(lines, label, "FreeDeco");
        }
    } else {
        for (const FORMDATA_DECO& deco : Front.sheetGuides)
            lines.push_back(DecoLine("SheetDeco", deco));
    }
    return int32_t(lines.size() - before);
}
