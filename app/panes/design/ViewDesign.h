#pragma once
// CViewDesign: the side pane of the design command. It hosts the design
// sheet, refreshes its chooser when the frame posts its message (0x403) and
// hands the sheet the selected object.
#include "app/mainframe/SidePane.h"

class CKadri7View;
class CDesignSelectDialog;
class CDesignSheet;

class CViewDesign : public CSidePane {
    Q_OBJECT
public:
    static constexpr uint32_t kRefreshMessage = 0x403;

    CViewDesign(CKadri7View& view, QWidget* parent);
    CDesignSheet* Sheet() const { return m_sheet; }
    CDesignSelectDialog* Chooser() const;
    void OnPaneMessage(uint32_t message) override;
    bool IsEditing() const override;
    // The view hands a decorative frame, or null for anything else.
    void SetPart(CVxParts* part) override;

private:
    CKadri7View& m_view;
    CDesignSheet* m_sheet;
};
