/*
 * Builds the gradient picker's widgets and keeps them in step with a GradientPickerModel owned by
 * the caller. Each user action (a style cell, a sample button, the detail dialog, reverse, reset)
 * first changes the model. ShowPresetButtons then reads the model back into the sample bar, the
 * buttons, the grid and the preview, and Changed emits changed(). The style grid and the preview
 * frame hold references into the model and read it only when they paint, so the model must outlive
 * the picker. Actions that can move the selected style (Reload, detail, reset) also run the grid's
 * SetupScroll again.
 */
#include "app/ui/controls/GradientPicker.h"

#include "platform/ui/ControlId.h"
#include "app/ui/GradButton.h"
#include "app/ui/GradDetailDlg.h"
#include "app/ui/GradientPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace gp = gradient_presets;

namespace {
// Previews are drawn with the small tile and the angle negated.
void PaintPreview(QImage& image, const QRect& rect, GRADIENT_PARAM sample)
{
    // The sample arrives by value, so negating its angle leaves the caller's gradient as it was.
    sample.angle = -sample.angle;
    PaintGradient(image, rect, sample, GradientPicker::kPreviewSide);
}

// Compares the count and the whole of both fixed stop arrays, not only the first stopCount
// entries.
bool SameStops(const GRADIENT_PARAM& a, const GRADIENT_PARAM& b)
{
    return a.stopCount == b.stopCount && std::equal(std::begin(a.stopPositions), std::end(a.stopPositions), b.stopPositions) &&
           std::equal(std::begin(a.stopColors), std::end(a.stopColors), b.stopColors);
}
} // namespace

// The preview of the current gradient.
class GradientPreviewFrame : public QFrame {
public:
    // Keeps a reference to the gradient, not a copy, so each repaint shows its present value; the
    // gradient must outlive the frame.
    GradientPreviewFrame(const GRADIENT_PARAM& gradient, QWidget* parent) : QFrame(parent), m_gradient(gradient)
    {
        setFrameStyle(QFrame::Box);
        setMinimumSize(64, 40);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The gradient is painted 3 pixels in from each edge on a white image, leaving a white
        // margin inside the box.
        PaintPreview(image, rect().adjusted(3, 3, -3, -3), m_gradient);
        // Only the part inside the 1-pixel border is copied back, so the frame that
        // QFrame::paintEvent drew stays visible.
        QPainter(this).drawImage(QRect(1, 1, width() - 2, height() - 2), image, QRect(1, 1, width() - 2, height() - 2));
    }

private:
    const GRADIENT_PARAM& m_gradient;
};

// The grid of gradient styles, drawn in the current stops, scrolled by rows.
// The rendered cells are kept while the stops and the size stay, so that a
// click on a cell repaints only the selection frames.
class GradientStyleGrid : public QFrame {
public:
    GradientStyleGrid(const GradientPickerModel& model, QWidget* parent) : QFrame(parent), m_model(model)
    {
        setFrameStyle(QFrame::Box);
        setMinimumSize(240, 120);
    }

    // Called with the cell index when a left click lands on a cell; while it is empty, clicks do
    // nothing.
    std::function<void(int32_t)> cellClicked;
    // Set by the picker after construction; resizeEvent skips SetupScroll while it is null, and
    // SetupScroll uses it without a check.
    QScrollBar* scroll = nullptr;

    // Computed afresh from the inner size on each call, so it follows every resize without cached
    // state.
    GradientPickerModel::GridLayout Layout() const
    {
        return GradientPickerModel::LayoutStyleGrid(Inner().width(), Inner().height());
    }
    // The contents rectangle shrunk by one more pixel on each side; rendering, hit tests and
    // offsets are all relative to its top-left corner.
    QRect Inner() const { return contentsRect().adjusted(1, 1, -1, -1); }
    int32_t Offset() const { return m_offset; }

    // The bar's range and the offset that shows the selected row.
    void SetupScroll()
    {
        const GradientPickerModel::GridLayout layout = Layout();
        // The row of the selected cell, or -1 when none is selected, which OffsetForRow turns into
        // offset 0.
        const int32_t row = m_model.selectedCell < 0 ? -1 : m_model.selectedCell / gp::kStyleColumns;
        m_offset = GradientPickerModel::OffsetForRow(layout, row, Inner().height());
        // Blocking the bar's signals keeps setValue from calling back into ScrollTo through the
        // picker's valueChanged connection.
        const QSignalBlocker block(scroll);
        // Example: content height 200, inner height 120 and no slack give a range of 0 to 80; when
        // all rows fit, the maximum stays 0.
        scroll->setRange(0, std::max(0, layout.contentHeight - Inner().height() + m_model.options.styleScrollSlack));
        scroll->setPageStep(Inner().height());
        // A degenerate layout can give a row step of 0 or less; the single step is kept at least
        // 1.
        scroll->setSingleStep(std::max(1, layout.RowStep()));
        scroll->setValue(m_offset);
        update();
    }

    // A bar position: the offset goes to the row step below it.
    void ScrollTo(int32_t position)
    {
        const int32_t step = std::max(1, Layout().RowStep());
        // Integer division rounds down to a row boundary: with a step of 40, position 95 gives
        // offset 80.
        m_offset = position / step * step;
        update();
    }

    // Renders the cells (when the stops or the size changed) and the frames.
    void Render(QImage& target)
    {
        const QRect inner = Inner();
        const GradientPickerModel::GridLayout layout = Layout();
        // The cached cells are redrawn only when the inner width, the content height or the stops
        // differ from those they were drawn with; a click that only moves the selection reuses
        // them.
        if (m_cells.size() != QSize(inner.width(), layout.contentHeight) || !SameStops(m_cellStops, m_model.gradient)) {
            m_cells = QImage(inner.width(), std::max(1, layout.contentHeight), QImage::Format_RGB32);
            m_cells.fill(Qt::white);
            for (int32_t cell = 0; cell < gp::kStyleCells; ++cell) {
                const RECT& r = layout.cells[std::size_t(cell)];
                // Each cell starts from a copy of the current gradient with only its style
                // applied, so every cell shows the current stops.
                GRADIENT_PARAM sample = m_model.gradient;
                gp::ApplyStyleCell(sample, cell);
                PaintPreview(m_cells, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), sample);
            }
            // Remembered so that the next Render can tell whether the stops changed.
            m_cellStops = m_model.gradient;
        }
        target = QImage(inner.size(), QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        // The whole content image is drawn shifted up by the offset; rows above or below the view
        // fall outside the target and are clipped.
        painter.drawImage(QPoint(0, -m_offset), m_cells);
        if (m_model.selectedCell < 0)
            return;
        for (int32_t cell = 0; cell < gp::kStyleCells; ++cell) {
            const RECT& r = layout.cells[std::size_t(cell)];
            // Cells lying wholly above or below the visible band get no frame.
            if (r.bottom < m_offset || r.top > m_offset + inner.height())
                continue;
            const QRect box(r.left, r.top - m_offset, r.right - r.left, r.bottom - r.top);
            // Each visible cell gets a 2-pixel frame one pixel outside it, black for the selected
            // cell and white for the others.
            painter.setPen(QPen(cell == m_model.selectedCell ? Qt::black : Qt::white, 2));
            painter.drawRect(box.adjusted(-1, -1, 1, 1));
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        if (scroll)
            SetupScroll();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QImage image;
        Render(image);
        QPainter(this).drawImage(Inner().topLeft(), image);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Only left clicks inside the inner rectangle count; other buttons and clicks on the
        // border are ignored.
        if (event->button() != Qt::LeftButton || !Inner().contains(event->position().toPoint()))
            return;
        const QPoint point = event->position().toPoint() - Inner().topLeft();
        // The scroll offset turns the y into content coordinates: a click 10 pixels below the
        // inner top with offset 80 tests content y 90.
        const int32_t cell = Layout().HitCell(point.x(), point.y() + m_offset);
        if (cell >= 0 && cellClicked)
            cellClicked(cell);
    }

private:
    const GradientPickerModel& m_model;
    int32_t m_offset = 0;
    QImage m_cells;
    GRADIENT_PARAM m_cellStops;
};

// Lays the picker out in five grid rows: the style label, the style grid with its bar, the sample
// label, the sample buttons with their bar, then the three action buttons beside the preview.
GradientPicker::GradientPicker(GradientPickerModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(control_id::Set(new QLabel(QString::fromUtf8("スタイル"), this), kStyleLabel), 0, 0, 1, 2);
    m_grid = control_id::Set(new GradientStyleGrid(m_model, this), kStyleGrid);
    m_grid->scroll = control_id::Set(new QScrollBar(Qt::Vertical, this), kStyleScroll);
    grid->addWidget(m_grid, 1, 0);
    grid->addWidget(m_grid->scroll, 1, 1);
    grid->addWidget(control_id::Set(new QLabel(QString::fromUtf8("カラーサンプル"), this), kSampleLabel), 2, 0, 1, 2);
    auto* presetFrame = control_id::Set(new QFrame(this), kPresetFrame);
    presetFrame->setFrameStyle(QFrame::Box);
    auto* presetGrid = new QGridLayout(presetFrame);
    presetGrid->setSpacing(2);
    for (int32_t i = 0; i < gp::kShownPresets; ++i) {
        auto* button = control_id::Set(new CGradButton(presetFrame), kFirstPreset + i);
        button->inset = 2;
        button->setFixedSize(38, 24);
        button->setToolTip(QString::fromUtf8("色"));
        // Button i sits at row i / kPresetsPerRow and column i % kPresetsPerRow.
        presetGrid->addWidget(button, i / gp::kPresetsPerRow, i % gp::kPresetsPerRow);
        m_presetButtons[std::size_t(i)] = button;
        // The click is tied to the button's slot, not to a sample, so scrolling changes which
        // sample the slot chooses.
        connect(button, &QPushButton::clicked, this, [this, i] { ChooseShownPreset(i); });
    }
    grid->addWidget(presetFrame, 3, 0);
    m_presetScroll = control_id::Set(new QScrollBar(Qt::Vertical, this), kPresetScroll);
    // The bar's positions are rows of samples, so one page moves two rows.
    m_presetScroll->setPageStep(2);
    grid->addWidget(m_presetScroll, 3, 1);
    auto* buttons = new QHBoxLayout;
    auto* detail = control_id::Set(new QPushButton(QString::fromUtf8("詳細設定(&S)"), this), kDetail);
    auto* reverse = control_id::Set(new QPushButton(QString::fromUtf8("色を反転する(&V)"), this), kReverse);
    auto* reset = control_id::Set(new QPushButton(QString::fromUtf8("リセット(&R)"), this), kReset);
    m_preview = control_id::Set(new GradientPreviewFrame(m_model.gradient, this), kPreview);
    auto* side = new QVBoxLayout;
    side->addWidget(detail);
    side->addWidget(reverse);
    side->addWidget(reset);
    side->addStretch(1);
    buttons->addLayout(side);
    buttons->addWidget(m_preview, 1);
    grid->addLayout(buttons, 4, 0, 1, 2);

    m_grid->cellClicked = [this](int32_t cell) { ChooseCell(cell); };
    // A move of the style bar only changes the grid's offset; the model and changed() are not
    // touched.
    connect(m_grid->scroll, &QScrollBar::valueChanged, this, [this](int value) { m_grid->ScrollTo(value); });
    connect(m_presetScroll, &QScrollBar::valueChanged, this, &GradientPicker::OnPresetScroll);
    connect(detail, &QPushButton::clicked, this, &GradientPicker::OnDetail);
    connect(reverse, &QPushButton::clicked, this, &GradientPicker::OnReverse);
    connect(reset, &QPushButton::clicked, this, &GradientPicker::OnReset);
}

void GradientPicker::Reload()
{
    {
        // Blocked so that a range change, which may clamp the value, does not reach OnPresetScroll
        // and move firstShown.
        const QSignalBlocker block(m_presetScroll);
        m_presetScroll->setRange(0, gp::PresetScrollMaximum(int32_t(m_model.presets.size())));
        // The bar is hidden when all samples fit on the buttons.
        m_presetScroll->setVisible(int32_t(m_model.presets.size()) > gp::kShownPresets);
    }
    m_grid->SetupScroll();
    ShowPresetButtons();
}

int32_t GradientPicker::CellAt(const QPoint& point) const
{
    // Maps the point into the grid, makes it relative to the inner rectangle and adds the offset,
    // the same steps a mouse press takes, so callers get the cell a click there would choose.
    const QPoint inGrid = m_grid->mapFrom(this, point) - m_grid->Inner().topLeft();
    return m_grid->Layout().HitCell(inGrid.x(), inGrid.y() + m_grid->Offset());
}

void GradientPicker::ShowPresetButtons()
{
    {
        const QSignalBlocker block(m_presetScroll);
        // Blocked so that bringing the bar to the model's position does not feed back into
        // ScrollPresets.
        m_presetScroll->setValue(m_model.PresetScrollPosition());
    }
    for (int32_t i = 0; i < gp::kShownPresets; ++i) {
        CGradButton* button = m_presetButtons[std::size_t(i)];
        const int32_t preset = m_model.firstShown + i;
        const bool exists = preset < int32_t(m_model.presets.size());
        // The button points into the model's samples vector, which RefreshPresets replaces, so
        // this method must run after every model change before the buttons paint again.
        button->gradient = exists ? &m_model.presets[std::size_t(preset)] : nullptr;
        button->selected = exists && preset == m_model.currentPreset ? 1 : 0;
        // Buttons past the last sample are hidden and lose their gradient pointer.
        button->setVisible(exists);
        button->update();
    }
    // The grid repaints too, since its cells are drawn in the current stops.
    m_grid->update();
    m_preview->update();
}

void GradientPicker::Changed()
{
    m_preview->update();
    emit changed();
}

void GradientPicker::ChooseCell(int32_t cell)
{
    m_model.ChooseCell(cell);
    ShowPresetButtons();
    Changed();
}

void GradientPicker::ChooseShownPreset(int32_t button)
{
    // The slot index plus the first shown sample gives the sample index; the model ignores an
    // index outside the samples.
    m_model.ChoosePreset(m_model.firstShown + button);
    ShowPresetButtons();
    Changed();
}

void GradientPicker::OnDetail()
{
    CGradDetailDlg dialog(this);
    // The dialog starts from a copy of the current gradient, and its result is taken only when
    // DoModal returns 1.
    dialog.gradient = m_model.gradient;
    if (dialog.DoModal() != 1)
        return;
    m_model.TakeDetail(dialog.gradient);
    // The detail result may change the selected style cell, so the grid scrolls to it again.
    m_grid->SetupScroll();
    ShowPresetButtons();
    Changed();
}

void GradientPicker::OnReverse()
{
    m_model.Reverse();
    ShowPresetButtons();
    Changed();
}

void GradientPicker::OnReset()
{
    m_model.Reset();
    m_grid->SetupScroll();
    ShowPresetButtons();
    // IsResetting() is true only while changed() is being emitted, so only slots that run during
    // that emission can tell a reset from other changes.
    m_resetting = true;
    Changed();
    m_resetting = false;
}

void GradientPicker::OnPresetScroll(int32_t position)
{
    // Only the model's first shown sample moves; the gradient stays the same, so changed() is not
    // emitted.
    m_model.ScrollPresets(position);
    ShowPresetButtons();
}
