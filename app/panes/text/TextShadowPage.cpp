/*
 * Builds the shadow page: a switch, two offset rows and fill rows for a colour or a pattern. Each
 * offset row has a slider, a text box and spin arrows tied to one TextShadowLogic field through a
 * member pointer. Every control writes into m_logic, and Changed then stores the logic into the
 * sheet's copy and reports it. The switch and the offsets are reported as a shadow change and fill
 * edits as kind 0. Reload goes the other way, from the copy into the logic and the controls.
 */
#include "app/panes/text/TextShadowPage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/common/RadioGroup.h"
#include "app/panes/text/TextSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
QSlider* MakeBar(int32_t id, QWidget* parent)
{
    auto* bar = control_id::Set(new QSlider(Qt::Horizontal, parent), id);
    // Positions run from 0 to 400 and are the offset plus 200, so -3.5 mm (-35) is position 165.
    bar->setRange(0, 2 * TextShadowLogic::kSliderOrigin);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // A tick every 50 positions is one every 5.0 mm.
    bar->setTickInterval(50);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

CTextShadowPage::CTextShadowPage(CTextSheet& sheet)
    : m_sheet(sheet), m_on(control_id::Set(new QCheckBox(QString::fromUtf8("影をつける(&S)"), this), kOn)),
      m_horizontal{MakeBar(kHorizontalBar, this), control_id::Set(new QLineEdit(this), kHorizontalEdit),
                    new SpinArrows(kHorizontalSpin, this), &TextShadowLogic::dx},
      m_vertical{MakeBar(kVerticalBar, this), control_id::Set(new QLineEdit(this), kVerticalEdit),
                 new SpinArrows(kVerticalSpin, this), &TextShadowLogic::dy}
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_on);
    auto* offsets = new QGridLayout;
    const auto addAxis = [&](const Axis& axis, const char* caption, const char* low, const char* high, int row) {
        // Its key goes to the offset's box.
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(axis.edit);
        offsets->addWidget(label, row, 0);
        offsets->addWidget(new QLabel(QString::fromUtf8(low), this), row, 1);
        offsets->addWidget(axis.bar, row, 2);
        offsets->addWidget(new QLabel(QString::fromUtf8(high), this), row, 3);
        axis.edit->setMaximumWidth(52);
        offsets->addWidget(axis.edit, row, 4);
        offsets->addWidget(axis.spin, row, 5);
        offsets->addWidget(new QLabel(QStringLiteral("mm"), this), row, 6);
        // The arrows use the same 0 to 400 positions as the slider.
        axis.spin->SetRange(0, 2 * TextShadowLogic::kSliderOrigin);
        // The filter catches this box losing the focus, which corrects its text through OnLeft.
        axis.edit->installEventFilter(this);
        gesture_watch::WatchAll(axis.bar, axis.edit, axis.spin);
        connect(axis.bar, &QSlider::valueChanged, this, [this, axis](int position) {
            const int32_t offset = position - TextShadowLogic::kSliderOrigin;
            // A position equal to the current offset reports nothing, so no undo snapshot is taken
            // for it.
            if (offset == m_logic.*axis.offset)
                return;
            SetOffset(axis, offset, true);
            Changed(CTextSheet::kShadowChange);
        });
        connect(axis.edit, &QLineEdit::textEdited, this, [this, axis] { OnTyped(axis); });
        connect(axis.spin, &SpinArrows::DeltaPos, this, [this, axis](int32_t delta) {
            // At ±200 the clamped step equals the current offset, so a step past the limit is
            // ignored.
            const int32_t offset = TextShadowLogic::SpunOffset(m_logic.*axis.offset, delta);
            if (offset == m_logic.*axis.offset)
                return;
            SetOffset(axis, offset, true);
            Changed(CTextSheet::kShadowChange);
        });
    };
    addAxis(m_horizontal, "水平(&H)", "左", "右", 0);
    addAxis(m_vertical, "垂直(&V)", "上", "下", 1);
    layout->addLayout(offsets);

    auto* fillBox = new QGroupBox(QString::fromUtf8("塗り色(&M)"), this);
    auto* fill = new QGridLayout(fillBox);
    auto* radios = new QHBoxLayout;
    m_kind = MakeRadioGroup(fillBox, radios, {{"色指定", kColour}, {"パターン", kPattern}});
    fill->addLayout(radios, 0, 0, 1, 3);
    // The colour and pattern rows start at grid row 1, below the radios in row 0.
    m_fill = std::make_unique<FillColourRows>(fillBox, fill, 1, kColourLabel, "影の色(&F)", kBackgroundLabel);
    layout->addWidget(fillBox);
    layout->addStretch(1);

    connect(m_on, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.on = on;
        EnableControls();
        Changed(CTextSheet::kShadowChange);
    });
    connect(m_kind, &QButtonGroup::idClicked, this, [this](int radio) {
        m_logic.ChooseRadio(radio);
        ShowFillControls();
        // Fill edits are reported as kind 0, so OnPageChanged does not repaint the frame's old
        // area first.
        Changed(0);
    });
    connect(m_fill->patternBox, &QComboBox::activated, this, [this](int index) {
        m_logic.hatchKind = index;
        Changed(0);
    });
    connect(m_fill->colourButton, &QPushButton::clicked, this, [this] {
        // The colour and the copy change only when a colour is picked from the palette.
        if (m_fill->colourButton->ChooseFromPalette()) {
            m_logic.colour = m_fill->colourButton->m_colour;
            Changed(0);
        }
    });
    connect(m_fill->backgroundButton, &QPushButton::clicked, this, [this] {
        if (m_fill->backgroundButton->ChooseFromPalette()) {
            m_logic.background = m_fill->backgroundButton->m_colour;
            Changed(0);
        }
    });
}

void CTextShadowPage::Reload()
{
    m_logic.Load(m_sheet.Copy().style.shadow);
    LoadControls();
    ShowFillControls();
    EnableControls();
}

void CTextShadowPage::Store() { m_logic.Store(m_sheet.Copy().style.shadow); }

bool CTextShadowPage::IsEditFocused() const
{
    return m_horizontal.edit->hasFocus() || m_vertical.edit->hasFocus();
}

void CTextShadowPage::LoadControls()
{
    const QSignalBlocker blockBox(m_fill->patternBox);
    m_on->setChecked(m_logic.on);
    SetOffset(m_horizontal, m_logic.dx, true);
    SetOffset(m_vertical, m_logic.dy, true);
    m_kind->button(m_logic.Radio())->setChecked(true);
    // Only hatch kinds 0 to 5 select an entry; any other value leaves the box with no entry (-1).
    m_fill->patternBox->setCurrentIndex(m_logic.hatchKind >= 0 && m_logic.hatchKind < 6 ? m_logic.hatchKind : -1);
    m_fill->colourButton->m_colour = m_logic.colour;
    m_fill->backgroundButton->m_colour = m_logic.background;
    // The colours are written straight into the buttons, so each one is repainted by hand.
    m_fill->colourButton->update();
    m_fill->backgroundButton->update();
}

void CTextShadowPage::ShowFillControls()
{
    // The colour row's caption depends on the kind: it names the foreground colour for a pattern
    // and the shadow colour otherwise.
    m_fill->Show(m_logic.ShowsColour(), m_logic.ShowsPattern(), m_logic.ShowsPattern() ? "前景色" : "影の色");
}

void CTextShadowPage::EnableControls()
{
    // The switch itself stays enabled, so it is the only control usable while the shadow is off.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_horizontal.bar, m_horizontal.edit, m_horizontal.spin, m_vertical.bar, m_vertical.edit, m_vertical.spin,
             m_kind->button(0), m_kind->button(1), m_fill->patternBox, m_fill->colourButton, m_fill->backgroundButton})
        control->setEnabled(m_logic.on);
}

void CTextShadowPage::SetOffset(const Axis& axis, int32_t offset, bool writeText)
{
    // The logic is written first. Blocking the bar's signals keeps its valueChanged handler from
    // running again for this value.
    m_logic.*axis.offset = offset;
    const QSignalBlocker blockBar(axis.bar), blockEdit(axis.edit);
    axis.bar->setValue(offset + TextShadowLogic::kSliderOrigin);
    axis.spin->SetPos(offset + TextShadowLogic::kSliderOrigin);
    // While typing, writeText is false, so the text is not replaced under the cursor (for example
    // "1." is not rewritten as "1.0").
    if (writeText)
        axis.edit->setText(QString::fromStdString(TextShadowLogic::OffsetText(offset)));
}

void CTextShadowPage::OnTyped(const Axis& axis)
{
    // An unreadable or out-of-range text changes nothing until the box loses the focus.
    const std::optional<int32_t> offset = TextShadowLogic::TypedOffset(axis.edit->text().toStdString());
    if (!offset)
        return;
    SetOffset(axis, *offset, false);
    Changed(CTextSheet::kShadowChange);
}

void CTextShadowPage::OnLeft(const Axis& axis)
{
    // Example: "30" becomes 200, the text is rewritten as "20.0", and a change is reported. "abc"
    // only restores the text of the current offset.
    const int32_t before = m_logic.*axis.offset;
    const int32_t offset = TextShadowLogic::LeftOffset(axis.edit->text().toStdString(), before);
    SetOffset(axis, offset, true);
    if (offset != before)
        Changed(CTextSheet::kShadowChange);
}

bool CTextShadowPage::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost while the page is hidden is not corrected.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == m_horizontal.edit)
            OnLeft(m_horizontal);
        else if (watched == m_vertical.edit)
            OnLeft(m_vertical);
    }
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

void CTextShadowPage::Changed(int32_t kind)
{
    // The logic is written into the sheet's copy before the sheet is told about the change.
    Store();
    m_sheet.OnPageChanged(kind, 0);
}
