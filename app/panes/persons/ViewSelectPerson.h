#pragma once
// CViewSelectPerson: the side pane of "印刷するデータを指定", holding the
// print-person chooser's page.
#include "app/mainframe/SidePane.h"

#include <filesystem>

class CKadri7Doc;
class CProfileStore;
class CSelectPersonDialog;

class CViewSelectPerson final : public CSidePane {
    Q_OBJECT
public:
    CViewSelectPerson(CKadri7Doc& document, CProfileStore& store, std::filesystem::path helpFile,
                      QWidget* parent = nullptr);
    CSelectPersonDialog& Page() { return *m_page; }

private:
    CSelectPersonDialog* m_page = nullptr;
};
