#pragma once
// CProfileDataDialog "名刺データ": the person list with its kana filter, the
// form of one person below it, and the record buttons. The rules live in
// CProfileEditorLogic; this class maps the controls onto it. The opener
// copies the live store into Store() before the run and takes it back after OK.
#include "app/ui/controls/ImeEdit.h"
#include "framework/bitmap/Dib.h"
#include "framework/metafile/WMF.h"
#include "persons/ListColumns.h"
#include "persons/ProfileEditorLogic.h"

#include <QDialog>
#include <array>
#include <filesystem>
#include <memory>

class CImageButton;
class CImport;
class PostalDictionary;
class CImeState;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PersonListModel;
class QTableView;

class CProfileDataDialog : public QDialog, public ImeReadingTarget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 636;
    enum ControlId : int32_t {
        kList = 1837, kAdd = 952, kDelete = 950, kColumns = 4, kOk = 1, kCancel = 2, kUp = 1966, kDown = 1967,
        kFind = 2046, kSort = 2049, kImport = 953, kExport = 956, kDefault = 2096, kRowAll = 2224, kFirstLetter = 2245,
        kName = 1813, kReading = 1815, kEnglishName = 1820, kNickname = 1823,
        kImage1 = 2044, kImage2 = 2045, kImage3 = 2047, kDeleteImage1 = 3, kDeleteImage2 = 5, kDeleteImage3 = 6,
        kPersonal = 1936, kCompany = 1939, kJapanese = 1959, kEnglish = 1961,
        kPostalCode = 1817, kAddress1 = 1827, kAddress2 = 1831, kTel = 1832, kMobile = 1835, kFax = 1833,
        kMail = 1834, kHomePage = 1852, kSnsId = 1855, kCompany1 = 1836, kCompany2 = 1838, kSection1 = 1839,
        kSection2 = 1840, kPosition = 1841,
        kAddressLookup = 2095, kTelLabel = 902, kMobileLabel = 1002, kFaxLabel = 912, kMailLabel = 961, kHomePageLabel = 911,
    };
    // The kana row radios in row order (0 全部 … 12 他).
    static const std::array<int32_t, kKanaRows> kRowRadioIds;

    CProfileDataDialog(std::filesystem::path helpFile, QWidget* parent = nullptr);
    ~CProfileDataDialog() override;

    CProfileStore& Store() { return m_logic.Store(); }
    const CProfileEditorLogic& Logic() const { return m_logic; }
    void SetNoDefault(int32_t noDefault) { m_logic.SetNoDefault(noDefault); }
    // Before the run, after the store was filled: the list, the columns and the filter.
    void Populate();
    // Makes a shown row current (the find dialog's hits); row < 0 is ignored.
    void SelectRow(int32_t row);
    // The widths and display order of the list's columns as they are now.
    const ListColumnSettings& Columns();
    // The postal dictionary of the address lookup (null: lookups say it is missing).
    // Without a dictionary the address button says it is missing.
    void SetPostalDictionary(const PostalDictionary* dictionary);

    void OnImeReading(const std::string& reading) override;

    // The export of the shown persons: 1 when written or when there was
    // nothing to write, 0 when the file could not be written.
    int32_t ExportCsv(const std::filesystem::path& path);
    // The import dialog on a CSV or text file, then its persons into the
    // store: 1 when the dialog was confirmed and the file gave a person.
    // Reads a workbook through the helper under a wait dialog; 0 after a
    // message or a cancel.
    int32_t ReadWorkbook(const std::filesystem::path& path, std::string& csv);
    int32_t ImportFile(const std::filesystem::path& path);
    // The folder of the column-definition file (the user data folder).
    void SetUserDataFolder(std::filesystem::path folder) { m_userDataFolder = std::move(folder); }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The boxes that take Japanese switch the input method to hiragana while
    // they have the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm(class QGridLayout* form);
    void SetupColumns();
    void FillList();
    void RefreshRow(int32_t row);
    // Row becomes the list's current, selected and scrolled-to row.
    void ShowCurrentRow(int32_t row);
    void LoadForm(bool reloadImages);
    void UpdateButtons();
    void UpdateKanaControls();
    void SetLabelTexts();
    void ShowGroupControls();
    void AfterFilterChange();

    void OnRowRadio(int32_t row);
    void OnLetterRadio(int32_t letter);
    void OnCurrentCellChanged(int32_t row);
    void OnBoxEdited(QLineEdit* box);
    void OnLabelChosen(int32_t row);
    void CommitAndRefresh();
    void OnAdd();
    void OnDelete();
    void OnMove(bool up);
    void OnDefault();
    void OnFind();
    void OnSort();
    void OnColumnSettings();
    // ProfileDataTransfer.cpp: the import and export commands.
    void CommitBeforeTransfer();
    void OnImport();
    void OnExport();
    int32_t RunImport(CImport& dialog);
    void OnGroupOrLanguage();
    // "住所検索...": the postal code settles the address, else the address search.
    void OnAddressLookup();
    void OnChooseImage(int32_t image);
    void OnRemoveImage(int32_t image);
    int32_t SetImage(int32_t image, const std::string& storedPath, bool loadNow);
    void SetBoxText(QLineEdit* box, const std::string& text);

    std::filesystem::path m_helpFile;
    std::filesystem::path m_userDataFolder;
    CProfileEditorLogic m_logic;
    ListColumnSettings m_columns;
    int32_t m_group = 0;
    int32_t m_language = 0;
    bool m_loading = false;
    bool m_filling = false;

    QTableView* m_list = nullptr;
    PersonListModel* m_model = nullptr;
    QButtonGroup* m_rowRadios = nullptr;
    QButtonGroup* m_letterRadios = nullptr;
    QButtonGroup* m_groupRadios = nullptr;
    QButtonGroup* m_languageRadios = nullptr;
    CImeEdit* m_name = nullptr;
    QLineEdit* m_reading = nullptr;
    QLineEdit* m_englishName = nullptr;
    QLineEdit* m_nickname = nullptr;
    // The boxes of form positions 0-13 (8-12 company only).
    std::array<QLineEdit*, 14> m_positions{};
    std::array<QLabel*, 14> m_positionLabels{};
    std::array<QComboBox*, 5> m_labelCombos{};
    QPushButton* m_addressLookup = nullptr;
    const PostalDictionary* m_postal = nullptr;
    std::array<CImageButton*, 3> m_imageButtons{};
    std::array<QPushButton*, 3> m_imageDeletes{};
    std::array<CDIB, 3> m_pictures;
    std::array<CWMF, 3> m_metafiles;
    // The input method state of the box that has the focus, put back when it goes.
    std::unique_ptr<CImeState> m_ime;
};
