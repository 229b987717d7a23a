/*
 * Runs the colour-stop bar: the widget draws and takes input, gradient_rules::StopBar m_bar holds
 * the stops, the selection and any drag, and BarGeometry m_geometry turns pixels into positions
 * and marker shapes. OnInitDialog loads m_bar from gradient. A press selects an end or starts
 * dragging an existing or new stop, moves update the dragged position, and the release ends the
 * drag. Handlers that change the stops refresh the colour button, the two buttons' enabled states
 * and the paint, then emit StopsChanged. The strip and area frames stay hidden and serve only as
 * rectangles.
 */
#include "app/ui/GradColorDlg.h"

#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/DialogFont.h"
#include "app/ui/controls/PaletteDialog.h"
#include "platform/ui/ControlId.h"
#include "app/ui/GradientPreview.h"

#include <QCursor>
#include <algorithm>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using namespace gradient_rules;

namespace {
// The panel's client size in pixels (template 610).
constexpr int32_t kWidth = 260, kHeight = 70;

// QRect's right and bottom are inclusive, RECT's are one past them: QRect(8, 2, 244, 10) gives
// RECT {8, 2, 252, 12}.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
// The inverse of ToRect: RECT {8, 2, 252, 12} becomes the QRect from (8, 2) to (251, 11).
QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
POINT ToPoint(const QPoint& p) { return POINT{p.x(), p.y()}; }
} // namespace

// m_geometry is read from the frames' geometry at the end, so it must come after their setGeometry
// calls.
CGradColorDlg::CGradColorDlg(QWidget* owner) : QWidget(owner)
{
    control_id::Set(this, kTemplateId);
    setFont(DialogFont("ＭＳ Ｐゴシック", 8));
    setFixedSize(kWidth, kHeight);
    m_strip = control_id::Set(new QFrame(this), kMarkerStrip);
    m_strip->setGeometry(8, 2, kWidth - 16, 10);
    // The area is 4 pixels wider than the strip on each side; presses are tested against it so the
    // end markers at the strip's edges can be hit.
    m_area = control_id::Set(new QFrame(this), kMarkerArea);
    m_area->setGeometry(4, 2, kWidth - 8, 10);
    m_band = control_id::Set(new QFrame(this), kBand);
    m_band->setFrameShape(QFrame::Box);
    m_band->setGeometry(8, 12, kWidth - 16, 20);
    // Clicks on the band reach the panel itself, whose mouse handlers do the hit testing.
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_strip->hide();
    m_area->hide();

    m_colourButton = control_id::Set(new CColorButton(this), kColourButton);
    m_colourButton->setText(QStringLiteral("色が表示"));
    m_colourButton->setGeometry(8, 40, 80, 24);
    m_equalise = control_id::Set(new QPushButton(QStringLiteral("均等"), this), kEqualise);
    m_equalise->setGeometry(kWidth - 136, 40, 60, 24);
    m_delete = control_id::Set(new QPushButton(QStringLiteral("削除"), this), kDelete);
    m_delete->setGeometry(kWidth - 68, 40, 60, 24);
    connect(m_colourButton, &QPushButton::clicked, this, &CGradColorDlg::OnColourButton);
    connect(m_equalise, &QPushButton::clicked, this, &CGradColorDlg::OnEqualise);
    connect(m_delete, &QPushButton::clicked, this, &CGradColorDlg::OnDelete);

    m_geometry.strip = ToRect(m_strip->geometry());
    // The strip and band together, (8, 2) to (251, 31), stored as RECT {8, 2, 252, 32};
    // KeepPointerInside confines the pointer to it.
    m_geometry.all = ToRect(m_strip->geometry().united(m_band->geometry()));
}

CGradColorDlg::~CGradColorDlg() = default;

// A null placeholder answers 0 and leaves the panel where it was.
int32_t CGradColorDlg::CreateInPlace(QWidget* placeholder)
{
    if (!placeholder)
        return 0;
    move(placeholder->pos() + QPoint(2, 2));
    placeholder->show();
    return 1;
}

// gradient must be set first. When AreEndsValid answers false the panel is hidden, and
// OnColourButton then does nothing.
void CGradColorDlg::OnInitDialog()
{
    m_bar.Load(gradient);
    ShowSelectedColour();
    UpdateButtons();
    if (!m_bar.AreEndsValid())
        hide();
    update();
}

// The enabled states follow the bar's rules, so they are refreshed after each change of selection
// or stop count.
void CGradColorDlg::UpdateButtons()
{
    m_delete->setEnabled(m_bar.CanDelete());
    m_equalise->setEnabled(m_bar.CanEqualise());
}

void CGradColorDlg::ShowSelectedColour()
{
    m_colourButton->m_colour = m_bar.SelectedColour();
    m_colourButton->update();
}

// The band's gray frame takes one pixel, so the gradient fills the band shrunk by 1 on every side.
// Ends are drawn first, then intermediate stops in index order, so a later marker covers an
// earlier one it overlaps.
void CGradColorDlg::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().window().color());
    const QRect band = m_band->geometry();
    PaintGradient(image, band.adjusted(1, 1, -1, -1), m_bar.BandGradient(), 64);
    QPainter painter(&image);
    painter.setPen(Qt::gray);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    auto marker = [&](int32_t x, const QColor& fill) {
        const auto corners = m_geometry.Marker(x);
        const QPoint polygon[3] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                   {corners[2].x, corners[2].y}};
        painter.setPen(Qt::black);
        painter.setBrush(fill);
        painter.drawPolygon(polygon, 3);
    };
    // The end markers sit on the strip shrunk by one pixel.
    marker(m_geometry.strip.left + 1, m_bar.SelectedEnd() == 1 ? Qt::black : Qt::white);
    // strip.right is one past the last pixel, so right - 1 is on it. SelectedEnd 1 fills the left
    // end black, 2 the right one, 0 neither.
    marker(m_geometry.strip.right - 1, m_bar.SelectedEnd() == 2 ? Qt::black : Qt::white);
    for (int32_t i = 0; i < m_bar.IntermediateCount(); ++i) {
        // The dragged stop is skipped here and drawn last as an outline.
        if (i == m_bar.DraggedStop())
            continue;
        // While a drag is on, no marker is filled as selected.
        const bool selected = i == m_bar.SelectedStop() && m_bar.DraggedStop() < 0;
        marker(m_geometry.StopX(m_bar.Position(i)), selected ? Qt::black : Qt::gray);
    }
    // XOR with a white pen inverts the pixels under the outline, so it shows on any band colour.
    if (m_bar.DraggedStop() >= 0) {
        // The dragged marker as an inverted outline.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const auto corners = m_geometry.Marker(m_geometry.StopX(m_bar.Position(m_bar.DraggedStop())));
        const QPoint polygon[3] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                   {corners[2].x, corners[2].y}};
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon, 3);
    }
    painter.end();
    QPainter(this).drawImage(0, 0, image);
}

// Only left presses inside the area or band count. A stop under the pointer wins over an end
// marker, since the end test runs only when no stop is hit. An end is just selected, without
// capture. A hit stop starts a drag; an empty spot starts a new stop at the pointer's position
// unless kMaxIntermediate stops exist already. Either way the mouse stays grabbed until release.
void CGradColorDlg::mousePressEvent(QMouseEvent* event)
{
    const POINT point = ToPoint(event->position().toPoint());
    const QRect inside = m_area->geometry().united(m_band->geometry());
    if (event->button() != Qt::LeftButton || !inside.contains(event->position().toPoint()))
        return;
    const int32_t stop = m_bar.HitStop(m_geometry, point);
    // 0 means no end was hit.
    const int32_t end = stop < 0 ? m_bar.HitEnd(m_geometry, point) : 0;
    if (end != 0) {
        m_bar.SelectEnd(end);
    } else if (stop >= 0 || m_bar.IntermediateCount() < kMaxIntermediate) {
        if (stop >= 0)
            m_bar.BeginDrag(stop);
        else
            m_bar.BeginNewStop(m_geometry.PositionFromX(point.x));
        m_captured = true;
        grabMouse();
    }
    // Refreshed even when nothing changed, as for a press on an empty spot with the bar full.
    ShowSelectedColour();
    UpdateButtons();
    update();
}

// Widened one pixel left and right. With all = RECT {8, 2, 252, 32} the allowed area runs from (7,
// 2) to (252, 31); a pointer at (300, 20) is put back at (252, 20).
void CGradColorDlg::KeepPointerInside()
{
    // The pointer stays over the strip and the band while a stop is dragged.
    const QRect allowed = ToQRect(m_geometry.all).adjusted(-1, 0, 1, 0);
    const QPoint local = mapFromGlobal(QCursor::pos());
    if (!allowed.contains(local)) {
        const QPoint clamped(std::clamp(local.x(), allowed.left(), allowed.right()),
                             std::clamp(local.y(), allowed.top(), allowed.bottom()));
        QCursor::setPos(mapToGlobal(clamped));
    }
}

// Ignored unless a press started a drag. DragTo answers whether the position changed, and only
// then is the panel repainted.
void CGradColorDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_captured)
        return;
    KeepPointerInside();
    if (m_bar.DragTo(m_geometry.PositionFromX(event->position().toPoint().x())))
        update();
}

// The release of any button ends a captured drag. Capture is dropped before EndDrag, and the owner
// hears of it only when EndDrag answers true.
void CGradColorDlg::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_captured)
        return;
    m_captured = false;
    releaseMouse();
    const bool changed = m_bar.EndDrag();
    ShowSelectedColour();
    UpdateButtons();
    update();
    if (changed)
        NotifyOwner();
}

// Deletes the stop under the pointer; ends are never hit here, and the test rectangle, strip plus
// band, is narrower than the press area. The double click's first press may have started a drag,
// which is released with its checks cancelled. BeginDrag and CancelDragChecks are then called on
// the hit stop before OnDelete, which deletes the bar's selected stop.
void CGradColorDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QRect inside = m_strip->geometry().united(m_band->geometry());
    if (!inside.contains(event->position().toPoint()))
        return;
    const int32_t stop = m_bar.HitStop(m_geometry, ToPoint(event->position().toPoint()));
    if (stop < 0)
        return;
    if (m_captured) {
        m_captured = false;
        releaseMouse();
        m_bar.CancelDragChecks();
    }
    m_bar.BeginDrag(stop);
    m_bar.CancelDragChecks();
    OnDelete();
}

// Nothing is refreshed or reported when DeleteSelectedStop answers false.
void CGradColorDlg::OnDelete()
{
    if (!m_bar.DeleteSelectedStop())
        return;
    ShowSelectedColour();
    UpdateButtons();
    update();
    NotifyOwner();
}

// Reports to the owner every time, whether or not a position moved.
void CGradColorDlg::OnEqualise()
{
    m_bar.Equalise();
    ShowSelectedColour();
    UpdateButtons();
    update();
    NotifyOwner();
}

// Does nothing while hidden or when neither a stop nor an end is selected. The palette opens on
// the selected colour and only a result of 1 is applied; the buttons are not refreshed, as a
// colour change leaves the stop count as it was.
void CGradColorDlg::OnColourButton()
{
    if (isHidden() || (m_bar.SelectedStop() < 0 && m_bar.SelectedEnd() == 0))
        return;
    CPaletteDialog palette(m_colourButton, this);
    palette.m_colour = m_bar.SelectedColour();
    if (palette.DoModal() != 1)
        return;
    m_bar.SetSelectedColour(palette.m_colour);
    ShowSelectedColour();
    update();
    NotifyOwner();
}
