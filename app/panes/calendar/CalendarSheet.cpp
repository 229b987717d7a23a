/*
 * Keeps its own calendar record and block effect, which the three pages edit. LoadFromPart copies
 * both from a calendar and refreshes every page. OnPageChanged saves an undo snapshot when
 * WouldChange reports a difference, then ApplyToPart writes the values into the bound calendar.
 * m_current's callback passes its part to OnSelectionChanged, which binds a calendar, unbinds
 * anything else and resets the values when nothing is selected.
 */
#include "app/panes/calendar/CalendarSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/calendar/CalendarFormatPage.h"
#include "app/panes/calendar/CalendarSheetRules.h"
#include "app/panes/calendar/CalendarStylePage.h"
#include "codes/CalendarParts.h"
#include "resources/StringTable.h"
#include "app/ui/BlockEffectPage.h"

#include <QScopedValueRollback>
#include <QTabWidget>

CCalendarSheet::CCalendarSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(string_id::kApplicationTitle, parent, 0), m_doc(document),
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); })
{
    m_formatPage = new CCalendarFormat(*this);
    m_stylePage = new CCalendarStyle(*this);
    m_effectPage = new CBlockEffectPage;
    m_effectPage->ownerSheet = this;
    // The effect page reads and writes m_effect through this pointer, so it must be set before
    // OnInitDialog.
    m_effectPage->Logic().record = &m_effect;
    m_effectPage->OnInitDialog();
    AddPage(m_formatPage, m_formatPage->windowTitle());
    AddPage(m_stylePage, m_stylePage->windowTitle());
    AddPage(m_effectPage, m_effectPage->windowTitle());
    connect(Tabs(), &QTabWidget::currentChanged, this, &CCalendarSheet::OnTabChanged);
    if (auto* selected = dynamic_cast<CVxCalendarParts*>(m_doc.GetSingleSelectedPart()))
        LoadFromPart(selected);
}

CCalendarSheet::~CCalendarSheet() = default;

void CCalendarSheet::OnTabChanged(int index)
{
    // The format page is not left with a year or month out of range.
    if (m_turningBack)
        return;
    // Leaving the format page with an invalid year or month switches the tab back. That
    // setCurrentIndex fires currentChanged again, and m_turningBack makes that call return early,
    // so m_shownPage stays on the format page.
    if (m_shownPage == kFormatPage && index != kFormatPage && !m_formatPage->OnKillActive()) {
        const QScopedValueRollback<bool> guard(m_turningBack, true);
        Tabs()->setCurrentIndex(kFormatPage);
        return;
    }
    m_shownPage = index;
}

void CCalendarSheet::LoadFromPart(CVxParts* part)
{
    auto* calendar = dynamic_cast<CVxCalendarParts*>(part);
    if (!calendar)
        return;
    m_current.Bind(calendar);
    m_record = calendar->Settings();
    m_effect = calendar->GetBlockEffect();
    RefreshPages();
}

void CCalendarSheet::ApplyToPart(CVxParts* part)
{
    auto* calendar = dynamic_cast<CVxCalendarParts*>(part);
    if (!calendar)
        return;
    // The typed year and month reach m_record only if both are valid, and the effect page's
    // controls are saved into m_effect first.
    m_formatPage->StoreYearMonth();
    m_effectPage->SaveToRecord();
    calendar->SetSettings(m_record);
    // Only transparency, edge blur and edge flags are replaced; every other field of the
    // calendar's block effect is kept.
    BLOCK_EFFECT_PARAM effect = calendar->GetBlockEffect();
    effect.transparency = m_effect.transparency;
    effect.edgeBlur = m_effect.edgeBlur;
    effect.edgeFlags = m_effect.edgeFlags;
    calendar->SetBlockEffect(effect);
}

void CCalendarSheet::OnSelectionChanged(CVxParts* part)
{
    if (dynamic_cast<CVxCalendarParts*>(part)) {
        LoadFromPart(part);
        return;
    }
    // Unbinding first means a part of another kind is never written to.
    m_current.Unbind();
    if (part)
        return; // another kind: the values stay for the next calendar
    // With nothing selected, the record and the effect go back to their defaults.
    m_record = calendar_settings::Defaults();
    m_effect = BLOCK_EFFECT_PARAM{};
    RefreshPages();
}

void CCalendarSheet::OnPageChanged(int32_t, int32_t)
{
    auto* calendar = dynamic_cast<CVxCalendarParts*>(m_current.Get());
    if (!calendar)
        return;
    // Saved before WouldChange, so the comparison sees the effect page's current values.
    m_effectPage->SaveToRecord();
    // What the calendar already has is no edit: no undo step, but the
    // calendar is drawn again (the holiday list may have changed).
    if (calendar_sheet::WouldChange(m_record, m_effect, *calendar))
        m_doc.SaveUndoSnapshot();
    m_doc.InvalidatePart(calendar);
    ApplyToPart(calendar);
    m_doc.UpdatePartAfterEdit(calendar, 0);
}

int32_t CCalendarSheet::IsEditFocused()
{
    switch (Tabs()->currentIndex()) {
    // The format page gives 1 or 0, the effect page's value is passed on as it is, and any other
    // page gives 0.
    case kFormatPage: return m_formatPage->IsEditFocused() ? 1 : 0;
    case kEffectPage: return m_effectPage->IsEditFocused();
    default: return 0;
    }
}

void CCalendarSheet::RefreshPages()
{
    m_formatPage->Refresh();
    m_stylePage->Refresh();
    m_effectPage->LoadFromRecord();
}
