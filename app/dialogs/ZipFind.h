#pragma once
// CZipFind "住所の検索": picks an address from the postal dictionary by
// postal code, telephone number or company name, or by browsing from a
// prefecture down to a town. The rules live in ZipFindLogic; this class maps
// the controls onto it. RunAddressSearch is the person editor's road to it.
#include "persons/ZipFindLogic.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CZipFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 313;
    enum ControlId : int32_t {
        kPrefectures = 649, kCities = 650, kTowns = 651, kCompanies = 653, kShowAll = 716,
        kCodeFirst = 2095, kCodeSecond = 564, kCodeSearch = 563, kTelephone = 586, kTelephoneSearch = 815,
        kCompanyName = 587, kCompanySearch = 816, kWithPrefecture = 652, kWithCompany = 605, kOk = 1, kCancel = 2,
    };

    CZipFind(const PostalDictionary& dictionary, QWidget* parent = nullptr);

    // Set before the run: the code in its two parts, the telephone, the
    // address to start from.
    void SetStart(const std::string& codeFirst, const std::string& codeSecond, const std::string& telephone,
                  const std::string& address);
    // After OK.
    const ZipChoice& Choice() const { return m_choice; }
    bool WithPrefecture() const;
    ZipFindLogic& Logic() { return m_logic; }

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitialSearch();
    void OnShowAll();
    void OnCodeSearch();
    void OnTelephoneSearch();
    void OnCompanySearch();
    // After a search: the lists as the logic holds them, or the message.
    void AfterSearch(bool found);
    void ShowLists();

    ZipFindLogic m_logic;
    ZipChoice m_choice;
    std::string m_startAddress;
    bool m_started = false;
    QListWidget* m_prefectures = nullptr;
    QListWidget* m_cities = nullptr;
    QListWidget* m_towns = nullptr;
    QListWidget* m_companies = nullptr;
    QLineEdit* m_codeFirst = nullptr;
    QLineEdit* m_codeSecond = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_companyName = nullptr;
    QCheckBox* m_withPrefecture = nullptr;
    QCheckBox* m_withCompany = nullptr;
    QPushButton* m_ok = nullptr;
};

// The person editor's address search: runs CZipFind from the postal code,
// address and telephone; on OK (1) the postal code and the address are
// replaced (the old address lends its house number), on cancel (0) both
// are left as they were.
int32_t RunAddressSearch(const PostalDictionary& dictionary, std::string& postalCode, std::string& address,
                         const std::string& telephone, QWidget* parent);
