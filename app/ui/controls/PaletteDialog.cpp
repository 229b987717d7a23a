/*
 * Runs the colour drop-down. OnInitDialog sizes the window around the grid, puts the PALETTE
 * button under the grid's right edge and drops the window under the anchor, and DoModal then runs
 * it. While shown, it grabs the mouse so that moves and releases reach it. Moves highlight cells
 * and show the colour tip, and a release ends the dialog. The grab is given up over the PALETTE
 * button and while the editor runs.
 */
#include "app/ui/controls/PaletteDialog.h"

#include "app/ui/controls/BitmapButton.h"
#include "app/ui/controls/PaletteConfigDlg.h"
#include "app/ui/controls/PopupPlacement.h"
#include "app/ui/controls/DialogFont.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kPaletteButtonId = 1177;
constexpr int kColourLabelId = 2281;
} // namespace

CPaletteDialog::CPaletteDialog(QWidget* anchor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The anchor is taken in screen coordinates at construction; a null anchor leaves an empty
    // rectangle.
    if (anchor)
        m_anchorRect = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    setMouseTracking(true);
    setFont(DialogFont("ＭＳ Ｐゴシック", 9));
    m_paletteButton = control_id::Set(new BitmapButton(this), kPaletteButtonId);
    m_paletteButton->setText(QStringLiteral("PALETTE"));
    m_paletteButton->setFocusPolicy(Qt::NoFocus);
    connect(m_paletteButton, &QAbstractButton::clicked, this, &CPaletteDialog::OnPalette);
    control_id::Set(new QLabel(QStringLiteral("R:255, G:255, B:255"), this), kColourLabelId);
}

CPaletteDialog::~CPaletteDialog()
{
    m_tip.Hide();
    Capture(false);
}

int32_t CPaletteDialog::DoModal()
{
    OnInitDialog();
    return modal_dialog::Run(*this);
}

void CPaletteDialog::OnInitDialog()
{
    m_grid.origin = QPoint(m_margin, m_margin);
    // The column and row counts must be known before Bounds can give the size that the window and
    // button are placed from.
    GetPalette(m_grid.columns, m_grid.rows);
    const QRect grid = m_grid.Bounds();
    m_paletteButton->LoadBitmaps("PALETTEU", "PALETTED");
    const QSize button = m_paletteButton->size();
    m_paletteButton->move(grid.left() + grid.width() + 1 - button.width(),
                          grid.top() + grid.height() + m_margin + 1);
    control_id::Find(this, kColourLabelId)->hide();
    // The width adds a margin on each side plus 2 for the frame. The height adds margins above,
    // between the grid and the button, and below. With margin 4, a 120 x 120 grid and a 20-pixel
    // button give 130 x 154.
    const QSize size(grid.width() + 2 * m_margin + 2, grid.height() + 3 * m_margin + button.height() + 2);
    setFixedSize(size);
    setGeometry(DropDownGeometry(m_anchorRect, size, ScreenSize()));
    // Cached for hit-testing in OnMouseMove, because the grab sends moves over the button to the
    // dialog.
    m_buttonRect = m_paletteButton->geometry();
    // The current colour's cell starts highlighted, and the highlight returns to it when the
    // pointer leaves the grid.
    m_hotCell = HotCellOfColour(m_colour);
}

QSize CPaletteDialog::ScreenSize() const
{
    const QScreen* where = screen();
    return where ? where->geometry().size() : QSize(1 << 16, 1 << 16);
}

void CPaletteDialog::Capture(bool take)
{
    if (take == m_captured)
        return;
    m_captured = take;
    if (take)
        grabMouse();
    else
        releaseMouse();
}

void CPaletteDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FrameRect(painter, rect(), QColor(0x80, 0x80, 0x80));
    PaintPaletteGrid(painter, m_grid, ColorPalette(), m_hotCell);
}

void CPaletteDialog::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(event->position().toPoint()); }

void CPaletteDialog::OnMouseMove(QPoint point)
{
    if (m_buttonRect.contains(point)) {
        Capture(false);
        m_tip.Hide();
        return;
    }
    // On the first move back from the button, the grab is only taken again.
    if (!m_captured) {
        Capture(true);
        m_tip.Hide();
        return;
    }
    // Over the anchor, mapped into this dialog's coordinates, the tip shows the current colour.
    const QRect anchor(mapFromGlobal(m_anchorRect.topLeft()), m_anchorRect.size());
    if (anchor.contains(point)) {
        m_tip.Show(this);
        PlaceTipAt(anchor);
        m_tip.SetColor(m_colour);
        return;
    }
    const int32_t cell = m_grid.CellAt(point);
    if (cell >= 0) {
        m_tip.Show(this);
        SetHotCell(cell);
        PlaceTipAt(m_grid.CellRect(cell));
        m_tip.SetColor(PaletteColour(cell));
        return;
    }
    SetHotCell(HotCellOfColour(m_colour));
    m_tip.Hide();
}

void CPaletteDialog::SetHotCell(int32_t cell)
{
    // Only the old and new cells are invalidated, not the whole grid.
    if (cell == m_hotCell)
        return;
    if (m_hotCell >= 0)
        update(m_grid.CellRect(m_hotCell));
    if (cell >= 0)
        update(m_grid.CellRect(cell));
    m_hotCell = cell;
}

void CPaletteDialog::PlaceTipAt(const QRect& clientRect)
{
    const QRect onScreen(mapToGlobal(clientRect.topLeft()), clientRect.size());
    m_tip.MoveTo(TipAtCell(CColTip::Size(), onScreen, ScreenSize(), m_grid.cellWidth, m_grid.cellHeight));
}

void CPaletteDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_tip.Hide();
    if (event->button() == Qt::LeftButton) {
        const int32_t cell = m_grid.CellAt(event->position().toPoint());
        if (cell >= 0) {
            m_colour = PaletteColour(cell);
            done(message_box::idOk);
            return;
        }
    }
    // A left release off the grid or a right release cancels; other buttons leave the drop-down
    // open.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        done(message_box::idCancel);
}

void CPaletteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grab is taken after the base class has made the window visible.
    Capture(true);
}

void CPaletteDialog::accept() { done(message_box::idOk); }

void CPaletteDialog::reject() { done(message_box::idCancel); }

void CPaletteDialog::hideEvent(QHideEvent* event)
{
    m_tip.Hide();
    Capture(false);
    QDialog::hideEvent(event);
}

void CPaletteDialog::OnPalette()
{
    Capture(false);
    // The editor changes the shared palette in place, so a copy is kept to undo the edits on
    // Cancel. The grab is dropped so that the editor gets the mouse.
    const PaletteTable saved = ColorPalette();
    CPaletteConfigDlg editor(this);
    if (editor.DoModal() == message_box::idOk)
        update();
    else
        ColorPalette() = saved;
    Capture(true);
}
