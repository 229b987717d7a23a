/*
 * Places the size radios at fixed offsets from (left, top), each 20 pixels tall. All four go into
 * a new group under the size choices 0, 1, 2 and 3, and the radio for the given choice is checked.
 */
#include "app/panes/common/ThumbSizeRadios.h"

#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

QButtonGroup* MakeThumbSizeRadios(QWidget* page, const ThumbSizeRadioIds& ids, int left, int top, int32_t choice)
{
    auto* sizes = new QButtonGroup(page);
    const struct {
        int id;
        const char* text;
        int choice;
        int x, width;
    } radios[] = {{ids.small, "小さく", 0, 0, 62}, {ids.standard, "標準", 1, 64, 54}, {ids.unused, "非使用", 2, 0, 0},
                  {ids.large, "大きく", 3, 120, 62}};
    for (const auto& radio : radios) {
        auto* button = control_id::Set(new QRadioButton(QString::fromUtf8(radio.text), page), radio.id);
        button->setGeometry(left + radio.x, top, radio.width, 20);
        sizes->addButton(button, radio.choice);
        // The 非使用 radio holds choice 2 in the group but is hidden and disabled; a choice with no
        // radio, such as 4, checks nothing.
        if (radio.id == ids.unused) {
            button->hide();
            button->setEnabled(false);
        }
    }
    if (QAbstractButton* chosen = sizes->button(choice))
        chosen->setChecked(true);
    return sizes;
}
