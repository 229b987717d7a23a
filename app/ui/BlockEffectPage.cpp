/*
 * Builds the block-effect page and keeps its widgets in step with a BlockEffectLogic working copy.
 * OnInitDialog sets the ranges, loads the record with force and only then marks the logic
 * initialised. Before that point, typed text is ignored and reloads from the sheet do nothing.
 * User changes pass through the logic, and the sheet's OnPageChanged is called only when a value
 * really changed. Updates made by the code itself run under signal blockers, so they notify
 * nothing. UpdateEnabled always hides the circle check box.
 */
#include "app/ui/BlockEffectPage.h"

#include "app/panes/common/PropertySheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <utility>

namespace {
QLabel* Scale(const QString& text, QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    return label;
}
} // namespace

CBlockEffectPage::CBlockEffectPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("ブロック効果"));
    m_transparencyBar = control_id::Set(new QSlider(Qt::Horizontal, this), kTransparencyBar);
    m_transparencyBar->setTickPosition(QSlider::TicksBelow);
    m_edit = control_id::Set(new QLineEdit(this), kTransparencyEdit);
    m_edit->setFixedWidth(40);
    m_upDown = control_id::Set(new QSpinBox(this), kTransparencyUpDown);
    m_upDown->setFixedWidth(18);
    m_upDown->setFocusPolicy(Qt::NoFocus);
    m_blurBar = control_id::Set(new QSlider(Qt::Horizontal, this), kBlurBar);
    m_blurBar->setTickPosition(QSlider::TicksBelow);
    m_circle = control_id::Set(new QCheckBox(QStringLiteral("円で型抜き"), this), kCircleBox);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Scale(QStringLiteral("0"), this, Qt::AlignLeft), 0, 1);
    grid->addWidget(Scale(QStringLiteral("50"), this, Qt::AlignHCenter), 0, 2);
    grid->addWidget(Scale(QStringLiteral("99"), this, Qt::AlignRight), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("透過率"), this), 1, 0);
    grid->addWidget(m_transparencyBar, 1, 1, 1, 3);
    auto* value = new QHBoxLayout;
    value->setSpacing(0);
    value->addWidget(m_edit);
    value->addWidget(m_upDown);
    value->addSpacing(4);
    value->addWidget(new QLabel(QStringLiteral("%"), this));
    grid->addLayout(value, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("フチぼかし"), this), 3, 0);
    grid->addWidget(m_blurBar, 3, 1, 1, 3);
    grid->addWidget(Scale(QStringLiteral("弱"), this, Qt::AlignLeft), 4, 1);
    grid->addWidget(Scale(QStringLiteral("強"), this, Qt::AlignRight), 4, 3);
    grid->addWidget(m_circle, 5, 0, 1, 4);
    grid->setRowMinimumHeight(2, 12);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);

    gesture_watch::WatchAll(m_transparencyBar, m_blurBar, m_upDown, m_edit);
    connect(m_transparencyBar, &QSlider::valueChanged, this, [this] { OnTrackBarMoved(true); });
    connect(m_blurBar, &QSlider::valueChanged, this, [this] { OnTrackBarMoved(false); });
    // The spin box writes into the edit without a blocker. textChanged then sends the value
    // through OnEditChanged, so both ways of entering a value share one parser.
    connect(m_upDown, &QSpinBox::valueChanged, this, [this](int v) { m_edit->setText(QString::number(v)); });
    connect(m_edit, &QLineEdit::textChanged, this, &CBlockEffectPage::OnEditChanged);
    // std::exchange stores the new flag and returns the old one, so the sheet hears only of a real
    // change.
    connect(m_circle, &QCheckBox::toggled, this, [this](bool on) {
        if (std::exchange(m_logic.circleFlag, on ? 1 : 0) != (on ? 1 : 0))
            NotifySheet();
    });
}

CBlockEffectPage::~CBlockEffectPage() = default;

void CBlockEffectPage::OnInitDialog()
{
    // The ranges must come before LoadControls, because setValue clamps to the range in force.
    m_transparencyBar->setRange(0, BlockEffectLogic::kMaxTransparency);
    m_transparencyBar->setTickInterval(10);
    m_blurBar->setRange(0, BlockEffectLogic::kMaxEdgeBlur);
    m_blurBar->setSingleStep(1);
    m_blurBar->setPageStep(1);
    m_blurBar->setTickInterval(4);
    m_upDown->setRange(0, BlockEffectLogic::kMaxTransparency);
    // Force is needed because initialised is still 0 at this point.
    m_logic.LoadFromRecord(true);
    UpdateEnabled();
    LoadControls();
    // Set last, so parsing of typed text and reloads from the sheet start only after the controls
    // hold the record's values.
    m_logic.initialised = 1;
}

void CBlockEffectPage::LoadControls()
{
    // The blockers keep the loaded values from reaching the change handlers. Loading therefore
    // neither notifies the sheet nor shows a parse message.
    const QSignalBlocker a(m_transparencyBar), b(m_blurBar), c(m_upDown), d(m_edit), e(m_circle);
    m_transparencyBar->setValue(m_logic.transparency);
    m_blurBar->setValue(m_logic.edgeBlur);
    m_upDown->setValue(m_logic.transparency);
    m_edit->setText(QString::number(m_logic.transparency));
    m_circle->setChecked(m_logic.circleFlag != 0);
}

void CBlockEffectPage::UpdateEnabled()
{
    // With no owner sheet the controls are disabled. Otherwise they are enabled only for sheet
    // kinds 0 and 2.
    const bool enabled = BlockEffectLogic::ControlsEnabled(ownerSheet != nullptr,
                                                           ownerSheet ? ownerSheet->GetSheetKind() : 0);
    for (QWidget* w : {static_cast<QWidget*>(m_transparencyBar), static_cast<QWidget*>(m_edit),
                       static_cast<QWidget*>(m_upDown), static_cast<QWidget*>(m_blurBar)})
        w->setEnabled(enabled);
    m_circle->hide();
}

void CBlockEffectPage::OnSetActive() { UpdateEnabled(); }

void CBlockEffectPage::showEvent(QShowEvent* event)
{
    OnSetActive();
    QWidget::showEvent(event);
}

void CBlockEffectPage::LoadFromRecord()
{
    if (!m_logic.initialised)
        return;
    m_logic.LoadFromRecord();
    // The sheet's kind is read again here, so the enabled state follows the reloaded selection.
    UpdateEnabled();
    LoadControls();
}

int32_t CBlockEffectPage::IsEditFocused() const
{
    return m_logic.initialised && QApplication::focusWidget() == m_edit ? 1 : 0;
}

void CBlockEffectPage::NotifySheet()
{
    if (ownerSheet)
        ownerSheet->OnPageChanged(0, 0);
}

void CBlockEffectPage::OnTrackBarMoved(bool transparencyMoved)
{
    // Both bars are read together, and SetTrackBars reports whether transparency or blur changed.
    // A move of the blur bar leaves the edit and spin box alone.
    const bool changed = m_logic.SetTrackBars(m_transparencyBar->value(), m_blurBar->value());
    if (changed)
        NotifySheet();
    if (transparencyMoved) {
        // The blockers stop the edit from parsing the value again and the spin box from writing
        // the text a second time.
        const QSignalBlocker a(m_upDown), b(m_edit);
        m_upDown->setValue(m_logic.transparency);
        m_edit->setText(QString::number(m_logic.transparency));
    }
}

void CBlockEffectPage::OnEditChanged()
{
    if (!m_logic.initialised)
        return;
    // Every text change is parsed. Text that is not an integer, or is outside 0–99, shows a
    // warning and leaves the bars as they were. Example: "100" warns and changes nothing.
    const BlockEffectLogic::Typed typed = BlockEffectLogic::ReadTransparency(cp932::FromQString(m_edit->text()));
    if (!typed.message.empty())
        message_box::Show(typed.message, message_box::ok | message_box::iconExclamation, {}, this);
    if (!typed.valid)
        return;
    {
        // The blockers keep OnTrackBarMoved from running, and stop the spin box from writing back
        // into the edit being typed in. The change is then checked once below.
        const QSignalBlocker a(m_transparencyBar), b(m_upDown);
        m_transparencyBar->setValue(typed.value);
        m_upDown->setValue(typed.value);
    }
    if (m_logic.SetTrackBars(m_transparencyBar->value(), m_blurBar->value()))
        NotifySheet();
}
