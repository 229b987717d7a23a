#pragma once
// The splitter of the main window: the editing view on the left, the side
// pane on the right. When the user has dragged its bar, the side pane's
// width and the width the bar and borders take are written to the profile
// ("Settings": "RightPaneWidth", "BarWidth"); no other layout writes them.
#include <QSplitter>

class CAuxSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    explicit CAuxSplitterWnd(QWidget* parent = nullptr);

    // The layout after a change; saves the widths when a drag just ended.
    void RecalcLayout();

protected:
    QSplitterHandle* createHandle() override;

private:
    friend class AuxSplitterHandle;
    bool m_dragFinished = false;
};
