#pragma once
// CViewRatioDlg: the drop-down list of zoom presets under the tool bar's
// zoom button. It opens under its anchor (above it near the bottom of the
// screen); choosing a row ends it with IDOK and the row in m_selection; a
// click outside, a right click or Esc end it with IDCANCEL.
#include "platform/core/WinTypes.h"

#include <QDialog>

class QListWidget;

class CViewRatioDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kList = 1902;

    explicit CViewRatioDlg(QWidget* parent = nullptr);
    ~CViewRatioDlg() override;

    RECT m_anchor{};       // screen pixels
    int32_t m_selection = -1; // in: the row to highlight; out: the row chosen

    // OnInitDialog: fills and sizes the list and places the window.
    void OnInitDialog();
    QListWidget* List() const { return m_list; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QListWidget* m_list = nullptr;
};
