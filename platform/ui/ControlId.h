#pragma once
// The numeric ids of dialog controls: every control built in code carries
// the id its dialog template gives it, so code and tests find "control 1365"
// by its number.
#include <QVariant>
#include <QWidget>
#include <cstdint>

namespace control_id {
inline constexpr const char* kProperty = "controlId";

// Gives the widget its id and returns it.
template <class W>
W* Set(W* widget, int32_t id)
{
    widget->setProperty(kProperty, id);
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

// The child of parent with the id, or null.
template <class W = QWidget>
W* Find(const QWidget* parent, int32_t id)
{
    return parent->findChild<W*>(QStringLiteral("control%1").arg(id));
}
} // namespace control_id
