/*
 * Side pane for calendars: an insert button above the calendar sheet. Insert builds a new calendar
 * part, lets the sheet fill in its settings and offers the part to the document. Selection changes
 * and the editing check go to the sheet.
 */
#include "app/panes/ViewCalendar.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/calendar/CalendarSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "codes/CalendarParts.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"

#include <QVBoxLayout>
#include <memory>

namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9, kButtonWidth = 102, kButtonHeight = 23;
} // namespace

CViewCalendar::CViewCalendar(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewCalendar", parent), m_doc(document), m_insert(new CImgTextButton(this)),
      m_sheet(new CCalendarSheet(document, this))
{
    control_id::Set(m_insert, kInsertCommand);
    const QString caption = QString::fromStdString(string_table::LoadUtf8(kInsertCaption));
    m_insert->SetText(&caption, 1);
    m_insert->setFixedSize(kButtonWidth, kButtonHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kTopMargin, kMargin, kTopMargin);
    layout->setSpacing(kGap);
    layout->addWidget(m_insert, 0, Qt::AlignLeft);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    connect(m_insert, &QPushButton::clicked, this, &CViewCalendar::OnInsert);
}

void CViewCalendar::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewCalendar::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewCalendar::OnInsert()
{
    // The part is deleted here unless the document accepts it; only a true answer from
    // InsertCalendarPart releases it.
    auto calendar = std::make_unique<CVxCalendarParts>();
    m_sheet->ApplyToPart(calendar.get());
    if (m_doc.InsertCalendarPart(calendar.get()))
        (void)calendar.release(); // the card owns it now
}
