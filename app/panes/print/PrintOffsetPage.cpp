/*
 * Lets the user shift the print position on two scroll bars and shows the shifted sheet in a
 * preview. The constructor takes its starting offsets from the document's print settings, and
 * FillControls later moves the bars and labels to them. Each scroll action goes through OnScroll,
 * which asks print_sheet::ScrollOffset for the new value, refreshes the bars and labels, repaints
 * the preview and writes both offsets into the document through Apply. The preview is painted from
 * RenderPreview, whose image Preview::Draw fills using the printable area that showEvent last
 * fetched into m_area.
 */
#include "app/panes/print/PrintOffsetPage.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PrintSheetRules.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

// The preview frame: the sheet with its labels, moved by the offsets, and
// the printer's printable area as a dotted red outline.
class CPrintOffsetPage::Preview : public QWidget {
public:
    explicit Preview(CPrintOffsetPage& page) : QWidget(&page), m_page(page)
    {
        control_id::Set(this, kPreview);
        setMinimumSize(150, 150);
    }

    // Clears a box inset one pixel to white with a black border, then draws the sheet a further 4
    // pixels in, shifted by the page's offsets; the printable area is drawn only when metrics were
    // fetched and are marked valid.
    void Draw(QImage& image) const
    {
        GdiDC dc(image);
        RECT box{1, 1, width() - 1, height() - 1};
        dc.IntersectClipRect(box.left, box.top, box.right, box.bottom);
        dc.FillSolidRect(box, 0xFFFFFF);
        dc.SelectBrush(GdiBrush::Null());
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
        dc.Rectangle(box.left, box.top, box.right, box.bottom);
        const RECT target{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
        const FORMDATA& paper = m_page.m_doc.Paper();
        const DPoint shift{double(m_page.m_x), double(m_page.m_y)};
        paper.SetupPreviewDC(dc, target, &shift, 1);
        paper.DrawPreview(dc, target, 1, 0, nullptr, 1, {}, 0);
        const std::optional<PrinterMetrics>& metrics = m_page.m_area;
        if (!metrics || !metrics->valid)
            return;
        // The mapping is set up again without the shift, so the printable area stays put while the
        // sheet moves against it.
        paper.SetupPreviewDC(dc, target, nullptr, 1);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectPen(GdiPen::Create(PS_DOT, 0, 0x0000FF));
        // The printer's offsets are moved back by half the truncated paper size; for example
        // offsetX 50 with a paper Width of 910.0 gives 50 - 455 = -405.
        const int32_t left = metrics->offsetX - TruncToInt(paper.Width) / 2;
        const int32_t top = metrics->offsetY - TruncToInt(paper.Height) / 2;
        dc.Rectangle(left, top, left + metrics->width, top + metrics->height);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The image is built afresh on every paint, so the widget always shows the same picture
        // that RenderPreview returns.
        painter.drawImage(0, 0, m_page.RenderPreview());
    }

private:
    CPrintOffsetPage& m_page;
};

namespace {
// The scroll codes of a scroll bar's actions.
int32_t ScrollCodeOf(int32_t action)
{
    // Any action not listed here becomes kEndScroll.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return print_sheet::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return print_sheet::kLineDown;
    case QAbstractSlider::SliderPageStepSub: return print_sheet::kPageUp;
    case QAbstractSlider::SliderPageStepAdd: return print_sheet::kPageDown;
    case QAbstractSlider::SliderToMinimum: return print_sheet::kTop;
    case QAbstractSlider::SliderToMaximum: return print_sheet::kBottom;
    case QAbstractSlider::SliderMove: return print_sheet::kThumbTrack;
    default: return print_sheet::kEndScroll;
    }
}
} // namespace

// The labels start as "0.0mm" only until FillControls, at the end of the constructor, shows the
// document's offsets.
CPrintOffsetPage::CPrintOffsetPage(CKadri7Doc& doc, std::function<std::optional<PrinterMetrics>()> printableArea,
                                   QWidget* parent)
    : QWidget(parent), m_doc(doc), m_printableArea(std::move(printableArea)), m_x(doc.Print().offsetX),
      m_y(doc.Print().offsetY)
{
    m_preview = new Preview(*this);
    m_vertical = control_id::Set(new QScrollBar(Qt::Vertical, this), kVerticalBar);
    m_horizontal = control_id::Set(new QScrollBar(Qt::Horizontal, this), kHorizontalBar);
    m_verticalText = control_id::Set(new QLabel(QStringLiteral("0.0mm"), this), kVerticalText);
    m_horizontalText = control_id::Set(new QLabel(QStringLiteral("0.0mm"), this), kHorizontalText);
    auto* reset = control_id::Set(new QPushButton(QStringLiteral("リセット(&R)"), this), kReset);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->setRange(-print_sheet::kMaxOffset, print_sheet::kMaxOffset);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setFocusPolicy(Qt::StrongFocus);
        // actionTriggered is emitted before the bar applies the action, so OnScroll can still
        // replace the position the bar would have moved to.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { OnScroll(bar, action); });
    }
    // Left and page up move left, right and page down move right.
    m_horizontal->setInvertedControls(false);
    // The filter takes PageUp and PageDown before the bar's own key handling, so PageUp always
    // steps toward negative values and PageDown toward positive ones.
    m_horizontal->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(m_preview, 0, 0);
    grid->addWidget(m_vertical, 0, 1);
    grid->addWidget(m_verticalText, 0, 2, Qt::AlignVCenter);
    grid->addWidget(m_horizontal, 1, 0);
    grid->addWidget(m_horizontalText, 2, 0, Qt::AlignHCenter);
    grid->addWidget(reset, 3, 0, 1, 3, Qt::AlignLeft);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    connect(reset, &QPushButton::clicked, this, &CPrintOffsetPage::OnReset);
    FillControls();
}

bool CPrintOffsetPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_horizontal && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            m_horizontal->triggerAction(key == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                               : QAbstractSlider::SliderPageStepAdd);
            // Returning true consumes the key so the bar does not step a second time; all other
            // events go on to the default handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CPrintOffsetPage::OnScroll(QScrollBar* bar, int32_t action)
{
    int32_t& value = bar == m_horizontal ? m_x : m_y;
    // The slider's position is passed along for the thumb-drag code, where the new value follows
    // the thumb rather than a step.
    const int32_t next = print_sheet::ScrollOffset(value, ScrollCodeOf(action), bar->sliderPosition());
    // The slider follows the page's value, not its own step.
    bar->setSliderPosition(next);
    // At a limit, or when the action leaves the value unchanged, nothing is repainted or written
    // into the document.
    if (next == value)
        return;
    value = next;
    FillControls();
    m_preview->update();
    Apply();
}

void CPrintOffsetPage::showEvent(QShowEvent* event)
{
    // The printer may have changed since the page was last shown.
    m_area = m_printableArea ? m_printableArea() : std::nullopt;
    QWidget::showEvent(event);
}

void CPrintOffsetPage::FillControls()
{
    // The blockers keep these programmatic moves from emitting signals back into the page.
    const QSignalBlocker blockH(m_horizontal);
    const QSignalBlocker blockV(m_vertical);
    m_horizontal->setValue(m_x);
    m_vertical->setValue(m_y);
    m_horizontalText->setText(QString::fromStdString(print_sheet::OffsetText(m_x)));
    m_verticalText->setText(QString::fromStdString(print_sheet::OffsetText(m_y)));
}

void CPrintOffsetPage::Apply()
{
    // Called on every change and again by the sheet's apply-all; it writes both axes, not only the
    // one that moved.
    m_doc.Print().offsetX = m_x;
    m_doc.Print().offsetY = m_y;
}

void CPrintOffsetPage::OnReset()
{
    // Reset follows the same refresh, repaint and write steps as a scroll.
    m_x = 0;
    m_y = 0;
    FillControls();
    m_preview->update();
    Apply();
}

QImage CPrintOffsetPage::RenderPreview() const
{
    QImage image(m_preview->size(), QImage::Format_RGB32);
    // The image is filled with the window colour so the one-pixel margin that Draw leaves outside
    // its box shows the background.
    image.fill(palette().color(QPalette::Window));
    m_preview->Draw(image);
    return image;
}
