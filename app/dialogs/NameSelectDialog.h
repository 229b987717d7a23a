#pragma once
// CNameSelectDialog "名刺を作る人を指定": the persons whose cards a new
// design is made for are marked on a copy of the application's persons;
// OK writes the marks back and saves the card-data file.
#include "app/dialogs/PersonPickerPanel.h"
#include "persons/PersonPicker.h"
#include "persons/ProfileStore.h"

#include <QDialog>
#include <filesystem>
#include <functional>

class CNameSelectDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 641;
    enum ControlId : int32_t { kCreateCardData = 2004, kOk = 1, kCancel = 2 };

    // store: the application's persons; saveStore writes them to the
    // card-data file after OK (false when that failed).
    CNameSelectDialog(CProfileStore& store, std::function<bool()> saveStore, std::filesystem::path helpFile,
                      QWidget* parent = nullptr);

    void SetSeveralPersons(int32_t several) { m_logic.SetSeveralPersons(several != 0); }
    int32_t Confirmed() const { return m_confirmed; }
    const CProfileStore& WorkingStore() const { return m_working; }
    PersonPickerPanel& Panel() { return *m_panel; }
    // Copies the persons, nobody marked, and fills the list.
    void OnInitDialog();

    void accept() override;

private:
    void OnCreateCardData();

    CProfileStore& m_appStore;
    std::function<bool()> m_saveStore;
    std::filesystem::path m_helpFile;
    CProfileStore m_working;
    PersonPickerLogic m_logic{m_working, PersonPickerLogic::Kind::design};
    PersonPickerPanel* m_panel = nullptr;
    int32_t m_confirmed = 0;
};
