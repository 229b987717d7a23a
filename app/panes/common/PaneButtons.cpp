/*
 * Builds the side panes' captioned buttons at the fixed size from the header, and the layout of a
 * pane that adds objects.
 */
#include "app/panes/common/PaneButtons.h"

#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pane_buttons {
namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
// Side-pane metrics in pixels.
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9;
} // namespace

CImgTextButton* MakeCaptionButton(uint32_t captionId, int32_t id, QWidget* parent)
{
    auto* button = control_id::Set(new CImgTextButton(parent), id);
    // The caption is loaded as UTF-8 and given to the button as its single text.
    const QString caption = QString::fromStdString(string_table::LoadUtf8(captionId));
    button->SetText(&caption, 1);
    button->setFixedSize(kWidth, kHeight);
    return button;
}

CImgTextButton* MakeInsertButton(QWidget* parent, int32_t id) { return MakeCaptionButton(kInsertCaption, id, parent); }

QVBoxLayout* StackInsertAndSheet(QWidget* pane, QWidget* insert, QWidget* sheet)
{
    auto* layout = new QVBoxLayout(pane);
    // 11 pixels at the sides, 9 at top and bottom, 9 between the rows.
    layout->setContentsMargins(kMargin, kTopMargin, kMargin, kTopMargin);
    layout->setSpacing(kGap);
    auto* top = new QHBoxLayout;
    top->addWidget(insert);
    // The stretch keeps the fixed-size button at the left.
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(sheet);
    // The closing stretch keeps the sheet at the top and leaves extra height below it.
    layout->addStretch(1);
    return layout;
}

} // namespace pane_buttons
