/*
 * Builds the position page of the block dialog and moves text between its edits and the page
 * logic. The constructor lays out coordinate, size and angle groups. Each length edit has arrows
 * that rest at 50, and a step turns their distance from rest into a text change through the logic.
 * OnInitDialog fills the edits from the logic and StoreControls copies them back. OnSideChanged
 * keeps the sides proportional when required, and OnKillActive refuses to leave while the logic
 * reports a message.
 */
#include "view/PositionPage.h"

#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Rest position of the length arrows. A click moves to 49 or 51; OnStep reads the difference and
// returns the control to 50, so the arrows never reach their limits.
constexpr int32_t kStepRest = 50;

// An up-down: its arrows alone beside an edit.
QSpinBox* NewUpDown(QWidget* parent, int32_t id, int32_t low, int32_t high, int32_t position)
{
    auto* upDown = control_id::Set(new QSpinBox(parent), id);
    upDown->setRange(low, high);
    upDown->setValue(position);
    // Narrow and unfocusable, so only the arrow buttons show and keyboard focus stays in the edit.
    upDown->setFixedWidth(18);
    upDown->setFocusPolicy(Qt::NoFocus);
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return upDown;
}

QString ToQ(const std::string& text) { return cp932::ToQString(text); }
std::string FromQ(const QString& text) { return cp932::FromQString(text); }
} // namespace

CPositionPage::CPositionPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("位置"));
    auto* place = new QGroupBox(QStringLiteral("ブロックの座標"), this);
    auto* placeGrid = new QGridLayout(place);
    m_x = AddLength(placeGrid, 0, QStringLiteral("X座標(&X)"), kXEdit, kXUpDown, &m_xUpDown);
    m_y = AddLength(placeGrid, 1, QStringLiteral("Y座標(&Y)"), kYEdit, kYUpDown, &m_yUpDown);

    auto* size = new QGroupBox(QStringLiteral("ブロックの大きさ"), this);
    auto* sizeGrid = new QGridLayout(size);
    m_width = AddLength(sizeGrid, 0, QStringLiteral("幅(&W)"), kWidthEdit, kWidthUpDown, &m_widthUpDown);
    m_height = AddLength(sizeGrid, 1, QStringLiteral("高さ(&H)"), kHeightEdit, kHeightUpDown, &m_heightUpDown);
    m_widthLabel = control_id::Set(new QLabel(QStringLiteral("Static"), size), kWidthLabel);
    m_heightLabel = control_id::Set(new QLabel(QStringLiteral("Static"), size), kHeightLabel);
    for (QLabel* label : {m_widthLabel, m_heightLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeGrid->addWidget(m_widthLabel, 0, 1);
    sizeGrid->addWidget(m_heightLabel, 1, 1);

    auto* turn = new QGroupBox(QStringLiteral("ブロックの回転角度"), this);
    auto* turnRow = new QHBoxLayout(turn);
    m_angleCaption = control_id::Set(new QLabel(QStringLiteral("角度(&R)"), turn), kAngleCaption);
    m_angle = control_id::Set(new QLineEdit(turn), kAngleEdit);
    m_angle->setFixedWidth(56);
    m_angleCaption->setBuddy(m_angle);
    m_angleUpDown = NewUpDown(turn, kAngleUpDown, 0, 360, 0);
    m_angleUnit = control_id::Set(new QLabel(QStringLiteral("度"), turn), kAngleUnit);
    turnRow->addWidget(m_angleCaption);
    turnRow->addWidget(m_angle);
    turnRow->addWidget(m_angleUpDown);
    turnRow->addWidget(m_angleUnit);
    turnRow->addStretch();
    turnRow->setSpacing(2);
    // The angle arrows write their value straight into the angle edit; unlike the length arrows
    // they have no rest value.
    connect(m_angleUpDown, &QSpinBox::valueChanged, this, [this](int value) { m_angle->setText(QString::number(value)); });

    auto* top = new QHBoxLayout;
    top->addWidget(place);
    top->addWidget(size);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(turn);
    layout->addStretch();

    // Any text change re-runs the proportion rule, including changes made in code; the echo flags
    // stop the two edits from feeding each other.
    connect(m_width, &QLineEdit::textChanged, this, [this] { OnSideChanged(true); });
    connect(m_height, &QLineEdit::textChanged, this, [this] { OnSideChanged(false); });
}

QLineEdit* CPositionPage::AddLength(QGridLayout* grid, int32_t row, const QString& caption, int32_t editId,
                                    int32_t upDownId, QSpinBox** upDown)
{
    QWidget* box = grid->parentWidget();
    auto* label = new QLabel(caption, box);
    auto* edit = control_id::Set(new QLineEdit(box), editId);
    edit->setFixedWidth(64);
    label->setBuddy(edit);
    *upDown = NewUpDown(box, upDownId, 0, 100, kStepRest);
    auto* cell = new QHBoxLayout;
    cell->setSpacing(0);
    cell->addWidget(edit);
    cell->addWidget(*upDown);
    grid->addWidget(label, row, 0);
    grid->addLayout(cell, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), box), row, 2);
    QSpinBox* arrows = *upDown;
    // arrows is copied out of upDown so the lambda captures the control itself, not the caller's
    // pointer slot.
    connect(arrows, &QSpinBox::valueChanged, this, [this, edit, arrows](int value) { OnStep(edit, arrows, value); });
    return edit;
}

void CPositionPage::OnInitDialog()
{
    // When sizes are not editable, the edits and arrows are hidden and read-only labels show the
    // logic's width and height texts.
    const bool size = m_logic.sizeEditable != 0;
    for (QWidget* w : {static_cast<QWidget*>(m_width), static_cast<QWidget*>(m_widthUpDown),
                       static_cast<QWidget*>(m_height), static_cast<QWidget*>(m_heightUpDown)})
        w->setVisible(size);
    m_widthLabel->setVisible(!size);
    m_heightLabel->setVisible(!size);
    if (!size) {
        m_widthLabel->setText(ToQ(m_logic.texts.width));
        m_heightLabel->setText(ToQ(m_logic.texts.height));
    }
    const bool angle = m_logic.angleEditable != 0;
    for (QWidget* w : {static_cast<QWidget*>(m_angleCaption), static_cast<QWidget*>(m_angle),
                       static_cast<QWidget*>(m_angleUpDown), static_cast<QWidget*>(m_angleUnit)})
        w->setEnabled(angle);
    {
        // Blocked so that setting the arrows does not overwrite the angle edit with a plain
        // integer; the edit gets the logic's text below.
        const QSignalBlocker block(m_angleUpDown);
        m_angleUpDown->setValue(c_number::ToInt(m_logic.texts.angle));
    }
    // The proportion base is taken before the edits are filled. The blockers keep the filling from
    // triggering OnSideChanged.
    m_logic.InitProportion();
    const QSignalBlocker blockWidth(m_width), blockHeight(m_height);
    m_x->setText(ToQ(m_logic.texts.x));
    m_y->setText(ToQ(m_logic.texts.y));
    m_width->setText(ToQ(m_logic.texts.width));
    m_height->setText(ToQ(m_logic.texts.height));
    m_angle->setText(ToQ(m_logic.texts.angle));
}

void CPositionPage::StoreControls()
{
    m_logic.texts.x = FromQ(m_x->text());
    m_logic.texts.y = FromQ(m_y->text());
    // Width and height are read back only when editable; otherwise the logic keeps its own texts.
    if (m_logic.sizeEditable) {
        m_logic.texts.width = FromQ(m_width->text());
        m_logic.texts.height = FromQ(m_height->text());
    }
    m_logic.texts.angle = FromQ(m_angle->text());
}

void CPositionPage::OnStep(QLineEdit* edit, QSpinBox* upDown, int32_t value)
{
    {
        const QSignalBlocker block(upDown);
        // Reset under a blocker so the reset does not fire OnStep again.
        upDown->setValue(kStepRest);
    }
    // Example: one up click takes the value to 51, so PositionPageLogic::Step gets +1.
    edit->setText(ToQ(PositionPageLogic::Step(FromQ(edit->text()), value - kStepRest)));
}

void CPositionPage::OnSideChanged(bool width)
{
    StoreControls();
    // When this page writes the other side, that edit's echo flag is set. Its own change signal
    // stops here, so width and height do not keep recomputing each other.
    bool& ownEcho = width ? m_widthEcho : m_heightEcho;
    if (!m_logic.keepProportions || ownEcho) {
        ownEcho = false;
        return;
    }
    // The other edit is written here; its own change only clears its echo.
    QLineEdit* other = width ? m_height : m_width;
    const std::string text = width ? m_logic.HeightForWidth(m_logic.texts.width)
                                   : m_logic.WidthForHeight(m_logic.texts.height);
    // Only a different text is written, so an equal result raises no further change signal.
    if (text != (width ? m_logic.texts.height : m_logic.texts.width)) {
        bool& otherEcho = width ? m_heightEcho : m_widthEcho;
        otherEcho = true;
        other->setText(ToQ(text));
        otherEcho = false;
    }
    (width ? m_width : m_height)->end(false);
}

bool CPositionPage::OnKillActive()
{
    StoreControls();
    // Zero lets the page go. Otherwise the value is a string-table id shown to the user, and the
    // page stays active.
    const uint32_t message = m_logic.CheckLeave();
    if (message == 0)
        return true;
    message_box::Show(string_table::Load(message), message_box::ok, {}, this);
    // Focus goes to the angle edit when the angle is invalid, otherwise to the width edit.
    QLineEdit* focus = m_logic.IsAngleValid() ? m_width : m_angle;
    focus->setFocus();
    focus->selectAll();
    return false;
}
