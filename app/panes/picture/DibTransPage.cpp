/*
 * Builds the transparency page of the picture adjustment sheet and routes every control through an
 * adjust::TransparencyRules object that reads and writes the current record (m_record). RulesFor
 * rebuilds that object whenever the page's record pointer differs from the one it was built for,
 * so each handler works on rules for the record now shown. The handlers ask the rules for a change
 * and repaint and call Notify(0) only when the rules report one. paintEvent draws the preview
 * picture and the four colour swatches from the record, and mouse presses on the preview or the
 * swatches go to the rules' Click. m_loading makes OnToleranceEdited ignore calls while ShowRecord
 * fills the controls.
 */
#include "app/panes/picture/DibTransPage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/common/RadioGroup.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// COLORREF keeps red in the low byte, then green, then blue; 0x00FF8000 gives red 0x00, green
// 0x80, blue 0xFF.
QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// QRect::right() and bottom() are inclusive, while RECT's right and bottom are exclusive, hence
// the +1; QRect(10, 20, 28, 22) has right() 37 and becomes RECT {10, 20, 38, 42}.
RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
// The inverse of ToRect: the width is right - left because RECT's right edge is exclusive.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
// Half-open test that matches RECT's exclusive right and bottom edges, so a point on r.right is
// outside.
bool Inside(const RECT& r, QPoint p) { return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom; }

// The picking cursor: an eyedropper whose tip is the hot spot.
QCursor PickingCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(1, 30), QPointF(3, 24), QPointF(17, 10), QPointF(21, 14),
                                   QPointF(7, 28)}));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(23, 8), 6, 6);
    // The hot spot (1, 30) is the first polygon point, the tip of the dropper.
    return QCursor(pixmap, 1, 30);
}
} // namespace

// The tolerance edit, spin arrows, clear button and swatches are children of m_colours, so hiding
// that group hides all of them.
CDibTrans::CDibTrans(CDibSheet& sheet, QWidget* parent)
    : CDibAdjustPage(sheet, parent),
      m_automatic(control_id::Set(new QCheckBox(QString::fromUtf8("左上の色を自動的に透明にする(&L)"), this),
                                  kAutomaticCheck)),
      m_colours(control_id::Set(new QGroupBox(QString::fromUtf8("透明にする色の指定(&S)"), this), kColourGroup)),
      m_tolerance(control_id::Set(new QLineEdit(m_colours), kToleranceEdit)),
      m_spin(new SpinArrows(kToleranceSpin, m_colours)),
      m_clear(control_id::Set(new QPushButton(QString::fromUtf8("色指定の取り消し(&C)"), m_colours), kClearButton)),
      m_preview(control_id::Set(new QWidget(this), kPreview))
{
    auto* layout = new QVBoxLayout(this);
    auto* onOff = new QGroupBox(QString::fromUtf8("透明(&T)"), this);
    m_radios = MakeRadioGroup(onOff, new QHBoxLayout(onOff),
                              {{"指定色を透明にする", kOnRadio}, {"透明にしない", kOffRadio}});
    layout->addWidget(onOff);
    layout->addWidget(m_automatic);

    auto* grid = new QGridLayout(m_colours);
    auto* boxes = new QHBoxLayout;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = control_id::Set(new QWidget(m_colours), kBoxes[i]);
        m_boxes[i]->setFixedSize(28, 22);
        // Swatches let mouse events through to the page, whose mousePressEvent hit-tests them with
        // BoxRects.
        m_boxes[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        boxes->addWidget(m_boxes[i]);
    }
    boxes->addStretch();
    grid->addLayout(boxes, 0, 0, 1, 4);
    auto* toleranceLabel = new QLabel(QString::fromUtf8("許容範囲(&R)"), m_colours);
    toleranceLabel->setBuddy(m_tolerance);
    grid->addWidget(toleranceLabel, 1, 0);
    m_tolerance->setFixedWidth(48);
    grid->addWidget(m_tolerance, 1, 1);
    grid->addWidget(m_spin, 1, 2);
    grid->addWidget(m_clear, 1, 3);
    layout->addWidget(m_colours);

    m_preview->setMinimumSize(240, 150);
    // The preview also passes mouse events through, so presses and moves over the picture reach
    // this page.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->setMouseTracking(true);
    layout->addWidget(m_preview, 1);
    // Mouse tracking makes mouseMoveEvent run with no button held, which lets the cursor switch to
    // the dropper over the picture.
    setMouseTracking(true);
    // Matches the 0..100 clamp in OnSpin.
    m_spin->SetRange(0, 100);

    connect(m_radios, &QButtonGroup::idClicked, this, &CDibTrans::OnRadio);
    connect(m_automatic, &QCheckBox::clicked, this, &CDibTrans::OnAutomatic);
    connect(m_clear, &QPushButton::clicked, this, &CDibTrans::OnClear);
    gesture_watch::WatchAll(m_tolerance, m_spin);
    connect(m_tolerance, &QLineEdit::textEdited, this, &CDibTrans::OnToleranceEdited);
    connect(m_spin, &SpinArrows::DeltaPos, this, &CDibTrans::OnSpin);
}

CDibTrans::~CDibTrans() = default;

adjust::TransparencyRules& CDibTrans::RulesFor()
{
    // Rebuilt when there are no rules yet or the record changed. The lambda reads m_picture when
    // it is called, so swapping the picture needs no rebuild; with no picture every pixel reads as
    // 0.
    if (!m_rules || m_rulesRecord != m_record) {
        m_rules = std::make_unique<adjust::TransparencyRules>(*m_record, [this](int32_t x, int32_t y) {
            return m_picture != nullptr ? m_picture->GetPixelColor(x, y) : COLORREF(0);
        });
        m_rulesRecord = m_record;
    }
    return *m_rules;
}

void CDibTrans::OnInitDialog() { ShowRecord(); }

void CDibTrans::Reload()
{
    // Before initialisation, or with no record, the controls keep their current contents.
    if (m_initialised && m_record != nullptr)
        ShowRecord();
}

void CDibTrans::ShowRecord()
{
    m_loading = true;
    // RulesFor needs m_record to be non-null here, since it dereferences it.
    adjust::TransparencyRules& rules = RulesFor();
    SetRadio(m_radios, rules.RadioIndex());
    m_automatic->setChecked(rules.Automatic());
    m_tolerance->setText(rules.ToleranceText());
    // The spin position comes from the record's tolerance, not from the text just set.
    m_spin->SetPos(m_record->tolerance);
    ShowControls();
    m_loading = false;
    // Repaints the swatches and the preview for the new record.
    update();
}

void CDibTrans::ShowControls()
{
    // Both calls reach the same rules object, because the record does not change between them.
    m_colours->setVisible(RulesFor().ColourControlsShown());
    m_automatic->setEnabled(RulesFor().CheckEnabled());
}

void CDibTrans::Store()
{
    if (!CanStore())
        return;
    // The rules parse the tolerance text themselves when storing.
    RulesFor().Store(m_tolerance->text());
}

bool CDibTrans::IsEditFocused() const { return m_tolerance->hasFocus(); }

void CDibTrans::OnRadio(int32_t index)
{
    // ChooseRadio returns false when nothing changed; the page then neither repaints nor notifies.
    if (m_record == nullptr || !RulesFor().ChooseRadio(index))
        return;
    ShowControls();
    update();
    Notify(0);
}

void CDibTrans::OnAutomatic(bool on)
{
    if (m_record == nullptr || !RulesFor().SetAutomatic(on))
        return;
    update();
    Notify(0);
}

void CDibTrans::OnClear()
{
    if (m_record == nullptr)
        return;
    RulesFor().ClearSelectedSlot();
    update();
    Notify(0);
}

void CDibTrans::OnToleranceEdited()
{
    // OnSpin also ends up here, so typed and spun values share one path through TypeTolerance.
    if (m_record == nullptr || m_loading || !RulesFor().TypeTolerance(m_tolerance->text()))
        return;
    // Puts the spin position back in step with the tolerance the rules left in the record.
    m_spin->SetPos(m_record->tolerance);
    update();
    Notify(0);
}

void CDibTrans::OnSpin(int32_t delta)
{
    // Text that does not parse counts as 0: "abc" with delta +1 gives 1; "98" with delta +5 gives
    // 103, clamped to 100.
    const int32_t v = std::clamp(m_tolerance->text().toInt() + delta, 0, 100);
    m_tolerance->setText(QString::number(v));
    // setText does not emit textEdited, so the handler is called directly.
    OnToleranceEdited();
}

RECT CDibTrans::PictureRect() const
{
    // An empty RECT contains no point, so no picking cursor shows and Inside fails for clicks.
    if (m_picture == nullptr || m_picture->IsEmpty())
        return {};
    return adjust::PlacePreview(PictureArea(PreviewArea(m_preview)), m_picture->Width(), m_picture->Height());
}

std::array<RECT, 4> CDibTrans::BoxRects() const
{
    std::array<RECT, 4> out{};
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // Swatch geometry in page coordinates, shrunk by one pixel on each side: a 28x22 swatch at
        // (10, 40) gives QRect(11, 41, 26, 20), that is RECT {11, 41, 37, 61}.
        const QRect r(m_boxes[i]->mapTo(this, QPoint(0, 0)), m_boxes[i]->size());
        out[i] = ToRect(r.adjusted(1, 1, -1, -1));
    }
    return out;
}

void CDibTrans::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RECT area = PreviewArea(m_preview);
    // The ground is painted even when there is no picture to draw.
    painter.fillRect(ToQRect(area), ToQColor(adjust::TransparencyRules::kPreviewGround));
    if (m_picture != nullptr && !m_picture->IsEmpty()) {
        GdiDC dc(painter, GdiDeviceCaps{});
        m_picture->Draw(dc, PictureRect());
    }
    // Swatches are painted only while the colour group is shown.
    if (m_record == nullptr || !m_colours->isVisible())
        return;
    const auto boxes = BoxRects();
    for (size_t i = 0; i < boxes.size(); ++i) {
        QRect r = ToQRect(boxes[i]);
        // The selected slot gets two nested black frames, each one pixel inside the last, and one
        // more pixel of gap: a 26x20 swatch leaves a 20x14 colour area.
        if (int32_t(i) == RulesFor().SelectedSlot()) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            for (int k = 0; k < 2; ++k) {
                painter.drawRect(r.adjusted(0, 0, -1, -1));
                r.adjust(1, 1, -1, -1);
            }
            r.adjust(1, 1, -1, -1);
        }
        const COLORREF colour = m_record->transparentColors[i];
        // An empty slot is drawn in the button colour with a black cross.
        if (colour == kNoColor) {
            painter.fillRect(r, palette().button());
            painter.setPen(Qt::black);
            painter.drawLine(r.topLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomLeft());
        } else {
            painter.fillRect(r, ToQColor(colour));
        }
    }
}

void CDibTrans::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, or a page without a record or picture, fall back to the base class.
    if (event->button() != Qt::LeftButton || m_record == nullptr || m_picture == nullptr) {
        CDibPage::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // Click decides from the point whether a pixel is picked or a slot is selected, and returns
    // true when the record changed.
    if (RulesFor().Click({p.x(), p.y()}, PictureRect(), m_picture->Width(), m_picture->Height(), BoxRects())) {
        update();
        // Only picks on the picture notify; a swatch click just repaints the selection.
        if (Inside(PictureRect(), p))
            Notify(0);
    }
}

void CDibTrans::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The dropper shows only when the record's flags are non-zero, the pointer is over the drawn
    // picture and the rules allow picking.
    const bool picking = m_record != nullptr && m_record->flags != 0 && Inside(PictureRect(), p) && RulesFor().CanPick();
    if (picking) {
        // Built once, on the first move that needs it, and reused afterwards.
        static const QCursor cursor = PickingCursor();
        setCursor(cursor);
    } else {
        unsetCursor();
    }
    // The base class still sees every move.
    CDibPage::mouseMoveEvent(event);
}
