/*
 * Builds the freehand page from two buttons that start and end drawing, a wrapping help text and
 * the shared line group. The page keeps its own copy of style, colour and width text. It loads
 * them from the sheet's blocks, refreshes the group from them, pulls them back on each user change
 * and reports that change to the sheet.
 */
#include "app/panes/figure/FigFreePage.h"

#include "app/panes/figure/FigLineGroup.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/panes/figure/LinePageFields.h"
#include "platform/ui/ControlId.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFigFreePage::CFigFreePage(CFigureSheet& sheet) : QWidget(nullptr), m_sheet(sheet), m_line(new CFigLineGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* start = control_id::Set(new QPushButton(QStringLiteral("作画開始"), this), kStartId);
    start->setDefault(true);
    auto* end = control_id::Set(new QPushButton(QStringLiteral("終了"), this), kEndId);
    buttons->addWidget(start);
    buttons->addWidget(end);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // One paragraph that the label wraps to the pane's width: fixed breaks
    // would split a sentence mid-phrase wherever the pane is narrower or
    // wider than the text was laid out for.
    auto* help = new QLabel(QStringLiteral("左側のレイアウト画面でマウスをドラッグして描画してください。"
                                           "「終了」ボタを押すと終了します。マウスの右クリック、もしくは"
                                           "ESCキー押下でも終了できます。"),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addWidget(m_line);
    layout->addStretch(1);

    connect(start, &QPushButton::clicked, this, [this] { m_sheet.StartDrawing(CFigureSheet::kFreehandKind); });
    connect(end, &QPushButton::clicked, this, [this] { m_sheet.EndDrawing(); });
    // The style is taken before enabling, because choosing index 0 (透明) disables colour and width.
    connect(m_line, &CFigLineGroup::StyleChosen, this, [this] {
        TakeControls();
        EnableControls();
        Changed(kStyleChange);
    });
    connect(m_line, &CFigLineGroup::ColourChosen, this, [this] {
        // The colour is read on its own, since TakeControls copies only the style and the width
        // text.
        m_colour = m_line->Colour();
        Changed(kColourChange);
    });
    connect(m_line, &CFigLineGroup::WidthChanged, this, [this] {
        TakeControls();
        Changed(kWidthChange);
    });
}

void CFigFreePage::Load(const FigureBlocks& blocks, bool hasCurrent)
{
    // Without a current object, the kind mask is 0.
    m_kindMask = hasCurrent ? blocks.kindMask : 0;
    m_style = blocks.freehandLine.style;
    m_colour = blocks.freehandLine.color;
    m_widthText = line_page::MillimetreText(blocks.freehandLine.width);
    Refresh();
}

void CFigFreePage::GetFreeLine(LINE_PARAM& line)
{
    TakeControls();
    // The line is built from the fields just taken, and the controls are then refilled from those
    // fields.
    line_page::GatherLine(m_style, m_widthText, m_colour, line);
    ShowFields();
}

void CFigFreePage::Refresh()
{
    ShowFields();
    EnableControls();
}

bool CFigFreePage::IsEditFocused() const { return m_line->IsEditFocused(); }

void CFigFreePage::ShowFields() { m_line->Show(m_style, m_colour, m_widthText); }

void CFigFreePage::TakeControls()
{
    m_style = m_line->Style();
    m_widthText = m_line->WidthText();
}

void CFigFreePage::EnableControls()
{
    // The freehand line's enabling comes from figure_blocks for the kind mask. Colour and width
    // also need a style other than 0.
    const bool enabled = figure_blocks::EnablingOf(m_kindMask, m_kindMask != 0, false).freehandLine;
    m_line->Enable(enabled, enabled && m_style != 0);
}

// The attribute travels as the page-changed kind, with argument 0.
void CFigFreePage::Changed(int32_t attribute) { m_sheet.OnPageChanged(attribute, 0); }
