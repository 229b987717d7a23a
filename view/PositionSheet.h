#pragma once
// CPositionSheet: the modal property sheet of one object's position and
// size, captioned after the object's kind, holding only the position page,
// with OK and "キャンセル" and no Apply button. OK leaves the page first, so
// a page that refuses to be left keeps the sheet open.
#include "view/PositionPage.h"

#include <QDialog>

class CPositionSheet : public QDialog {
    Q_OBJECT
public:
    CPositionSheet(const QString& caption, QWidget* parent = nullptr);

    CPositionPage& Page() { return *m_page; }
    // Loads the page from its logic; call after filling it, before running.
    void LoadPage() { m_page->OnInitDialog(); }

    void accept() override;
    void reject() override;

private:
    CPositionPage* m_page;
};
