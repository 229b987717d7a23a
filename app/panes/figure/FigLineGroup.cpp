/*
 * Builds the line group box from a style list, a colour button and a width slider, edit box and
 * spin arrows that stay in step. Width is held in tenths of a millimetre (0 to 100) on the slider
 * and as millimetre text in the edit box. The millimetre_edit helpers keep the two matched from
 * whichever control the user moved. Each user change emits one signal, and Show loads values with
 * the group's signals blocked.
 */
#include "app/panes/figure/FigLineGroup.h"

#include "app/dialogs/SpinArrows.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/PenStyleComboBox.h"
#include "app/ui/controls/TypedNumberEdit.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace {
// The index in this list is the style value, and it is stored as each item's data.
constexpr const char* kStyleNames[6] = {"透明", "実線", "点線", "破線", "一点鎖線", "二点鎖線"};
// The upper limit in tenths of a millimetre: 100 is 10.0 mm.
constexpr int32_t kMaxTenths = 100;
} // namespace

// Step and page step of 1 move the slider one tenth at a time, and a tick every 10 marks each
// millimetre.
QSlider* MakeTickSlider(int32_t id, int32_t low, int32_t high, QWidget* parent)
{
    auto* slider = control_id::Set(new QSlider(Qt::Horizontal, parent), id);
    slider->setRange(low, high);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

namespace millimetre_edit {

// Empty or out-of-range text leaves the slider where it was. Valid text is rounded, so "2.35"
// gives 23.5 and then 24.
void Taken(QLineEdit* edit, QSlider* slider)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    const double tenths = text.toDouble() * 10.0;
    if (tenths >= 0.0 && tenths <= kMaxTenths)
        slider->setValue(int(tenths + 0.5));
}

void Step(QLineEdit* edit, QSlider* slider, int32_t delta)
{
    // Here the text is truncated, not rounded, before the step, then clamped. For example, "2.35"
    // with +1 gives 23 + 1 = 24 and "2.4", and "9.95" with +1 gives 100 and "10.0".
    const int value = std::clamp(int(edit->text().toDouble() * 10.0) + delta, 0, kMaxTenths);
    slider->setValue(value);
    edit->setText(QString::asprintf("%.1f", value / 10.0));
}

void SliderMoved(QLineEdit* edit, int value) { edit->setText(QString::asprintf("%.1f", value / 10.0)); }

} // namespace millimetre_edit

CFigLineGroup::CFigLineGroup(QWidget* parent) : QGroupBox(QStringLiteral("線"), parent)
{
    auto* grid = new QGridLayout(this);
    m_style = control_id::Set(new CPenStyleComboBox(this), kStyleId);
    // Six styles are added, each with its index as item data.
    for (uint32_t style = 0; style < 6; ++style)
        m_style->addItem(QString::fromUtf8(kStyleNames[style]), style);
    m_colour = control_id::Set(new CColorButton(this), kColourId);
    m_colour->setFixedSize(48, 22);
    m_widthSlider = MakeTickSlider(kWidthSliderId, 0, kMaxTenths, this);
    m_widthEdit = control_id::Set(new QLineEdit(this), kWidthEditId);
    m_widthEdit->setFixedWidth(48);
    m_widthSpin = new SpinArrows(kWidthSpinId, this);
    m_widthSpin->SetRange(0, kMaxTenths);
    auto label = [this](const char* text, QWidget* buddy) {
        auto* shown = new QLabel(QString::fromUtf8(text), this);
        shown->setBuddy(buddy);
        return shown;
    };
    grid->addWidget(label("種類(&S)", m_style), 0, 0);
    grid->addWidget(m_style, 0, 1, 1, 4);
    grid->addWidget(label("色(&C)", m_colour), 1, 0);
    grid->addWidget(m_colour, 1, 1);
    grid->addWidget(label("太さ(&W)", m_widthSlider), 2, 0);
    auto* slider = new QHBoxLayout;
    slider->addWidget(new QLabel(QStringLiteral("細"), this));
    slider->addWidget(m_widthSlider, 1);
    slider->addWidget(new QLabel(QStringLiteral("太"), this));
    grid->addLayout(slider, 2, 1, 1, 4);
    auto* edit = new QHBoxLayout;
    edit->addWidget(m_widthEdit);
    edit->addWidget(m_widthSpin);
    edit->addWidget(new QLabel(QStringLiteral("mm"), this));
    edit->addStretch(1);
    grid->addLayout(edit, 3, 1, 1, 4);

    // The activated signal fires on the user's choice, not on setCurrentIndex from Show.
    connect(m_style, &QComboBox::activated, this, &CFigLineGroup::StyleChosen);
    connect(m_colour, &QPushButton::clicked, this, [this] {
        // ColourChosen is emitted only when a colour was actually picked from the palette.
        if (m_colour->ChooseFromPalette())
            emit ColourChosen();
    });
    // Typed text moves the slider first, so the page then reads matching width values.
    typed_number::OnTaken(m_widthEdit, this, [this] {
        millimetre_edit::Taken(m_widthEdit, m_widthSlider);
        emit WidthChanged();
    });
    connect(m_widthSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        millimetre_edit::Step(m_widthEdit, m_widthSlider, delta);
        emit WidthChanged();
    });
    gesture_watch::WatchAll(m_widthEdit, m_widthSpin);
    gesture_watch::OnUserMove(m_widthSlider, this, [this](int value) {
        millimetre_edit::SliderMoved(m_widthEdit, value);
        emit WidthChanged();
    });
}

void CFigLineGroup::Show(int32_t style, COLORREF colour, const QString& widthText)
{
    // Blocking the group's own signals keeps these loaded values from being reported back as user
    // changes.
    const QSignalBlocker blocker(this);
    m_style->setCurrentIndex(style);
    m_colour->m_colour = colour;
    m_colour->update();
    m_widthEdit->setText(widthText);
    // The slider gets the truncated tenths, for example "2.35" gives 23.
    m_widthSlider->setValue(int(widthText.toDouble() * 10.0));
}

int32_t CFigLineGroup::Style() const { return m_style->currentIndex(); }

COLORREF CFigLineGroup::Colour() const { return m_colour->m_colour; }

QString CFigLineGroup::WidthText() const { return m_widthEdit->text(); }

// The style list is enabled on its own, so a transparent line can still be given a visible style.
void CFigLineGroup::Enable(bool style, bool colourAndWidth)
{
    m_style->setEnabled(style);
    for (QWidget* control : std::initializer_list<QWidget*>{m_colour, m_widthSlider, m_widthEdit, m_widthSpin})
        control->setEnabled(colourAndWidth);
}

// Only the width edit box counts as text editing.
bool CFigLineGroup::IsEditFocused() const { return m_widthEdit->hasFocus(); }
