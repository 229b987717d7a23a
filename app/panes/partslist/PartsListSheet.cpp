/*
 * Builds the object list's sheet around one list page, using the page's window title as its tab
 * caption.
 */
#include "app/panes/partslist/PartsListSheet.h"

#include "app/panes/partslist/PartsListPage.h"

namespace {
constexpr uint32_t kApplicationCaption = 0xE000;
}

CPartsListSheet::CPartsListSheet(CMainFrame& frame, CKadri7View& view, QWidget* parent)
    : CVxPropertySheet(kApplicationCaption, parent, 0), m_page(new CPartsListPage(frame, view))
{
    AddPage(m_page, m_page->windowTitle());
}
