#pragma once
// The main window of the program.
#include <QMainWindow>

class CKadri7Doc;
class SheetOverview;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Shows the document's sheet.
    void ShowDocument(CKadri7Doc& document);
    // The sheet shown, or null.
    SheetOverview* Overview() const { return m_overview; }

private:
    SheetOverview* m_overview = nullptr;
};
