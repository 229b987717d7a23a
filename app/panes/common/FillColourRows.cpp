/*
 * Builds the three label and control rows of a fill and places them in the caller's grid at rows
 * first to first + 2, labels in column 0 and controls in column 1. The button and box ids are
 * fixed; only the colour and background labels take the page's ids. Show later hides or shows the
 * rows and renames the colour label.
 */
#include "app/panes/common/FillColourRows.h"

#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QLabel>

FillColourRows::FillColourRows(QWidget* parent, QGridLayout* grid, int first, int32_t colourLabelId,
                               const char* colourText, int32_t backgroundLabelId)
    : colourLabel(control_id::Set(new QLabel(QString::fromUtf8(colourText), parent), colourLabelId)),
      colourButton(control_id::Set(new CColorButton(parent), kColourButton)),
      patternLabel(control_id::Set(new QLabel(QString::fromUtf8("パターン(&P)"), parent), kPatternLabel)),
      patternBox(control_id::Set(new CFillModeComboBox(parent), kPatternBox)),
      backgroundLabel(control_id::Set(new QLabel(QString::fromUtf8("背景色(&B)"), parent), backgroundLabelId)),
      backgroundButton(control_id::Set(new CColorButton(parent), kBackgroundButton))
{
    // The pattern box is filled once, with hatch patterns, when the rows are made.
    patternBox->FillHatchPatterns();
    // Buddies let each label's & shortcut move the focus to its control.
    colourLabel->setBuddy(colourButton);
    patternLabel->setBuddy(patternBox);
    backgroundLabel->setBuddy(backgroundButton);
    grid->addWidget(colourLabel, first, 0);
    grid->addWidget(colourButton, first, 1);
    grid->addWidget(patternLabel, first + 1, 0);
    grid->addWidget(patternBox, first + 1, 1);
    grid->addWidget(backgroundLabel, first + 2, 0);
    grid->addWidget(backgroundButton, first + 2, 1);
    // Column 2 takes the spare width, keeping the labels and controls at their natural widths.
    grid->setColumnStretch(2, 1);
}

void FillColourRows::Show(bool colour, bool pattern, const char* colourText)
{
    colourLabel->setText(QString::fromUtf8(colourText));
    colourLabel->setVisible(colour);
    colourButton->setVisible(colour);
    // Pattern and background rows are shown or hidden together; the colour text is replaced even
    // when its row is hidden.
    for (QWidget* control : std::initializer_list<QWidget*>{patternLabel, patternBox, backgroundLabel, backgroundButton})
        control->setVisible(pattern);
}
