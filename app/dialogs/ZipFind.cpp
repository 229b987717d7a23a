/*
 * A dialog for choosing an address from a postal dictionary. The constructor lays out four lists,
 * search rows for the postal code, telephone and company name, two check boxes, and OK and Cancel,
 * and connects each control to m_logic. Every search or list choice first changes the logic's
 * state; ShowLists then refills all four lists from that state, so the lists only ever mirror the
 * logic. SetStart must run before the dialog is shown, because the first showEvent runs
 * OnInitialSearch once from those values. accept takes the logic's choice, and RunAddressSearch
 * copies it back to the caller.
 */
#include "app/dialogs/ZipFind.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The profile section that holds both check-box settings, read in the constructor and written in
// accept and done.
const char* const kConfig = "Config";

QListWidget* List(QWidget* parent, int32_t id)
{
    // A horizontal scroll bar appears when needed, so lines wider than the list can still be read.
    auto* list = control_id::Set(new QListWidget(parent), id);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines, int32_t selected)
{
    // Refilling and reselecting would emit currentRowChanged. Those signals are connected to the
    // logic's Choose calls and to ShowLists, so without the blocker a repaint would feed back into
    // the logic and refill the lists again.
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& line : lines)
        list->addItem(cp932::ToQString(line));
    // Only an index inside the new list is used: with 3 lines, a selected value of 5 or -1 gives
    // row -1, meaning no current row.
    list->setCurrentRow(selected >= 0 && selected < list->count() ? selected : -1);
    // A negative choice also clears any selection marks that setCurrentRow(-1) leaves behind.
    if (selected < 0)
        list->clearSelection();
    // An empty list is disabled, so it takes neither clicks nor focus.
    list->setEnabled(list->count() > 0);
}
} // namespace

CZipFind::CZipFind(const PostalDictionary& dictionary, QWidget* parent) : QDialog(parent), m_logic(dictionary)
{
    setWindowTitle(QString::fromStdString(string_table::LoadUtf8(own_string::kAddressSearchCaption)));
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    m_prefectures = List(this, kPrefectures);
    m_cities = List(this, kCities);
    m_towns = List(this, kTowns);
    m_companies = List(this, kCompanies);
    grid->addWidget(label("都道府県"), 0, 0);
    grid->addWidget(label("市区郡町村"), 0, 1);
    grid->addWidget(label("町名・大字"), 0, 2);
    grid->addWidget(m_prefectures, 1, 0);
    grid->addWidget(m_cities, 1, 1);
    // The town list spans columns 2 and 3; the company list below it does the same, and the button
    // box in row 8 spans all four columns.
    grid->addWidget(m_towns, 1, 2, 1, 2);
    m_prefectures->setMinimumWidth(110);
    m_cities->setMinimumWidth(150);
    m_towns->setMinimumWidth(260);

    auto* showAll = control_id::Set(new QPushButton(QString::fromUtf8("全住所を表示"), this), kShowAll);
    grid->addWidget(showAll, 2, 0);
    grid->addWidget(label("法人名"), 2, 2);
    grid->addWidget(m_companies, 3, 2, 4, 2);

    auto* codeRow = new QHBoxLayout;
    m_codeFirst = control_id::Set(new QLineEdit(this), kCodeFirst);
    m_codeSecond = control_id::Set(new QLineEdit(this), kCodeSecond);
    // The first code box takes at most 3 characters and the second at most 4.
    m_codeFirst->setMaxLength(3);
    m_codeSecond->setMaxLength(4);
    m_codeFirst->setFixedWidth(40);
    m_codeSecond->setFixedWidth(50);
    codeRow->addWidget(label("〒"));
    codeRow->addWidget(m_codeFirst);
    codeRow->addWidget(label("-"));
    codeRow->addWidget(m_codeSecond);
    auto* codeSearch = control_id::Set(new QPushButton(QString::fromUtf8("郵便番号で検索"), this), kCodeSearch);
    codeRow->addWidget(codeSearch);
    codeRow->addStretch();
    grid->addLayout(codeRow, 3, 0, 1, 2);

    // A box with its search button below the code: telephone, company name.
    const auto searchRow = [&](int row, const char* text, int32_t boxId, const char* button, int32_t buttonId,
                               void (CZipFind::*search)()) {
        // Builds one row (label, edit box, button), connects the button to the given member
        // search, and returns the box so the caller can keep it.
        auto* line = new QHBoxLayout;
        auto* box = control_id::Set(new QLineEdit(this), boxId);
        line->addWidget(label(text));
        line->addWidget(box);
        auto* start = control_id::Set(new QPushButton(QString::fromUtf8(button), this), buttonId);
        line->addWidget(start);
        grid->addLayout(line, row, 0, 1, 2);
        connect(start, &QPushButton::clicked, this, search);
        return box;
    };
    m_telephone = searchRow(4, "TEL", kTelephone, "電話番号で検索", kTelephoneSearch, &CZipFind::OnTelephoneSearch);
    m_companyName = searchRow(5, "法人名", kCompanyName, "法人名で検索", kCompanySearch, &CZipFind::OnCompanySearch);

    m_withPrefecture =
        control_id::Set(new QCheckBox(QString::fromUtf8("都道府県名を住所データに入力する"), this), kWithPrefecture);
    m_withCompany = control_id::Set(new QCheckBox(QString::fromUtf8("法人名を住所データに入力する"), this), kWithCompany);
    // With no stored value, the prefecture box starts checked (1) and the company box unchecked
    // (0).
    m_withPrefecture->setChecked(Profile::User().GetInt(kConfig, "ZipDicCheck", 1) != 0);
    m_withCompany->setChecked(Profile::User().GetInt(kConfig, "AddrHojinCheck", 0) != 0);
    grid->addWidget(m_withPrefecture, 6, 0, 1, 2);
    grid->addWidget(m_withCompany, 7, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = control_id::Set(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kOk);
    auto* cancel = control_id::Set(buttons->addButton(QString::fromUtf8("キャンセル"), QDialogButtonBox::RejectRole), kCancel);
    // No button is default or auto-default, so pressing Enter does not press OK or Cancel;
    // keyPressEvent decides what Enter does instead.
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    grid->addWidget(buttons, 8, 0, 1, 4);

    // The code and telephone boxes take digits: no input method there.
    for (QLineEdit* box : {m_codeFirst, m_codeSecond, m_telephone}) {
        // Input-method composition is switched off and digit input is hinted for these three
        // boxes.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    }

    connect(showAll, &QPushButton::clicked, this, &CZipFind::OnShowAll);
    connect(codeSearch, &QPushButton::clicked, this, &CZipFind::OnCodeSearch);
    connect(buttons, &QDialogButtonBox::accepted, this, &CZipFind::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CZipFind::reject);
    connect(m_prefectures, &QListWidget::currentRowChanged, this, [this](int row) {
        // Choosing a prefecture is the only choice shown with a wait cursor. The cursor is
        // restored before ShowLists refills the lists, so the override stack stays balanced.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_logic.ChoosePrefecture(row);
        QApplication::restoreOverrideCursor();
        ShowLists();
    });
    connect(m_cities, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.ChooseCity(row);
        ShowLists();
    });
    connect(m_towns, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.ChooseTown(row);
        ShowLists();
    });
    // A double-click on a town goes through the accept override, which beeps and keeps the dialog
    // open when the logic cannot give a choice.
    connect(m_towns, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // Choosing a company only informs the logic; unlike the other lists, it does not refill the
    // lists.
    connect(m_companies, &QListWidget::currentRowChanged, this, [this](int row) { m_logic.ChooseCompany(row); });
    // This fills the lists from the logic's starting state; the first search waits for showEvent.
    ShowLists();
}

// Only fills the boxes and stores the address; nothing is searched until the dialog is first
// shown.
void CZipFind::SetStart(const std::string& codeFirst, const std::string& codeSecond, const std::string& telephone,
                        const std::string& address)
{
    m_codeFirst->setText(cp932::ToQString(codeFirst));
    m_codeSecond->setText(cp932::ToQString(codeSecond));
    m_telephone->setText(cp932::ToQString(telephone));
    m_startAddress = address;
}

bool CZipFind::WithPrefecture() const { return m_withPrefecture->isChecked(); }

void CZipFind::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_started keeps the initial search to the first show. The search runs after the base
    // showEvent, so a "not found" message box appears over a visible dialog.
    if (!m_started) {
        m_started = true;
        OnInitialSearch();
    }
}

void CZipFind::OnInitialSearch()
{
    // The search is chosen by order. A non-empty first code box means a code search, which is then
    // narrowed by the start address. Otherwise a non-empty start address means an address search.
    // Otherwise every address is shown. For example, a first part of "100" with an empty second
    // part searches by the code ("100", "").
    bool found = false;
    if (!m_codeFirst->text().isEmpty()) {
        found = m_logic.SearchByCode(cp932::FromQString(m_codeFirst->text()), cp932::FromQString(m_codeSecond->text()));
        if (found)
            m_logic.ChooseByAddress(m_startAddress);
    } else if (!m_startAddress.empty())
        found = m_logic.SearchByAddress(m_startAddress);
    else
        found = m_logic.ShowAll();
    if (!found) {
        message_box::Show(string_table::Load(own_string::kAddressNotFound), message_box::ok | message_box::iconExclamation,
                          {}, this);
        // After the message, the dialog falls back to the full list. OnShowAll already calls
        // ShowLists, so returning here avoids a second refill.
        OnShowAll();
        return;
    }
    ShowLists();
}

void CZipFind::OnShowAll()
{
    m_logic.ShowAll();
    ShowLists();
}

void CZipFind::OnCodeSearch()
{
    // Both code boxes are read as they are now, and they may differ from what SetStart put in
    // them.
    AfterSearch(m_logic.SearchByCode(cp932::FromQString(m_codeFirst->text()), cp932::FromQString(m_codeSecond->text())));
}

void CZipFind::OnTelephoneSearch() { AfterSearch(m_logic.SearchByTelephone(cp932::FromQString(m_telephone->text()))); }

void CZipFind::OnCompanySearch()
{
    // The company search also receives the start address, so the address the dialog opened with
    // still counts.
    AfterSearch(m_logic.SearchByCompany(cp932::FromQString(m_companyName->text()), m_startAddress));
}

void CZipFind::AfterSearch(bool found)
{
    if (!found)
        message_box::Show(string_table::Load(own_string::kAddressNotFound), message_box::ok | message_box::iconExclamation,
                          {}, this);
    // The lists are refilled even after a failed search, so they show whatever state the logic
    // keeps after the failure.
    ShowLists();
}

void CZipFind::ShowLists()
{
    ShowLines(m_prefectures, m_logic.PrefectureLines(), m_logic.Prefecture());
    ShowLines(m_cities, m_logic.CityLines(), m_logic.City());
    ShowLines(m_towns, m_logic.TownLines(), m_logic.Town());
    ShowLines(m_companies, m_logic.CompanyLines(), m_logic.Company());
    // OK is enabled only while the logic says a choice can be accepted; accept checks this again.
    m_ok->setEnabled(m_logic.CanAccept());
}

void CZipFind::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on from an edit box as Tab does, and toggles a check box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (qobject_cast<QLineEdit*>(focus)) {
            // Enter never reaches QDialog from an edit box, so typing a code or number and
            // pressing Enter moves focus on and does not close the dialog.
            focusNextChild();
            return;
        }
        if (auto* check = qobject_cast<QCheckBox*>(focus)) {
            check->toggle();
            return;
        }
    }
    // All other keys, and Enter on lists and buttons, keep QDialog's handling (for example, Escape
    // to cancel).
    QDialog::keyPressEvent(event);
}

void CZipFind::accept()
{
    // When the logic has no complete choice, the dialog beeps and stays open; m_choice and the
    // stored setting are left unchanged.
    const std::optional<ZipChoice> choice = m_logic.Accept(m_withCompany->isChecked());
    if (!choice) {
        QApplication::beep();
        return;
    }
    m_choice = *choice;
    // The company check is stored only on a successful OK, while the prefecture check is stored in
    // done on every close.
    Profile::User().WriteInt(kConfig, "AddrHojinCheck", m_withCompany->isChecked() ? 1 : 0);
    QDialog::accept();
}

void CZipFind::done(int result)
{
    // done runs for both accept and reject, so the prefecture check is saved even when the user
    // cancels.
    Profile::User().WriteInt(kConfig, "ZipDicCheck", m_withPrefecture->isChecked() ? 1 : 0);
    QDialog::done(result);
}

int32_t RunAddressSearch(const PostalDictionary& dictionary, std::string& postalCode, std::string& address,
                         const std::string& telephone, QWidget* parent)
{
    // The dialog lives on the stack for this one modal run; Choice and WithPrefecture are read
    // from it before it is destroyed.
    CZipFind dialog(dictionary, parent);
    std::string first, second;
    SplitPostalCode(postalCode, first, second);
    dialog.SetStart(first, second, telephone, address);
    if (modal_dialog::Run(dialog) != QDialog::Accepted)
        return 0;
    postalCode = dialog.Choice().postalCode;
    // The rebuilt address is computed from the caller's original address before that address is
    // overwritten.
    address = RebuildAddress(address, dialog.Choice(), dialog.WithPrefecture());
    return 1;
}
