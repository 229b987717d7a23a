#pragma once
// CCalendarSheet: the calendar pane's property sheet with the pages 書式,
// 文字 and ブロック効果. It keeps its own calendar record and block effect;
// bound to a selected calendar, every page change goes into it at once
// (with an undo step when something changed); unbound, the values wait for
// the next Insert.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "codes/CalendarSettings.h"
#include "framework/params/DrawParams.h"

class CBlockEffectPage;
class CCalendarFormat;
class CCalendarStyle;
class CKadri7Doc;

class CCalendarSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    enum Page : int32_t { kFormatPage, kStylePage, kEffectPage };

    CCalendarSheet(CKadri7Doc& document, QWidget* parent);
    ~CCalendarSheet() override;

    void LoadFromPart(CVxParts* part) override;
    void ApplyToPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_current.Get(); }
    int32_t IsEditFocused() override;

    CALENDAR_SETTINGS& Record() { return m_record; }
    const BLOCK_EFFECT_PARAM& Effect() const { return m_effect; }
    CCalendarFormat* FormatPage() const { return m_formatPage; }
    CCalendarStyle* StylePage() const { return m_stylePage; }

private:
    void RefreshPages();
    void OnTabChanged(int index);

    CKadri7Doc& m_doc;
    CALENDAR_SETTINGS m_record = calendar_settings::Defaults();
    BLOCK_EFFECT_PARAM m_effect;
    BoundPart m_current;
    CCalendarFormat* m_formatPage = nullptr;
    CCalendarStyle* m_stylePage = nullptr;
    CBlockEffectPage* m_effectPage = nullptr;
    int m_shownPage = kFormatPage;
    bool m_turningBack = false;
};
