/*
 * Builds the guide-line dialog by hand: a preview square, four switch buttons, a shape combo, four
 * numeric fields with spin arrows, add and delete, OK and Cancel, each given its control id. Each
 * control handler calls into GuideLineEditLogic and then, in most cases, LoadControls, which reads
 * back enabled states, spin ranges, positions and values, so the logic holds the shown state. The
 * preview widget ignores the mouse and draws nothing itself; the dialog's paintEvent draws the
 * area and lines over its geometry, and the dialog's mousePressEvent hands clicks to the logic.
 * OnInitDialog runs on the first show, after anything set on Logic() since construction.
 */
#include "app/dialogs/UserSheetSubline.h"

#include "app/dialogs/SpinArrows.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Ids of OK and Cancel; accept ends the dialog with kIdOk as the result code, the same value as
// QDialog::Accepted.
constexpr int32_t kIdOk = 1, kIdCancel = 2;
using Logic = GuideLineEditLogic;
// Captions in GuideLineEditLogic::Field order, so index f captions field f, matching kEdits and
// kSpins.
constexpr std::array<const char*, Logic::kFieldCount> kFieldLabels{"幅(&W)", "高さ(&H)", "横(&X)", "縦(&Y)"};
// A COLORREF is 0x00BBGGRR, so this is pure red.
constexpr COLORREF kRed = 0x0000FF;

void DrawShape(GdiDC& dc, int32_t shape, double left, double top, double right, double bottom)
{
    // Only the rectangle and line shapes are drawn; any other shape value draws nothing.
    if (shape == kFormShapeRect || shape == kFormShapeLine)
        FORMDATA::DrawLabelShape(dc, left, top, right, bottom, shape, nullptr);
}
} // namespace

CUserSheetSubline::CUserSheetSubline(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("補助線の指定"));
    m_areaCaption = control_id::Set(new QLabel(QStringLiteral("ﾗﾍﾞﾙ情報"), this), kAreaCaption);
    m_preview = control_id::Set(new QWidget(this), kPreview);
    m_preview->setFixedSize(200, 200);
    // Clicks fall through to the dialog's mousePressEvent, which works in the dialog coordinates
    // PreviewTarget uses.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_switchCaption = control_id::Set(new QLabel(QStringLiteral("補助線の切換え"), this), kSwitchCaption);
    auto* switchRow = new QHBoxLayout;
    int32_t index = 0;
    // The loop index is both the position in kSwitches and m_switches and the Switch value, so the
    // buttons are first, previous, next, last in that order, the order LoadControls enables them
    // in.
    for (const char* text : {"<<", "<", ">", ">>"}) {
        auto* button = control_id::Set(new QPushButton(QString::fromUtf8(text), this), kSwitches[std::size_t(index)]);
        button->setMaximumWidth(36);
        const auto which = Logic::Switch(index);
        m_switches[std::size_t(index++)] = button;
        switchRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, which] {
            m_logic.SwitchLine(which);
            LoadControls();
        });
    }
    m_shape = control_id::Set(new QComboBox(this), kShape);
    // The item index is the shape value passed to OnShapeChanged and set back from shapeIndex, so
    // the item order must match the logic's.
    m_shape->addItems({QStringLiteral("四角"), QStringLiteral("直線")});
    auto* form = new QGridLayout;
    auto* shapeLabel = new QLabel(QStringLiteral("補助線形状(&S)"), this);
    shapeLabel->setBuddy(m_shape);
    form->addWidget(shapeLabel, 0, 0);
    form->addWidget(m_shape, 0, 1, 1, 2);
    for (int32_t f = 0; f < Logic::kFieldCount; ++f) {
        auto* edit = control_id::Set(new QLineEdit(this), kEdits[std::size_t(f)]);
        auto* spin = new SpinArrows(kSpins[std::size_t(f)], this);
        auto* label = new QLabel(QString::fromUtf8(kFieldLabels[std::size_t(f)]), this);
        label->setBuddy(edit);
        form->addWidget(label, f + 1, 0);
        form->addWidget(edit, f + 1, 1);
        form->addWidget(spin, f + 1, 2);
        m_edits[std::size_t(f)] = edit;
        m_spins[std::size_t(f)] = spin;
        const auto field = Logic::Field(f);
        // textEdited fires only on user typing, not on setText, so LoadControls' writes do not
        // come back here; while typing only the previews repaint, and the edit's text is left as
        // typed. Changes before the first show are ignored.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            if (isVisible() && m_logic.OnTextChanged(field, cp932::FromQString(text)))
                m_preview->update(), update();
        });
        connect(spin, &SpinArrows::DeltaPos, this, [this, field](int32_t delta) {
            // A current below zero means no line is picked, so the spin does nothing.
            if (!isVisible() || m_logic.current < 0)
                return;
            m_edits[std::size_t(field)]->setText(cp932::ToQString(m_logic.OnSpinDelta(field, delta)));
            LoadControls();
        });
    }
    m_add = control_id::Set(new QPushButton(QStringLiteral("追加(&A)"), this), kAdd);
    m_delete = control_id::Set(new QPushButton(QStringLiteral("削除(&D)"), this), kDelete);
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK(&O)"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), kIdCancel);
    ok->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(m_areaCaption);
    left->addWidget(m_preview);
    left->addWidget(m_switchCaption);
    left->addLayout(switchRow);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(m_add);
    lineButtons->addWidget(m_delete);
    right->addLayout(lineButtons);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    connect(m_shape, &QComboBox::activated, this, [this](int shape) {
        m_logic.OnShapeChanged(shape);
        LoadControls();
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_logic.AddLine();
        LoadControls();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // When DeleteLine reports nothing removed, the controls are left as they are.
        if (m_logic.DeleteLine())
            LoadControls();
    });
    connect(ok, &QPushButton::clicked, this, &CUserSheetSubline::accept);
    connect(cancel, &QPushButton::clicked, this, &CUserSheetSubline::reject);
}

CUserSheetSubline::~CUserSheetSubline() = default;

void CUserSheetSubline::showEvent(QShowEvent* event)
{
    // The flag keeps a second show from running OnInitDialog again and resetting the logic.
    if (!m_initialised) {
        m_initialised = true;
        m_areaCaption->setText(cp932::ToQString(m_logic.AreaCaption()));
        m_logic.OnInitDialog();
        LoadControls();
    }
    QDialog::showEvent(event);
}

void CUserSheetSubline::LoadControls()
{
    const Logic::States states = m_logic.UpdateControlStates();
    m_delete->setEnabled(states.remove);
    m_add->setEnabled(states.add);
    // Same order as the switch buttons: first, previous, next, last.
    const std::array<bool, 4> switches{states.first, states.previous, states.next, states.last};
    for (std::size_t i = 0; i < switches.size(); ++i)
        m_switches[i]->setEnabled(switches[i]);
    m_switchCaption->setText(cp932::ToQString(states.switchCaption));
    m_shape->setEnabled(states.fields);
    m_shape->setCurrentIndex(m_logic.shapeIndex);
    for (int32_t f = 0; f < Logic::kFieldCount; ++f) {
        m_edits[std::size_t(f)]->setEnabled(states.fields);
        m_spins[std::size_t(f)]->setEnabled(states.fields);
        m_spins[std::size_t(f)]->SetRange(states.spinRanges[std::size_t(f)].first, states.spinRanges[std::size_t(f)].second);
        m_spins[std::size_t(f)]->SetPos(states.spinPositions[std::size_t(f)]);
        const QSignalBlocker block(m_edits[std::size_t(f)]);
        // Values show with one decimal: 7 becomes "7.0", 3.14 becomes "3.1".
        m_edits[std::size_t(f)]->setText(QString::number(m_logic.values[std::size_t(f)], 'f', 1));
    }
    update();
}

RECT CUserSheetSubline::PreviewTarget() const
{
    const QRect frame = m_preview->geometry();
    // Five pixels inside the preview on each side; QRect::right() is the last pixel, so +1 gives
    // RECT's exclusive edge. A 200x200 preview at (10,20) gives {15,25,205,215}.
    return {frame.left() + 5, frame.top() + 5, frame.right() + 1 - 5, frame.bottom() + 1 - 5};
}

void CUserSheetSubline::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    const QRect frame = m_preview->geometry();
    QImage image(frame.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        RECT target = PreviewTarget();
        // Shifted from dialog to image coordinates: with the preview at (10,20) the target becomes
        // {5,5,195,195}.
        target = {target.left - frame.left(), target.top - frame.top(), target.right - frame.left(),
                  target.bottom - frame.top()};
        m_logic.MapArea(dc, target);
        // A null brush makes every shape an outline.
        dc.SelectBrush(GdiBrush::Null());
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
        DrawShape(dc, m_logic.areaShape, 0, 0, m_logic.areaWidth, m_logic.areaHeight);
        // Three device pixels turned into logical units, so the picked line's red pen is three
        // pixels wide at any scale; the others are dotted one-pixel lines.
        SIZE redWidth{3, 0};
        dc.DPtoLP(redWidth);
        for (std::size_t i = 0; i < m_logic.guides.size(); ++i) {
            const FORMDATA_DECO& line = m_logic.guides[i];
            dc.SelectPen(int32_t(i) == m_logic.current ? GdiPen::Create(PS_SOLID, redWidth.cx, kRed)
                                                       : GdiPen::Create(PS_DOT, 0, 0x000000));
            DrawShape(dc, line.shape, line.x1, line.y1, line.x2, line.y2);
        }
    }
    QPainter painter(this);
    painter.drawImage(frame.topLeft(), image);
}

void CUserSheetSubline::mousePressEvent(QMouseEvent* event)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    // Mapped with PreviewTarget in dialog coordinates, the same frame the click position is in, so
    // the logic's hit test matches the picture.
    m_logic.MapArea(dc, PreviewTarget());
    const QPoint at = event->position().toPoint();
    if (m_logic.OnClick(dc, POINT{at.x(), at.y()}))
        LoadControls();
}

void CUserSheetSubline::accept()
{
    // An empty text means all lines pass; otherwise the message is shown and the dialog stays
    // open.
    const std::string fault = m_logic.CheckLines();
    if (!fault.empty()) {
        message_box::Show(fault, message_box::ok, {}, this);
        return;
    }
    done(kIdOk);
}
