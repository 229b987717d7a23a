#pragma once
// The print pane: the Print button above the job's settings (side, copies;
// with merged persons the persons mode and cards per person). The button
// checks the persons to print, then prints the document through the
// editing view onto the printer the application chose, or into a PDF file
// for the PDF destination.
#include "app/mainframe/SidePane.h"

#include <cstdint>
#include <functional>

class CKadri7Doc;
class CKadri7View;
class PrintOutput;
class QComboBox;
class QPushButton;
class QSpinBox;

// What the pane needs of the application: where the job goes.
struct PrintDestination {
    // Opens the output of a job of the document; false when cancelled or
    // when the printer cannot be opened (after its message).
    std::function<bool(PrintOutput& output)> open;
};

class CViewPrint final : public CSidePane {
    Q_OBJECT
public:
    CViewPrint(CKadri7Doc& document, CKadri7View& view, PrintDestination destination, QWidget* parent = nullptr);

    // Command 32780: answers the sheets printed (0 when nothing printed).
    int32_t OnPrint();

    QPushButton* PrintButton() const { return m_print; }
    QComboBox* SideBox() const { return m_side; }
    QSpinBox* CopiesBox() const { return m_copies; }
    QSpinBox* CardsPerPersonBox() const { return m_cardsPerPerson; }

private:
    void TakeControls();

    CKadri7Doc& m_doc;
    CKadri7View& m_view;
    PrintDestination m_destination;
    QPushButton* m_print = nullptr;
    QComboBox* m_side = nullptr;
    QSpinBox* m_copies = nullptr;
    QSpinBox* m_cardsPerPerson = nullptr;
};
