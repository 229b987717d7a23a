/*
 * Lays out and paints a palette grid beneath a swatch of the current colour, and turns mouse moves
 * and left releases into hover tips and chosen colours. The PalettePicker member holds the grid,
 * the current colour and the tip. This widget places the grid on each resize, draws the swatch and
 * label, and gives the picker either plain moves or, over the swatch, a callback that places the
 * tip. A left release that picks a colour repaints the swatch and passes the colour to the commit
 * callback.
 */
#include "app/panes/background/BackGroundColorPage.h"

#include "app/ui/controls/BitmapButton.h"
#include "platform/ui/ControlId.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSwatchHeight = 24;
} // namespace

CBackGroundColorPage::CBackGroundColorPage(std::function<void(COLORREF)> commit, QWidget* parent)
    : QWidget(parent), m_commit(std::move(commit))
{
    setMouseTracking(true);
    m_edit = control_id::Set(new BitmapButton(this), kPaletteEdit);
    m_edit->LoadBitmaps("PALETTEL", "PALETTELD");
    m_edit->resize(m_edit->sizeHint());
    m_edit->setToolTip(QString::fromUtf8("パレットの編集"));
    connect(m_edit, &QAbstractButton::clicked, this, [this] { m_palette.EditPalette(); });
    Layout();
}

void CBackGroundColorPage::Layout()
{
    // Square cells over the page's width less the margins.
    PaletteGrid& grid = m_palette.grid;
    // The width less two 10-pixel margins is split over the columns, and the cell size is kept
    // between 8 and 24 pixels, so a very wide page stops at 24 and a very narrow one never goes
    // below 8.
    const int32_t cell = std::max(8, (width() - 2 * kMargin) / kPaletteColumns);
    grid.cellWidth = grid.cellHeight = std::min<int32_t>(cell, 24);
    // The grid starts below the swatch, with one margin above the swatch and one between them: y =
    // 10 + 10 + 24 = 44.
    grid.origin = QPoint(kMargin, kMargin + kMargin + kSwatchHeight);
    const QRect bounds = grid.Bounds();
    // The edit button's right edge sits 2 pixels past the grid's right edge, one margin below the
    // grid's bottom.
    m_edit->move(bounds.right() + 2 - m_edit->width(), bounds.bottom() + 2 + kMargin);
}

QRect CBackGroundColorPage::SwatchRect() const
{
    // The swatch shares the grid's left edge and width and sits one margin from the top.
    return QRect(Grid().origin.x(), kMargin, Grid().Bounds().width(), kSwatchHeight);
}

void CBackGroundColorPage::SetCurrentColour(COLORREF colour)
{
    m_palette.SetCurrentColour(colour);
    update();
}

bool CBackGroundColorPage::LabelIsWhite(COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // Two channels summing below 200 count as dark: pure red (255, 0, 0) has g + b = 0 and gets a
    // white label, while yellow (255, 255, 0) passes no test and gets black.
    return b + g < 200 || (b + r < 200 && g < 160) || g + r < 200;
}

QPoint CBackGroundColorPage::SwatchTipPlace(const QRect& swatch, int32_t cellHeight, const QRect& screen, QSize tip)
{
    QPoint at(swatch.left() + swatch.width() / 4, swatch.bottom() + 1 + cellHeight / 2);
    // QRect::bottom() is one less than top plus height, hence the + 1 when testing whether the tip
    // would pass the screen's bottom.
    if (at.y() + tip.height() > screen.bottom() + 1)
        at.setY(swatch.top() - tip.height());
    return PalettePicker::WithinScreenWidth(at, screen, tip);
}

void CBackGroundColorPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect swatch = SwatchRect();
    const COLORREF current = CurrentColour();
    painter.fillRect(swatch, QColorOf(current));
    painter.setPen(LabelIsWhite(current) ? Qt::white : Qt::black);
    painter.drawText(swatch, Qt::AlignCenter, QStringLiteral("選択中の色"));
    m_palette.Paint(painter);
}

void CBackGroundColorPage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Only a point inside the swatch and on no cell reaches the tip of the current colour; every
    // other point is an ordinary move for the picker.
    if (Grid().CellAt(point) >= 0 || !SwatchRect().contains(point)) {
        m_palette.MouseMove(point);
        return;
    }
    m_palette.HoverOutsideGrid(point, CurrentColour(), [this](QPoint origin, const QRect& screen) {
        // The swatch is moved by the origin the picker passes, so the tip is placed in the same
        // coordinates as the screen rectangle.
        return SwatchTipPlace(SwatchRect().translated(origin), Grid().cellHeight, screen, CColTip::Size());
    });
}

void CBackGroundColorPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Click gives a colour only when the release picks one; otherwise nothing is repainted or
    // committed.
    if (const auto chosen = m_palette.Click(event->position().toPoint())) {
        update(SwatchRect());
        m_commit(*chosen);
    }
}

// Leaving and hiding both end the picker's hover.
void CBackGroundColorPage::leaveEvent(QEvent*) { m_palette.Leave(); }

void CBackGroundColorPage::hideEvent(QHideEvent*) { m_palette.Leave(); }

void CBackGroundColorPage::resizeEvent(QResizeEvent*) { Layout(); }
