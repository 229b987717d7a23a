#pragma once
// Layout faults of a shown page, as a person would see them: a control
// outside the page, two controls over each other, or a caption narrower or
// lower than its text needs.
#include "app/ui/controls/ColorButton.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <string>
#include <vector>

namespace layout_check {

inline std::string Describe(const QWidget* w)
{
    std::string name = w->metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        name += " \"" + label->text().toStdString() + "\"";
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text().toStdString() + "\"";
    return name;
}

// The visible controls under page: widgets without visible children of
// their own; a scroll area, a combo box and a tab bar count as one control.
inline void CollectControls(const QWidget* widget, std::vector<const QWidget*>& out)
{
    bool leaf = true;
    if (qobject_cast<const QAbstractScrollArea*>(widget) == nullptr && qobject_cast<const QComboBox*>(widget) == nullptr &&
        qobject_cast<const QTabBar*>(widget) == nullptr)
        for (const QObject* child : widget->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            if (w == nullptr || w->isWindow() || !w->isVisible())
                continue;
            leaf = false;
            CollectControls(w, out);
        }
    if (leaf)
        out.push_back(widget);
}

// The least size that shows the caption of a label or button whole.
inline QSize CaptionSize(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return label->wordWrap() || !label->pixmap().isNull() ? QSize() : label->minimumSizeHint();
    // A colour button shows its swatch, not its text.
    if (qobject_cast<const CColorButton*>(&w) != nullptr)
        return QSize();
    if (const auto* push = qobject_cast<const QPushButton*>(&w)) {
        QString text = push->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return QSize(push->fontMetrics().horizontalAdvance(text) + 6, push->fontMetrics().height());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w); button != nullptr && !button->text().isEmpty())
        return button->sizeHint();
    return QSize();
}

// margin: the room every control keeps from the page's edges.
inline std::vector<std::string> Faults(const QWidget& page, int margin = 0)
{
    std::vector<const QWidget*> controls;
    for (const QObject* child : page.children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w != nullptr && !w->isWindow() && w->isVisible())
            CollectControls(w, controls);
    std::vector<QRect> frames;
    for (const QWidget* w : controls)
        frames.push_back(QRect(w->mapTo(&page, QPoint(0, 0)), w->size()));
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!page.rect().adjusted(margin, margin, -margin, -margin).contains(frames[i]))
            faults.push_back(Describe(controls[i]) + (margin ? " at the page's edge" : " outside the page"));
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (frames[i].intersects(frames[j]))
                faults.push_back(Describe(controls[i]) + " over " + Describe(controls[j]));
        if (const QSize needed = CaptionSize(*controls[i]);
            frames[i].width() < needed.width() || frames[i].height() < needed.height())
            faults.push_back(Describe(controls[i]) + " cut off");
    }
    // A sheet's or a group's frame keeps the margin too.
    if (margin > 0)
        for (const QWidget* box : page.findChildren<QWidget*>())
            if ((qobject_cast<const QTabWidget*>(box) != nullptr || qobject_cast<const QGroupBox*>(box) != nullptr) &&
                box->isVisibleTo(&page) &&
                !page.rect().adjusted(margin, margin, -margin, -margin).contains(
                    QRect(box->mapTo(&page, QPoint(0, 0)), box->size())))
                faults.push_back(Describe(box) + " at the page's edge");
    return faults;
}

} // namespace layout_check
