#pragma once
// Rules of the print settings sheet's print and position pages, apart from
// their widgets: how typed counts are clamped and corrected, the paper
// summary of the note box, the offset scroll steps and texts, and what the
// print page reads from and writes into the document and the view.
#include "app/document/EditViewServices.h"

#include <cstdint>
#include <optional>
#include <string>

class CKadri7Doc;
class FORMDATA;

namespace print_sheet {

constexpr int32_t kMaxCount = 999;
constexpr int32_t kMaxOffset = 200; // 0.1 mm

// A count typed into an edit (copies, cards per person): the number when it
// is 1..999, 999 when larger, 1 for 0, a negative number or no number.
int32_t ClampTypedCount(const std::string& text);
// What the edit shows after it lost the focus: "1" for 0 or less (or no
// number), "999" for 1000 or more; nothing when the text stays.
std::optional<std::string> CorrectedCountText(const std::string& text);

// The note box's paper summary (CP932): maker and product, paper size name,
// the sheet size in the paper's unit, how the sheet lies and the print offset.
std::string PaperSummary(const FORMDATA& paper, int32_t horizontal, int32_t offsetX, int32_t offsetY);

// Scroll codes of the offset bars.
enum ScrollCode : int32_t {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};
// The offset after a scroll code from value (position for the thumb codes),
// clamped to -200..200. The top goes to 0 and the bottom to +200.
int32_t ScrollOffset(int32_t value, int32_t code, int32_t position);
// "%.1fmm" of the offset in millimetres.
std::string OffsetText(int32_t tenths);

// The print page's working record.
struct PrintFrameRecord {
    FramePrintSettings frame;
    int32_t copies = 1;
    int32_t side = 0;          // 0 front, 1 back, 2 both
    int32_t startWithBack = 0;
    int32_t alternate = 1;     // "表裏交互に印刷"
};

// The record of a document and the view's settings (copies 1). On a plain
// sheet crop marks are off.
PrintFrameRecord LoadFrameRecord(const CKadri7Doc& doc, const FramePrintSettings& view);
// The back-side checks take part only when both sides print.
inline bool BackChecksEnabled(const PrintFrameRecord& record) { return record.side == 2; }
// Crop marks can be chosen only on a sheet with labels.
bool CropMarksEnabled(const CKadri7Doc& doc);
// Writes the print side and, with both sides, start-with-back and the
// not-alternating word; answers the view's settings.
FramePrintSettings ApplyFrameRecord(const PrintFrameRecord& record, CKadri7Doc& doc);

} // namespace print_sheet
