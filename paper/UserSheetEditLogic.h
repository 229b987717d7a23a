#pragma once
// The rules of the user-sheet editor apart from its widgets: the edited
// sheet (millimetres), the texts of its fields, the typing and spin rules,
// the paper-size table, the enabling of the controls, the checks of OK, and
// the free labels edited with the buttons and the mouse. The dialog maps
// its controls to the public members and calls the operations named after
// its handlers.
#include "paper/FormData.h"
#include "paper/PaperSizes.h"

#include <array>
#include <string>
#include <vector>

class GdiDC;

// Device pixels around a handle point that belong to the handle.
constexpr int32_t kLabelHandleReach = 3;

class UserSheetEditLogic {
public:
    // The numeric fields, in the order of their checks.
    enum Field : int32_t {
        kPaperWidth, kPaperHeight, kColumns, kRows, kLabelWidth, kLabelHeight,
        kLeftMargin, kTopMargin, kHorizontalGap, kVerticalGap, kFieldCount
    };
    enum Switch : int32_t { kFirst, kPrevious, kNext, kLast };
    struct Range {
        double low;
        double high;
    };
    // One row of the paper-size combo.
    using PaperSizeRow = ::PaperSizeRow;
    // What UpdateControlStates decides for the controls.
    struct States {
        bool sheetKinds = false, paperWidthHeight = false, labelKind = false, columns = false, rows = false;
        bool labelSize = false, margins = false, horizontalGap = false, verticalGap = false, guideLines = false;
        bool add = false, remove = false, first = false, previous = false, next = false, last = false;
        std::string switchCaption; // CP932
        // Spin ranges and positions in tenths of a millimetre (counts: whole).
        std::array<std::pair<int32_t, int32_t>, kFieldCount> spinRanges{};
        std::array<int32_t, kFieldCount> spinPositions{};
    };

    static const std::vector<PaperSizeRow>& PaperSizes();
    static int32_t FindPaperSizeIndex(int32_t code);
    // The limits of OK, and those of typing (which depend on the paper and
    // the opposite value).
    static Range OkLimit(Field field);
    Range TypingLimit(Field field) const;

    // A new user sheet: A4 portrait, fixed grid, no labels.
    UserSheetEditLogic();

    // --- Set by the caller ---------------------------------------------------
    int32_t createFlag = 0;               // 1: a new sheet
    const FormList* sheetList = nullptr;  // for the duplicate check
    FORMDATA record;                      // the edited sheet

    // --- Mirrored by the controls (texts CP932) ---------------------------
    std::string maker, name, use;
    int32_t sheetKind = -1;      // radio index = layout kind
    int32_t paperSizeIndex = -1; // combo index
    int32_t labelKind = -1;      // combo index = label shape
    std::array<std::string, kFieldCount> texts;
    int32_t currentLabel = -1;   // current free label

    double Value(Field field) const;

    // --- Operations of the dialog -------------------------------------------
    void OnInitDialog();
    void SetFieldTexts(bool counts, bool size, bool margins, bool gaps);
    void ApplyFieldsToLabels(bool clearGuides);
    States UpdateControlStates() const;
    // EN_CHANGE: the text of a field typed. True when the value was taken.
    bool OnTextChanged(Field field, const std::string& text);
    // UDN_DELTAPOS: the field's number moved by delta tenths (counts: by
    // delta); the field's text becomes the new number.
    void OnSpinDelta(Field field, int32_t delta);
    void OnPaperSizeChanged(int32_t index);
    void ResetLayout(int32_t kind);
    void OnLabelKindChanged(int32_t index);
    // The sheet name typed: kept as the record's model name too.
    void OnNameChanged(const std::string& text);

    // OK: 0 or the message of the first failing field.
    uint32_t CheckFields();
    // Questions and the no-label message go through the message box; false
    // when the user keeps editing.
    bool CheckLabelLayout();
    // The whole of OK: true when the dialog may close.
    bool OnOK();

    // The guide lines the guide-line button edits, with their area: the
    // paper of a plain sheet, the first grid block's label, or the current
    // free label. Null when there is none.
    struct GuideArea {
        FormGuides* guides = nullptr;
        double width = 0.0;
        double height = 0.0;
        int32_t shape = kFormShapeRect;
        int32_t labelMode = 1;
    };
    GuideArea GuideLineArea();

    // --- Free labels ---------------------------------------------------------
    void AddLabel();
    void DeleteLabel();
    void SwitchLabel(Switch which);
    void LoadCurrentLabel();

    // The eight handle points of the current label in logical units
    // (0 top-left, then clockwise); false without a current label.
    bool HandlePoints(std::array<POINT, 8>& points) const;
    // The handle of the current label under a device point, the DC mapped
    // like the preview with the origin on the sheet corner; -1 for none.
    int32_t HitTestHandle(const GdiDC& dc, POINT point) const;
    // The last label under a device point, or -1.
    int32_t HitTestLabel(const GdiDC& dc, POINT point) const;
    // A label rectangle (mm) with handle 0..7 dragged by (dx, dy): its edges
    // kept on the sheet and at least 3 mm apart.
    void ResizeByHandle(DRect& rect, int32_t handle, double dx, double dy) const;
    // A label rectangle moved by (dx, dy), kept on the sheet at its size.
    void MoveLabel(DRect& rect, double dx, double dy) const;

    // The drag: a press on a handle or a label starts it (true), moves give
    // the feedback copy, the release stores it.
    bool OnButtonDown(const GdiDC& dc, POINT point);
    bool IsDragging() const { return m_pressed; }
    // The record as the drag at this offset (mm) would leave it; with
    // takeFields the size and margin fields take the dragged label.
    FORMDATA DragCopy(DPoint offset, bool takeFields);
    void OnMouseMove() { m_dragging = 1; }
    void OnButtonUp(DPoint offset);
    int32_t DragHandle() const { return m_dragHandle; }

private:
    void StoreValue(Field field, double value);
    void WriteFieldTexts();
    bool LabelRect(const FORMDATA& form, DRect& rect) const;
    void ResetDrag();

    std::array<double, kFieldCount> m_values{};
    int32_t m_dragging = 0;
    int32_t m_dragHandle = -1;
    bool m_pressed = false;
};
