/*
 * Draws the user-sheet preview and turns mouse presses, moves and releases into edits of free
 * labels through the shared UserSheetEditLogic. Each hit test and offset builds a throwaway
 * one-pixel GdiDC mapped like the preview, so device points convert to sheet units. A drag runs
 * press, moves, release: the press records m_press; each move erases the last dotted outline by
 * drawing it again with NOTXOR, then draws one at the new offset; the release erases, passes the
 * final offset to the logic and clears m_press. m_buffer holds the rendered picture plus any
 * feedback.
 */
#include "app/dialogs/UserSheetPreview.h"

#include "platform/gdi/GdiDC.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
POINT PointOf(const QMouseEvent* event)
{
    // The mouse position rounded to whole device pixels, as the GDI POINT the logic's hit tests
    // take.
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}
} // namespace

UserSheetPreview::UserSheetPreview(UserSheetEditLogic& logic, QWidget* parent)
    : FormPreviewFrame(parent), m_logic(logic)
{
    // The preview shows the logic's own record, so edits the logic makes to it appear on the next
    // render; tracking delivers moves with no button held, for the cursor change over handles.
    SetForm(&m_logic.record, 1, 0);
    setMouseTracking(true);
}

int32_t UserSheetPreview::HandleAt(POINT point) const
{
    // The one-pixel image only supplies a DC whose mapping can be set up; nothing is drawn into
    // it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    MapToSheet(dc);
    return m_logic.HitTestHandle(dc, point);
}

void UserSheetPreview::Draw(QImage& image) const
{
    FormPreviewFrame::Draw(image);
    const FORMDATA& record = m_logic.record;
    // Handles are drawn only on a free sheet whose currentLabel indexes an existing label; with -1
    // or an index past the end the base picture is left as is.
    if (!record.IsFree() || m_logic.currentLabel < 0 || std::size_t(m_logic.currentLabel) >= record.Front.labels.size())
        return;
    std::array<POINT, 8> handles;
    {
        // The GdiDC lives in its own block so it is closed before a QPainter opens on the same
        // image.
        GdiDC dc(image);
        const RECT target = Target();
        record.SetupPreviewDC(dc, target, nullptr, 1);
        record.DrawPreview(dc, target, 1, 0, &m_logic.currentLabel, 1, {}, 0);
        // With the origin moved to the sheet corner, the handle points from the logic are
        // converted to device pixels in the same mapping.
        record.SetOriginToSheetCorner(dc);
        m_logic.HandlePoints(handles);
        for (POINT& at : handles)
            at = dc.LPtoDP(at);
    }
    QPainter painter(&image);
    // Each handle is a black square centred on its point: with a reach of 3 it covers x-3 to x+2,
    // six pixels wide.
    for (const POINT& at : handles)
        painter.fillRect(at.x - kLabelHandleReach, at.y - kLabelHandleReach, 2 * kLabelHandleReach,
                         2 * kLabelHandleReach, Qt::black);
}

void UserSheetPreview::paintEvent(QPaintEvent*)
{
    // Feedback lives in the buffer; a repaint only renders when nothing is
    // being dragged, so that the outline survives being uncovered.
    if (!Dragging() || m_buffer.size() != size())
        m_buffer = Render();
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void UserSheetPreview::MapToSheet(GdiDC& dc) const
{
    m_logic.record.SetupPreviewDC(dc, Target(), nullptr, 1);
    m_logic.record.SetOriginToSheetCorner(dc);
}

DPoint UserSheetPreview::OffsetTo(POINT point) const
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    MapToSheet(dc);
    // Both points go through the same mapping, so the difference is in logical units; DPtoLP
    // yields integer POINTs, hence whole units.
    const POINT from = dc.DPtoLP(m_press), to = dc.DPtoLP(point);
    return {double(to.x - from.x), double(to.y - from.y)};
}

void UserSheetPreview::DrawDragFrame(DPoint offset, bool takeFields)
{
    // The outline is drawn from a copy with the offset applied; the record itself is not changed
    // here.
    const FORMDATA copy = m_logic.DragCopy(offset, takeFields);
    if (m_buffer.size() != size())
        m_buffer = Render();
    GdiDC dc(m_buffer);
    dc.SaveDC();
    const RECT box = Box();
    // The clip is one pixel inside the box, so the outline never touches the frame's border.
    dc.IntersectClipRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    const RECT target = Target();
    copy.SetupPreviewDC(dc, target, nullptr, 1);
    const GdiPen previousPen = dc.SelectPen(GdiPen::Create(PS_DOT, 0, 0x000000));
    // With NOTXOR, drawing the same outline twice restores the pixels, which is how EraseFeedback
    // removes it.
    const int32_t previousRop = dc.SetROP2(R2_NOTXORPEN);
    copy.DrawLabelOutline(dc, target, 1, 0, m_logic.currentLabel);
    dc.SetROP2(previousRop);
    dc.SelectPen(previousPen);
    dc.RestoreDC(-1);
    // The flag flips on every draw, so it is true only while an outline is on the buffer.
    m_feedbackShown = !m_feedbackShown;
    update();
}

void UserSheetPreview::EraseFeedback()
{
    // The erase redraws at m_offset, so m_offset must still hold the offset of the drawn outline;
    // the callers update it only after this.
    if (m_feedbackShown)
        DrawDragFrame(m_offset, false);
}

void UserSheetPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int32_t before = m_logic.currentLabel;
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    MapToSheet(dc);
    const POINT point = PointOf(event);
    // When the logic rejects the press, m_press stays idle and no drag starts.
    if (!m_logic.OnButtonDown(dc, point))
        return;
    // Picking another label re-renders so the handles move to it and the fields can reload.
    if (m_logic.currentLabel != before) {
        emit FieldsChanged();
        m_buffer = Render();
        update();
    }
    m_press = point;
    m_offset = {};
    m_feedbackShown = false;
}

void UserSheetPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!Dragging()) {
        // Over a handle of the current label the cross says it resizes.
        if (HandleAt(PointOf(event)) >= 0)
            setCursor(Qt::CrossCursor);
        else
            unsetCursor();
        return;
    }
    m_logic.OnMouseMove();
    // Erase at the old offset first, then store and draw the new one.
    EraseFeedback();
    m_offset = OffsetTo(PointOf(event));
    DrawDragFrame(m_offset, true);
    emit FieldsChanged();
}

void UserSheetPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (!Dragging())
        return;
    EraseFeedback();
    m_offset = OffsetTo(PointOf(event));
    m_logic.OnButtonUp(m_offset);
    // Putting m_press back to kIdle ends Dragging(), so paintEvent renders afresh again.
    m_press = {kIdle, kIdle};
    m_offset = {};
    m_feedbackShown = false;
    emit LabelsChanged();
    InvalidatePreview(true);
}
