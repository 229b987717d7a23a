// The address search over the fixture dictionary: the dialog's lists and
// choice, the person's address rebuilt from it, and the person form's
// lookup button filling the address from a typed postal code.
#include "app/WidgetShell.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/ZipFind.h"
#include "app/startup/ProfileStorePersonData.h"
#include "persons/ZipFindLogic.h"
#include "persons/ZipLookup.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const PostalDictionary& Fixture()
{
    // The fixture dictionary is opened on first use and shared by every test below.
    static const PostalDictionary dic = *PostalDictionary::Open(KADRI_POSTAL_FIXTURE);
    return dic;
}

// Converts CP932 bytes from the logic to UTF-8, so results can be compared with this file's UTF-8
// literals.
std::string U(const std::string& cp932) { return cp932::ToUtf8(cp932); }

// Converts each line and keeps the order, so an index into the result is also an index into the
// original list.
std::vector<std::string> Utf8(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(U(line));
    return out;
}
} // namespace

TEST(ZipFindLogic, SearchesAndTheChoice)
{
    // One logic object serves every search below, so each step starts from the lists and choice
    // that the previous step left.
    ZipFindLogic logic(Fixture());
    // 100-0005: one town, selected; OK possible.
    ASSERT_TRUE(logic.SearchByCode("100", "0005"));
    EXPECT_EQ(Utf8(logic.TownLines()), std::vector<std::string>{"100-0005 丸の内"});
    ASSERT_TRUE(logic.CanAccept());
    // false asks for the address without the company; a single-town result is already chosen, so
    // Accept returns a choice at once.
    std::optional<ZipChoice> choice = logic.Accept(false);
    ASSERT_TRUE(choice);
    EXPECT_EQ(U(choice->prefecture + choice->city + choice->town), "東京都千代田区丸の内");
    EXPECT_EQ(choice->postalCode, "100-0005");

    // Three digits search by prefix; several towns, none chosen yet.
    ASSERT_TRUE(logic.SearchByCode("100", ""));
    EXPECT_GE(logic.TownLines().size(), 4u);
    // With several towns, none is chosen, so OK stays unavailable until ChooseTown is called.
    EXPECT_FALSE(logic.CanAccept());
    // A town with "（…）" loses it in the address.
    const std::vector<std::string> towns = Utf8(logic.TownLines());
    const auto building = std::find_if(towns.begin(), towns.end(),
                                       [](const std::string& t) { return t.find("新東京ビル") != std::string::npos; });
    ASSERT_NE(building, towns.end());
    logic.ChooseTown(int32_t(building - towns.begin()));
    EXPECT_EQ(U(logic.Accept(false)->town), "丸の内新東京ビル");

    // An office: with the company flag its name, address part and code.
    ASSERT_TRUE(logic.SearchByCode("100", "8799"));
    // true asks for the company; the office row's town part also carries its block and house
    // number.
    choice = logic.Accept(true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(U(choice->company), "見本商事　株式会社");
    EXPECT_EQ(U(choice->town), "丸の内２丁目７－２");
    EXPECT_EQ(choice->postalCode, "100-8799");
    // The same office accepted without the flag leaves the company empty.
    EXPECT_TRUE(logic.Accept(false)->company.empty());

    // No telephone areas, unknown codes: nothing, lists emptied.
    EXPECT_FALSE(logic.SearchByTelephone("03-1234-5678"));
    EXPECT_FALSE(logic.SearchByCode("999", "9999"));
    EXPECT_TRUE(logic.PrefectureLines().empty());

    // Browsing from every prefecture down to a town.
    ASSERT_TRUE(logic.ShowAll());
    // The fixture holds exactly these three prefectures, in this order.
    EXPECT_EQ(Utf8(logic.PrefectureLines()), (std::vector<std::string>{"秋田県", "東京都", "愛知県"}));
    logic.ChoosePrefecture(0);
    EXPECT_EQ(Utf8(logic.CityLines()), std::vector<std::string>{"秋田市"});
    const std::vector<std::string> akita = Utf8(logic.TownLines());
    ASSERT_EQ(akita.size(), 2u); // two towns share 011-0951
    // The test does not assume which of the two lines holds 古川町; it picks the index by looking at
    // the first line.
    logic.ChooseTown(akita[0].find("古川町") != std::string::npos ? 0 : 1);
    EXPECT_EQ(U(logic.Accept(false)->town), "土崎港古川町");

    // Company search finds the office by part of its name.
    ASSERT_TRUE(logic.SearchByCompany(Sjis("見本商事"), {}));
    EXPECT_EQ(Utf8(logic.CompanyLines()), std::vector<std::string>{"見本商事　株式会社"});
}

TEST(ZipFindLogic, CodePartsAndTheRebuiltAddress)
{
    struct Case {
        const char* code;
        const char* first;
        const char* second;
    };
    // A hyphenated or plain seven-digit code splits into three and four digits. A three-digit code
    // leaves the second part empty. A code with the 〒 mark gives two empty parts. A code with an
    // asterisk is kept whole in the first part.
    for (const Case& c : {Case{"100-0005", "100", "0005"}, Case{"1000005", "100", "0005"}, Case{"100", "100", ""},
                          Case{"〒100-0005", "", ""}, Case{"10*", "10*", ""}}) {
        std::string first, second;
        SplitPostalCode(Sjis(c.code), first, second);
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
    }
    ZipChoice choice{"011-0951", Sjis("秋田県"), Sjis("秋田市"), Sjis("土崎港古川町"), {}};
    const std::string old = Sjis("旧住所の町１－２－３\r\nサンプル荘");
    // The old town 旧住所の町 is swapped for the chosen town, １－２－３ and the second line are kept, and
    // the line break is dropped; the flag decides whether the prefecture leads.
    EXPECT_EQ(U(RebuildAddress(old, choice, true)), "秋田県秋田市土崎港古川町１－２－３サンプル荘");
    EXPECT_EQ(U(RebuildAddress(old, choice, false)), "秋田市土崎港古川町１－２－３サンプル荘");
}

namespace {
// Finds a line edit of the dialog by its control id; callers check the result against null.
QLineEdit* Box(QWidget& dialog, int32_t id) { return control_id::Find<QLineEdit>(&dialog, id); }

// Types the text as key clicks into the focused box and ends with Return, the same events that a
// user's typing gives.
void Type(QWidget& dialog, int32_t id, const QString& text)
{
    QLineEdit* box = Box(dialog, id);
    ASSERT_NE(box, nullptr) << id;
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Sends the text as one input-method commit, the way composed Japanese text arrives, then presses
// Return.
void InputMethodType(QWidget& dialog, int32_t id, const QString& text)
{
    QLineEdit* box = Box(dialog, id);
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

// The address-search cases run on the fixture table and, where the build
// made it, on the shipped dictionary.
namespace {
const PostalDictionary* Shipped()
{
    // Gives nullopt when the shipped file does not exist, so the tests that need it can skip;
    // otherwise the file is opened once.
    static const std::optional<PostalDictionary> dic = std::filesystem::exists(KADRI_POSTAL_DIC)
                                                           ? PostalDictionary::Open(KADRI_POSTAL_DIC)
                                                           : std::nullopt;
    return dic ? &*dic : nullptr;
}

// Returns the position of the UTF-8 line in the converted list, or -1 when it is absent.
int32_t IndexOf(const std::vector<std::string>& lines, const std::string& utf8)
{
    const std::vector<std::string> shown = Utf8(lines);
    const auto at = std::find(shown.begin(), shown.end(), utf8);
    return at == shown.end() ? -1 : int32_t(at - shown.begin());
}

// The index of the town line whose name (after the code) is utf8.
int32_t TownIndex(const ZipFindLogic& logic, const std::string& utf8)
{
    const std::vector<std::string> towns = Utf8(logic.TownLines());
    // A town line is an eight-character code, a space and the name; in UTF-8 the code and space
    // take nine bytes, so for example the name in "100-0005 丸の内" starts at byte 9.
    for (std::size_t i = 0; i < towns.size(); ++i)
        if (towns[i].size() > 9 && towns[i].substr(9) == utf8)
            return int32_t(i);
    return -1;
}

// No placeholder among the town lines: every line names a town, unless the
// city's one row is its only address.
void ExpectNoPlaceholder(const ZipFindLogic& logic)
{
    // A line of nine bytes or fewer has no name. Bytes 4 to 7 are the last four digits, and 0000
    // there, as in 100-0000, is a placeholder code.
    for (const std::string& line : Utf8(logic.TownLines())) {
        EXPECT_GT(line.size(), 9u) << line;
        EXPECT_NE(line.substr(4, 4), "0000") << line;
    }
}
} // namespace

// Runs each case on the fixture when the parameter is false and on the shipped dictionary when it
// is true.
class AddressSearchTable : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The case is skipped, not failed, when the shipped dictionary was not built.
        if (GetParam() && !Shipped())
            GTEST_SKIP() << "the shipped dictionary is not built (scripts/install-deps.sh fetches its table)";
    }
    // This is only reached after SetUp passed, so Shipped() is not null when the parameter is
    // true.
    const PostalDictionary& Dictionary() const { return GetParam() ? *Shipped() : Fixture(); }
};

// The name generator labels the two runs Fixture and Shipped.
INSTANTIATE_TEST_SUITE_P(Tables, AddressSearchTable, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Shipped" : "Fixture"; });

TEST_P(AddressSearchTable, BrowsingACityListsItsTowns)
{
    ZipFindLogic logic(Dictionary());
    ASSERT_TRUE(logic.ShowAll());
    // Rows are picked by name, not by fixed index, since the two tables list different prefectures
    // and cities.
    logic.ChoosePrefecture(IndexOf(logic.PrefectureLines(), "東京都"));
    logic.ChooseCity(IndexOf(logic.CityLines(), "千代田区"));
    // City() is the index of the chosen line in CityLines.
    ASSERT_EQ(U(logic.CityLines().at(std::size_t(logic.City()))), "千代田区");
    EXPECT_GE(logic.TownLines().size(), 4u);
    ExpectNoPlaceholder(logic);
    logic.ChooseTown(TownIndex(logic, "永田町"));
    ASSERT_TRUE(logic.CanAccept());
    EXPECT_EQ(U(logic.Accept(false)->town), "永田町");
    // A village of one code offers that code as its one address.
    logic.ChooseCity(IndexOf(logic.CityLines(), "利島村"));
    // The village's single row stands in as its one town line.
    ASSERT_EQ(logic.TownLines().size(), 1u);
    EXPECT_EQ(logic.Accept(false)->postalCode, "100-0301");
}

TEST_P(AddressSearchTable, ShortCodeListsTheSelectedCitysTowns)
{
    ZipFindLogic logic(Dictionary());
    // A three-digit code lists its cities with the first one selected, and only the selected
    // city's towns are shown.
    ASSERT_TRUE(logic.SearchByCode("100", ""));
    EXPECT_EQ(U(logic.CityLines().at(0)), "千代田区");
    // 元町 belongs to 大島町, not to the selected 千代田区, so it is absent until that city is chosen.
    EXPECT_LT(TownIndex(logic, "元町"), 0);
    ExpectNoPlaceholder(logic);
    logic.ChooseCity(IndexOf(logic.CityLines(), "大島町"));
    // Choosing 大島町 replaces the town list, so 丸の内 leaves it.
    EXPECT_LT(TownIndex(logic, "丸の内"), 0);
    ExpectNoPlaceholder(logic);
    logic.ChooseTown(TownIndex(logic, "元町"));
    const std::optional<ZipChoice> choice = logic.Accept(false);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->postalCode, "100-0101");
    // An empty old address rebuilds to prefecture, city and town alone.
    EXPECT_EQ(U(RebuildAddress({}, *choice, true)), "東京都大島町元町");

    // A placeholder's code names the city only: its towns are listed.
    ASSERT_TRUE(logic.SearchByCode("105", "0000"));
    EXPECT_EQ(U(logic.CityLines().at(0)), "港区");
    EXPECT_GE(TownIndex(logic, "虎ノ門"), 0);
    ExpectNoPlaceholder(logic);
}

// A short code lists many cities: the person's address picks its own.
TEST_P(AddressSearchTable, ShortCodeChoosesTheCityOfTheAddress)
{
    ZipFindLogic logic(Dictionary());
    // One digit matches many cities, and the first one listed is not 港区.
    ASSERT_TRUE(logic.SearchByCode("1", ""));
    ASSERT_NE(U(logic.CityLines().at(0)), "港区");
    // The prefecture and city at the start of the address are chosen in the lists; the house
    // number after them is ignored.
    logic.ChooseByAddress(Sjis("東京都港区１－１"));
    EXPECT_EQ(U(logic.PrefectureLines().at(std::size_t(logic.Prefecture()))), "東京都");
    EXPECT_EQ(U(logic.CityLines().at(std::size_t(logic.City()))), "港区");
    EXPECT_GE(TownIndex(logic, "虎ノ門"), 0);
    // An address the lists do not hold leaves the choice.
    const int32_t city = logic.City();
    // Codes starting with 1 list no 大阪府 city, so the choice made before stays.
    logic.ChooseByAddress(Sjis("大阪府北区"));
    EXPECT_EQ(logic.City(), city);
}

TEST_P(AddressSearchTable, CompanyUnderANumberedStartAddress)
{
    // The person form passes the address with its house number.
    ZipFindLogic logic(Dictionary());
    const bool shipped = GetParam();
    // The start address carries a house number, which the search must look past to reach the
    // office's city.
    ASSERT_TRUE(logic.SearchByCompany(Sjis(shipped ? "東京海上日動" : "見本商事"),
                                      Sjis(shipped ? "東京都千代田区大手町２－６－４" : "東京都千代田区丸の内２－７－２")));
    EXPECT_GE(IndexOf(logic.CompanyLines(), shipped ? "東京海上日動火災保険　株式会社" : "見本商事　株式会社"), 0);
    // A start address in another city excludes the office, so the search reports nothing.
    EXPECT_FALSE(logic.SearchByCompany(Sjis(shipped ? "東京海上日動" : "見本商事"), Sjis("東京都港区芝公園４－２－８")));
    if (!shipped) {
        ASSERT_TRUE(logic.SearchByCompany(Sjis("見本電波"), Sjis("東京都港区芝公園４－２－８")));
        std::optional<ZipChoice> choice = logic.Accept(true);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->postalCode, "105-8711");
        // The chosen office's town comes with 丁目, although the start address wrote the number with
        // hyphens only.
        EXPECT_EQ(U(choice->city + choice->town + choice->company), "港区芝公園４丁目２－８見本電波　株式会社");

        // Every office of the city is listed; the one chosen lends its own
        // town, whichever town line is selected.
        ASSERT_TRUE(logic.SearchByCompany(Sjis("見本"), Sjis("東京都港区")));
        // The fixture has two offices in 港区 whose names contain 見本.
        EXPECT_EQ(logic.CompanyLines().size(), 2u);
        EXPECT_GE(IndexOf(logic.CompanyLines(), "見本電波　株式会社"), 0);
        logic.ChooseTown(TownIndex(logic, "芝公園"));
        logic.ChooseCompany(IndexOf(logic.CompanyLines(), "見本通信　株式会社"));
        choice = logic.Accept(true);
        ASSERT_TRUE(choice);
        // The code and town come from the chosen office, not from the 芝公園 line selected before it.
        EXPECT_EQ(choice->postalCode, "105-8712");
        EXPECT_EQ(U(choice->town), "虎ノ門１丁目１－１");
    }
}

TEST_P(AddressSearchTable, CityOnlyAnswerIsNoSettledAddress)
{
    const ZipLookup lookup(Dictionary(), {});
    // A one-digit code and a code ending in 0000 name a city at most, so Lookup returns false and
    // leaves code and address as typed.
    for (const char* typed : {"1", "105-0000"}) {
        std::string code = typed, address = Sjis("東京都港区１－１"), company;
        EXPECT_FALSE(lookup.Lookup(code, address, company)) << typed;
        EXPECT_EQ(code, typed);
        EXPECT_EQ(U(address), "東京都港区１－１");
    }
    std::string code = "1", address = Sjis("東京都利島村"), company;
    // 利島村 has one row, so even the one-digit code settles and is replaced by the village's code.
    ASSERT_TRUE(lookup.Lookup(code, address, company));
    EXPECT_EQ(code, "100-0301");
}

TEST_P(AddressSearchTable, DialogAfterACityBrowse)
{
    CZipFind dialog(Dictionary());
    dialog.resize(760, 460);
    dialog.show();
    auto* prefectures = control_id::Find<QListWidget>(&dialog, CZipFind::kPrefectures);
    auto* cities = control_id::Find<QListWidget>(&dialog, CZipFind::kCities);
    auto* towns = control_id::Find<QListWidget>(&dialog, CZipFind::kTowns);
    const auto row = [](QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.front());
    };
    // Setting the current rows drives the lists as clicks would: first the prefecture, then the
    // city from the list it fills.
    prefectures->setCurrentRow(row(prefectures, QStringLiteral("東京都")));
    cities->setCurrentRow(row(cities, QStringLiteral("千代田区")));
    ASSERT_GE(towns->count(), 4);
    // No placeholder line with code 100-0000 may appear among the towns.
    EXPECT_TRUE(towns->findItems(QStringLiteral("100-0000"), Qt::MatchStartsWith).isEmpty());
    EXPECT_FALSE(towns->findItems(QStringLiteral("100-0005 丸の内"), Qt::MatchExactly).isEmpty());
    // A short wait lets the shown dialog paint before it is grabbed; the picture is saved for
    // viewing, not compared.
    QTest::qWait(20);
    dialog.grab().save(QString::fromStdString(
        (test_support::OutputFolder() / (GetParam() ? "zip-city-browse-shipped.png" : "zip-city-browse.png")).string()));
}

TEST_P(AddressSearchTable, PersonFormLookup)
{
    // Removes two Config keys from the user profile so that settings left by earlier runs do not
    // carry into this test.
    Profile::User().Remove("Config", "ZipDicCheck");
    Profile::User().Remove("Config", "AddrHojinCheck");
    const auto folder = test_support::FreshFolder("person-postal");
    ProfileStorePersonData data;
    data.SetUserDataFolder(folder);
    WidgetShell shell({});
    shell.SetPostalDictionary(&Dictionary());
    bool sawSearch = false;
    int32_t searches = 0;
    // Answers each modal dialog as it opens: the first CZipFind is driven and accepted, later ones
    // are cancelled, the person editor runs three lookups, and any other dialog gets 2.
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        // searches counts address-search dialogs; from the second one on, the dialog is only
        // counted and then closed.
        if (auto* search = dynamic_cast<CZipFind*>(&dialog); search && searches++ > 0)
            return 2; // the city-only case below: the dialog opened, then cancelled
        if (auto* search = dynamic_cast<CZipFind*>(&dialog)) {
            // 011-0951 has two towns: the dialog lists both; the second is chosen.
            sawSearch = true;
            search->resize(760, 460);
            search->show();
            auto* towns = control_id::Find<QListWidget>(search, CZipFind::kTowns);
            EXPECT_EQ(towns->count(), 2);
            // OK stays disabled until a town is chosen and is enabled right after.
            EXPECT_FALSE(control_id::Find<QPushButton>(search, CZipFind::kOk)->isEnabled());
            towns->setCurrentRow(1);
            EXPECT_TRUE(control_id::Find<QPushButton>(search, CZipFind::kOk)->isEnabled());
            QTest::qWait(20);
            search->grab().save(QString::fromStdString((test_support::OutputFolder() / "zip-find.png").string()));
            QTest::mouseClick(control_id::Find<QPushButton>(search, CZipFind::kOk), Qt::LeftButton);
            // The result set by the OK click is returned as this modal dialog's answer.
            return search->result();
        }
        auto* editor = dynamic_cast<CProfileDataDialog*>(&dialog);
        if (!editor)
            return 2;
        editor->resize(900, 760);
        editor->show();
        InputMethodType(*editor, CProfileDataDialog::kName, QStringLiteral("山田太郎"));
        // A code that settles one town: the address comes at once.
        Type(*editor, CProfileDataDialog::kPostalCode, QStringLiteral("1000005"));
        QTest::mouseClick(control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup), Qt::LeftButton);
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kAddress1)->text(), QStringLiteral("東京都千代田区丸の内"));
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kPostalCode)->text(), QStringLiteral("100-0005"));
        // A code that settles one town opens no search dialog.
        EXPECT_FALSE(sawSearch);

        // A code with two towns goes through the address search; the house
        // number of the old address stays.
        Box(*editor, CProfileDataDialog::kPostalCode)->clear();
        Type(*editor, CProfileDataDialog::kPostalCode, QStringLiteral("011-0951"));
        InputMethodType(*editor, CProfileDataDialog::kAddress1, QStringLiteral("どこか１－２"));
        QTest::mouseClick(control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup), Qt::LeftButton);
        EXPECT_TRUE(sawSearch);
        // The second town, 土崎港古川町, replaces どこか, while the house number １－２ stays.
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kAddress1)->text(), QStringLiteral("秋田県秋田市土崎港古川町１－２"));

        // A code that is no seven-digit code and an address naming a city
        // only: the dialog opens, no placeholder code is written.
        Box(*editor, CProfileDataDialog::kPostalCode)->clear();
        Box(*editor, CProfileDataDialog::kAddress1)->clear();
        Type(*editor, CProfileDataDialog::kPostalCode, QStringLiteral("1"));
        InputMethodType(*editor, CProfileDataDialog::kAddress1, QStringLiteral("東京都港区１－１"));
        QTest::mouseClick(control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup), Qt::LeftButton);
        // The second search dialog opened, was counted and was cancelled.
        EXPECT_EQ(searches, 2);
        // Cancelling leaves both fields as they were typed.
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kPostalCode)->text(), QStringLiteral("1"));
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kAddress1)->text(), QStringLiteral("東京都港区１－１"));
        return 2;
    });
    // RunPersonEditor opens the modal editor, which the answerer above drives and then cancels.
    shell.RunPersonEditor(data, 0);
    // This is checked again outside the answerer, so the test fails if the editor never ran the
    // lookups.
    EXPECT_TRUE(sawSearch);
}

TEST(PersonFormLookup, WithoutTheDictionaryTheLookupSaysSo)
{
    const auto folder = test_support::FreshFolder("person-postal-missing");
    ProfileStorePersonData data;
    data.SetUserDataFolder(folder);
    // The shell is given no postal dictionary here.
    WidgetShell shell({});
    std::vector<std::string> messages;
    // Records each message box's text and answers OK.
    message_box::ScopedAnswerer ok([&](const message_box::Request& request) {
        messages.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idOk);
    });
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        auto* editor = dynamic_cast<CProfileDataDialog*>(&dialog);
        if (!editor)
            return 2;
        editor->show();
        InputMethodType(*editor, CProfileDataDialog::kName, QStringLiteral("山田太郎"));
        Type(*editor, CProfileDataDialog::kPostalCode, QStringLiteral("1000005"));
        auto* lookup = control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup);
        // Without a dictionary, the lookup button's label says so.
        EXPECT_TRUE(lookup->text().contains(QStringLiteral("辞書なし"))) << lookup->text().toStdString();
        QTest::mouseClick(lookup, Qt::LeftButton);
        // The click fills in no address.
        EXPECT_TRUE(Box(*editor, CProfileDataDialog::kAddress1)->text().isEmpty());
        return 2;
    });
    shell.RunPersonEditor(data, 0);
    // Exactly one message is shown, and it must name the file POSTAL.DIC.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("POSTAL.DIC"), std::string::npos);
}
