#pragma once
// CViewDesign: the side pane of the design command; it hosts the design
// chooser and refreshes it when the frame posts its message (0x403).
#include "app/mainframe/SidePane.h"

class CKadri7View;
class CDesignSelectDialog;

class CViewDesign : public CSidePane {
    Q_OBJECT
public:
    static constexpr uint32_t kRefreshMessage = 0x403;

    CViewDesign(CKadri7View& view, QWidget* parent);
    CDesignSelectDialog* Chooser() const { return m_chooser; }
    void OnPaneMessage(uint32_t message) override;

private:
    CDesignSelectDialog* m_chooser;
};
