/*
 * Edits one user-defined paper record for its dialog. The record is public, the numeric fields
 * live in m_values and their typed texts in texts, and the label geometry is rebuilt from those
 * fields. Typing and spin changes go through OnTextChanged, which stores a value only inside
 * TypingLimit; ApplyFieldsToLabels then writes the fields into the first fixed block or into the
 * current free label. OnOK runs CheckFields against the fixed OkLimit ranges, rebuilds the labels,
 * asks about overlapping or protruding labels and, when creating, rejects a maker and model
 * already in sheetList. Free labels can also be picked, moved and resized with the mouse:
 * OnButtonDown picks a handle or a label, DragCopy shows the change on a copy, and OnButtonUp
 * commits it.
 */
#include "paper/UserSheetEditLogic.h"

#include "paper/UserSheetList.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr uint32_t kNoLabel = 42099;      // "名刺が1枚もありません。"
constexpr uint32_t kLabelsLeave = 42100;  // "名刺がはみ出しています。…"
constexpr uint32_t kLabelsOverlap = 42101; // "名刺が重なっています。…"
constexpr uint32_t kSameName = 42107;     // "同じメーカー名と型番の用紙があります。…"
// Width and height, in millimetres, given to a new or reset label.
constexpr double kDefaultLabel = 50.0;
constexpr double kMinimumSize = 3.0; // mm, the smallest label the mouse leaves

using Field = UserSheetEditLogic::Field;

// snprintf cuts longer output to fit the 64-byte buffer.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool IsCount(Field field) { return field == UserSheetEditLogic::kColumns || field == UserSheetEditLogic::kRows; }

// Counts are read with atoi, so "2.7" gives 2; other fields are read with atof. Text that is not a
// number reads as 0 either way and then fails every range whose low bound is above 0.
double ReadNumber(Field field, const std::string& text)
{
    return IsCount(field) ? double(std::atoi(text.c_str())) : std::atof(text.c_str());
}

// Both bounds are inclusive.
bool Within(double value, const UserSheetEditLogic::Range& range) { return value >= range.low && value <= range.high; }

// True only when the user answers Yes to the question with that string-table id.
bool Ask(uint32_t id)
{
    return message_box::Show(string_table::Load(id), uint32_t(message_box::yesNo) | message_box::iconQuestion)
        == message_box::idYes;
}

// The device rectangle of a label rectangle in the DC's logical units.
RECT DeviceRect(const GdiDC& dc, const DRect& box)
{
    // Truncates to whole logical units before mapping. LPtoDP can swap left and right or top and
    // bottom under mapping modes whose axes run the other way, so the result is normalized with
    // min and max before Holds tests it.
    RECT rect{TruncToInt(box.left), TruncToInt(box.top), TruncToInt(box.right), TruncToInt(box.bottom)};
    dc.LPtoDP(rect);
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

// Half-open, as with Win32 rectangles: the right and bottom edges fall outside.
bool Holds(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Whole millimetres, half away from zero.
DRect Rounded(const DRect& box)
{
    return {double(RoundHalfAway(box.left)), double(RoundHalfAway(box.top)), double(RoundHalfAway(box.right)),
            double(RoundHalfAway(box.bottom))};
}
} // namespace

const std::vector<UserSheetEditLogic::PaperSizeRow>& UserSheetEditLogic::PaperSizes()
{
    return PaperSizeRows();
}

// Linear search over the paper size rows. Returns -1 when no row has the code, and OnInitDialog
// stores that value as it is.
int32_t UserSheetEditLogic::FindPaperSizeIndex(int32_t code)
{
    const auto& rows = PaperSizes();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == code)
            return int32_t(i);
    return -1;
}

// The fixed ranges that CheckFields enforces on OK, indexed by field in enum order.
// UpdateControlStates uses the same numbers, in tenths, as spin ranges for the fields without a
// paper-dependent bound.
UserSheetEditLogic::Range UserSheetEditLogic::OkLimit(Field field)
{
    static constexpr std::array<Range, kFieldCount> limits{{
        {55, 420}, {90, 594}, {1, 16}, {1, 32}, {3, 420}, {3, 594}, {0, 417}, {0, 591}, {0, 834}, {0, 1182},
    }};
    return limits[std::size_t(field)];
}

// While typing, the label size and margins are also bounded by the paper. With a 210 mm paper
// width and a 10 mm left margin, the label width may be 3 to 200. The high bound can drop below
// the low one when the other field is already large, and then no value passes Within.
UserSheetEditLogic::Range UserSheetEditLogic::TypingLimit(Field field) const
{
    switch (field) {
    case kLabelWidth: return {3, record.Width - m_values[kLeftMargin]};
    case kLabelHeight: return {3, record.Height - m_values[kTopMargin]};
    case kLeftMargin: return {0, record.Width - m_values[kLabelWidth]};
    case kTopMargin: return {0, record.Height - m_values[kLabelHeight]};
    default: return OkLimit(field);
    }
}

// Starts a new record in the user-sheet group with the current file version, millimetre units, a
// fixed grid and paper code 2 at 210 × 297 mm. OnInitDialog takes the dialog fields from this
// record.
UserSheetEditLogic::UserSheetEditLogic()
{
    record.Clear();
    record.Version = UserSheetList::kFileVersion;
    record.GroupName = UserSheetGroup();
    record.CompanyName = Sjis("ユーザーシート");
    record.UnitCode = kFormUnitMm;
    record.LayoutKind = kFormLayoutFixed;
    record.PaperSize = 2;
    record.Orientation = 0;
    record.Width = 210.0;
    record.Height = 297.0;
}

// The paper size lives in the record and every other field in m_values; StoreValue follows the
// same split.
double UserSheetEditLogic::Value(Field field) const
{
    if (field == kPaperWidth)
        return record.Width;
    if (field == kPaperHeight)
        return record.Height;
    return m_values[std::size_t(field)];
}

void UserSheetEditLogic::StoreValue(Field field, double value)
{
    if (field == kPaperWidth)
        record.Width = value;
    else if (field == kPaperHeight)
        record.Height = value;
    else
        m_values[std::size_t(field)] = value;
}

// The caller sets record and createFlag first. A new fixed sheet gets one empty block, which
// ApplyFieldsToLabels fills with the default 1 × 1 grid. An existing grid is read back into the
// fields instead, and an existing free sheet shows its first label.
void UserSheetEditLogic::OnInitDialog()
{
    maker = record.CompanyName;
    name = record.ProductName;
    use = record.SheetUse;
    sheetKind = record.LayoutKind;
    paperSizeIndex = FindPaperSizeIndex(record.PaperSize);
    texts[kPaperWidth] = Format("%.1f", record.Width);
    texts[kPaperHeight] = Format("%.1f", record.Height);
    labelKind = 0;
    if (createFlag && record.IsFixed())
        record.Front.blocks.emplace_back();
    SetFieldTexts(true, true, true, true);
    if (createFlag) {
        ApplyFieldsToLabels(true);
    } else if (record.IsFixed()) {
        // A grid without a column or a row (a hand-edited file) opens as the
        // default 1 x 1 grid.
        if (record.Front.blocks.empty())
            record.Front.blocks.emplace_back();
        const FORMDATA_FIXED& block = record.Front.blocks.front();
        if (block.columns.empty() || block.rows.empty()) {
            ApplyFieldsToLabels(false);
            return;
        }
        labelKind = block.shape;
        m_values[kLabelWidth] = block.width;
        m_values[kLabelHeight] = block.height;
        m_values[kColumns] = double(block.columns.size());
        m_values[kRows] = double(block.rows.size());
        m_values[kLeftMargin] = block.columns.front();
        m_values[kTopMargin] = block.rows.front();
        // The gap is the mean pitch minus the label size, floored at 0. For example, columns at
        // 10, 70 and 130 with 55 mm labels give (130 − 10) / 2 − 55 = 5. A single column or row
        // has no gap.
        const auto gap = [](const std::vector<double>& at, double size) {
            if (at.size() < 2)
                return 0.0;
            return std::max(0.0, (at.back() - at.front()) / double(at.size() - 1) - size);
        };
        m_values[kHorizontalGap] = gap(block.columns, block.width);
        m_values[kVerticalGap] = gap(block.rows, block.height);
        // The fields came straight from the block, so only the texts are rewritten and the labels
        // stay as they are.
        WriteFieldTexts();
    } else if (record.IsFree() && !record.Front.labels.empty()) {
        currentLabel = 0;
        LoadCurrentLabel();
    }
}

// Each flag resets one pair of fields to its default: 1 × 1 counts, 50 mm size, zero margins or
// zero gaps. Every field text from columns on is then rewritten, so unflagged fields get their
// stored value back as text, and the paper texts are left alone.
void UserSheetEditLogic::SetFieldTexts(bool counts, bool size, bool margins, bool gaps)
{
    if (counts)
        m_values[kColumns] = m_values[kRows] = 1;
    if (size)
        m_values[kLabelWidth] = m_values[kLabelHeight] = kDefaultLabel;
    if (margins)
        m_values[kLeftMargin] = m_values[kTopMargin] = 0;
    if (gaps)
        m_values[kHorizontalGap] = m_values[kVerticalGap] = 0;
    WriteFieldTexts();
}

void UserSheetEditLogic::WriteFieldTexts()
{
    // Counts are written as whole numbers, the rest with one decimal.
    for (int32_t f = kColumns; f < kFieldCount; ++f) {
        const Field field = Field(f);
        texts[std::size_t(f)] = IsCount(field) ? std::to_string(int32_t(m_values[std::size_t(f)]))
                                               : Format("%.1f", m_values[std::size_t(f)]);
    }
}

// Writes the fields into the first fixed block or the current free label. Grid positions start at
// the margin and step by label size plus gap: a margin of 10, 3 columns, 55 mm labels and a 5 mm
// gap give 10, 70 and 130. With clearGuides false the label keeps its guide lines. Nothing changes
// for a plain sheet or when there is no current label.
void UserSheetEditLogic::ApplyFieldsToLabels(bool clearGuides)
{
    const auto fill = [&](FormLabelBase& label) {
        label.shape = labelKind;
        label.width = m_values[kLabelWidth];
        label.height = m_values[kLabelHeight];
        label.innerDiameter = 0.0;
        if (clearGuides)
            label.guides.clear();
    };
    if (record.IsFixed() && !record.Front.blocks.empty()) {
        FORMDATA_FIXED& block = record.Front.blocks.front();
        fill(block);
        const auto positions = [](double start, int32_t count, double pitch) {
            std::vector<double> at{start};
            for (int32_t i = 1; i < count; ++i)
                at.push_back(at.back() + pitch);
            return at;
        };
        block.columns = positions(m_values[kLeftMargin], int32_t(m_values[kColumns]),
                                  m_values[kLabelWidth] + m_values[kHorizontalGap]);
        block.rows = positions(m_values[kTopMargin], int32_t(m_values[kRows]),
                               m_values[kLabelHeight] + m_values[kVerticalGap]);
    } else if (record.IsFree() && currentLabel >= 0 && std::size_t(currentLabel) < record.Front.labels.size()) {
        FORMDATA_FREE& label = record.Front.labels[std::size_t(currentLabel)];
        fill(label);
        label.x = m_values[kLeftMargin];
        label.y = m_values[kTopMargin];
    }
}

// Works out, without changing anything, which controls are enabled, the free-label caption, and
// each spin's range and position. Spins work in truncated tenths of a millimetre, so 12.34 mm sets
// position 123; counts use whole numbers.
UserSheetEditLogic::States UserSheetEditLogic::UpdateControlStates() const
{
    States s;
    s.sheetKinds = createFlag != 0;
    // The paper width and height edits are enabled only at the first paper size row.
    s.paperWidthHeight = paperSizeIndex == 0;
    if (sheetKind == kFormLayoutFixed) {
        s.labelKind = s.columns = s.rows = s.labelSize = s.margins = true;
        s.horizontalGap = m_values[kColumns] > 1;
        s.verticalGap = m_values[kRows] > 1;
        s.guideLines = true;
    } else if (sheetKind == kFormLayoutFree) {
        s.labelKind = s.labelSize = s.margins = true;
        const int32_t count = int32_t(record.Front.labels.size());
        s.guideLines = count > 0;
        s.add = s.remove = true;
        if (count == 0) {
            s.switchCaption = Sjis("ラベルはありません");
        } else {
            // The navigation buttons need at least two labels and a current label that is not
            // already at that end.
            s.first = s.previous = count >= 2 && currentLabel != 0;
            s.next = s.last = count >= 2 && currentLabel != count - 1;
            char caption[64];
            std::snprintf(caption, sizeof caption, "%d / %d", currentLabel + 1, count);
            s.switchCaption = Sjis("ラベルの切換え (") + caption + Sjis("枚目)");
        }
    } else {
        s.guideLines = true;
    }
    const auto tenths = [](double mm) { return TruncToInt(mm * 10); };
    s.spinRanges = {{
        {550, 4200},
        {900, 5940},
        {1, 16},
        {1, 32},
        {30, tenths(record.Width - m_values[kLeftMargin])},
        {30, tenths(record.Height - m_values[kTopMargin])},
        {0, tenths(record.Width - m_values[kLabelWidth])},
        {0, tenths(record.Height - m_values[kLabelHeight])},
        {0, 8340},
        {0, 11820},
    }};
    for (int32_t f = 0; f < kFieldCount; ++f)
        s.spinPositions[std::size_t(f)] = IsCount(Field(f)) ? int32_t(Value(Field(f))) : tenths(Value(Field(f)));
    return s;
}

// Always keeps the typed text, since CheckFields reads texts later. Returns true only when a value
// inside TypingLimit differs from the stored one and gets stored. Paper size texts are ignored
// while a paper code is set, and counts are ignored outside a fixed grid.
bool UserSheetEditLogic::OnTextChanged(Field field, const std::string& text)
{
    texts[std::size_t(field)] = text;
    if ((field == kPaperWidth || field == kPaperHeight) && record.PaperSize != 0)
        return false;
    if (IsCount(field) && sheetKind != kFormLayoutFixed)
        return false;
    const double value = ReadNumber(field, text);
    if (!Within(value, TypingLimit(field)) || value == Value(field))
        return false;
    StoreValue(field, value);
    // Paper width and height change no label, so only fields from columns on rebuild the labels.
    if (field >= kColumns)
        ApplyFieldsToLabels(false);
    return true;
}

// Steps from the current text, not from the stored value, by one count or by 0.1 mm, then clamps
// to the typing range. The upper clamp bound is raised to the lower one because std::clamp needs
// low ≤ high. The result then goes through OnTextChanged, the same path as typing.
void UserSheetEditLogic::OnSpinDelta(Field field, int32_t delta)
{
    const double step = IsCount(field) ? 1.0 : 0.1;
    const Range limit = TypingLimit(field);
    const double value = std::clamp(ReadNumber(field, texts[std::size_t(field)]) + delta * step, limit.low,
                                    std::max(limit.low, limit.high));
    OnTextChanged(field, IsCount(field) ? std::to_string(int32_t(value)) : Format("%.1f", value));
}

// An unchanged or out-of-range index is ignored. Otherwise the record takes the row's code and
// size, and the paper texts follow; the labels are not rebuilt here.
void UserSheetEditLogic::OnPaperSizeChanged(int32_t index)
{
    const auto& rows = PaperSizes();
    if (index == paperSizeIndex || index < 0 || std::size_t(index) >= rows.size())
        return;
    paperSizeIndex = index;
    const PaperSizeRow& row = rows[std::size_t(index)];
    record.PaperSize = row.code;
    record.Width = row.width;
    record.Height = row.height;
    texts[kPaperWidth] = Format("%.1f", row.width);
    texts[kPaperHeight] = Format("%.1f", row.height);
}

// Changing the layout kind drops every label and starts over: one default block for a fixed grid,
// one default label for a free sheet, and label kind 0 for any other kind. All fields return to
// their defaults before they are written into the new label.
void UserSheetEditLogic::ResetLayout(int32_t kind)
{
    record.ClearLabels();
    sheetKind = kind;
    record.LayoutKind = kind;
    if (kind == kFormLayoutFixed)
        record.Front.blocks.emplace_back();
    else if (kind == kFormLayoutFree)
        record.Front.labels.emplace_back();
    else
        labelKind = 0;
    currentLabel = kind == kFormLayoutFree ? 0 : -1;
    SetFieldTexts(true, true, true, true);
    ApplyFieldsToLabels(true);
}

// A new shape resets only the label size, to 50 × 50, and clears the label's guide lines; counts,
// margins and gaps stay.
void UserSheetEditLogic::OnLabelKindChanged(int32_t index)
{
    if (index == labelKind)
        return;
    labelKind = index;
    SetFieldTexts(false, true, false, false);
    ApplyFieldsToLabels(true);
}

void UserSheetEditLogic::OnNameChanged(const std::string& text)
{
    name = text;
    record.ProductName = text;
}

// Returns 0 when every field passes, else the string id of the first problem. Passing values are
// stored as they are checked, so a failure leaves the earlier fields stored. A set paper code
// takes its size from the paper row instead of the texts. The grid fields are checked only for a
// fixed sheet, and the label fields only for a fixed or free one.
uint32_t UserSheetEditLogic::CheckFields()
{
    if (name.empty())
        return own_string::kUserSheetFieldFirst;
    record.ProductName = name;
    record.LayoutKind = sheetKind;
    // Each field has an "enter" and an "invalid" message, in check order.
    static constexpr std::array<uint32_t, kFieldCount> kCheckOrder{0, 1, 2, 3, 6, 7, 8, 9, 4, 5};
    const auto check = [this](Field field) -> uint32_t {
        // Each field owns two ids after the name's: the empty id, and one above it the
        // out-of-range id. The slot comes from kCheckOrder, so field 4, which sits at slot 6,
        // gives first + 13 and first + 14.
        const uint32_t empty = own_string::kUserSheetFieldFirst + 1 + 2 * kCheckOrder[std::size_t(field)];
        const std::string& text = texts[std::size_t(field)];
        if (text.empty())
            return empty;
        const double value = ReadNumber(field, text);
        if (!Within(value, OkLimit(field)))
            return empty + 1;
        StoreValue(field, value);
        return 0;
    };
    const auto first = [&](std::initializer_list<Field> fields) -> uint32_t {
        for (Field field : fields)
            if (const uint32_t id = check(field))
                return id;
        return 0;
    };
    if (record.PaperSize != 0) {
        if (paperSizeIndex >= 0 && std::size_t(paperSizeIndex) < PaperSizes().size()) {
            record.Width = PaperSizes()[std::size_t(paperSizeIndex)].width;
            record.Height = PaperSizes()[std::size_t(paperSizeIndex)].height;
        }
    } else if (const uint32_t id = first({kPaperWidth, kPaperHeight})) {
        return id;
    }
    if (sheetKind == kFormLayoutFixed)
        if (const uint32_t id = first({kColumns, kRows, kHorizontalGap, kVerticalGap}))
            return id;
    if (sheetKind != kFormLayoutFixed && sheetKind != kFormLayoutFree)
        return 0;
    return first({kLabelWidth, kLabelHeight, kLeftMargin, kTopMargin});
}

// Returns false when the user declines a warning or when a free sheet has no label. A fixed grid
// is checked only between its first two columns and rows and at its last ones. That is enough
// because OnOK rebuilds the grid at an even pitch just before this check.
bool UserSheetEditLogic::CheckLabelLayout()
{
    if (record.IsFixed()) {
        if (record.Front.blocks.empty())
            return true;
        const FORMDATA_FIXED& block = record.Front.blocks.front();
        if (block.columns.size() >= 2 && block.columns[0] + block.width > block.columns[1] && !Ask(kLabelsOverlap))
            return false;
        if (block.rows.size() >= 2 && block.rows[0] + block.height > block.rows[1] && !Ask(kLabelsOverlap))
            return false;
        if (!block.columns.empty() && block.columns.back() + block.width > record.Width && !Ask(kLabelsLeave))
            return false;
        if (!block.rows.empty() && block.rows.back() + block.height > record.Height && !Ask(kLabelsLeave))
            return false;
        return true;
    }
    if (!record.IsFree())
        return true;
    const std::vector<FormLabel> labels = record.Labels();
    if (labels.empty()) {
        message_box::Show(string_table::Load(kNoLabel), uint32_t(message_box::ok) | message_box::iconExclamation);
        return false;
    }
    // Only the first overlapping pair is asked about; after a Yes the remaining pairs are skipped.
    bool asked = false;
    for (std::size_t i = 0; i < labels.size() && !asked; ++i) {
        for (std::size_t j = i + 1; j < labels.size() && !asked; ++j) {
            // Boxes are compared in whole millimetres, so an overlap of under half a millimetre
            // can disappear. For example, a right edge at 50.4 and a left edge at 50.0 both round
            // to 50 and do not count as overlapping.
            const DRect a = Rounded(labels[i].box), b = Rounded(labels[j].box);
            if (std::max(a.left, b.left) < std::min(a.right, b.right)
                && std::max(a.top, b.top) < std::min(a.bottom, b.bottom)) {
                if (!Ask(kLabelsOverlap))
                    return false;
                asked = true;
            }
        }
    }
    // The first label past the right or bottom paper edge decides the result by the user's answer.
    for (const FormLabel& label : labels)
        if (label.box.right > record.Width || label.box.bottom > record.Height)
            return Ask(kLabelsLeave);
    return true;
}

// The order matters: CheckFields stores the fields, ApplyFieldsToLabels writes them into the
// labels, and only then is the layout checked. The duplicate maker and model test runs only when
// creating.
bool UserSheetEditLogic::OnOK()
{
    if (const uint32_t id = CheckFields()) {
        message_box::Show(string_table::Load(id), uint32_t(message_box::ok) | message_box::iconExclamation);
        return false;
    }
    ApplyFieldsToLabels(false);
    if (!CheckLabelLayout())
        return false;
    if (createFlag && sheetList) {
        for (const auto& sheet : *sheetList) {
            if (sheet->IsSameMakerAndModel(record)) {
                message_box::Show(string_table::Load(kSameName),
                                  uint32_t(message_box::ok) | message_box::iconExclamation);
                return false;
            }
        }
    }
    return true;
}

// Gives the guides to edit and the area they cover: the whole paper for a plain sheet, else the
// first fixed block or the current free label. An empty area is returned when none of these
// exists.
UserSheetEditLogic::GuideArea UserSheetEditLogic::GuideLineArea()
{
    FormSide& front = record.Front;
    if (record.IsPlain())
        return {&front.sheetGuides, record.Width, record.Height, kFormShapeRect, 0};
    if (record.IsFixed() && !front.blocks.empty()) {
        FORMDATA_FIXED& block = front.blocks.front();
        return {&block.guides, block.width, block.height, block.shape, 1};
    }
    if (record.IsFree() && currentLabel >= 0 && std::size_t(currentLabel) < front.labels.size()) {
        FORMDATA_FREE& label = front.labels[std::size_t(currentLabel)];
        return {&label.guides, label.width, label.height, label.shape, 1};
    }
    return {};
}

// The new free label goes to the end of the list at the paper corner, 50 × 50 mm, with the current
// label kind, and becomes current.
void UserSheetEditLogic::AddLabel()
{
    if (sheetKind != kFormLayoutFree)
        return;
    record.Front.labels.emplace_back();
    currentLabel = int32_t(record.Front.labels.size()) - 1;
    m_values[kLabelWidth] = m_values[kLabelHeight] = kDefaultLabel;
    m_values[kLeftMargin] = m_values[kTopMargin] = 0;
    ApplyFieldsToLabels(true);
    LoadCurrentLabel();
}

// After a deletion the first label becomes current, not a neighbour. Deleting the only label
// leaves no current label and every field at its default.
void UserSheetEditLogic::DeleteLabel()
{
    auto& labels = record.Front.labels;
    if (sheetKind != kFormLayoutFree || currentLabel < 0 || std::size_t(currentLabel) >= labels.size())
        return;
    labels.erase(labels.begin() + currentLabel);
    if (!labels.empty()) {
        currentLabel = 0;
        LoadCurrentLabel();
        return;
    }
    currentLabel = -1;
    labelKind = 0;
    SetFieldTexts(true, true, true, true);
}

// Previous and next stop at the ends, and nothing is reloaded when the target is already current.
void UserSheetEditLogic::SwitchLabel(Switch which)
{
    const int32_t count = int32_t(record.Front.labels.size());
    if (sheetKind != kFormLayoutFree || count == 0)
        return;
    int32_t target = currentLabel;
    switch (which) {
    case kFirst: target = 0; break;
    case kPrevious: target = std::max(0, currentLabel - 1); break;
    case kNext: target = std::min(count - 1, currentLabel + 1); break;
    case kLast: target = count - 1; break;
    }
    if (target == currentLabel)
        return;
    currentLabel = target;
    LoadCurrentLabel();
}

// Counts and gaps reset to 1 and 0 because a free label has neither; size and margins show the
// label just loaded.
void UserSheetEditLogic::LoadCurrentLabel()
{
    if (currentLabel < 0 || std::size_t(currentLabel) >= record.Front.labels.size())
        return;
    const FORMDATA_FREE& label = record.Front.labels[std::size_t(currentLabel)];
    labelKind = label.shape;
    m_values[kLabelWidth] = label.width;
    m_values[kLabelHeight] = label.height;
    m_values[kLeftMargin] = label.x;
    m_values[kTopMargin] = label.y;
    SetFieldTexts(true, false, false, true);
}

bool UserSheetEditLogic::LabelRect(const FORMDATA& form, DRect& rect) const
{
    if (!form.IsFree() || currentLabel < 0 || std::size_t(currentLabel) >= form.Front.labels.size())
        return false;
    const FORMDATA_FREE& label = form.Front.labels[std::size_t(currentLabel)];
    rect = {label.x, label.y, label.x + label.width, label.y + label.height};
    return true;
}

// Gives eight handle points in truncated whole units, clockwise from the top left: the corners and
// the edge midpoints. ResizeByHandle and HitTestHandle rely on this numbering.
bool UserSheetEditLogic::HandlePoints(std::array<POINT, 8>& points) const
{
    DRect box;
    if (!LabelRect(record, box))
        return false;
    const int32_t l = TruncToInt(box.left), t = TruncToInt(box.top), r = TruncToInt(box.right),
                  b = TruncToInt(box.bottom);
    const int32_t cx = (l + r) / 2, cy = (t + b) / 2;
    points = {{{l, t}, {cx, t}, {r, t}, {r, cy}, {r, b}, {cx, b}, {l, b}, {l, cy}}};
    return true;
}

// A handle is hit within kLabelHandleReach device units around its mapped point; the first hit in
// handle order wins.
int32_t UserSheetEditLogic::HitTestHandle(const GdiDC& dc, POINT point) const
{
    std::array<POINT, 8> handles;
    if (!HandlePoints(handles))
        return -1;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const POINT at = dc.LPtoDP(handles[i]);
        const RECT square{at.x - kLabelHandleReach, at.y - kLabelHandleReach, at.x + kLabelHandleReach, at.y + kLabelHandleReach};
        if (Holds(square, point))
            return int32_t(i);
    }
    return -1;
}

// Searches from the last label down, so where labels overlap the later one is picked.
int32_t UserSheetEditLogic::HitTestLabel(const GdiDC& dc, POINT point) const
{
    for (int32_t i = int32_t(record.Front.labels.size()) - 1; i >= 0; --i) {
        DRect box;
        if (record.GetLabelRect(i, box, nullptr, 1) && Holds(DeviceRect(dc, box), point))
            return i;
    }
    return -1;
}

// Moves only the edges the handle owns and keeps at least 3 mm of width and height. Left and top
// stay between 0 and 3 mm short of the opposite edge; right and bottom stay between 3 mm past it
// and the paper edge. For example, a right edge at 100 dragged by 150 on a 210 mm paper stops at
// 210.
void UserSheetEditLogic::ResizeByHandle(DRect& rect, int32_t handle, double dx, double dy) const
{
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    if (left)
        rect.left = std::clamp(rect.left + dx, 0.0, std::max(0.0, rect.right - kMinimumSize));
    if (top)
        rect.top = std::clamp(rect.top + dy, 0.0, std::max(0.0, rect.bottom - kMinimumSize));
    if (right)
        rect.right = std::clamp(rect.right + dx, rect.left + kMinimumSize, std::max(rect.left + kMinimumSize, record.Width));
    if (bottom)
        rect.bottom =
            std::clamp(rect.bottom + dy, rect.top + kMinimumSize, std::max(rect.top + kMinimumSize, record.Height));
}

// Keeps the size and pushes the box back inside the paper, left and top first, then right and
// bottom.
void UserSheetEditLogic::MoveLabel(DRect& rect, double dx, double dy) const
{
    const double width = rect.right - rect.left, height = rect.bottom - rect.top;
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    if (rect.left < 0)
        rect.left = 0, rect.right = width;
    if (rect.top < 0)
        rect.top = 0, rect.bottom = height;
    if (rect.right > record.Width)
        rect.right = record.Width, rect.left = record.Width - width;
    if (rect.bottom > record.Height)
        rect.bottom = record.Height, rect.top = record.Height - height;
}

// Acts only on a free sheet with a current label. A handle of the current label takes priority;
// otherwise a click on any label makes it current and starts a move. A click on empty paper
// changes nothing and returns false.
bool UserSheetEditLogic::OnButtonDown(const GdiDC& dc, POINT point)
{
    if (sheetKind != kFormLayoutFree || currentLabel < 0)
        return false;
    m_dragHandle = HitTestHandle(dc, point);
    if (m_dragHandle < 0) {
        const int32_t hit = HitTestLabel(dc, point);
        if (hit < 0)
            return false;
        currentLabel = hit;
        LoadCurrentLabel();
    }
    m_pressed = true;
    m_dragging = 0;
    return true;
}

// Applies the drag offset to a copy, so the record stays unchanged while dragging. A handle drag
// resizes; a move applies only once m_dragging is nonzero, which OnButtonDown clears. With
// takeFields the result is also copied into the fields and their texts.
FORMDATA UserSheetEditLogic::DragCopy(DPoint offset, bool takeFields)
{
    FORMDATA copy(record);
    DRect rect;
    if (!LabelRect(copy, rect))
        return copy;
    if (m_dragHandle >= 0)
        ResizeByHandle(rect, m_dragHandle, offset.x, offset.y);
    else if (m_dragging)
        MoveLabel(rect, offset.x, offset.y);
    FORMDATA_FREE& label = copy.Front.labels[std::size_t(currentLabel)];
    label.x = rect.left;
    label.y = rect.top;
    label.width = rect.right - rect.left;
    label.height = rect.bottom - rect.top;
    if (takeFields) {
        m_values[kLeftMargin] = label.x;
        m_values[kTopMargin] = label.y;
        m_values[kLabelWidth] = label.width;
        m_values[kLabelHeight] = label.height;
        SetFieldTexts(true, false, false, true);
    }
    return copy;
}

// Commits the dragged copy and writes the fields back into the current label, keeping its guides.
// The drag state is cleared whether or not a press was active.
void UserSheetEditLogic::OnButtonUp(DPoint offset)
{
    if (m_pressed) {
        record.CopyFrom(DragCopy(offset, true));
        ApplyFieldsToLabels(false);
    }
    ResetDrag();
}

void UserSheetEditLogic::ResetDrag()
{
    m_pressed = false;
    m_dragging = 0;
    m_dragHandle = -1;
}
