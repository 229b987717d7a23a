#pragma once
// The paper and label-sheet record: one paper product (a commercial label
// sheet, a photo or roll paper, a plain paper size or a user's own sheet)
// with the position, size and shape of every label on both sides of the
// sheet, the guide lines drawn inside labels and the printer media codes.
//
// Lengths are in the record's unit (millimetres, inches or 0.1 mm; see
// ConvertToTenthMm). The origin is the sheet's top-left corner, y downwards.
//
// Label order: fixed-grid blocks in list order; inside a block the rows in
// the order of the row positions and, within a row, the columns in the order
// of the column positions. Free labels in list order. A plain sheet has one
// label, the whole sheet, and its lists hold only the guide lines drawn on it.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Archive;
class GdiDC;
struct GdiBrush;

// Shape codes of labels and guide lines.
enum FormShape : int32_t {
    kFormShapeRect = 0,      // rectangle of the box
    kFormShapeEllipse = 1,   // ellipse inscribed in the box
    kFormShapeLine = 2,      // line from the top-left to the bottom-right corner
    kFormShapeDisc = 3,      // ellipse with a centre hole of the inner diameter
    kFormShapeCutCircle = 4, // circle of the larger side, clipped to the box
};

// Layout kinds. Any value other than fixed and free is a plain sheet.
enum FormLayout : int32_t {
    kFormLayoutPlain = 0,
    kFormLayoutFixed = 1,
    kFormLayoutFree = 2,
};

// Units of the lengths of a record.
enum FormUnit : int32_t {
    kFormUnitMm = 0,
    kFormUnitInch = 1,
    kFormUnitTenthMm = 2,
};

constexpr int32_t kFormNotSet = 999; // disc kind and fifth type value when absent
constexpr uint16_t kFormVersion = 1282; // "5.2"
// The most labels one side of a record may have; readers refuse more.
constexpr int64_t kMaxFormLabels = 10000;

// One guide line: two corners, relative to the label's top-left corner (or
// to the sheet's on a plain sheet). A rectangle or ellipse takes them as
// opposite corners; a line runs from the first to the second.
struct FORMDATA_DECO {
    int32_t shape = kFormShapeRect;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    void Scale(double factor);
    friend bool operator==(const FORMDATA_DECO&, const FORMDATA_DECO&) = default;
};

using FormGuides = std::vector<FORMDATA_DECO>;

// What every label record has.
struct FormLabelBase {
    int32_t shape = kFormShapeRect;
    double width = 0.0;
    double height = 0.0;
    int32_t discKind = kFormNotSet; // kept and stored, not interpreted
    double innerDiameter = 0.0;     // centre hole of a disc label, 0 when none
    FormGuides guides;              // label-local

    friend bool operator==(const FormLabelBase&, const FormLabelBase&) = default;
};

// One block of a fixed grid: labels of one size at every combination of a
// column position (left edge) and a row position (top edge).
struct FORMDATA_FIXED : FormLabelBase {
    std::vector<double> columns;
    std::vector<double> rows;

    int64_t LabelCount() const { return int64_t(columns.size()) * int64_t(rows.size()); }
    void Scale(double factor);
    friend bool operator==(const FORMDATA_FIXED&, const FORMDATA_FIXED&) = default;
};

// One freely placed label at (x, y).
struct FORMDATA_FREE : FormLabelBase {
    double x = 0.0;
    double y = 0.0;

    void Scale(double factor);
    friend bool operator==(const FORMDATA_FREE&, const FORMDATA_FREE&) = default;
};

// The label records of one side. Only the list of the record's layout kind
// is used: blocks for a fixed grid, labels for free labels, guides for a
// plain sheet.
struct FormSide {
    std::vector<FORMDATA_FIXED> blocks;
    std::vector<FORMDATA_FREE> labels;
    FormGuides sheetGuides;

    bool Empty() const { return blocks.empty() && labels.empty() && sheetGuides.empty(); }
    // Labels of the fixed-grid blocks together.
    int64_t BlockLabelCount() const;
    void Clear();
    friend bool operator==(const FormSide&, const FormSide&) = default;
};

// One label of a side as placed on the sheet.
struct FormLabel {
    DRect box;                  // left, top, right, bottom on the sheet
    int32_t shape = kFormShapeRect;
    int32_t discKind = kFormNotSet;
    double innerDiameter = 0.0;
    const FormGuides* guides = nullptr; // label-local guide lines (never null)
};

class FORMDATA {
public:
    FORMDATA();
    // Default construction followed by CopyFrom (which mirrors a missing back side).
    FORMDATA(const FORMDATA& other);
    FORMDATA& operator=(const FORMDATA& other);
    FORMDATA(FORMDATA&&) = default;
    FORMDATA& operator=(FORMDATA&&) = default;
    ~FORMDATA() = default;

    // Copies everything but the version word; when the source has no back
    // labels, builds them by mirroring the front left-right.
    void CopyFrom(const FORMDATA& source);
    // Empties strings, lists and labels; type values 0, fifth value 999.
    void Clear();
    // Empties the media lists and the labels of both sides.
    void ClearLabels();

    bool IsFixed() const { return LayoutKind == kFormLayoutFixed; }
    bool IsFree() const { return LayoutKind == kFormLayoutFree; }
    bool IsPlain() const { return !IsFixed() && !IsFree(); }

    // Labels of the front side; the outputs take the total of the column
    // counts of all blocks and the largest row count (free: 0 and the count;
    // plain: 1 and 1).
    int32_t GetLabelCount(int32_t* columns = nullptr, int32_t* rows = nullptr) const;
    // Labels of one side (a plain sheet: 1). The back may have more than the front.
    int32_t GetSideLabelCount(BOOL front) const { return int32_t(Labels(front).size()); }
    int32_t GetLargerSideLabelCount() const { return std::max(GetSideLabelCount(1), GetSideLabelCount(0)); }
    // Box and shape of label index of one side. 0 (outputs untouched) on a
    // plain sheet or past the end.
    BOOL GetLabelRect(int32_t index, DRect& box, int32_t* shape = nullptr, BOOL front = 1) const;
    // Every label of one side in label order. A plain sheet gives one label:
    // the whole sheet with its guide lines. The guide pointers point into
    // this record and hold while its labels are not changed.
    std::vector<FormLabel> Labels(BOOL front = 1) const;

    // First media code of a side as "%3d", "" when the list is empty. The
    // back side uses the front list when its own is empty.
    std::string GetMediaTypeTextE(BOOL front) const;
    std::string GetMediaTypeTextC(BOOL front) const;
    // Same maker and model, byte for byte.
    BOOL IsSameMakerAndModel(const FORMDATA& other) const;
    // Appends the value of the first three characters of every
    // comma-separated field of text; returns 1.
    static BOOL ParseMediaTypeList(const std::string& text, std::vector<int32_t>& out);

    // Millimetres (x10) or inches (x254) to 0.1 mm; other units unchanged.
    void ConvertToTenthMm();
    // Turns the sheet a quarter: a point (x, y) goes to (y, W - x) with
    // direction non-zero, to (H - y, x) with direction 0.
    void RotateQuarterTurn(BOOL direction);
    // Appends a mirrored copy of every front label to the back side:
    // left-right when leftRight is non-zero, else top-bottom.
    void BuildMirroredBackSide(BOOL leftRight);

    // The archive form: written in the newest layout; read from every layout
    // of version 768 on. Damaged data, or more than kMaxFormLabels labels on
    // a side, raise ArchiveException (the record is then left part-filled).
    void Serialize(Archive& ar);

    // Text form. ReadText reads one record from lines[pos...]: pos and
    // lineCounter advance per line consumed, complete tells whether the
    // record may be used. Returns 0 when there is nothing more to read
    // (end of the lines, or an "END" line). A "SheetType" line that changes
    // between the fixed, free and plain kinds drops the labels read before.
    BOOL ReadText(const std::vector<std::string>& lines, std::size_t& pos, int32_t& lineCounter, BOOL& complete);
    // Appends the lines of this record; returns how many.
    int32_t WriteText(std::vector<std::string>& lines) const;

    // ---- Preview (FormPreview.cpp) ----------------------------------------
    // Lengths are truncated to whole units of the record (an inch record is
    // previewed as its 0.1 mm form). Maps the sheet isotropically onto the
    // device rectangle, the sheet centre on its centre; upright 0 exchanges
    // width and height; offset moves the window origin by -offset.
    void SetupPreviewDC(GdiDC& dc, const RECT& target, const DPoint* offset, BOOL upright) const;
    // After SetupPreviewDC: logical (0, 0) becomes the sheet's top-left corner.
    void SetOriginToSheetCorner(GdiDC& dc) const;
    // The sheet outline, every label of one side with its disc hole and its
    // dotted guide lines, with the DC's pen. Upright 0 draws the record turned
    // a quarter in direction (without highlight and white fill). selected
    // points to the label drawn with a red pen; highlight holds flags by label
    // of the side drawn (hatched when set; labels past its end are not);
    // white fills the sheet first.
    void DrawPreview(GdiDC& dc, const RECT& target, BOOL upright, BOOL direction, const int32_t* selected, BOOL front,
                     std::span<const int32_t> highlight, BOOL white) const;
    // The outline of front label index alone, with the DC's pen and no fill.
    void DrawLabelOutline(GdiDC& dc, const RECT& target, BOOL upright, BOOL direction, int32_t index) const;
    // One label or guide shape in the box (coordinates truncated): 0
    // rectangle, 1 and 3 ellipse, 2 line corner to corner, 4 circle of the
    // larger side centred on the box and cut to it. No brush: no fill.
    static void DrawLabelShape(GdiDC& dc, double left, double top, double right, double bottom, int32_t shape,
                               const GdiBrush* brush);

    friend bool operator==(const FORMDATA&, const FORMDATA&) = default;

    uint16_t Version = kFormVersion;
    std::string GroupName;
    std::string CompanyName;
    std::string ProductName;
    std::string SheetUse;
    std::string SheetSurfaces;
    std::string WizardName;
    int32_t UnitCode = kFormUnitTenthMm;
    int32_t LayoutKind = kFormLayoutPlain;
    int32_t PaperSize = 2;  // 0 free, 1 A3, 2 A4, 3 A5, 4 B4, 5 B5, 6 postcard, 7 return postcard, 8 A2, 9 letter, 10 legal
    int32_t Orientation = 0; // 0 portrait, non-zero landscape
    int32_t FifthType = kFormNotSet;
    double Width = 2100.0;
    double Height = 2970.0;
    std::vector<int32_t> MEDIATYPEE;
    std::vector<int32_t> MEDIATYPEC;
    std::vector<int32_t> BACKMEDIATYPEE;
    std::vector<int32_t> BACKMEDIATYPEC;
    FormSide Front;
    FormSide Back;

private:
    const FormSide& Side(BOOL front) const { return front ? Front : Back; }
    // Label index of a side, or false past the end (not for a plain sheet).
    bool LabelAt(const FormSide& side, int32_t index, FormLabel& label) const;
    // ReadText's handling of one label line; true when accepted.
    bool ParseLabelLine(const std::string& upper, const std::string& value);
    bool ParseFixedLine(FormSide& side, std::string_view keyword, const std::vector<std::string>& fields,
                        const std::string& value);
    bool ParseFreeLine(FormSide& side, std::string_view keyword, const std::vector<std::string>& fields,
                       const std::string& value);
    // The archive forms of one side's labels.
    void StoreSide(Archive& ar, const FormSide& side) const;
    int32_t SideCount(const FormSide& side) const;
    void LoadSide(Archive& ar, FormSide& side, int32_t count, int32_t keep, uint16_t version);
};

// A list of records that own their place (pointers into it stay valid).
using FormList = std::vector<std::unique_ptr<FORMDATA>>;

