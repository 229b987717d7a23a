/*
 * Builds the figure sheet's shape page: the rounded-rectangle ratios, the polygon or star with its
 * vertex count and ratio, the pie, chord or arc choice, and a three-state closed check. Every
 * number row is a slider, an edit and spin arrows made by AddNumberRow. The page state lives in
 * m_fields: Load and Refresh push it into the controls, and each handler pulls the controls back
 * with ControlsToFields, repaints both previews and calls Changed. Changed is silent while
 * m_loading is set. The previews draw from m_fields through shape_page helpers, so they show the
 * fields and not the raw controls.
 */
#include "app/panes/figure/FigShapePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/common/RadioGroup.h"
#include "app/panes/figure/FigLineGroup.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/TypedNumberEdit.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace {
constexpr QSize kPreviewSize(64, 64);

// A white frame whose picture the page draws in its inner three fifths.
class ShapePreview : public QWidget {
public:
    ShapePreview(int32_t id, std::function<void(QPainter&, const QRect&)> draw, QWidget* parent)
        : QWidget(parent), m_draw(std::move(draw))
    {
        control_id::Set(this, id);
        setFixedSize(kPreviewSize);
    }

protected:
    // Draws a 1 px frame in the palette's mid colour over a white inside. The drawing frame is
    // inset by a fifth of the inside on each side: a 64 px widget has a 62 px inside, insets of
    // 12, and a 38 px frame.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inside, Qt::white);
        const QRect frame = inside.adjusted(inside.width() / 5, inside.height() / 5, -inside.width() / 5,
                                            -inside.height() / 5);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        m_draw(painter, frame);
    }

private:
    std::function<void(QPainter&, const QRect&)> m_draw;
};

// The radio's index becomes its id in the group, which checkedId returns.
QRadioButton* AddRadio(QButtonGroup* group, QLayout* row, const char* text, int32_t id, int index, QWidget* parent)
{
    auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
    group->addButton(radio, index);
    row->addWidget(radio);
    return radio;
}
} // namespace

CFigShapePage::CFigShapePage(CFigureSheet& sheet) : QWidget(nullptr), m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildRoundingGroup());
    layout->addWidget(BuildPolygonGroup());
    layout->addWidget(BuildFanGroup());
    m_closed = control_id::Set(new QCheckBox(QStringLiteral("連続直線を閉じる(&C)"), this), kClosedCheck);
    // Three states: 0 is unchecked, 1 is checked, and any other value shows as partly checked.
    m_closed->setTristate(true);
    layout->addWidget(m_closed);
    layout->addStretch(1);
    // Qt's own next state is ignored. ToggledClosed picks the new value, and FieldsToControls
    // shows it, so the check always mirrors the field.
    connect(m_closed, &QCheckBox::clicked, this, [this] {
        m_fields.closed = shape_page::ToggledClosed(m_fields.closed);
        FieldsToControls();
        Changed();
    });
}

// The grid must already sit on a widget, which becomes the parent of the new controls. Columns
// 0..4 take the caption, slider, edit, spin and an optional "%". The handlers capture the row's
// pointers and its range by value.
CFigShapePage::NumberRow CFigShapePage::AddNumberRow(QGridLayout* grid, int row, const char* label, int32_t sliderId,
                                                     int32_t editId, int32_t spinId, int32_t low, int32_t high,
                                                     bool percent)
{
    QWidget* parent = grid->parentWidget();
    NumberRow number{MakeTickSlider(sliderId, low, high, parent), control_id::Set(new QLineEdit(parent), editId),
                     new SpinArrows(spinId, parent)};
    number.edit->setFixedWidth(40);
    number.spin->SetRange(low, high);
    auto* shown = new QLabel(QString::fromUtf8(label), parent);
    shown->setBuddy(number.edit);
    grid->addWidget(shown, row, 0);
    grid->addWidget(number.slider, row, 1);
    grid->addWidget(number.edit, row, 2);
    grid->addWidget(number.spin, row, 3);
    if (percent)
        grid->addWidget(new QLabel(QStringLiteral("%"), parent), row, 4);

    typed_number::OnTaken(number.edit, this, [this, number, low, high] {
        // The fields take the typed text before the range test, so the previews draw from it even
        // when the slider does not follow, e.g. "150" for a 0..100 row.
        ControlsToFields();
        bool ok = false;
        const int value = number.edit->text().toInt(&ok);
        if (ok && value >= low && value <= high)
            number.slider->setValue(value);
        // The preview members are read when a handler runs, after the constructor has built both
        // previews.
        m_roundingPreview->update();
        m_polygonPreview->update();
        Changed();
    });
    connect(number.spin, &SpinArrows::DeltaPos, this, [this, number, low, high](int32_t delta) {
        // Steps from the edit's number and clamps it to the row's range: "100" with +1 stays 100,
        // and non-numeric text counts as 0.
        const int value = std::clamp(number.edit->text().toInt() + delta, low, high);
        number.edit->setText(QString::number(value));
        number.slider->setValue(value);
        ControlsToFields();
        m_roundingPreview->update();
        m_polygonPreview->update();
        Changed();
    });
    gesture_watch::WatchAll(number.edit, number.spin);
    gesture_watch::OnUserMove(number.slider, this, [this, number](int value) {
        number.edit->setText(QString::number(value));
        ControlsToFields();
        m_roundingPreview->update();
        m_polygonPreview->update();
        Changed();
    });
    return number;
}

QGroupBox* CFigShapePage::BuildRoundingGroup()
{
    m_roundingGroup = new QGroupBox(QStringLiteral("角丸四角形"), this);
    auto* row = new QHBoxLayout(m_roundingGroup);
    auto* numbers = new QWidget(m_roundingGroup);
    auto* grid = new QGridLayout(numbers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("丸み比率"), numbers), 0, 0, 1, 5);
    // Both rounding ratios are percentages from 0 to 100.
    m_roundingX = AddNumberRow(grid, 1, "水平(&H)", 2003, kRoundingXEdit, 1396, 0, 100, true);
    m_roundingY = AddNumberRow(grid, 2, "垂直(&V)", 2005, kRoundingYEdit, 1399, 0, 100, true);
    m_roundingPreview = new ShapePreview(
        kRoundingPreview,
        [this](QPainter& painter, const QRect& frame) {
            const QSize corner = shape_page::RoundingCorner(m_fields, frame);
            // Drawn only when both corner sizes are valid; half of each size is used as the corner
            // radius.
            if (corner.isValid())
                painter.drawRoundedRect(frame, corner.width() / 2.0, corner.height() / 2.0);
        },
        m_roundingGroup);
    row->addWidget(numbers, 1);
    row->addWidget(m_roundingPreview);
    return m_roundingGroup;
}

QGroupBox* CFigShapePage::BuildPolygonGroup()
{
    m_polygonGroup = new QGroupBox(QStringLiteral("多角形"), this);
    auto* row = new QHBoxLayout(m_polygonGroup);
    auto* numbers = new QWidget(m_polygonGroup);
    auto* grid = new QGridLayout(numbers);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* form = new QGroupBox(QStringLiteral("形状"), numbers);
    auto* forms = new QHBoxLayout(form);
    m_star = new QButtonGroup(this);
    AddRadio(m_star, forms, "多角形", kPolygonRadio, 0, form);
    AddRadio(m_star, forms, "星形", kStarRadio, 1, form);
    grid->addWidget(form, 0, 0, 1, 5);
    m_vertices = AddNumberRow(grid, 1, "角数(&K)", 2006, kVertexEdit, 1514, shape_page::kMinVertices,
                              shape_page::kMaxVertices, false);
    // Ticks every 7 steps over the vertex range from shape_page.
    m_vertices.slider->setTickInterval(7);
    m_ratio = AddNumberRow(grid, 2, "比率(&R)", 2007, kRatioEdit, 1520, 0, 100, true);
    m_polygonPreview = new ShapePreview(
        kPolygonPreview,
        [this](QPainter& painter, const QRect& frame) {
            const QPolygon points = shape_page::PolygonPoints(m_fields, frame);
            // An empty point list draws nothing.
            if (!points.isEmpty())
                painter.drawPolygon(points);
        },
        m_polygonGroup);
    row->addWidget(numbers, 1);
    row->addWidget(m_polygonPreview);
    // The star choice re-runs EnableControls because the ratio row depends on it.
    connect(m_star, &QButtonGroup::idClicked, this, [this] {
        ControlsToFields();
        EnableControls();
        m_polygonPreview->update();
        Changed();
    });
    return m_polygonGroup;
}

QGroupBox* CFigShapePage::BuildFanGroup()
{
    m_fanGroup = new QGroupBox(QStringLiteral("扇形(&P)"), this);
    auto* row = new QHBoxLayout(m_fanGroup);
    m_fan = new QButtonGroup(this);
    AddRadio(m_fan, row, "扇形", kPieRadio, 0, m_fanGroup);
    AddRadio(m_fan, row, "弓形", kChordRadio, 1, m_fanGroup);
    AddRadio(m_fan, row, "円弧", kArcRadio, 2, m_fanGroup);
    row->addStretch(1);
    connect(m_fan, &QButtonGroup::idClicked, this, [this] {
        ControlsToFields();
        // The fan choice changes the figure's kind mask, and the sheet is told before Changed is
        // reported.
        m_fields.kindMask = figure_blocks::FanMask(m_fields.fanChoice);
        m_sheet.SetKindMask(m_fields.kindMask);
        Changed();
    });
    return m_fanGroup;
}

void CFigShapePage::Load(const FigureBlocks& blocks)
{
    m_fields = shape_page::FromBlocks(blocks);
    Refresh();
}

void CFigShapePage::GetShapeParams(FIGSHAPE_PARAM& shape, int32_t& closed, int32_t& fanChoice)
{
    // Same order as the line page: controls into fields, Gather, then the fields back into the
    // controls.
    ControlsToFields();
    shape_page::Gather(m_fields, shape, closed, fanChoice);
    FieldsToControls();
}

void CFigShapePage::Refresh()
{
    FieldsToControls();
    EnableControls();
    m_roundingPreview->update();
    m_polygonPreview->update();
}

bool CFigShapePage::IsEditFocused() const
{
    return m_roundingX.edit->hasFocus() || m_roundingY.edit->hasFocus() || m_vertices.edit->hasFocus() ||
           m_ratio.edit->hasFocus();
}

void CFigShapePage::FieldsToControls()
{
    m_loading = true;
    // Slider and spin follow only numeric text; with empty or non-numeric text they keep their
    // values.
    const auto show = [](const NumberRow& row, const QString& text) {
        row.edit->setText(text);
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok) {
            row.slider->setValue(value);
            row.spin->SetPos(value);
        }
    };
    show(m_roundingX, m_fields.roundingX);
    show(m_roundingY, m_fields.roundingY);
    show(m_vertices, m_fields.vertexText);
    show(m_ratio, m_fields.ratioText);
    SetRadio(m_star, m_fields.starChoice);
    SetRadio(m_fan, m_fields.fanChoice);
    m_closed->setCheckState(m_fields.closed == 0 ? Qt::Unchecked
                            : m_fields.closed == 1 ? Qt::Checked
                                                   : Qt::PartiallyChecked);
    m_loading = false;
}

void CFigShapePage::ControlsToFields()
{
    m_fields.roundingX = m_roundingX.edit->text();
    m_fields.roundingY = m_roundingY.edit->text();
    m_fields.vertexText = m_vertices.edit->text();
    m_fields.ratioText = m_ratio.edit->text();
    m_fields.starChoice = m_star->checkedId();
    m_fields.fanChoice = m_fan->checkedId();
}

void CFigShapePage::EnableControls()
{
    const figure_blocks::Enabling groups = figure_blocks::ShapeGroupsOf(m_fields.kindMask);
    m_roundingGroup->setEnabled(groups.rounding);
    m_polygonGroup->setEnabled(groups.polygon);
    for (QWidget* control : std::initializer_list<QWidget*>{m_ratio.slider, m_ratio.edit, m_ratio.spin})
        control->setEnabled(groups.polygon && m_fields.starChoice != 0);
    m_fanGroup->setEnabled(groups.fan);
    m_closed->setEnabled(groups.closedFlag);
}

void CFigShapePage::Changed()
{
    // Suppressed while FieldsToControls is filling the controls.
    if (!m_loading)
        m_sheet.OnPageChanged(0, 0);
}
