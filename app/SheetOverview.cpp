/*
 * Draws a document's whole sheet, front or back, as one image scaled to fit the widget on a grey
 * desk. The image is rendered lazily in paintEvent and cached until Reset or SwitchSide clears it.
 * Both of those first set the WholeSheetView's side and the document's side together.
 */
#include "app/SheetOverview.h"

#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"

#include <QPainter>

namespace {
constexpr int32_t kSheetDpi = 96;
constexpr int kMargin = 16;
} // namespace

SheetOverview::SheetOverview(CKadri7Doc& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(desk);
}

void SheetOverview::Reset()
{
    if (!m_view.IsFrontSideShown())
        m_document.SwitchSide(1, nullptr);
    m_view.SetFront(1);
    m_sheet = {};
    update();
}

void SheetOverview::SwitchSide()
{
    // Picks the opposite side: 0 while the front is shown, else 1.
    const int32_t front = m_view.IsFrontSideShown() ? 0 : 1;
    m_view.SetFront(front);
    m_document.SwitchSide(front, nullptr);
    m_sheet = {};
    update();
}

void SheetOverview::paintEvent(QPaintEvent*)
{
    if (m_sheet.isNull()) {
        m_view.DrawCounters() = {};
        DocumentRenderer renderer(m_document, &m_view);
        m_sheet = renderer.RenderSheetImage(kSheetDpi);
    }
    if (m_sheet.isNull())
        return;
    QPainter painter(this);
    const QSize room = size() - QSize(2 * kMargin, 2 * kMargin);
    // For example, a 400x600 sheet in a 532x332 widget gets room 500x300, is shown at 200x300, and
    // is placed at (166,16).
    const QSize shown = m_sheet.size().scaled(room, Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_sheet);
}
