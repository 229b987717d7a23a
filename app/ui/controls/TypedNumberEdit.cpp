/*
 * Runs take on editingFinished only when the modified flag is set. The flag is cleared first, so a
 * repeat without typing does nothing.
 */
#include "app/ui/controls/TypedNumberEdit.h"

#include <QLineEdit>

namespace typed_number {
void OnTaken(QLineEdit* edit, QObject* context, std::function<void()> take)
{
    QObject::connect(edit, &QLineEdit::editingFinished, context, [edit, take = std::move(take)] {
        if (!edit->isModified())
            return;
        edit->setModified(false);
        take();
    });
}
} // namespace typed_number
