/*
 * Creates one radio per text and id pair, adds it to the layout, and adds it to a new group whose
 * ids run 0, 1, and so on in list order.
 */
#include "app/panes/common/RadioGroup.h"

#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLayout>
#include <QRadioButton>

QButtonGroup* MakeRadioGroup(QWidget* parent, QLayout* layout,
                             std::initializer_list<std::pair<const char*, int32_t>> radios)
{
    auto* group = new QButtonGroup(parent);
    int index = 0;
    for (const auto& [text, id] : radios) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    return group;
}

void SetRadio(QButtonGroup* group, int32_t index)
{
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // all are cleared; for example, index 5 in a three-radio group leaves none checked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}
