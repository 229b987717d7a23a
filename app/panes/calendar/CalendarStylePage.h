#pragma once
// CCalendarStyle "文字": the face, bold, underline and italic of the month
// header, the weekday names and the dates; the header, weekday, Saturday
// and holiday colours; the rule colour and the row fill of the grid.
#include "platform/core/WinTypes.h"

#include <QWidget>
#include <cstdint>

class CCalendarSheet;
class CColorButton;
class CColorTextButton;
class CFontComboBox;
class QCheckBox;
struct CALENDAR_SETTINGS;

class CCalendarStyle : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 766;
    static constexpr int32_t kHeaderFace = 1006, kHeaderBold = 1009, kHeaderUnderline = 1011, kHeaderItalic = 1010,
                             kHeaderColour = 1007, kWeekdayFace = 1024, kWeekdayBold = 1027, kWeekdayUnderline = 1028,
                             kWeekdayItalic = 1029, kDateFace = 1030, kDateBold = 1033, kDateUnderline = 1034,
                             kDateItalic = 1035, kOrdinaryColour = 1036, kSaturdayColour = 1032, kHolidayColour = 1037,
                             kRuleColour = 1015, kFillCheck = 1017, kFillColour = 1016;

    explicit CCalendarStyle(CCalendarSheet& sheet);

    // The sheet's record into the controls; the fill colour is offered only
    // with the fill check set.
    void Refresh();

private:
    struct Group {
        CFontComboBox* face;
        QCheckBox* bold;
        QCheckBox* underline;
        QCheckBox* italic;
    };
    Group MakeGroup(int32_t group, int32_t faceId, int32_t boldId, int32_t underlineId, int32_t italicId);
    CColorTextButton* MakeTextColour(const char* caption, int32_t id, COLORREF CALENDAR_SETTINGS::*field);
    CColorButton* MakeColour(int32_t id, COLORREF CALENDAR_SETTINGS::*field);

    CCalendarSheet& m_sheet;
    Group m_groups[3];
    CColorTextButton* m_textColours[4];
    CColorButton* m_rule;
    CColorButton* m_fill;
    QCheckBox* m_fillCheck;
    bool m_refreshing = false;
};
