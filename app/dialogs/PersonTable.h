#pragma once
// The look of the person lists (the editor's and the pickers'): whole rows
// selected one at a time, no editing in place, no row numbers, one line a row.
class QTableView;

void SetupPersonTable(QTableView* list);
