// The address search over the fixture dictionary: the dialog's lists and
// choice, the person's address rebuilt from it, and the person form's
// lookup button filling the address from a typed postal code.
#include "app/WidgetShell.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/ZipFind.h"
#include "app/startup/ProfileStorePersonData.h"
#include "persons/ZipFindLogic.h"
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
    static const PostalDictionary dic = *PostalDictionary::Open(KADRI_POSTAL_FIXTURE);
    return dic;
}

std::string U(const std::string& cp932) { return cp932::ToUtf8(cp932); }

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
    ZipFindLogic logic(Fixture());
    // 100-0005: one town, selected; OK possible.
    ASSERT_TRUE(logic.SearchByCode("100", "0005"));
    EXPECT_EQ(Utf8(logic.TownLines()), std::vector<std::string>{"100-0005 丸の内"});
    ASSERT_TRUE(logic.CanAccept());
    std::optional<ZipChoice> choice = logic.Accept(false);
    ASSERT_TRUE(choice);
    EXPECT_EQ(U(choice->prefecture + choice->city + choice->town), "東京都千代田区丸の内");
    EXPECT_EQ(choice->postalCode, "100-0005");

    // Three digits search by prefix; several towns, none chosen yet.
    ASSERT_TRUE(logic.SearchByCode("100", ""));
    EXPECT_GE(logic.TownLines().size(), 4u);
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
    choice = logic.Accept(true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(U(choice->company), "見本商事　株式会社");
    EXPECT_EQ(U(choice->town), "丸の内２丁目７－２");
    EXPECT_EQ(choice->postalCode, "100-8799");
    EXPECT_TRUE(logic.Accept(false)->company.empty());

    // No telephone areas, unknown codes: nothing, lists emptied.
    EXPECT_FALSE(logic.SearchByTelephone("03-1234-5678"));
    EXPECT_FALSE(logic.SearchByCode("999", "9999"));
    EXPECT_TRUE(logic.PrefectureLines().empty());

    // Browsing from every prefecture down to a town.
    ASSERT_TRUE(logic.ShowAll());
    EXPECT_EQ(Utf8(logic.PrefectureLines()), (std::vector<std::string>{"秋田県", "東京都", "愛知県"}));
    logic.ChoosePrefecture(0);
    EXPECT_EQ(Utf8(logic.CityLines()), std::vector<std::string>{"秋田市"});
    const std::vector<std::string> akita = Utf8(logic.TownLines());
    ASSERT_EQ(akita.size(), 2u); // two towns share 011-0951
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
    for (const Case& c : {Case{"100-0005", "100", "0005"}, Case{"1000005", "100", "0005"}, Case{"100", "100", ""},
                          Case{"〒100-0005", "", ""}, Case{"10*", "10*", ""}}) {
        std::string first, second;
        SplitPostalCode(Sjis(c.code), first, second);
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
    }
    ZipChoice choice{"011-0951", Sjis("秋田県"), Sjis("秋田市"), Sjis("土崎港古川町"), {}};
    const std::string old = Sjis("旧住所の町１－２－３\r\nサンプル荘");
    EXPECT_EQ(U(RebuildAddress(old, choice, true)), "秋田県秋田市土崎港古川町１－２－３サンプル荘");
    EXPECT_EQ(U(RebuildAddress(old, choice, false)), "秋田市土崎港古川町１－２－３サンプル荘");
}

namespace {
QLineEdit* Box(QWidget& dialog, int32_t id) { return control_id::Find<QLineEdit>(&dialog, id); }

void Type(QWidget& dialog, int32_t id, const QString& text)
{
    QLineEdit* box = Box(dialog, id);
    ASSERT_NE(box, nullptr) << id;
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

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

TEST(PersonFormLookup, TypedCodeFillsTheAddress)
{
    Profile::User().Remove("Config", "ZipDicCheck");
    Profile::User().Remove("Config", "AddrHojinCheck");
    const auto folder = test_support::FreshFolder("person-postal");
    ProfileStorePersonData data;
    data.SetUserDataFolder(folder);
    WidgetShell shell({});
    shell.SetPostalDictionary(&Fixture());
    bool sawSearch = false;
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        if (auto* search = dynamic_cast<CZipFind*>(&dialog)) {
            // 011-0951 has two towns: the dialog lists both; the second is chosen.
            sawSearch = true;
            search->resize(760, 460);
            search->show();
            auto* towns = control_id::Find<QListWidget>(search, CZipFind::kTowns);
            EXPECT_EQ(towns->count(), 2);
            EXPECT_FALSE(control_id::Find<QPushButton>(search, CZipFind::kOk)->isEnabled());
            towns->setCurrentRow(1);
            EXPECT_TRUE(control_id::Find<QPushButton>(search, CZipFind::kOk)->isEnabled());
            QTest::qWait(20);
            search->grab().save(QString::fromStdString((test_support::OutputFolder() / "zip-find.png").string()));
            QTest::mouseClick(control_id::Find<QPushButton>(search, CZipFind::kOk), Qt::LeftButton);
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
        EXPECT_FALSE(sawSearch);

        // A code with two towns goes through the address search; the house
        // number of the old address stays.
        Box(*editor, CProfileDataDialog::kPostalCode)->clear();
        Type(*editor, CProfileDataDialog::kPostalCode, QStringLiteral("011-0951"));
        InputMethodType(*editor, CProfileDataDialog::kAddress1, QStringLiteral("どこか１－２"));
        QTest::mouseClick(control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup), Qt::LeftButton);
        EXPECT_TRUE(sawSearch);
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kAddress1)->text(), QStringLiteral("秋田県秋田市土崎港古川町１－２"));
        return 2;
    });
    shell.RunPersonEditor(data, 0);
    EXPECT_TRUE(sawSearch);
}

TEST(PersonFormLookup, WithoutTheDictionaryTheLookupSaysSo)
{
    const auto folder = test_support::FreshFolder("person-postal-missing");
    ProfileStorePersonData data;
    data.SetUserDataFolder(folder);
    WidgetShell shell({});
    std::vector<std::string> messages;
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
        QTest::mouseClick(control_id::Find<QPushButton>(editor, CProfileDataDialog::kAddressLookup), Qt::LeftButton);
        EXPECT_TRUE(Box(*editor, CProfileDataDialog::kAddress1)->text().isEmpty());
        return 2;
    });
    shell.RunPersonEditor(data, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("POSTAL.DIC"), std::string::npos);
}
