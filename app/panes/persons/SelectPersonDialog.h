#pragma once
// CSelectPersonDialog: the print-person chooser's page in the side pane.
// It marks the persons of the application's store whose cards are printed,
// in one-person or several-persons mode; every change goes into the store
// and the document's print settings at once, and the merge frames are redrawn.
#include "app/dialogs/PersonPickerPanel.h"
#include "persons/PersonPicker.h"

#include <QWidget>
#include <filesystem>

class CKadri7Doc;
class QButtonGroup;

class CSelectPersonDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 650;
    enum ControlId : int32_t { kOnePerson = 1968, kSeveralPersons = 1969 };
    enum Mode : int32_t { kModeOne = 0, kModeSeveral = 1 };

    CSelectPersonDialog(CKadri7Doc& document, CProfileStore& store, std::filesystem::path helpFile,
                        QWidget* parent = nullptr);

    // The mode from the document, the marks from the store's chosen bits.
    void OnInitDialog();
    int32_t GetMode() const { return m_mode; }
    int32_t CardsPerPerson() const { return m_cardsPerPerson; }
    PersonPickerPanel& Panel() { return *m_panel; }

protected:
    // Enter on the list toggles the person there; the page never closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnModeChanged(int32_t mode);
    void ApplyToDocument();
    int32_t CardsForMode() const;

    CKadri7Doc& m_document;
    PersonPickerLogic m_logic;
    std::filesystem::path m_helpFile;
    int32_t m_mode = -1;
    int32_t m_cardsPerPerson = 1;
    QButtonGroup* m_modes = nullptr;
    PersonPickerPanel* m_panel = nullptr;
};
