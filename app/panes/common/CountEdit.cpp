/*
 * Pairs a line edit with spin arrows to enter a count from 1 to print_sheet::kMaxCount, keeping
 * m_value, the arrows' position and the text in step. SetValue emits nothing; typing, leaving the
 * edit and arrow steps emit ValueChanged.
 */
#include "app/panes/common/CountEdit.h"

#include "app/dialogs/SpinArrows.h"
#include "app/print/PrintSheetRules.h"
#include "platform/ui/ControlId.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

CountEdit::CountEdit(int32_t editId, int32_t spinId, QWidget* parent)
    : QWidget(parent), m_edit(control_id::Set(new QLineEdit(this), editId)),
      m_arrows(new SpinArrows(spinId, this))
{
    m_arrows->SetRange(1, print_sheet::kMaxCount);
    m_edit->setMaximumWidth(60);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_arrows);
    layout->addStretch(1);
    SetValue(1);
    connect(m_edit, &QLineEdit::textEdited, this, &CountEdit::OnTyped);
    connect(m_edit, &QLineEdit::editingFinished, this, &CountEdit::OnLeave);
    connect(m_arrows, &SpinArrows::DeltaPos, this, &CountEdit::OnDelta);
}

void CountEdit::SetValue(int32_t value)
{
    m_value = std::clamp(value, 1, print_sheet::kMaxCount);
    m_arrows->SetPos(m_value);
    m_edit->setText(QString::number(m_value));
}

void CountEdit::OnTyped()
{
    // Each keystroke takes the clamped count but leaves the typed text alone; the text is
    // corrected only on leaving the edit.
    m_value = print_sheet::ClampTypedCount(m_edit->text().toStdString());
    m_arrows->SetPos(m_value);
    emit ValueChanged(m_value);
}

void CountEdit::OnLeave()
{
    if (const auto corrected = print_sheet::CorrectedCountText(m_edit->text().toStdString()))
        m_edit->setText(QString::fromStdString(*corrected));
    // Rereads the possibly corrected text and emits even when the count did not change.
    OnTyped();
}

void CountEdit::OnDelta(int32_t delta)
{
    // E.g. at kMaxCount a +1 step stays at kMaxCount yet still emits ValueChanged.
    SetValue(m_value + delta);
    emit ValueChanged(m_value);
}
