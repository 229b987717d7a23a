#pragma once
// The rules of the gradient detail dialog and of its colour-stop bar,
// without widgets: which slider rows a gradient kind has and how their
// values map into the block; the bar's stops, their geometry, the colour at
// a position, adding, dragging, spreading and deleting stops.
#include "framework/params/DrawParams.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gradient_rules {

// What a slider row of the detail dialog edits.
enum RowKind : int32_t {
    rowNone = 0,
    rowHorizontal = 10, // 横移動
    rowVertical = 11,   // 縦移動
    rowRotation = 20,   // 回転
    rowZoom = 30,       // 拡大
    rowAmount = 40,     // 色の量
    rowProportion = 41, // 割合
    rowAspect = 50,     // 縦横比
    rowReverse = 60,    // 反転間隔
    rowRadial = 70,     // 放射数
    rowChange = 80,     // 変化間隔
};
constexpr int32_t kMaxRows = 6;

struct RowRange {
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t ticks = 10;
};

// The rows of a kind in order (an unknown kind has the rows of kind 0).
std::vector<RowKind> RowsOfKind(int32_t kind);
// Whether the kind has the "色の境目をｼｬｰﾌﾟにする" check box.
bool HasSharpBox(int32_t kind);
RowRange RangeOf(RowKind row, int32_t kind);
// The UTF-8 caption of a row.
const char* CaptionOf(RowKind row);

// The value a row shows for the block, and the block after a value.
int32_t ReadRow(const GRADIENT_PARAM& gradient, RowKind row);
void WriteRow(GRADIENT_PARAM& gradient, RowKind row, int32_t value);
// A typed row value: the text as atoi reads it, stored only when it lies in
// the row's range (compared unsigned, so negative numbers are out of range).
bool TypeRow(GRADIENT_PARAM& gradient, RowKind row, std::string_view text);

bool IsSharp(const GRADIENT_PARAM& gradient);
void SetSharp(GRADIENT_PARAM& gradient, bool sharp);
// "リセット": kind, tile side, angle, centres and the words from byte 100 on
// come back from the saved block; the stops stay.
void ResetExceptStops(GRADIENT_PARAM& gradient, const GRADIENT_PARAM& saved);

// --- The colour-stop bar ------------------------------------------------------

constexpr int32_t kMaxIntermediate = 6;
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Pixel geometry of the bar. strip: the marker strip (control 1412); union:
// the strip together with the colour band (1097).
struct BarGeometry {
    RECT strip{};
    RECT all{};
    // The x of a stop at position p (0-100).
    int32_t StopX(int32_t position) const;
    // The marker triangle of a stop at x.
    std::array<POINT, 3> Marker(int32_t x) const;
    RECT MarkerBox(int32_t x) const;
    // The position under the pointer, 1-99 (computed in doubles, so a bar
    // under 100 pixels never divides by zero).
    int32_t PositionFromX(int32_t x) const;
    // The raw relative position, percent.
    double RelativeX(int32_t x) const;
};

class StopBar {
public:
    // Opening: the intermediate stops are the block's stops 1 to count - 2.
    void Load(const GRADIENT_PARAM& gradient);
    const GRADIENT_PARAM& Gradient() const { return m_gradient; }
    // Whether both end colours are real colours (else the bar is hidden).
    bool AreEndsValid() const;

    COLORREF StartColour() const { return m_gradient.stopColors[0]; }
    COLORREF EndColour() const;
    int32_t IntermediateCount() const { return m_count; }
    int32_t Position(int32_t stop) const { return m_positions[stop]; }
    COLORREF Colour(int32_t stop) const { return m_colours[stop]; }

    int32_t SelectedStop() const { return m_selectedStop; }
    int32_t SelectedEnd() const { return m_selectedEnd; }
    int32_t DraggedStop() const { return m_draggedStop; }
    bool CanDelete() const { return m_selectedStop >= 0; }
    bool CanEqualise() const { return m_count > 0; }

    // The colour at a position 0-100, interpolated between the neighbours.
    COLORREF ColorAtPosition(int32_t position) const;

    // Selects the start end when nothing is selected; answers whether it did.
    bool SelectStartIfNone();
    // Selects an end (1 start, 2 end); no stop stays selected or dragged.
    void SelectEnd(int32_t end);
    // The colour of the selected stop or end, kNoColour for none.
    COLORREF SelectedColour() const;
    // Stores the colour in the selected stop or end; false when none is selected.
    bool SetSelectedColour(COLORREF colour);

    // The intermediate stop under the pointer, -1 for none.
    int32_t HitStop(const BarGeometry& geometry, POINT point) const;
    // 0 none, 1 the start, 2 the end.
    int32_t HitEnd(const BarGeometry& geometry, POINT point) const;

    // A press away from every stop: a new stop at the position with the
    // colour there, dragged; false when six already exist.
    bool BeginNewStop(int32_t position);
    // A press on a stop: it is dragged and selected.
    void BeginDrag(int32_t stop);
    // Moves the dragged stop; answers whether it moved.
    bool DragTo(int32_t position);
    // Drops the dragged stop. A drop onto another stop's position removes a
    // new stop again and puts an old one back; then false (no change to
    // report). Otherwise true.
    bool EndDrag();
    // Ends a running drag without its checks.
    void CancelDragChecks() { m_draggedStop = -1; }

    // "削除": removes the selected stop, then selects the start; false when
    // none is selected.
    bool DeleteSelectedStop();
    void DeleteStop(int32_t stop);
    // "均等": the stops by rank at equal steps of 100 / (count + 1).
    void Equalise();

    // Writes the stops into the block (and the bar's copy): start, the
    // intermediates in list order, end at 100.
    void CopyStopsTo(GRADIENT_PARAM& gradient);
    // The stops in list order as the band's block: kind 0, angle 0, centres 0.
    GRADIENT_PARAM BandGradient() const;

private:
    GRADIENT_PARAM m_gradient;
    int32_t m_count = 0;
    std::array<int32_t, kMaxIntermediate> m_positions{};
    std::array<COLORREF, kMaxIntermediate> m_colours{kNoColour, kNoColour, kNoColour,
                                                     kNoColour, kNoColour, kNoColour};
    int32_t m_draggedStop = -1;
    int32_t m_selectedStop = -1;
    int32_t m_selectedEnd = 0;
    int32_t m_dragStartPosition = 0;
    COLORREF m_dragStartColour = kNoColour;
};

} // namespace gradient_rules
