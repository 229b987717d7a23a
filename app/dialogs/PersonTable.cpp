/*
 * Gives a person table its shared look: whole rows are selected one at a time, nothing is edited
 * in place, and there are no row numbers.
 */
#include "app/dialogs/PersonTable.h"

#include <QHeaderView>
#include <QTableView>

void SetupPersonTable(QTableView* list)
{
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    // Each row is one text line tall plus 6 pixels, which suits the word wrap turned off below.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setWordWrap(false);
    list->horizontalHeader()->setHighlightSections(false);
}
