/*
 * Wires the calendar pane: the sheet follows the part the view selects, and Insert builds a new
 * calendar from the sheet's values and hands it to the document.
 */
#include "app/panes/calendar/ViewCalendar.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/PaneButtons.h"
#include "app/panes/calendar/CalendarSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "codes/CalendarParts.h"

#include <memory>

CViewCalendar::CViewCalendar(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewCalendar", parent), m_doc(document), m_insert(pane_buttons::MakeInsertButton(this)),
      m_sheet(new CCalendarSheet(document, this))
{
    pane_buttons::StackInsertAndSheet(this, m_insert, m_sheet);
    connect(m_insert, &QPushButton::clicked, this, &CViewCalendar::OnInsert);
}

void CViewCalendar::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewCalendar::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewCalendar::OnInsert()
{
    // The unique_ptr deletes the calendar if the document refuses it; ownership is released only
    // after a successful insert.
    auto calendar = std::make_unique<CVxCalendarParts>();
    m_sheet->ApplyToPart(calendar.get());
    if (m_doc.InsertCalendarPart(calendar.get()))
        (void)calendar.release(); // the card owns it now
}
