/*
 * Draws one paper record into a preview box and paints it. The owning dialog calls SetForm and
 * then InvalidatePreview, because SetForm only stores the record and its orientation flags and
 * does not repaint. Each paint builds a fresh image through Render. Render calls Draw, which fills
 * the box, frames it, and, when a record is set, lets the record set up the device context and
 * draw itself into Target. The record pointer is not owned, so it must outlive its use here.
 */
#include "app/dialogs/FormPreviewFrame.h"

#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QPainter>

FormPreviewFrame::FormPreviewFrame(QWidget* parent) : QWidget(parent)
{
    control_id::Set(this, kControlId);
}

void FormPreviewFrame::SetForm(const FORMDATA* form, BOOL upright, BOOL direction)
{
    m_form = form;
    m_upright = upright;
    m_direction = direction;
}

// The erase flag is ignored, and the whole widget is always scheduled for repaint.
void FormPreviewFrame::InvalidatePreview(bool) { update(); }

QImage FormPreviewFrame::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    // Draw fills only Box, so the 1-pixel rim outside it keeps the window colour filled here.
    image.fill(palette().color(QPalette::Window));
    Draw(image);
    return image;
}

// The box is inset 1 pixel on each side. For a 200×150 widget it is {1,1,199,149}.
RECT FormPreviewFrame::Box() const { return {1, 1, width() - 1, height() - 1}; }

RECT FormPreviewFrame::Target() const
{
    const RECT box = Box();
    // The target is a further 4 pixels inside the box. For the same widget it is {5,5,195,145}.
    return {box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
}

void FormPreviewFrame::Draw(QImage& image) const
{
    GdiDC dc(image);
    const RECT box = Box();
    dc.FillSolidRect(box, 0xFFFFFF);
    dc.SelectBrush(GdiBrush::Null());
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
    dc.Rectangle(box.left, box.top, box.right, box.bottom);
    if (m_form) {
        const RECT target = Target();
        m_form->SetupPreviewDC(dc, target, nullptr, m_upright);
        m_form->DrawPreview(dc, target, m_upright, m_direction, nullptr, 1, {}, 0);
    }
}

void FormPreviewFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
