/*
 * A column of two arrow buttons, up then down, with no edit attached: each click, repeated while
 * held, emits DeltaPos with +1 or -1 and leaves changing any number to the receiver. SetRange and
 * SetPos only store values for the getters.
 */
#include "app/dialogs/SpinArrows.h"

#include "platform/ui/ControlId.h"

#include <QToolButton>
#include <QVBoxLayout>

SpinArrows::SpinArrows(int32_t id, QWidget* parent) : QWidget(parent)
{
    control_id::Set(this, id);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        connect(button, &QToolButton::clicked, this, [this, d = delta] { emit DeltaPos(d); });
        layout->addWidget(button);
    }
}

void SpinArrows::SetRange(int32_t low, int32_t high)
{
    m_low = low;
    m_high = high;
}
