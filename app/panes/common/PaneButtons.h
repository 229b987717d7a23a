#pragma once
// The captioned buttons of the side panes and their pages (挿入, 割当): one
// size, the caption from the string table, the control id set; and the
// layout of a pane that adds objects: its 挿入 button alone on the top row,
// its property sheet below.
#include <cstdint>

class CImgTextButton;
class QVBoxLayout;
class QWidget;

namespace pane_buttons {

constexpr int kWidth = 102, kHeight = 23;
constexpr int32_t kInsertCommand = 32780;

// A button of the standard size captioned with the string captionId.
CImgTextButton* MakeCaptionButton(uint32_t captionId, int32_t id, QWidget* parent);
// The "挿入" button of a pane or page.
CImgTextButton* MakeInsertButton(QWidget* parent, int32_t id = kInsertCommand);
// Lays the pane out: the button on the top row, the sheet below it.
QVBoxLayout* StackInsertAndSheet(QWidget* pane, QWidget* insert, QWidget* sheet);

} // namespace pane_buttons
