/*
 * Runs Qt's own folder dialog modally, showing only folders with the instruction as the look-in
 * label, and returns the first chosen path, or nothing when cancelled or empty.
 */
#include "platform/ui/FolderChooser.h"

#include <QFileDialog>

std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& instruction,
                                    const QString& start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, instruction);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}
