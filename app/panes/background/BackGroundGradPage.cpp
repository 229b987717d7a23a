#include "app/panes/background/BackGroundGradPage.h"

#include "app/ui/controls/GradientPicker.h"
#include "platform/ui/ControlId.h"
#include "app/ui/GradientPresets.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace {
GradientPickerModel::Options BackgroundOptions()
{
    GradientPickerModel::Options options;
    options.resetFirst = 0xFFFFFF;
    options.resetLast = 0x0080FF;
    options.styleScrollSlack = 2;
    return options;
}
} // namespace

CBackGroundGradPage::CBackGroundGradPage(Commit commit, QWidget* parent)
    : QWidget(parent), m_commit(std::move(commit)), m_model(BackgroundOptions())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    m_picker = new GradientPicker(m_model, this);
    column->addWidget(m_picker);
    column->addStretch(1);
    // This page's detail button has a key and an id of its own.
    if (auto* detail = control_id::Find<QAbstractButton>(m_picker, GradientPicker::kDetail))
        control_id::Set(detail, kDetail)->setText(QStringLiteral("詳細設定(&D)"));
    connect(m_picker, &GradientPicker::changed, this, &CBackGroundGradPage::Changed);
}

GRADIENT_PARAM CBackGroundGradPage::Load(const GRADIENT_PARAM& gradient)
{
    m_loading = true;
    m_model.LoadGradient(gradient);
    if (gradient.kind < 0)
        m_model.ChooseCell(0);
    m_picker->Reload();
    m_loading = false;
    return m_model.gradient;
}

void CBackGroundGradPage::Changed()
{
    if (m_loading)
        return;
    // A reset keeps the background as it is; any other change makes it a gradient.
    m_commit(m_model.gradient, !m_picker->IsResetting());
}
