/*
 * Builds the text colour page: a radio group picks the fill kind, colour rows edit the text and
 * background colours, and a gradient area offers a scrolled grid of style cells, a page of preset
 * buttons, detail, reverse and reset buttons and a live preview. All controls read and write one
 * TextColourLogic held by the page. StyleGridView and GradientSample keep references into that
 * logic, so they only need update() to show a change. Reload loads the logic from the sheet's copy
 * and rebuilds the controls. Each user edit changes the logic and refreshes what it affects, then
 * Changed stores the logic back and notifies the sheet.
 */
#include "app/panes/TextDecoPage.h"

#include "app/panes/RadioGroup.h"
#include "app/panes/TextSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "platform/ui/ControlId.h"
#include "view/GradButton.h"
#include "view/GradDetailDlg.h"
#include "view/GradientPreview.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

namespace gp = gradient_presets;

namespace {
// Samples are drawn with the gradient tile of this side and the angle negated.
constexpr int32_t kSampleSide = 42;

// Takes the gradient by value, so negating the angle for drawing leaves the caller's gradient
// untouched.
void PaintSample(QImage& image, const QRect& rect, GRADIENT_PARAM sample)
{
    sample.angle = -sample.angle;
    PaintGradient(image, rect, sample, kSampleSide);
}

// Creates a label with a UTF-8 caption, tags it with the control id and returns it ready for a
// layout.
QLabel* MakeLabel(const char* text, int32_t id, QWidget* parent)
{
    return control_id::Set(new QLabel(QString::fromUtf8(text), parent), id);
}
} // namespace

// The preview of the current gradient.
class GradientSample : public QFrame {
public:
    // Stores a reference, not a copy: the widget must not outlive the gradient, and it shows
    // whatever the gradient holds at its next repaint.
    GradientSample(const GRADIENT_PARAM& gradient, QWidget* parent) : QFrame(parent), m_gradient(gradient)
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
        // Paints the sample into an offscreen white image, inset 3 pixels from each edge.
        PaintSample(image, rect().adjusted(3, 3, -3, -3), m_gradient);
        // Copies all but the outermost ring of pixels, so the box frame that QFrame has just drawn
        // stays visible.
        QPainter(this).drawImage(QRect(1, 1, width() - 2, height() - 2), image, QRect(1, 1, width() - 2, height() - 2));
    }

private:
    const GRADIENT_PARAM& m_gradient;
};

// The grid of gradient styles, drawn in the current stops, scrolled by rows.
class StyleGridView : public QFrame {
public:
    // Also keeps a reference: every paint reads the logic's current gradient and selected cell.
    StyleGridView(const TextColourLogic& logic, QWidget* parent) : QFrame(parent), m_logic(logic)
    {
        setFrameStyle(QFrame::Box);
        setMinimumSize(240, 120);
    }

    // Set by the page; called with the index of the cell under a left click.
    std::function<void(int32_t)> cellClicked;
    // Attached by the page after construction; resizeEvent leaves it alone while it is null.
    QScrollBar* scroll = nullptr;

    // Cell rectangles for the current inner size, in content coordinates measured from the top of
    // the first row.
    TextColourLogic::GridLayout Layout() const { return TextColourLogic::LayoutStyleGrid(Inner().width(), Inner().height()); }

    // The bar's range and the offset that shows the selected row.
    void SetupScroll()
    {
        const TextColourLogic::GridLayout layout = Layout();
        // Cell index to row, keeping -1 for no selection; if there were 3 columns, cell 7 would be
        // row 2.
        const int32_t row = m_logic.selectedCell < 0 ? -1 : m_logic.selectedCell / gp::kStyleColumns;
        m_offset = TextColourLogic::OffsetForRow(layout, row, Inner().height());
        // Blocks valueChanged while the bar is rebuilt, so ScrollTo does not run and snap the
        // offset just computed.
        const QSignalBlocker block(scroll);
        // Range is the content height beyond the visible height, never negative: 300 of content in
        // 120 visible gives 0 to 180.
        scroll->setRange(0, std::max(0, layout.contentHeight - Inner().height()));
        scroll->setPageStep(Inner().height());
        // One arrow click moves one row; at least 1 so a zero row step still scrolls.
        scroll->setSingleStep(std::max(1, layout.RowStep()));
        scroll->setValue(m_offset);
        update();
    }

    // A bar position: the offset goes to the row step below it.
    void ScrollTo(int32_t position)
    {
        const int32_t step = std::max(1, Layout().RowStep());
        // Integer division snaps down to a row boundary: with a row step of 30, position 75 gives
        // offset 60. The step is at least 1, so this never divides by zero.
        m_offset = position / step * step;
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // A new size changes the layout, so the bar's range and the offset are fitted again.
        if (scroll)
            SetupScroll();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        const QRect inner = Inner();
        QImage image(inner.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        const TextColourLogic::GridLayout layout = Layout();
        QPainter painter;
        // Draws the cells into an image the size of the inner rectangle, shifted up by the scroll
        // offset.
        for (int32_t cell = 0; cell < gp::kStyleCells; ++cell) {
            const RECT& r = layout.cells[std::size_t(cell)];
            // Skips cells lying wholly above or below the visible band from m_offset to m_offset
            // plus the inner height.
            if (r.bottom < m_offset || r.top > m_offset + inner.height())
                continue;
            const QRect box(r.left, r.top - m_offset, r.right - r.left, r.bottom - r.top);
            // Each cell shows the current gradient with that cell's style applied to a copy.
            GRADIENT_PARAM sample = m_logic.gradient;
            gp::ApplyStyleCell(sample, cell);
            PaintSample(image, box, sample);
            // The painter is opened only after PaintSample has finished with the image, and it is
            // closed before the next cell.
            painter.begin(&image);
            // A 2-pixel border just outside the box: black marks the selected cell, and white
            // matches the background elsewhere.
            painter.setPen(QPen(cell == m_logic.selectedCell ? Qt::black : Qt::white, 2));
            painter.drawRect(box.adjusted(-1, -1, 1, 1));
            painter.end();
        }
        QPainter(this).drawImage(inner.topLeft(), image);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Only left presses inside the inner rectangle count.
        if (event->button() != Qt::LeftButton || !Inner().contains(event->position().toPoint()))
            return;
        const QPoint point = event->position().toPoint() - Inner().topLeft();
        // Adds the scroll offset to reach content coordinates; HitCell answers a negative index
        // for a miss.
        const int32_t cell = Layout().HitCell(point.x(), point.y() + m_offset);
        if (cell >= 0 && cellClicked)
            cellClicked(cell);
    }

private:
    // The frame's contents rectangle shrunk by one more pixel on each side; all cell coordinates
    // are relative to its top left.
    QRect Inner() const { return contentsRect().adjusted(1, 1, -1, -1); }

    const TextColourLogic& m_logic;
    int32_t m_offset = 0;
};

CTextDecoPage::CTextDecoPage(CTextSheet& sheet) : m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* kindBox = control_id::Set(new QGroupBox(QString::fromUtf8("塗り色(&M)"), this), kKindGroup);
    auto* kindRow = new QHBoxLayout(kindBox);
    // Radio ids are the fill kinds, so idClicked hands the kind straight to OnKindClicked.
    m_kind = MakeRadioGroup(kindBox, kindRow,
                            {{"透明", kTransparent}, {"色指定", kColour}, {"ﾊﾟﾀｰﾝ", kPattern}, {"グラデーション", kGradient}});
    // This page offers only a colour and a gradient.
    m_kind->button(0)->hide();
    m_kind->button(2)->hide();
    layout->addWidget(kindBox);

    auto* colours = new QGridLayout;
    m_fill = std::make_unique<FillColourRows>(this, colours, 0, kColourLabel, "文字色(&F)", kBackgroundLabel);
    layout->addLayout(colours);

    m_gradientArea = new QWidget(this);
    auto* gradient = new QGridLayout(m_gradientArea);
    gradient->setContentsMargins(0, 0, 0, 0);
    gradient->addWidget(MakeLabel("スタイル", kStyleLabel, m_gradientArea), 0, 0, 1, 2);
    m_grid = control_id::Set(new StyleGridView(m_logic, m_gradientArea), kStyleGrid);
    // The bar is attached at once, so the grid's resize handling can rebuild it.
    m_grid->scroll = control_id::Set(new QScrollBar(Qt::Vertical, m_gradientArea), kStyleScroll);
    gradient->addWidget(m_grid, 1, 0);
    gradient->addWidget(m_grid->scroll, 1, 1);
    gradient->addWidget(MakeLabel("カラーサンプル", kSampleLabel, m_gradientArea), 2, 0, 1, 2);
    auto* presetFrame = control_id::Set(new QFrame(m_gradientArea), kPresetFrame);
    presetFrame->setFrameStyle(QFrame::Box);
    auto* presetGrid = new QGridLayout(presetFrame);
    presetGrid->setSpacing(2);
    // Button i sits at row i / kPresetsPerRow and column i % kPresetsPerRow, with control id
    // kFirstPreset + i. Its lambda passes the slot index i, which OnPresetClicked turns into a
    // preset index.
    for (int32_t i = 0; i < gp::kShownPresets; ++i) {
        auto* button = control_id::Set(new CGradButton(presetFrame), kFirstPreset + i);
        button->inset = 2;
        button->setFixedSize(38, 24);
        button->setToolTip(QString::fromUtf8("色"));
        presetGrid->addWidget(button, i / gp::kPresetsPerRow, i % gp::kPresetsPerRow);
        m_presetButtons[std::size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { OnPresetClicked(i); });
    }
    gradient->addWidget(presetFrame, 3, 0);
    m_presetScroll = control_id::Set(new QScrollBar(Qt::Vertical, m_gradientArea), kPresetScroll);
    m_presetScroll->setPageStep(2);
    gradient->addWidget(m_presetScroll, 3, 1);
    auto* buttons = new QHBoxLayout;
    auto* detail = control_id::Set(new QPushButton(QString::fromUtf8("詳細設定(&S)"), m_gradientArea), kDetail);
    auto* reverse = control_id::Set(new QPushButton(QString::fromUtf8("色を反転する(&V)"), m_gradientArea), kReverse);
    auto* reset = control_id::Set(new QPushButton(QString::fromUtf8("リセット(&R)"), m_gradientArea), kReset);
    // The preview reads m_logic.gradient by reference, so an update() is all it needs after any
    // change.
    m_preview = control_id::Set(new GradientSample(m_logic.gradient, m_gradientArea), kPreview);
    auto* side = new QVBoxLayout;
    side->addWidget(detail);
    side->addWidget(reverse);
    side->addWidget(reset);
    side->addStretch(1);
    buttons->addLayout(side);
    buttons->addWidget(m_preview, 1);
    gradient->addLayout(buttons, 4, 0, 1, 2);
    layout->addWidget(m_gradientArea);
    layout->addStretch(1);

    connect(m_kind, &QButtonGroup::idClicked, this, &CTextDecoPage::OnKindClicked);
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so LoadColours
    // never triggers a store.
    connect(m_fill->patternBox, &QComboBox::activated, this, [this](int index) {
        m_logic.hatchKind = index;
        Changed();
    });
    // Each colour button writes into its own field of the logic through the reference it passes.
    connect(m_fill->colourButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_fill->colourButton, m_logic.textColour); });
    connect(m_fill->backgroundButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_fill->backgroundButton, m_logic.background); });
    // Grid clicks come through a plain callback, not a signal.
    m_grid->cellClicked = [this](int32_t cell) { OnCellClicked(cell); };
    connect(m_grid->scroll, &QScrollBar::valueChanged, this, [this](int value) { m_grid->ScrollTo(value); });
    connect(m_presetScroll, &QScrollBar::valueChanged, this, &CTextDecoPage::OnPresetScroll);
    connect(detail, &QPushButton::clicked, this, &CTextDecoPage::OnDetail);
    connect(reverse, &QPushButton::clicked, this, &CTextDecoPage::OnReverse);
    connect(reset, &QPushButton::clicked, this, &CTextDecoPage::OnReset);
}

// Loads the logic from the sheet's working copy and rebuilds every control from it. It does not
// call Changed, so loading never writes back or notifies the sheet.
void CTextDecoPage::Reload()
{
    m_logic.Load(m_sheet.Copy().style);
    {
        // Signals are blocked so that setting the range cannot run OnPresetScroll while the page
        // is loading.
        const QSignalBlocker block(m_presetScroll);
        m_presetScroll->setRange(0, gp::PresetScrollMaximum(int32_t(m_logic.presets.size())));
        // The bar is shown only when there are more presets than buttons.
        m_presetScroll->setVisible(int32_t(m_logic.presets.size()) > gp::kShownPresets);
    }
    LoadColours();
    ShowKindControls();
}

// Writes the logic back into the same style that Reload read.
void CTextDecoPage::Store() { m_logic.Store(m_sheet.Copy().style); }

// Copies the logic's fill kind, colours and hatch into the controls without notifying the sheet.
void CTextDecoPage::LoadColours()
{
    const QSignalBlocker block(m_fill->patternBox);
    // If RadioFor names an id that has no button, no radio gets checked.
    if (QAbstractButton* radio = m_kind->button(TextColourLogic::RadioFor(m_logic.fillKind)))
        radio->setChecked(true);
    m_fill->colourButton->m_colour = m_logic.textColour;
    m_fill->backgroundButton->m_colour = m_logic.background;
    // Fill kind 2 shows its hatch; any other kind clears the box with index -1.
    m_fill->patternBox->setCurrentIndex(m_logic.fillKind == 2 ? m_logic.hatchKind : -1);
    // The colour fields were assigned directly, so the buttons are repainted by hand.
    m_fill->colourButton->update();
    m_fill->backgroundButton->update();
}

void CTextDecoPage::ShowKindControls()
{
    const TextColourLogic::Shown shown = m_logic.ShownNow();
    const bool pattern = shown == TextColourLogic::Shown::pattern;
    // The colour rows show for a colour or a pattern; the second flag and the other caption apply
    // only to a pattern.
    m_fill->Show(shown == TextColourLogic::Shown::colour || pattern, pattern, pattern ? "前景色(&F)" : "文字色(&F)");
    m_gradientArea->setVisible(shown == TextColourLogic::Shown::gradient);
    // The grid and the preset buttons are refreshed only while the gradient area is visible;
    // choosing the gradient kind later runs this again.
    if (shown == TextColourLogic::Shown::gradient) {
        m_grid->SetupScroll();
        ShowPresetButtons();
    }
}

void CTextDecoPage::ShowPresetButtons()
{
    {
        const QSignalBlocker block(m_presetScroll);
        // Moved silently so that this does not re-enter OnPresetScroll.
        m_presetScroll->setValue(m_logic.PresetScrollPosition());
    }
    for (int32_t i = 0; i < gp::kShownPresets; ++i) {
        CGradButton* button = m_presetButtons[std::size_t(i)];
        // Slot i shows preset firstShown + i. With firstShown 8 and 10 presets, slot 3 would show
        // preset 11, which does not exist, so it is hidden and given a null gradient.
        const int32_t preset = m_logic.firstShown + i;
        const bool exists = preset < int32_t(m_logic.presets.size());
        button->gradient = exists ? &m_logic.presets[std::size_t(preset)] : nullptr;
        // Only the current preset's button is marked selected.
        button->selected = exists && preset == m_logic.currentPreset ? 1 : 0;
        button->setVisible(exists);
        button->update();
    }
    // The grid and the preview read the logic directly, so they only need a repaint.
    m_grid->update();
    m_preview->update();
}

// Stores before notifying, so the sheet sees the new style when OnPageChanged runs.
void CTextDecoPage::Changed()
{
    Store();
    m_preview->update();
    m_sheet.OnPageChanged(0, 0);
}

void CTextDecoPage::OnKindClicked(int32_t kind)
{
    // The kind decides which controls show, so they are rebuilt before the change is stored.
    m_logic.ChooseKind(kind);
    ShowKindControls();
    Changed();
}

void CTextDecoPage::OnColourButton(CColorButton* button, COLORREF& colour)
{
    // A cancelled palette leaves the logic and the sheet unchanged.
    if (!button->ChooseFromPalette())
        return;
    // The button now holds the chosen colour; copying it into the logic field makes it part of the
    // store.
    colour = button->m_colour;
    Changed();
}

void CTextDecoPage::OnCellClicked(int32_t cell)
{
    m_logic.ChooseCell(cell);
    // The grid is not re-scrolled, since the clicked cell is already at least partly on screen.
    ShowPresetButtons();
    Changed();
}

void CTextDecoPage::OnPresetClicked(int32_t button)
{
    // The button slot becomes a preset index by adding the first shown preset.
    m_logic.ChoosePreset(m_logic.firstShown + button);
    ShowPresetButtons();
    Changed();
}

void CTextDecoPage::OnDetail()
{
    // The dialog edits a copy, and only an answer of 1 takes that copy into the logic.
    CGradDetailDlg dialog(this);
    dialog.gradient = m_logic.gradient;
    if (dialog.DoModal() != 1)
        return;
    m_logic.TakeDetail(dialog.gradient);
    // SetupScroll scrolls the grid to whichever cell the logic selects after the change.
    m_grid->SetupScroll();
    ShowPresetButtons();
    Changed();
}

void CTextDecoPage::OnReverse()
{
    m_logic.Reverse();
    ShowPresetButtons();
    Changed();
}

void CTextDecoPage::OnReset()
{
    m_logic.Reset();
    // As after the detail dialog, the grid is scrolled to the cell the logic now selects.
    m_grid->SetupScroll();
    ShowPresetButtons();
    Changed();
}

// Scrolling only changes which presets are shown, so nothing is stored and the sheet is not
// notified.
void CTextDecoPage::OnPresetScroll(int32_t position)
{
    m_logic.ScrollPresets(position);
    ShowPresetButtons();
}
