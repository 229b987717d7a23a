/*
 * Builds the figure sheet's line page and keeps its controls in step with a LinePageFields copy.
 * Load fills m_fields from the sheet's blocks, and Refresh pushes them into the controls and sets
 * what is enabled. User edits reach the fields through ControlsToFields, or through a direct write
 * for the colour, and then go to Changed, which tells the sheet unless m_loading marks a
 * programmatic fill. GetLineParams reads the controls into the fields, lets line_page::Gather
 * build the parameters, then writes the fields back so the controls show whatever the fields hold
 * afterwards.
 */
#include "app/panes/figure/FigLinePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/figure/ArrowHeadPictures.h"
#include "app/panes/figure/FigLineGroup.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "app/ui/controls/TypedNumberEdit.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"
#include "resources/ControlPictures.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {
// Picture names for the six draw buttons, indexed by the same kind that goes to StartDrawing and
// to kDrawButtonIds and kDrawButtonTips.
constexpr const char* kDrawButtonNames[6] = {"DRAWLINE", "DRAWRECT", "DRAWELLIPSE", "DRAWFAN", "DRAWREGPOLY",
                                             "DRAWPOLYLINE"};
constexpr const char* kDrawButtonTips[6] = {"直線", "四角形", "楕円", "扇形", "多角形", "連続直線"};
constexpr const char* kHeadKindNames[4] = {"開いた矢じり", "三角", "四点矢じり", "丸"};
constexpr const char* kEndsNames[4] = {"なし", "始点", "終点", "両端"};
// Only the control ids: MakeRadios gives each radio its index as group id, so checkedId for the
// ends is 0..3 and not these numbers.
constexpr int32_t kEndsIds[4] = {1938, 1940, 1942, 1944};

// Each radio gets its control id from ids and its position 0..count-1 as its id in the returned
// group; the names, ids and count must agree in length.
QButtonGroup* MakeRadios(QWidget* parent, QHBoxLayout* row, const char* const* names, const int32_t* ids, int count)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < count; ++i) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(names[i]), parent), ids[i]);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    return group;
}
} // namespace

// Grid rows 0 to 2 hold the draw buttons, the line group and the arrow group; the stretch on row 3
// takes any extra height so the groups stay at the top.
CFigLinePage::CFigLinePage(CFigureSheet& sheet) : QWidget(nullptr), m_sheet(sheet)
{
    auto* layout = new QGridLayout(this);
    BuildDrawButtons(layout);
    BuildLineGroup(layout);
    BuildArrowGroup(layout);
    layout->setRowStretch(3, 1);
}

void CFigLinePage::BuildDrawButtons(QGridLayout* layout)
{
    auto* group = new QGroupBox(QStringLiteral("形状"), this);
    auto* row = new QHBoxLayout(group);
    for (int32_t kind = 0; kind < 6; ++kind) {
        auto* button = control_id::Set(new CImgTextButton(group), kDrawButtonIds[size_t(kind)]);
        const QImage face = control_pictures::Load(kDrawButtonNames[kind]).toImage();
        // The third picture is loaded under the name with "D" appended, e.g. "DRAWRECTD"; the
        // fourth is left empty.
        button->LoadBitmaps(face, face, control_pictures::Load(std::string(kDrawButtonNames[kind]) + "D").toImage(), {});
        // The button is 6 px wider and taller than its picture, 3 px on each side.
        button->setFixedSize(face.size() + QSize(6, 6));
        button->setToolTip(QString::fromUtf8(kDrawButtonTips[kind]));
        connect(button, &QPushButton::clicked, this, [this, kind] { m_sheet.StartDrawing(kind); });
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addWidget(group, 0, 0);
}

void CFigLinePage::BuildLineGroup(QGridLayout* layout)
{
    m_line = new CFigLineGroup(this);
    layout->addWidget(m_line, 1, 0);
    // A style change re-reads every control into the fields and re-runs the enabling, because
    // line_page::Enabling works from the fields.
    connect(m_line, &CFigLineGroup::StyleChosen, this, [this] {
        ControlsToFields();
        EnableControls();
        Changed();
    });
    connect(m_line, &CFigLineGroup::ColourChosen, this, [this] {
        // The colour is written straight into its field; ControlsToFields never reads it, so this
        // write is the only way a picked colour reaches m_fields.
        m_fields.colour = m_line->Colour();
        Changed();
    });
    // The width needs no field write here; ControlsToFields picks up WidthText when the fields are
    // next read.
    connect(m_line, &CFigLineGroup::WidthChanged, this, &CFigLinePage::Changed);
}

void CFigLinePage::BuildArrowGroup(QGridLayout* layout)
{
    auto* group = new QGroupBox(QStringLiteral("矢印"), this);
    auto* grid = new QGridLayout(group);
    auto* kinds = new QHBoxLayout;
    constexpr int32_t kHeadKindIds[4] = {1926, 1927, 1928, 1929};
    m_headKinds = MakeRadios(group, kinds, kHeadKindNames, kHeadKindIds, 4);
    // Each kind shows its head; the name stays as the tip and for readers.
    for (QAbstractButton* radio : m_headKinds->buttons()) {
        const int32_t kind = m_headKinds->id(radio);
        // The second face, drawn with the true flag, is used while the radio is disabled.
        QIcon face(arrow_head_pictures::Face(kind, false));
        face.addPixmap(arrow_head_pictures::Face(kind, true), QIcon::Disabled);
        radio->setIcon(face);
        radio->setIconSize(QSize(40, 16));
        radio->setToolTip(radio->text());
        radio->setAccessibleName(radio->text());
        radio->setText(QString());
    }
    auto* ends = new QHBoxLayout;
    m_ends = MakeRadios(group, ends, kEndsNames, kEndsIds, 4);
    // The angle runs 1..80 degrees; the length slider and spin run 0..100 in tenths of a
    // millimetre, which is 0 to 10 mm.
    m_angleSlider = MakeTickSlider(kAngleSliderId, 1, 80, group);
    m_angleEdit = control_id::Set(new QLineEdit(group), kAngleEditId);
    m_angleEdit->setFixedWidth(40);
    m_angleSpin = new SpinArrows(kAngleSpinId, group);
    m_angleSpin->SetRange(1, 80);
    m_lengthSlider = MakeTickSlider(kLengthSliderId, 0, 100, group);
    m_lengthEdit = control_id::Set(new QLineEdit(group), kLengthEditId);
    m_lengthEdit->setFixedWidth(40);
    m_lengthSpin = new SpinArrows(kLengthSpinId, group);
    m_lengthSpin->SetRange(0, 100);
    // Each caption's key moves the focus to the control it names.
    const auto caption = [group](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text), group);
        label->setBuddy(buddy);
        return label;
    };
    // The first radio of each row is the caption's buddy, so the caption's key goes to that row.
    grid->addWidget(caption("種類(&T)", m_headKinds->button(0)), 0, 0);
    grid->addLayout(kinds, 0, 1, 1, 4);
    grid->addWidget(caption("位置(&P)", m_ends->button(0)), 1, 0);
    grid->addLayout(ends, 1, 1, 1, 4);
    grid->addWidget(caption("角度(&G)", m_angleSlider), 2, 0);
    grid->addWidget(m_angleSlider, 2, 1);
    grid->addWidget(m_angleEdit, 2, 2);
    grid->addWidget(m_angleSpin, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("度"), group), 2, 4);
    grid->addWidget(caption("長さ(&L)", m_lengthSlider), 3, 0);
    grid->addWidget(m_lengthSlider, 3, 1);
    grid->addWidget(m_lengthEdit, 3, 2);
    grid->addWidget(m_lengthSpin, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("mm"), group), 3, 4);
    layout->addWidget(group, 2, 0);

    // The head kind only updates the fields. The ends also re-run EnableControls, because the
    // enabling is worked out from fields that include the ends.
    connect(m_headKinds, &QButtonGroup::idClicked, this, [this] {
        ControlsToFields();
        Changed();
    });
    connect(m_ends, &QButtonGroup::idClicked, this, [this] {
        ControlsToFields();
        EnableControls();
        Changed();
    });
    // The slider follows only a typed value of 1..80. With "95" or "abc" (toInt gives 0), the text
    // stays in the edit and the slider keeps its place, yet Changed is still reported.
    typed_number::OnTaken(m_angleEdit, this, [this] {
        const QString text = m_angleEdit->text();
        const int angle = text.toInt();
        if (!text.isEmpty() && angle >= 1 && angle <= 80)
            m_angleSlider->setValue(angle);
        Changed();
    });
    // Steps from the edit's current number and clamps it, so at "80" a +1 gives 80 again;
    // non-numeric text counts as 0, so +1 gives 1.
    connect(m_angleSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        const int angle = std::clamp(m_angleEdit->text().toInt() + delta, 1, 80);
        m_angleEdit->setText(QString::number(angle));
        m_angleSlider->setValue(angle);
        Changed();
    });
    gesture_watch::WatchAll(m_angleEdit, m_angleSpin, m_lengthEdit, m_lengthSpin);
    gesture_watch::OnUserMove(m_angleSlider, this, [this](int value) {
        m_angleEdit->setText(QString::number(value));
        Changed();
    });
    // The length edit, spin and slider go through millimetre_edit, which converts between the
    // millimetre text and the slider's tenths.
    typed_number::OnTaken(m_lengthEdit, this, [this] {
        millimetre_edit::Taken(m_lengthEdit, m_lengthSlider);
        Changed();
    });
    connect(m_lengthSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        millimetre_edit::Step(m_lengthEdit, m_lengthSlider, delta);
        Changed();
    });
    gesture_watch::OnUserMove(m_lengthSlider, this, [this](int value) {
        millimetre_edit::SliderMoved(m_lengthEdit, value);
        Changed();
    });
}

// hasCurrent and openPath are kept only for EnableControls, which Refresh runs after the fields
// reach the controls.
void CFigLinePage::Load(const FigureBlocks& blocks, bool hasCurrent, bool openPath)
{
    m_fields = line_page::FromBlocks(blocks);
    m_hasCurrent = hasCurrent;
    m_openPath = openPath;
    Refresh();
}

void CFigLinePage::GetLineParams(LINE_PARAM& line, ARROW_PARAM& arrow)
{
    // The fields must hold the latest control values before Gather; FieldsToControls afterwards
    // shows the values that Gather leaves in the fields.
    ControlsToFields();
    line_page::Gather(m_fields, line, arrow);
    FieldsToControls();
}

void CFigLinePage::Refresh()
{
    FieldsToControls();
    EnableControls();
}

bool CFigLinePage::IsEditFocused() const
{
    return m_line->IsEditFocused() || m_angleEdit->hasFocus() || m_lengthEdit->hasFocus();
}

void CFigLinePage::FieldsToControls()
{
    // While m_loading is set, any handler that reaches Changed stays silent, so filling the
    // controls is not reported to the sheet as an edit.
    m_loading = true;
    m_line->Show(m_fields.style, m_fields.colour, m_fields.widthText);
    // button() returns null for an id that is not in the group, such as -1; then the radio checked
    // before stays checked.
    if (QAbstractButton* kind = m_headKinds->button(m_fields.headKind))
        kind->setChecked(true);
    if (QAbstractButton* ends = m_ends->button(m_fields.ends))
        ends->setChecked(true);
    m_angleEdit->setText(m_fields.angleText);
    // Non-numeric text sets the slider to 0, which QSlider then keeps within its range.
    m_angleSlider->setValue(m_fields.angleText.toInt());
    m_lengthEdit->setText(m_fields.lengthText);
    // Millimetres to tenths, truncated: "2.5" gives 25, "0.15" gives 1.
    m_lengthSlider->setValue(int(m_fields.lengthText.toDouble() * 10.0));
    m_loading = false;
}

void CFigLinePage::ControlsToFields()
{
    m_fields.style = m_line->Style();
    m_fields.widthText = m_line->WidthText();
    // checkedId is -1 when no radio in the group is checked.
    m_fields.headKind = m_headKinds->checkedId();
    m_fields.ends = m_ends->checkedId();
    m_fields.angleText = m_angleEdit->text();
    m_fields.lengthText = m_lengthEdit->text();
}

void CFigLinePage::EnableControls()
{
    const LinePageEnabling enabling = line_page::Enabling(m_fields, m_hasCurrent, m_openPath);
    m_line->Enable(enabling.style, enabling.colourAndWidth);
    // All eight arrowhead radios share one flag, and the six angle and length controls share
    // another.
    for (QAbstractButton* button : m_headKinds->buttons() + m_ends->buttons())
        button->setEnabled(enabling.arrowChoices);
    for (QWidget* control : std::initializer_list<QWidget*>{m_angleSlider, m_angleEdit, m_angleSpin, m_lengthSlider,
                                                            m_lengthEdit, m_lengthSpin})
        control->setEnabled(enabling.arrowSizes);
}

void CFigLinePage::Changed()
{
    // Suppressed while FieldsToControls is filling the controls.
    if (!m_loading)
        m_sheet.OnPageChanged(0, 0);
}
