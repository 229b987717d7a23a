/*
 * Hosts the print-person page in a side pane with the button background, and initialises the page
 * at once so its mode and marks come from the document and store.
 */
#include "app/panes/persons/ViewSelectPerson.h"

#include "app/panes/persons/SelectPersonDialog.h"

#include <QVBoxLayout>

CViewSelectPerson::CViewSelectPerson(CKadri7Doc& document, CProfileStore& store, std::filesystem::path helpFile,
                                     QWidget* parent)
    : CSidePane("CViewSelectPerson", parent)
{
    setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(this);
    m_page = new CSelectPersonDialog(document, store, std::move(helpFile), this);
    layout->addWidget(m_page);
    m_page->OnInitDialog();
}
