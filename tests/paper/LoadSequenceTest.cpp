// Loading the paper definitions: the standard sequence, the choice of the
// business-card paper without a dialog, and the shipped catalogue.
#include "paper/FormFileSup.h"
#include "paper/FormLoader.h"
#include "persons/CsvFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace {
namespace fs = std::filesystem;

// A program folder of its own, no user sheets, and the messages shown.
class PaperLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a folder named after it, so the files of one test never reach another.
        // USER.LLI is removed because it takes the place of the default sheets. The three
        // remembered paper keys are cleared so that ChooseDefaultPaper starts with no stored
        // choice.
        program = test_support::FreshFolder(std::string("paper-loading-") + Name());
        ProgramFolders::SetProgramDataFolder(program);
        userSheets = ProgramFolders::UserDataFolder() / "USER.LLI";
        fs::create_directories(userSheets.parent_path());
        fs::remove(userSheets);
        // Every message box is answered OK and its text is kept in UTF-8, so tests can assert on
        // exactly what was shown.
        message_box::SetAnswerer([this](const message_box::Request& request) {
            messages.push_back(cp932::ToUtf8(request.text));
            return int32_t(message_box::idOk);
        });
        Profile::User().Remove("Paper", Sjis("名刺_01"));
        Profile::User().Remove("Paper", Sjis("名刺_02"));
        Profile::User().Remove("Paper", Sjis("名刺_03"));
    }
    void TearDown() override
    {
        fs::remove(userSheets);
        ProgramFolders::SetProgramDataFolder({});
        // After the test, any message box counts as a failure and is answered with Cancel.
        message_box::SetAnswerer([](const message_box::Request& request) {
            ADD_FAILURE() << "unexpected message box: " << request.text;
            return int32_t(message_box::idCancel);
        });
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // Writes a definition file as CP932, by default with the version line 'ID = 5.0'.
    void Write(const fs::path& file, const std::vector<std::string>& records, const char* version = "ID = 5.0")
    {
        paper_test::WriteCp932(file, paper_test::DefinitionText(version, records));
    }
    // Names the records as maker/product in UTF-8 and in list order, so a wrong order shows in the
    // comparison.
    static std::vector<std::string> Products(const FormList& list)
    {
        std::vector<std::string> names;
        for (const auto& record : list)
            names.push_back(cp932::ToUtf8(record->CompanyName + "/" + record->ProductName));
        return names;
    }

    fs::path program, userSheets;
    std::vector<std::string> messages;
};

TEST_F(PaperLoading, StandardSequenceMergesUpdatesAndFallsBackToDefaultSheets)
{
    Write(program / "KADRIT5.LLI", {paper_test::CardRecord("名刺", "M", "A"), paper_test::CardRecord("名刺", "M", "B")});
    std::string corrected = paper_test::CardRecord("名刺", "M", "B");
    // 'Fixed = 0,90,55' is 15 characters long, so the replace swaps exactly that field and widens
    // label B to 91 mm.
    corrected.replace(corrected.find("Fixed = 0,90,55"), 15, "Fixed = 0,91,55");
    Write(program / "UPDATE.LLI", {corrected, paper_test::CardRecord("名刺", "M", "C")});
    Write(program / "DEFAULT.LLI", {paper_test::CardRecord("ﾕｰｻﾞｰｼｰﾄ", "ユーザーシート", "D")});
    const std::vector<std::string> expected = {"M/A", "M/B", "M/C", "ユーザーシート/D"};
    // The first load parses the update file; later loads read its cache. Both
    // replace the catalogue's record of the same product.
    for (int run = 0; run < 2; ++run) {
        // The list starts with a placeholder record. The expected names show that loading replaces
        // the list's contents rather than appending to them.
        FormList list = paper_test::CopyList({FORMDATA()});
        ASSERT_EQ(LoadStandardForms(list), 1);
        EXPECT_EQ(Products(list), expected) << run;
        // Index 1 is B, so the update replaced the record in place; C, which the catalogue lacks,
        // went after the catalogue's records.
        EXPECT_EQ(list[1]->Front.blocks[0].width, 91.0) << run;
    }
    // After both runs UPDATE.LLB exists, but no cache is written for DEFAULT.LLI.
    EXPECT_TRUE(fs::exists(program / "UPDATE.LLB"));
    EXPECT_FALSE(fs::exists(program / "DEFAULT.LLB"));

    // The user's own sheets take the place of the default ones.
    Write(userSheets, {paper_test::CardRecord("ﾕｰｻﾞｰｼｰﾄ", "ユーザーシート", "MINE")});
    FormList list;
    ASSERT_EQ(LoadStandardForms(list), 1);
    EXPECT_EQ(Products(list).back(), "ユーザーシート/MINE");
    // Four records: A, B and C from the catalogue and the update, then MINE in place of D.
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PaperLoading, MissingCatalogueIsReported)
{
    FormList list = paper_test::CopyList({FORMDATA()});
    // With no KADRIT5.LLI, loading fails, a message box reports it, and even the placeholder
    // record is gone.
    EXPECT_EQ(LoadStandardForms(list), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"用紙情報が読み込めませんでした。"}));
    EXPECT_TRUE(list.empty()) << "the list was emptied";
}

TEST_F(PaperLoading, WaitTextGrowsEveryHundredRecords)
{
    std::vector<std::string> records;
    for (int i = 0; i < 250; ++i)
        records.push_back(paper_test::CardRecord("名刺", "M", "P" + std::to_string(i)));
    Write(program / "KADRIT5.LLI", records);
    std::vector<std::string> texts;
    FormList list;
    // With 250 records the text is first shown with one dot and gains ' .' after the 100th and the
    // 200th record. The final empty string clears it when loading ends.
    ASSERT_EQ(LoadFormFile(program / "KADRIT5.LLI", list, 1, 0,
                           [&](const std::string& text) { texts.push_back(cp932::ToUtf8(text)); }),
              1);
    EXPECT_EQ(list.size(), 250u);
    EXPECT_EQ(texts, (std::vector<std::string>{"用紙情報を読込み中です.", "用紙情報を読込み中です. .",
                                               "用紙情報を読込み中です. . .", ""}));
}

TEST_F(PaperLoading, ChoiceWithoutDialog)
{
    // The first record's group lacks the filter, the second's group contains it beside another
    // name, and the third's equals it.
    Write(program / "KADRIT5.LLI", {paper_test::CardRecord("タックシール", "ヒサゴ", "BM101S～104S"),
                                    paper_test::CardRecord("名刺,その他", "ヒサゴ", "BM101S～104S"),
                                    paper_test::CardRecord("名刺", "エーワン", "51002")},
          "ID = 4.0"); // any version is accepted here
    CWizSelectForm forms;
    ASSERT_EQ(forms.LoadForms(program / "KADRIT5.LLI", Sjis("名刺")), 1);
    EXPECT_EQ(forms.Forms().size(), 2u) << "groups containing the filter";
    // The version line 'ID = 4.0' reads back as 1024.
    EXPECT_EQ(forms.Version(), 1024);
    // FindForm accepts a model that begins with the stored product, so '51002 (white)' matches
    // '51002' while the shorter '5100' does not.
    ASSERT_NE(forms.FindForm(Sjis("エーワン"), "51002 (white)"), nullptr) << "the model begins with the product";
    EXPECT_EQ(forms.FindForm(Sjis("エーワン"), "5100"), nullptr);
    // A filter that no group contains still loads the file and returns 1, but leaves Forms empty.
    ASSERT_EQ(forms.LoadForms(program / "KADRIT5.LLI", Sjis("連続紙")), 1) << "loaded, nothing kept";
    EXPECT_TRUE(forms.Forms().empty());

    FORMDATA paper;
    int32_t orientation = -1;
    // With no remembered choice the record of group '名刺,その他' is chosen and converted to tenths of
    // a millimetre. The orientation of -1 is overwritten with 1.
    ASSERT_EQ(ChooseDefaultPaper(paper, orientation), 1);
    EXPECT_EQ(paper.GroupName, Sjis("名刺,その他"));
    EXPECT_EQ(paper.UnitCode, kFormUnitTenthMm);
    EXPECT_EQ(orientation, 1);

    // The three profile keys hold maker, product and orientation. When they name a loaded sheet,
    // that sheet and that orientation are used instead.
    Profile::User().WriteString("Paper", Sjis("名刺_01"), Sjis("エーワン"));
    Profile::User().WriteString("Paper", Sjis("名刺_02"), "51002");
    Profile::User().WriteInt("Paper", Sjis("名刺_03"), 0);
    ASSERT_EQ(ChooseDefaultPaper(paper, orientation), 1);
    EXPECT_EQ(paper.ProductName, "51002");
    EXPECT_EQ(orientation, 0);

    Profile::User().WriteString("Paper", Sjis("名刺_01"), "nobody");
    EXPECT_EQ(ChooseDefaultPaper(paper, orientation), 0);
    EXPECT_TRUE(messages.empty()) << "a paper that is not there fails silently";

    Write(program / "KADRIT5.LLI", {paper_test::CardRecord("タックシール", "ヒサゴ", "X")});
    // Removing the KADRIT5.LLB written by the earlier loads makes the load read the rewritten text
    // rather than that cache. With no card record left, the choice fails and the load message is
    // shown.
    fs::remove(program / "KADRIT5.LLB");
    EXPECT_EQ(ChooseDefaultPaper(paper, orientation), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"用紙情報が読み込めませんでした。"}));
}

// The data files the program ships, loaded from a copy of the data folder.
TEST_F(PaperLoading, ShippedCatalogue)
{
    // Copying the shipped files makes the caches the loader writes land in the test's folder, not
    // in the data folder.
    const fs::path data = KADRI_DATA_DIR;
    for (const char* name : {"KADRIT5.LLI", "DEFAULT.LLI", "MEDIADATA.DAI", "PHOTOPAP.DAI", "ROLLPAP.DAI"})
        fs::copy_file(data / name, program / name);

    // Every sheet of the published table, by maker and model.
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(fs::path(KADRI_FIXTURES_DIR) / ".." / ".." / "tools" / "label-sheets.tsv", lines));
    // Maps the table's maker column to the maker names the catalogue uses. at() throws on an
    // unmapped maker, which fails the test.
    const std::map<std::string, std::string> makers = {{"HISAGO", "ヒサゴ"}, {"A-one", "エーワン"},
                                                       {"SANWA SUPPLY", "サンワサプライ"}, {"DAISO", "ダイソー"},
                                                       {"Avery A4/Asia", "エイブリィ"}};
    FormList list;
    ASSERT_EQ(LoadStandardForms(list), 1);
    std::map<std::string, const FORMDATA*> byName;
    for (const auto& record : list)
        byName[cp932::ToUtf8(record->CompanyName + "/" + record->ProductName)] = record.get();
    std::vector<std::string> fields;
    int32_t sheets = 0, cards = 0;
    for (const std::string& line : lines) {
        // Skips blank lines, comment lines and the header; every other line is one sheet with 14
        // tab-separated fields.
        if (line.empty() || line[0] == '#' || line.starts_with("maker\t"))
            continue;
        ASSERT_EQ(SplitFields(fields, line, "\t"), 14);
        ++sheets;
        const auto found = byName.find(makers.at(fields[0]) + "/" + fields[1]);
        ASSERT_NE(found, byName.end()) << line;
        const FORMDATA& sheet = *found->second;
        const bool card = fields[2] == "card";
        cards += card;
        EXPECT_EQ(sheet.GroupName, Sjis("名刺")) << line;
        EXPECT_EQ(sheet.SheetUse, Sjis(card ? "名刺" : "ラベル")) << line;
        EXPECT_EQ(sheet.GetLabelCount(), std::stoi(fields[4]) * std::stoi(fields[5])) << line;
        DRect last;
        ASSERT_EQ(sheet.GetLabelRect(sheet.GetLabelCount() - 1, last), 1);
        // The last label's right edge is left + (columns - 1) * pitch_x + width; for HISAGO BM102S
        // that is 15 + 1 * 90 + 90 = 195 mm.
        const double right = std::stod(fields[10]) + (std::stoi(fields[4]) - 1) * std::stod(fields[8]) + std::stod(fields[6]);
        EXPECT_NEAR(last.right, right, 1e-9) << line;
        // The record's width is compared with the table's paper width in millimetres, as loaded.
        // The paper from ChooseDefaultPaper below is in tenths instead.
        EXPECT_EQ(sheet.Width, std::stod(fields[12])) << line;
    }
    EXPECT_EQ(sheets, 334);
    EXPECT_EQ(cards, 84);
    // The series record of the first run, and the default user sheet.
    EXPECT_EQ(list.size(), 334u + 1 + 1);
    EXPECT_EQ(list.back()->GroupName, Sjis("ﾕｰｻﾞｰｼｰﾄ"));

    // The paper of a first run: 2 x 5 cards of 90 x 55 mm at 15 mm, 7 mm on A4.
    FORMDATA paper;
    int32_t orientation = 0;
    ASSERT_EQ(ChooseDefaultPaper(paper, orientation), 1);
    EXPECT_EQ(paper.CompanyName, Sjis("ヒサゴ"));
    EXPECT_EQ(paper.ProductName, Sjis("BM101S～104S"));
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(paper.Width, 2100.0);
    EXPECT_EQ(paper.Height, 2970.0);
    EXPECT_EQ(paper.PaperSize, 2);
    ASSERT_EQ(paper.GetLabelCount(), 10);
    for (int32_t i = 0; i < 10; ++i) {
        DRect box;
        ASSERT_EQ(paper.GetLabelRect(i, box), 1);
        // Traced in tenths of a millimetre: label 9 sits in column 1, row 4, so left 150 + 900 =
        // 1050, top 70 + 4 * 550 = 2270, right 1950 and bottom 2820.
        const double left = 150.0 + (i % 2) * 900.0, top = 70.0 + (i / 2) * 550.0;
        EXPECT_EQ(box, (DRect{left, top, left + 900.0, top + 550.0})) << i;
    }

    // The caches written by the first load give the same records.
    ASSERT_TRUE(fs::exists(program / "KADRIT5.LLB"));
    FormList again;
    // The second load reads KADRIT5.LLB and must give equal records in the same order.
    ASSERT_EQ(LoadStandardForms(again), 1);
    ASSERT_EQ(again.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(*again[i], *list[i]) << i;
    EXPECT_TRUE(messages.empty());
}

} // namespace
