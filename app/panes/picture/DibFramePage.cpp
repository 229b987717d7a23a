/*
 * Builds the cut-out page: a fixed grid of shape icons, four percent fields with spin arrows for
 * the cut-out's size and offset, and a preview that draws the picture cut to the shape, with a
 * draggable rectangle over it. The edit texts are the working values. Layout turns them into m_cut
 * inside m_pictureRect, paintEvent draws from those rectangles, and a finished drag is turned back
 * into texts by SetTexts. Each user change repaints and notifies the sheet with kChangeKind. Store
 * writes the parsed texts into the bound record, growing a bound picture part to the whole picture
 * first and shrinking it to the new cut-out afterwards.
 */
#include "app/panes/picture/DibFramePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/picture/DibSheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/parts/Parts.h"
#include "pictures/ImageParts.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace cutout = adjust::cutout;

namespace {
// GridRect and the grid widget both use this fixed grid size; the preview is never shorter than
// the minimum height.
constexpr int32_t kGridWidth = 290, kGridHeight = 255, kPreviewMinimumHeight = 90;

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
// The test is half-open, so a point on the right or bottom edge counts as outside.
bool Inside(const RECT& r, QPoint p) { return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom; }

// The move cursor: four arrows from the centre.
QCursor MoveCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 3));
    const auto arrows = [&painter] {
        painter.drawLine(4, 16, 28, 16);
        painter.drawLine(16, 4, 16, 28);
        for (const auto& head : {QPolygon({QPoint(4, 16), QPoint(9, 11), QPoint(9, 21)}),
                                 QPolygon({QPoint(28, 16), QPoint(23, 11), QPoint(23, 21)}),
                                 QPolygon({QPoint(16, 4), QPoint(11, 9), QPoint(21, 9)}),
                                 QPolygon({QPoint(16, 28), QPoint(11, 23), QPoint(21, 23)})})
            painter.drawPolygon(head);
    };
    // The arrows are drawn twice, first thick and white, then thin and black, which gives a black
    // cursor with a white rim that shows on any background.
    painter.setBrush(Qt::white);
    arrows();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    arrows();
    // The hot spot is the centre, where the four arrows meet.
    return QCursor(pixmap, 16, 16);
}

Qt::CursorShape HandleCursor(int32_t handle)
{
    // Handle numbers repeat their cursor every four: 0 and 4 get the falling diagonal, 1 and 5 the
    // vertical, 2 and 6 the rising diagonal, and 3 and 7 the horizontal.
    switch (handle % 4) {
    case 0: return Qt::SizeFDiagCursor;
    case 1: return Qt::SizeVerCursor;
    case 2: return Qt::SizeBDiagCursor;
    default: return Qt::SizeHorCursor;
    }
}

// The cut rectangle in XOR, with its handles inverted.
void DrawCutRect(QPainter& painter, const RECT& r, bool handles)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // One pixel less on the right and bottom keeps the outline inside the half-open rectangle.
    painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    if (handles) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (int32_t n = 0; n < 8; ++n) {
            const POINT c = cutout::HandlePoint(r, n);
            // Each handle is a 6 x 6 square centred on its handle point.
            painter.drawRect(QRect(c.x - 3, c.y - 3, 6, 6));
        }
    }
    painter.restore();
}
} // namespace

const std::vector<QImage>& CDibFrame::ShapeIcons()
{
    // The icons are built once, on the first call, and shared by every page; the vector index
    // equals the shape number, from 0 to kShapeCount - 1.
    static const std::vector<QImage> icons = [] {
        std::vector<QImage> out;
        for (int32_t kind = 0; kind < cutout::kShapeCount; ++kind) {
            QImage icon(32, 32, QImage::Format_RGB32);
            icon.fill(Qt::white);
            QPainter painter(&icon);
            if (kind == kCutoutNone) {
                // No cut-out: an empty frame, crossed.
                painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
                painter.drawRect(QRect(4, 4, 23, 23));
                painter.setPen(QPen(Qt::black, 1));
                painter.drawLine(4, 27, 27, 4);
            } else {
                ImageEffect effect;
                effect.CutoutShape = static_cast<int16_t>(kind);
                CDIB mask;
                // Every other shape shows the renderer's own mask at 28 x 28, drawn with a 2-pixel
                // margin inside the 32 x 32 icon.
                mask.Attach(CDIB::MakeCutoutMask(effect, 28, 28));
                GdiDC dc(painter, GdiDeviceCaps{});
                mask.Draw(dc, RECT{2, 2, 30, 30});
            }
            out.push_back(icon);
        }
        return out;
    }();
    return icons;
}

CDibFrame::CDibFrame(CDibSheet& sheet, QWidget* parent)
    : CDibAdjustPage(sheet, parent), m_sheetKind(sheet.GetSheetKind()), m_sizeControls(new QWidget(this)),
      m_reset(control_id::Set(new QPushButton(QString::fromUtf8("リセット(&R)"), this), kResetButton)),
      m_standard(control_id::Set(new QPushButton(QString::fromUtf8("標準に戻す(&S)"), this), kStandardButton)),
      m_grid(control_id::Set(new QWidget(this), kGrid)), m_preview(control_id::Set(new QWidget(this), kPreview))
{
    // The grid keeps its size; the preview takes what the pane leaves. The
    // size fields keep their room while hidden, so choosing a shape moves
    // nothing.
    auto* layout = new QVBoxLayout(this);
    m_grid->setFixedSize(kGridWidth, kGridHeight);
    layout->addWidget(m_grid);
    // The preview has the grid's width so the two line up; only its height grows with the pane.
    m_preview->setFixedWidth(kGridWidth);
    m_preview->setMinimumHeight(kPreviewMinimumHeight);
    m_preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(m_preview, 1);

    // One row for the size and one for the offset, each caption before its
    // two fields.
    auto* grid = new QGridLayout(m_sizeControls);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("サイズ(%)"), m_sizeControls), 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("オフセット(%)"), m_sizeControls), 1, 0);
    const struct {
        const char* label;
        int32_t edit, spin, low, high, row, column;
    } fields[4] = {{"横(&H)", kWidthEdit, kWidthSpin, 10, 100, 0, 1},
                   {"縦(&V)", kHeightEdit, kHeightSpin, 10, 100, 0, 4},
                   {"横(&Y)", kOffsetXEdit, kOffsetXSpin, -50, 50, 1, 1},
                   {"縦(&T)", kOffsetYEdit, kOffsetYSpin, -50, 50, 1, 4}};
    // Each row of the table gives an edit, a spin control limited to its range (10 to 100 for
    // size, -50 to 50 for offset) and a captioned place in the grid. The lambda hands that field's
    // range to OnSpin.
    for (int i = 0; i < 4; ++i) {
        const auto& f = fields[i];
        m_edits[i] = control_id::Set(new QLineEdit(m_sizeControls), f.edit);
        m_edits[i]->setFixedWidth(44);
        m_spins[i] = new SpinArrows(f.spin, m_sizeControls);
        m_spins[i]->SetRange(f.low, f.high);
        auto* label = new QLabel(QString::fromUtf8(f.label), m_sizeControls);
        label->setBuddy(m_edits[i]);
        grid->addWidget(label, f.row, f.column);
        grid->addWidget(m_edits[i], f.row, f.column + 1);
        grid->addWidget(m_spins[i], f.row, f.column + 2);
        gesture_watch::WatchAll(m_edits[i], m_spins[i]);
        connect(m_edits[i], &QLineEdit::textEdited, this, &CDibFrame::OnTextEdited);
        QLineEdit* edit = m_edits[i];
        const int32_t low = f.low, high = f.high;
        connect(m_spins[i], &SpinArrows::DeltaPos, this,
                [this, edit, low, high](int32_t delta) { OnSpin(edit, low, high, delta); });
    }
    // Stretch after the last field's columns keeps the fields packed to the left.
    grid->setColumnStretch(7, 1);
    layout->addWidget(m_sizeControls);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(m_standard);
    layout->addLayout(buttons);
    for (QWidget* w : {m_sizeControls, static_cast<QWidget*>(m_reset)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    setMouseTracking(true);
    // Mouse events pass through the grid and the preview to the page, which hit-tests them itself
    // against GridRect and m_cut.
    for (QWidget* w : {m_grid, m_preview}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setMouseTracking(true);
    }
    connect(m_reset, &QPushButton::clicked, this, &CDibFrame::OnReset);
    // The standard button only notifies the sheet with flag 1; the record is not touched here.
    connect(m_standard, &QPushButton::clicked, this, [this] { Notify(kChangeKind, 1); });
}

CDibFrame::~CDibFrame() = default;

void CDibFrame::GrowToWholePicture(CVxParts& part)
{
    // Without a bound record there is no cut-out size to work from, so the part is left as it is.
    if (m_record == nullptr)
        return;
    // The rectangle is recomputed from the record's current cut-out values, so this must run
    // before those values change, as in Store.
    part.SetRectPoints(cutout::GrowToWholePicture(part.GetRectPoints(), m_record->cutoutWidth, m_record->cutoutHeight));
    part.RecalcPoints();
}

void CDibFrame::ShrinkToCutout(CVxParts& part)
{
    if (m_record == nullptr)
        return;
    part.SetRectPoints(cutout::ShrinkToCutout(part.GetRectPoints(), m_record->CutoutShape, m_record->cutoutWidth,
                                              m_record->cutoutHeight));
    part.RecalcPoints();
}

RECT CDibFrame::GridRect() const
{
    const QRect r = m_grid->geometry();
    // Only the position follows the layout; width and height come from the fixed grid constants.
    return {r.left(), r.top(), r.left() + kGridWidth, r.top() + kGridHeight};
}

void CDibFrame::OnInitDialog()
{
    // The standard button is hidden for sheet kind 2.
    m_standard->setVisible(m_sheetKind != 2);
    // Clearing the reduced copy makes the next paint rescale it from the current picture.
    m_scaled.Clear();
    ShowRecord();
}

void CDibFrame::Reload()
{
    // The copy is cleared even without a record, since a new binding may bring a different
    // picture.
    m_scaled.Clear();
    if (m_initialised && m_record != nullptr)
        ShowRecord();
}

void CDibFrame::ShowRecord()
{
    // The texts are set first because Layout reads the cut-out from the edits, not from the
    // record.
    SetTexts({m_record->cutoutWidth, m_record->cutoutHeight, m_record->cutoutOffsetX, m_record->cutoutOffsetY});
    ShowSizeControls();
    Layout();
    update();
}

void CDibFrame::ShowSizeControls()
{
    const bool shown = m_record->CutoutShape != kCutoutNone;
    m_sizeControls->setVisible(shown);
    m_reset->setVisible(shown);
}

void CDibFrame::resizeEvent(QResizeEvent* event)
{
    CDibPage::resizeEvent(event);
    if (m_record != nullptr)
        Layout();
}

// The picture rectangle in the preview and the cut rectangle from the texts.
void CDibFrame::Layout()
{
    const RECT area = PreviewArea(m_preview);
    const RECT inner = PictureArea(area);
    // Without a picture the cut rectangle is laid out over the whole inner area.
    const RECT placed = m_picture != nullptr ? adjust::PlacePreview(inner, m_picture->Width(), m_picture->Height()) : inner;
    // The reduced copy is made for the preview's size.
    if (placed.right - placed.left != m_pictureRect.right - m_pictureRect.left ||
        placed.bottom - placed.top != m_pictureRect.bottom - m_pictureRect.top)
        m_scaled.Clear();
    m_pictureRect = placed;
    // m_cut comes from the edits rather than the record, so typed but unstored values show at
    // once.
    m_cut = cutout::CutRect(m_pictureRect, TextValues());
}

cutout::Values CDibFrame::TextValues() const
{
    const auto value = [](const QLineEdit* e, int32_t fallback) {
        bool ok = false;
        // Surrounding spaces are trimmed before parsing, so a text of " 40 " reads as 40.
        const int32_t v = e->text().trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    // Unreadable texts fall outside every range and are skipped.
    return {value(m_edits[0], -1000), value(m_edits[1], -1000), value(m_edits[2], -1000), value(m_edits[3], -1000)};
}

void CDibFrame::SetTexts(const cutout::Values& v)
{
    // m_loading makes OnTextEdited ignore anything these programmatic updates trigger.
    m_loading = true;
    const cutout::Texts t = cutout::TextsOf(v);
    const QString* texts[4] = {&t.width, &t.height, &t.offsetX, &t.offsetY};
    const int32_t values[4] = {v.width, v.height, v.offsetX, v.offsetY};
    for (int i = 0; i < 4; ++i) {
        // Unchanged texts are left alone, which keeps the cursor and selection in the edit being
        // typed in.
        if (m_edits[i]->text() != *texts[i])
            m_edits[i]->setText(*texts[i]);
        m_spins[i]->SetPos(values[i]);
    }
    m_loading = false;
}

void CDibFrame::Store()
{
    if (!CanStore())
        return;
    const cutout::Values v = cutout::StoreValues(
        {m_edits[0]->text(), m_edits[1]->text(), m_edits[2]->text(), m_edits[3]->text()}, m_record->CutoutShape);
    // The part is grown with the old cut-out values and shrunk with the new ones, so its box moves
    // from the old cut-out to the new one.
    CVxParts* part = Sheet().GetBoundPicture();
    if (part != nullptr)
        GrowToWholePicture(*part);
    m_record->cutoutWidth = v.width;
    m_record->cutoutHeight = v.height;
    m_record->cutoutOffsetX = v.offsetX;
    m_record->cutoutOffsetY = v.offsetY;
    if (part != nullptr)
        ShrinkToCutout(*part);
}

bool CDibFrame::IsEditFocused() const
{
    for (const QLineEdit* e : m_edits)
        if (e->hasFocus())
            return true;
    return false;
}

void CDibFrame::Changed(int32_t flag)
{
    update();
    Notify(kChangeKind, flag);
}

void CDibFrame::OnTextEdited()
{
    if (m_loading || m_record == nullptr || !isVisible())
        return;
    const cutout::Values v = TextValues();
    // A change counts only when some field is inside its range and differs from the record. For
    // example, typing 5 in the width (below 10), or typing back the stored 50, does nothing.
    const bool changed = (v.width >= 10 && v.width <= 100 && v.width != m_record->cutoutWidth) ||
                         (v.height >= 10 && v.height <= 100 && v.height != m_record->cutoutHeight) ||
                         (v.offsetX >= -50 && v.offsetX <= 50 && v.offsetX != m_record->cutoutOffsetX) ||
                         (v.offsetY >= -50 && v.offsetY <= 50 && v.offsetY != m_record->cutoutOffsetY);
    if (!changed)
        return;
    Layout();
    Changed();
}

void CDibFrame::OnSpin(QLineEdit* edit, int32_t low, int32_t high, int32_t delta)
{
    // An unreadable text counts as 0 here. For example, a width of 95 with a step of +10 is
    // clamped to 100.
    const int32_t v = std::clamp(edit->text().toInt() + delta, low, high);
    edit->setText(QString::number(v));
    OnTextEdited();
}

void CDibFrame::OnReset()
{
    // The fields return to default values; Layout then rebuilds the cut rectangle from the new
    // texts before the change is reported.
    SetTexts({});
    Layout();
    Changed();
}

void CDibFrame::ChooseCell(int32_t index)
{
    // When ChooseShape returns false nothing is redrawn or reported.
    if (!cutout::ChooseShape(*m_record, index))
        return;
    ShowSizeControls();
    Layout();
    Changed();
}

void CDibFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The shape grid.
    const RECT grid = GridRect();
    painter.fillRect(ToQRect(grid), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(ToQRect(grid).adjusted(0, 0, -1, -1));
    const auto& icons = ShapeIcons();
    // Without a record the no-cut-out cell is the one marked.
    const int32_t current = m_record != nullptr ? m_record->CutoutShape : kCutoutNone;
    for (int32_t i = 0; i < cutout::kShapeCount; ++i) {
        const RECT cell = cutout::CellFrame(grid, i);
        // Icons sit 2 pixels inside their cell. The current icon gets a 2-pixel blue frame, and
        // every other cell a 36 x 36 black frame.
        painter.drawImage(cell.left + 2, cell.top + 2, icons[i]);
        if (i == current) {
            painter.setPen(QPen(QColor(0, 0, 255), 2));
            painter.drawRect(QRectF(cell.left + 2, cell.top + 2, 32, 32));
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(QRect(cell.left, cell.top, 35, 35));
        }
    }

    // The preview: the picture cut to the shape at its size and offsets. The
    // rectangles follow the preview frame, which the pane's layout may move.
    if (!m_drag && m_record != nullptr)
        Layout();
    const RECT area = PreviewArea(m_preview);
    painter.fillRect(ToQRect(area), Qt::white);
    if (m_picture == nullptr || m_picture->IsEmpty() || m_record == nullptr)
        return;
    painter.save();
    painter.setClipRect(ToQRect(area));
    const int32_t pw = m_pictureRect.right - m_pictureRect.left, ph = m_pictureRect.bottom - m_pictureRect.top;
    // A reduced copy is made only when the picture is larger than its rectangle in either
    // direction. For example, a 256 x 200 picture placed at 200 x 156 is scaled once and reused
    // until Layout or Reload clears the copy.
    if (m_scaled.IsEmpty() && pw > 0 && ph > 0 && (pw < m_picture->Width() || ph < m_picture->Height()))
        m_scaled.Attach(ScaleDibNearest(m_picture->Block(), pw, ph));
    // The preview shows only the cut-out, so the record's gamma, outline, flags, brightness and
    // contrast are neutralised on a copy.
    ImageEffect shown = *m_record;
    shown.gamma = 1.0;
    shown.outline = 0;
    shown.flags = 0;
    shown.brightness = 0;
    shown.contrast = 0;
    // The cut-out values are read back from the on-screen rectangles, so the preview follows
    // unstored edits.
    const cutout::Values v = cutout::ValuesOf(m_pictureRect, m_cut);
    shown.cutoutWidth = v.width;
    shown.cutoutHeight = v.height;
    shown.cutoutOffsetX = v.offsetX;
    shown.cutoutOffsetY = v.offsetY;
    {
        GdiDC dc(painter, GdiDeviceCaps{});
        CDIB& source = m_scaled.IsEmpty() ? *m_picture : m_scaled;
        // Only the free-form shape takes its outline from the bound mask polygons.
        source.DrawPicture(dc, m_pictureRect, &shown, 0, 0, 0, 0, current == kCutoutFreeForm ? Bound().maskPolygons : nullptr,
                           0, 0);
    }
    if (current != kCutoutNone)
        DrawCutRect(painter, m_drag ? m_drag->Rect() : m_cut, !m_drag.has_value());
    painter.restore();
}

void CDibFrame::mousePressEvent(QMouseEvent* event)
{
    // Without a record the page handles no clicks of its own.
    if (m_record == nullptr) {
        CDibPage::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // A right click during a drag takes the rectangle that Cancel returns and sets the texts to
    // match it; nothing is reported to the sheet.
    if (event->button() == Qt::RightButton && m_drag) {
        m_cut = m_drag->Cancel();
        m_drag.reset();
        releaseMouse();
        unsetCursor();
        SetTexts(cutout::ValuesOf(m_pictureRect, m_cut));
        update();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (Inside(GridRect(), p)) {
        const int32_t cell = cutout::CellAt(GridRect(), p.x(), p.y());
        // A negative cell, which is a point inside the grid but not on a cell, is ignored.
        if (cell >= 0)
            ChooseCell(cell);
        return;
    }
    // A second press while dragging, or any press when no shape is chosen, is ignored.
    if (m_drag || m_record->CutoutShape == kCutoutNone)
        return;
    const int32_t handle = cutout::HandleAt(m_cut, p.x(), p.y());
    // A press must hit a handle or the inside of the cut rectangle; a press inside but away from
    // every handle starts a move.
    if (handle < 0 && !Inside(m_cut, p))
        return;
    // The move cursor is drawn once and kept for later drags.
    static const QCursor move = MoveCursor();
    setCursor(handle >= 0 ? QCursor(HandleCursor(handle)) : move);
    m_drag.emplace(m_pictureRect, m_cut, handle, POINT{p.x(), p.y()});
    // Grabbing the mouse lets the drag keep receiving moves, and the release, even outside the
    // page.
    grabMouse();
    update();
}

void CDibFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_drag) {
        // The page repaints only when Move reports that the rectangle changed.
        if (m_drag->Move({p.x(), p.y()}))
            update();
        return;
    }
    // Without a drag, the cursor shows which handle a press would take.
    const int32_t handle = m_record != nullptr && m_record->CutoutShape != kCutoutNone
                               ? cutout::HandleAt(m_cut, p.x(), p.y())
                               : -1;
    if (handle >= 0)
        setCursor(HandleCursor(handle));
    else
        unsetCursor();
}

void CDibFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drag || event->button() != Qt::LeftButton)
        return;
    // A finished drag becomes the new cut rectangle and its percent texts, and the change is
    // reported; Store later writes those texts into the record.
    m_cut = m_drag->Rect();
    m_drag.reset();
    releaseMouse();
    unsetCursor();
    SetTexts(cutout::ValuesOf(m_pictureRect, m_cut));
    Changed();
}
