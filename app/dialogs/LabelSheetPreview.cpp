/*
 * Draws a label sheet into the widget's image and finds the label under a point. Draw paints the
 * background, then the sheet with the selected label flagged. It then maps each filled label to
 * device pixels on a throwaway 1×1 DC, paints those fills with QPainter, and draws the sheet
 * outlines again on top. LabelAt uses the same mapping (MapToSheet, then LabelDeviceRect), so a
 * hit matches what was filled. Each setter stores its value and calls update, so the next paint
 * picks it up.
 */
#include "app/dialogs/LabelSheetPreview.h"

#include "platform/gdi/GdiDC.h"

#include <QMouseEvent>
#include <QPainter>

LabelSheetPreview::LabelSheetPreview(QWidget* parent) : FormPreviewFrame(parent) {}

void LabelSheetPreview::SetSheet(const FORMDATA* paper, BOOL front, COLORREF background)
{
    // Only the pointer is kept, so the sheet must stay alive for as long as it is set here.
    m_paper = paper;
    m_front = front;
    m_background = background;
    update();
}

void LabelSheetPreview::SetLabelFills(std::vector<COLORREF> fills)
{
    m_fills = std::move(fills);
    update();
}

void LabelSheetPreview::SetSelectedLabel(int32_t label)
{
    m_selected = label;
    update();
}

// Needs a sheet; Draw and LabelAt test m_paper for null before they reach this.
int32_t LabelSheetPreview::SideLabelCount() const { return m_paper->GetSideLabelCount(m_front); }

// The preview scale for the widget's target, then the origin moved to the sheet corner, so label
// rectangles come out in the widget's pixels.
void LabelSheetPreview::MapToSheet(GdiDC& dc) const
{
    m_paper->SetupPreviewDC(dc, Target(), nullptr, 1);
    m_paper->SetOriginToSheetCorner(dc);
}

RECT LabelSheetPreview::LabelDeviceRect(GdiDC& dc, int32_t label) const
{
    DRect box;
    // A label the sheet has no rectangle for yields {0,0,0,0}; no point lies inside it and its
    // fill covers no pixels.
    if (!m_paper->GetLabelRect(label, box, nullptr, m_front))
        return {};
    // Logical coordinates are cut to whole units before mapping.
    RECT rect{int32_t(box.left), int32_t(box.top), int32_t(box.right), int32_t(box.bottom)};
    dc.LPtoDP(rect);
    // The mapping can reverse an axis, so the corners are put in order: a mapped left 120 and
    // right 40 becomes left 40 and right 120, which both the half-open hit test and the fill
    // rectangle need.
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
}

void LabelSheetPreview::Draw(QImage& image) const
{
    const RECT target = Target();
    // No sheet or a plain sheet gives zero labels, so only the background is drawn.
    const int32_t labels = m_paper && !m_paper->IsPlain() ? SideLabelCount() : 0;
    {
        GdiDC dc(image);
        dc.FillSolidRect(Box(), m_background);
        if (labels <= 0)
            return;
        // One flag for every label of the side drawn, which may have more
        // labels than the front.
        std::vector<int32_t> highlight(std::size_t(labels), 0);
        // A selection outside the side's labels sets no flag: selected 5 with 4 labels leaves
        // every flag 0.
        if (m_selected >= 0 && std::size_t(m_selected) < highlight.size())
            highlight[std::size_t(m_selected)] = 1;
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
        m_paper->SetupPreviewDC(dc, target, nullptr, 1);
        // The inner scope closes this DC before the fill pass and the QPainter open the same
        // image.
        m_paper->DrawPreview(dc, target, 1, 0, m_selected >= 0 ? &m_selected : nullptr, m_front, highlight, 1);
    }
    std::vector<std::pair<RECT, COLORREF>> fills;
    {
        // The 1×1 image exists only to carry the coordinate mapping; nothing drawn on it is kept.
        QImage scratch(1, 1, QImage::Format_RGB32);
        GdiDC dc(scratch);
        MapToSheet(dc);
        // The loop stops at the smaller of the label count and the fill list, so extra colours are
        // ignored.
        for (int32_t label = 0; label < labels && std::size_t(label) < m_fills.size(); ++label)
            if (m_fills[std::size_t(label)] != kNoFill)
                fills.emplace_back(LabelDeviceRect(dc, label), m_fills[std::size_t(label)]);
    }
    // Without fills the first pass is already the finished picture.
    if (fills.empty())
        return;
    {
        QPainter painter(&image);
        for (const auto& [rect, colour] : fills)
            painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                             QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    // The outlines again, over the fills.
    GdiDC dc(image);
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
    m_paper->SetupPreviewDC(dc, target, nullptr, 1);
    // This pass passes no selection and no highlight flags, and redraws only the outlines on top
    // of the fills.
    m_paper->DrawPreview(dc, target, 1, 0, nullptr, m_front, {}, 0);
}

int32_t LabelSheetPreview::LabelAt(QPoint point) const
{
    if (!m_paper || m_paper->IsPlain())
        return -1;
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    MapToSheet(dc);
    const int32_t labels = SideLabelCount();
    // Labels are tested in index order, so where two rectangles overlap the lower index wins.
    for (int32_t label = 0; label < labels; ++label) {
        const RECT rect = LabelDeviceRect(dc, label);
        if (point.x() >= rect.left && point.x() < rect.right && point.y() >= rect.top && point.y() < rect.bottom)
            return label;
    }
    return -1;
}

void LabelSheetPreview::mousePressEvent(QMouseEvent* event)
{
    // Only the point is sent; the receiver can turn it into a label with LabelAt. The base class
    // still handles the press.
    if (event->button() == Qt::LeftButton)
        emit LabelPressed(event->position().toPoint());
    FormPreviewFrame::mousePressEvent(event);
}
