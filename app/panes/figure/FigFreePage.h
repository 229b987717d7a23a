#pragma once
// CFigFreePage: the figure sheet's page "落書き": starts and ends freehand
// drawing in the editing view and edits the freehand line, the line new
// strokes are drawn with and, with a freehand drawing selected, the line of
// all its strokes. Each change tells the sheet which attribute it was, so
// that only that attribute of the strokes is replaced.
#include "platform/core/WinTypes.h"
#include "shapes/FigureBlocks.h"

#include <QWidget>

class CFigLineGroup;
class CFigureSheet;
class QPushButton;

class CFigFreePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kStartId = 32999, kEndId = 33000;
    // The attributes a change reports to the sheet.
    static constexpr int32_t kStyleChange = 30, kColourChange = 31, kWidthChange = 32;

    explicit CFigFreePage(CFigureSheet& sheet);

    // The sheet's freehand line; hasCurrent: the sheet edits an object.
    void Load(const FigureBlocks& blocks, bool hasCurrent);
    // The controls into the line, the width limited to 0-10 mm.
    void GetFreeLine(LINE_PARAM& line);
    void Refresh();
    bool IsEditFocused() const;

private:
    void ShowFields();
    void TakeControls();
    void EnableControls();
    void Changed(int32_t attribute);

    CFigureSheet& m_sheet;
    int32_t m_style = -1;
    QString m_widthText;
    COLORREF m_colour = 0xFFFFFFFF;
    int32_t m_kindMask = 0;
    CFigLineGroup* m_line;
};
