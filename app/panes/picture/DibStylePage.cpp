/*
 * Shows and edits the border settings of the bound effect record: on or off, width by slider, edit
 * box or spin arrows, and colour. A preview of the picture is drawn with the outline. Every edit
 * goes through a BorderRules built on the current record. Changed then repaints and notifies the
 * sheet with a change kind that depends on the sheet kind. m_loading silences the handlers while
 * the page fills its own controls.
 */
#include "app/panes/picture/DibStylePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/common/RadioGroup.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

using adjust::BorderRules;

// The sheet kind is read once here and decides the change kind each notification carries.
CDibStyle::CDibStyle(CDibSheet& sheet, QWidget* parent)
    : CDibAdjustPage(sheet, parent), m_sheetKind(sheet.GetSheetKind()),
      m_widthGroup(control_id::Set(new QGroupBox(QString::fromUtf8("太さ・色"), this), kWidthGroup)),
      m_bar(control_id::Set(new QSlider(Qt::Horizontal, m_widthGroup), kWidthBar)),
      m_width(control_id::Set(new QLineEdit(m_widthGroup), kWidthEdit)), m_spin(new SpinArrows(kWidthSpin, m_widthGroup)),
      m_colour(control_id::Set(new CColorButton(m_widthGroup), kColourButton)),
      m_preview(control_id::Set(new QWidget(this), kPreview))
{
    auto* layout = new QVBoxLayout(this);
    auto* onOff = new QGroupBox(QString::fromUtf8("枠(&F)"), this);
    m_radios = MakeRadioGroup(onOff, new QHBoxLayout(onOff), {{"枠を付ける", kOnRadio}, {"枠を付けない", kOffRadio}});
    layout->addWidget(onOff);

    auto* grid = new QGridLayout(m_widthGroup);
    auto* widthLabel = new QLabel(QString::fromUtf8("太さ(&W)"), m_widthGroup);
    widthLabel->setBuddy(m_width);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("細"), m_widthGroup), 0, 1);
    grid->addWidget(m_bar, 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("太"), m_widthGroup), 0, 3);
    m_width->setFixedWidth(48);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(m_width);
    widthRow->addWidget(m_spin);
    widthRow->addWidget(new QLabel(QStringLiteral("mm"), m_widthGroup));
    widthRow->addStretch();
    grid->addLayout(widthRow, 1, 2);
    auto* colourLabel = new QLabel(QString::fromUtf8("色(&C)"), m_widthGroup);
    colourLabel->setBuddy(m_colour);
    grid->addWidget(colourLabel, 2, 0);
    m_colour->setFixedSize(36, 22);
    grid->addWidget(m_colour, 2, 2, Qt::AlignLeft);
    layout->addWidget(m_widthGroup);
    m_preview->setMinimumSize(240, 150);
    layout->addWidget(m_preview, 1);

    // Slider and spin arrows share the range 0 to kMaxWidth, so a value shown in one fits the
    // other.
    m_bar->setRange(0, BorderRules::kMaxWidth);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    m_bar->setTickInterval(2);
    m_bar->setTickPosition(QSlider::TicksBelow);
    m_spin->SetRange(0, BorderRules::kMaxWidth);
    connect(m_radios, &QButtonGroup::idClicked, this, &CDibStyle::OnRadio);
    connect(m_width, &QLineEdit::textEdited, this, &CDibStyle::OnWidthEdited);
    gesture_watch::WatchAll(m_bar, m_width, m_spin);
    connect(m_bar, &QSlider::valueChanged, this, &CDibStyle::OnTrack);
    // The slider notifies on every step through OnTrack and once more when the drag ends. That
    // last notification arrives outside the drag, so the sheet then processes the whole picture.
    gesture_watch::OnDragEnd(m_bar, this, [this] { Changed(); });
    connect(m_spin, &SpinArrows::DeltaPos, this, &CDibStyle::OnSpin);
    connect(m_colour, &QPushButton::clicked, this, &CDibStyle::OnColour);
}

CDibStyle::~CDibStyle() = default;

BorderRules& CDibStyle::Rules()
{
    // The rules are rebuilt when the page is bound to a different record pointer. Otherwise the
    // cached rules keep editing the same record.
    if (!m_rules || m_rulesRecord != m_record) {
        m_rules = std::make_unique<BorderRules>(*m_record);
        m_rulesRecord = m_record;
    }
    return *m_rules;
}

void CDibStyle::OnInitDialog() { ShowRecord(); }

void CDibStyle::showEvent(QShowEvent* event)
{
    // Read before the base handler runs, so only a showing after initialisation reloads here.
    const bool loaded = m_initialised;
    CDibAdjustPage::showEvent(event);
    // Each activation loads the record again: other pages may have changed it.
    if (loaded && m_record != nullptr)
        ShowRecord();
}

void CDibStyle::Reload()
{
    if (m_initialised && m_record != nullptr)
        ShowRecord();
}

void CDibStyle::ShowRecord()
{
    // Set while the controls are filled, so the valueChanged and textEdited handlers ignore what
    // this writes.
    m_loading = true;
    BorderRules& rules = Rules();
    m_colour->m_colour = m_record->outlineColor;
    m_colour->update();
    SetRadio(m_radios, rules.RadioIndex());
    ShowWidth(m_record->outlineWidth, nullptr);
    // The width and colour group shows only for radio index 0.
    m_widthGroup->setVisible(rules.RadioIndex() == 0);
    for (QAbstractButton* radio : m_radios->buttons())
        radio->setEnabled(rules.RadiosEnabled());
    m_loading = false;
    update();
}

void CDibStyle::ShowWidth(int32_t v, QWidget* except)
{
    // The previous flag is restored rather than cleared, so a call from ShowRecord leaves loading
    // set.
    const bool loading = m_loading;
    m_loading = true;
    // The control the user is using is skipped so its text or position is not overwritten
    // mid-edit.
    if (except != m_width)
        m_width->setText(BorderRules::WidthText(v));
    m_spin->SetPos(v);
    if (except != m_bar)
        m_bar->setValue(v);
    m_loading = loading;
}

void CDibStyle::Store()
{
    if (!CanStore())
        return;
    // Commits the edit box's text through the rules, which may differ from what the slider last
    // tracked.
    Rules().Store(m_width->text());
}

bool CDibStyle::IsEditFocused() const { return m_width->hasFocus(); }

void CDibStyle::Changed()
{
    update();
    Notify(BorderRules::ChangeKind(m_sheetKind));
}

void CDibStyle::OnRadio(int32_t index)
{
    if (m_record == nullptr)
        return;
    Rules().ChooseRadio(index);
    m_widthGroup->setVisible(index == 0);
    Changed();
}

void CDibStyle::OnWidthEdited()
{
    // Text the rules reject changes nothing. Accepted text updates the slider and spin arrows from
    // the record, but not the edit box.
    if (m_loading || m_record == nullptr || !Rules().TypeWidth(m_width->text()))
        return;
    ShowWidth(m_record->outlineWidth, m_width);
    Changed();
}

void CDibStyle::OnTrack(int32_t v)
{
    // Ignored while loading, because ShowWidth's setValue emits valueChanged.
    if (m_loading || m_record == nullptr)
        return;
    Rules().Track(v);
    ShowWidth(v, m_bar);
    Changed();
}

void CDibStyle::OnSpin(int32_t delta)
{
    if (m_record == nullptr)
        return;
    // The new width comes from the edit text plus the delta, and all three controls are updated.
    ShowWidth(Rules().Spin(m_width->text(), delta), nullptr);
    Changed();
}

void CDibStyle::OnColour()
{
    // Nothing changes when there is no record or no colour was chosen.
    if (m_record == nullptr || !m_colour->ChooseFromPalette())
        return;
    m_record->outlineColor = m_colour->m_colour;
    Changed();
}

void CDibStyle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RECT frame = PreviewArea(m_preview);
    painter.fillRect(QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top), Qt::white);
    if (m_picture == nullptr || m_picture->IsEmpty() || m_record == nullptr)
        return;
    // The picture is placed 10 pixels inside the white preview area.
    const RECT area{frame.left + 10, frame.top + 10, frame.right - 10, frame.bottom - 10};
    const RECT place = adjust::PlacePreview(area, m_picture->Width(), m_picture->Height());
    {
        GdiDC dc(painter, GdiDeviceCaps{});
        m_picture->Draw(dc, place);
    }
    if (m_record->outline == 0)
        return;
    const COLORREF c = m_record->outlineColor;
    // COLORREF keeps red in the low byte, then green, then blue.
    QPen pen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), BorderRules::PreviewPen(m_record->outlineWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A closed polyline along the placed picture's edges draws the outline.
    painter.drawPolyline(QPolygon({QPoint(place.left, place.top), QPoint(place.left, place.bottom),
                                   QPoint(place.right, place.bottom), QPoint(place.right, place.top),
                                   QPoint(place.left, place.top)}));
}
