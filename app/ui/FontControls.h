#pragma once
// Fills the font pickers' size controls with the standard point sizes.
#include "platform/core/WinTypes.h"

class QComboBox;
class QListWidget;

// The 19 standard point sizes, in place of what the control held. 1.
BOOL FillSizeComboBox(QComboBox* comboBox);
BOOL FillSizeListBox(QListWidget* listBox);
