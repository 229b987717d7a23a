#include "app/MainFrame.h"

#include "app/SheetOverview.h"
#include "platform/core/Cp932.h"
#include "resources/StringTable.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)));
    resize(1024, 720);
}

void CMainFrame::ShowDocument(CKadri7Doc& document)
{
    if (!m_overview) {
        m_overview = new SheetOverview(document, this);
        setCentralWidget(m_overview);
    }
    m_overview->Reset();
}
