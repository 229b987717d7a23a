/*
 * Fills the font dialog's size controls: each function clears its control, adds every size from
 * CFontFaceList::StandardSizes as text in that order, and answers 1.
 */
#include "app/ui/FontControls.h"

#include "framework/dc/FontFaceList.h"

#include <QComboBox>
#include <QListWidget>

BOOL FillSizeComboBox(QComboBox* comboBox)
{
    comboBox->clear();
    for (int32_t size : CFontFaceList::StandardSizes())
        comboBox->addItem(QString::number(size));
    return 1;
}

BOOL FillSizeListBox(QListWidget* listBox)
{
    listBox->clear();
    for (int32_t size : CFontFaceList::StandardSizes())
        listBox->addItem(QString::number(size));
    return 1;
}
