// The rules of the paper selection dialog without its widgets: the lists by
// group, maker and model, the lookup of the chosen record, the choices, the
// "Paper" keys and the search results.
#include "paper/SelectFormLogic.h"
#include "platform/core/Profile.h"
#include "tests/paper_choice/PaperChoiceSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace {
using namespace paper_choice_test;

class SelectFormRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        profile = TestProfile();
        logic = std::make_unique<SelectFormLogic>(*profile);
    }
    void Add(std::unique_ptr<FORMDATA> record) { logic->Records().push_back(std::move(record)); }
    std::vector<std::string> Utf8(const std::vector<std::string>& lines)
    {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            out.push_back(cp932::ToUtf8(line));
        return out;
    }
    std::string Selected() { return logic->FindSelectedForm() ? NameOf(*logic->FindSelectedForm()) : "(none)"; }

    std::unique_ptr<Profile> profile;
    std::unique_ptr<SelectFormLogic> logic;
};

TEST_F(SelectFormRules, FirstRunOpensOnTheDefaultPaperAndListsEveryMakerAndSheet)
{
    logic->Records() = ShippedForms();
    logic->OnInitDialog();
    EXPECT_EQ(cp932::ToUtf8(logic->CurrentGroup()), "名刺");
    EXPECT_EQ(logic->GetGroupTabIndex(), 0);
    EXPECT_EQ(Selected(), "ヒサゴ/BM101S～104S");
    EXPECT_EQ(logic->orientationChoice, 0);
    EXPECT_EQ(logic->DesignEnabled(), true);
    // Every maker of the published table is in the first tab's list.
    const std::vector<std::string> makers = Utf8(logic->MakerLines());
    for (const auto& [key, maker] : Makers())
        EXPECT_NE(std::find(makers.begin(), makers.end(), maker), makers.end()) << maker;
    EXPECT_EQ(makers.size(), Makers().size());

    // Every sheet of the table can be chosen by maker and model line.
    std::set<std::string> reachable;
    for (int32_t m = 0; m < int32_t(logic->MakerLines().size()); ++m) {
        logic->OnMakerChanged(m);
        for (int32_t line = 0; line < int32_t(logic->ModelLines().size()); ++line) {
            logic->OnModelChanged(line);
            ASSERT_NE(logic->FindSelectedForm(), nullptr) << m << " " << line;
            reachable.insert(NameOf(*logic->FindSelectedForm()));
        }
    }
    for (const auto& row : TableRows())
        EXPECT_TRUE(reachable.count(Makers().at(row[0]) + "/" + row[1])) << row[0] << " " << row[1];
    EXPECT_EQ(reachable.size(), TableRows().size() + 1); // and the series record
}

// The model lines: "%-15s" of the product name on CP932 bytes, two spaces,
// and in the label groups the grid of each block.
TEST_F(SelectFormRules, ModelLinesPadTheNameToFifteenBytes)
{
    struct Case {
        const char* group;
        std::unique_ptr<FORMDATA> record;
        const char* line;
    };
    Case cases[] = {
        {"名刺", Grid("名刺", "M", "ABC"), "ABC              "}, // 3 + 12 + 2
        {"名刺", Grid("名刺", "M", "BM101S～104S"), "BM101S～104S     "}, // 12 bytes, ～ takes two
        {"名刺", Grid("名刺", "M", "ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP  "},
        {"名刺", Grid("名刺", "M", "名刺用紙ＡＢＣＤ"), "名刺用紙ＡＢＣＤ  "}, // 16 bytes
        {"タックシール", Grid("タックシール", "M", "L-1"), "L-1              2×5"},
        {"タックシール", Grid("タックシール", "M", "L-2", {{2, 5}, {3, 1}}), "L-2              2×5, 3×1"},
        {"連続紙", Grid("連続紙", "M", "C-1", {}), "C-1                固定"},
        {"タックシール", Free("タックシール", "M", "F-1", 3), "F-1              "},
    };
    for (Case& c : cases) {
        logic->ClearRecords();
        Add(std::move(c.record));
        logic->SelectInitialForm(false, false, true);
        ASSERT_EQ(logic->ModelLines().size(), 1u) << c.line;
        EXPECT_EQ(cp932::ToUtf8(logic->ModelLines()[0]), c.line);
        EXPECT_NE(logic->FindSelectedForm(), nullptr) << c.line;
        EXPECT_EQ(cp932::ToUtf8(logic->CurrentGroup()), c.group);
    }
}

// The chosen line finds its own record, also where one name begins with
// another and where names reach 15 bytes and more.
TEST_F(SelectFormRules, FindSelectedFormByTheFormattedPrefix)
{
    const char* models[] = {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "JP-MC8", "JP-MC8K", "A", "AB"};
    for (const char* model : models)
        Add(Grid("名刺", "M", model));
    Add(Grid("名刺", "N", "ABCDEFGHIJKLMNOP")); // same model, other maker
    logic->SelectInitialForm(false, false, true);
    ASSERT_EQ(logic->ModelLines().size(), std::size(models));
    for (std::size_t i = 0; i < std::size(models); ++i) {
        logic->OnModelChanged(int32_t(i));
        EXPECT_EQ(Selected(), std::string("M/") + models[i]);
    }
    logic->OnMakerChanged(1);
    EXPECT_EQ(Selected(), "N/ABCDEFGHIJKLMNOP");
    // No line selected: nothing.
    logic->modelIndex = -1;
    EXPECT_EQ(logic->FindSelectedForm(), nullptr);
}

// A record of two groups: both groups are known, the record is listed under
// neither tab (listing compares the whole group), the lookup contains it.
TEST_F(SelectFormRules, RecordNamingTwoGroups)
{
    Add(Grid("名刺,ﾕｰｻﾞｰｼｰﾄ", "Both", "X-1"));
    Add(Grid("名刺", "Card", "C-1"));
    Add(Grid("ﾕｰｻﾞｰｼｰﾄ", "User", "U-1"));
    logic->OnInitDialog();
    EXPECT_EQ(Utf8(logic->GroupNames()), (std::vector<std::string>{"名刺", "ﾕｰｻﾞｰｼｰﾄ"}));
    EXPECT_EQ(Utf8(logic->MakerLines()), std::vector<std::string>{"Card"});
    ASSERT_TRUE(logic->OnTabChanged(1));
    EXPECT_EQ(Utf8(logic->MakerLines()), std::vector<std::string>{"User"});
    // Given as the work record, it is selected by its own group.
    logic->work = *logic->Records()[0];
    logic->selectGiven = 1;
    logic->OnInitDialog();
    EXPECT_EQ(cp932::ToUtf8(logic->CurrentGroup()), "名刺,ﾕｰｻﾞｰｼｰﾄ");
    EXPECT_EQ(Selected(), "Both/X-1");
    // OK on it writes no "Paper" key: its group is no tab's.
    ASSERT_TRUE(logic->OnOK());
    EXPECT_FALSE(profile->HasValue("Paper", Sjis("名刺_01")));
    EXPECT_FALSE(profile->HasValue("Paper", Sjis("ﾕｰｻﾞｰｼｰﾄ_01")));
}

TEST_F(SelectFormRules, OkRemembersTheChoiceOfTheTabAndTheNextOpeningTakesIt)
{
    Add(Grid("名刺", "ヒサゴ", "BM101S～104S"));
    Add(Grid("名刺", "ヒサゴ", "BM-2"));
    Add(Grid("名刺", "Other", "O-1"));
    Add(Grid("ﾕｰｻﾞｰｼｰﾄ", "ユーザーシート", "名刺10面"));
    logic->OnInitDialog();
    logic->OnMakerChanged(1);
    logic->orientationChoice = 1;
    ASSERT_TRUE(logic->OnOK());
    EXPECT_EQ(NameOf(logic->work), "Other/O-1");
    EXPECT_EQ(logic->orientationFlag, 0);
    EXPECT_EQ(cp932::ToUtf8(profile->GetString("Paper", Sjis("名刺_01"), "")), "Other");
    EXPECT_EQ(cp932::ToUtf8(profile->GetString("Paper", Sjis("名刺_02"), "")), "O-1");
    EXPECT_EQ(profile->GetInt("Paper", Sjis("名刺_03"), 1), 0);

    // A user sheet writes the keys of its own tab.
    ASSERT_TRUE(logic->OnTabChanged(1));
    ASSERT_TRUE(logic->OnOK());
    EXPECT_EQ(cp932::ToUtf8(profile->GetString("Paper", Sjis("ﾕｰｻﾞｰｼｰﾄ_02"), "")), "名刺10面");
    EXPECT_EQ(profile->GetInt("Paper", Sjis("ﾕｰｻﾞｰｼｰﾄ_03"), -1), 1);

    // Back on the first tab: the remembered maker and model.
    ASSERT_TRUE(logic->OnTabChanged(0));
    EXPECT_EQ(Selected(), "Other/O-1");
}

TEST_F(SelectFormRules, DefaultMakerMissingShowsTheFirstMakerWithoutModels)
{
    Add(Grid("名刺", "Other", "O-1"));
    logic->OnInitDialog();
    EXPECT_EQ(cp932::ToUtf8(logic->CurrentMaker()), "ヒサゴ");
    EXPECT_EQ(logic->makerIndex, 0);
    EXPECT_TRUE(logic->ModelLines().empty());
    EXPECT_FALSE(logic->OnOK());
    logic->OnMakerChanged(0);
    EXPECT_TRUE(logic->OnOK());
}

TEST_F(SelectFormRules, SingleLabelAndFreeLayoutsKeepOneDesign)
{
    Add(Grid("名刺", "M", "ONE", {{1, 1}}));
    Add(Free("名刺", "M", "FREE", 4));
    Add(Grid("名刺", "M", "TEN"));
    logic->SelectInitialForm(false, false, true);
    for (int32_t line : {0, 1}) {
        logic->OnModelChanged(line);
        EXPECT_FALSE(logic->DesignEnabled()) << line;
        logic->designChoice = 1;
        ASSERT_TRUE(logic->OnOK());
        EXPECT_EQ(logic->designChoice, 0);
        EXPECT_EQ(logic->sameDesignFlag, 1);
    }
    logic->OnModelChanged(2);
    EXPECT_TRUE(logic->DesignEnabled());
    logic->designChoice = 1;
    ASSERT_TRUE(logic->OnOK());
    EXPECT_EQ(logic->sameDesignFlag, 0);
}

// The paper change opens on the document's paper with the document's
// choices, once: another model then shows its own orientation.
TEST_F(SelectFormRules, DocumentChoicesAreTakenOnce)
{
    Add(Grid("名刺", "M", "A"));
    auto turned = Grid("名刺", "M", "B");
    turned->Orientation = 1;
    Add(std::move(turned));
    logic->work = *logic->Records()[0];
    logic->selectGiven = 1;
    logic->orientationFlag = 0;
    logic->personsLocked = 1;
    logic->document = PaperDocumentChoices{0, 0, 1};
    logic->OnInitDialog();
    EXPECT_EQ(Selected(), "M/A");
    EXPECT_EQ(logic->orientationChoice, 1);
    EXPECT_EQ(logic->designChoice, 1);
    EXPECT_EQ(logic->personsChoice, 1);
    EXPECT_FALSE(logic->PersonsEnabled());
    logic->OnModelChanged(1);
    EXPECT_EQ(logic->orientationChoice, 1); // B's own default
    logic->OnModelChanged(0);
    EXPECT_EQ(logic->orientationChoice, 0); // A's own default, no longer the document's
}

TEST_F(SelectFormRules, TabWithoutRecordsKeepsTheLists)
{
    Add(Grid("名刺", "M", "A"));
    logic->SelectInitialForm(false, false, true);
    EXPECT_FALSE(logic->OnTabChanged(1));
    EXPECT_EQ(cp932::ToUtf8(logic->CurrentGroup()), "名刺");
    EXPECT_EQ(Selected(), "M/A");
}

TEST_F(SelectFormRules, SearchNarrowsTheListsAndCancelBringsAllBack)
{
    Add(Grid("名刺", "M", "A"));
    Add(Grid("名刺", "N", "B", {{2, 4}}));
    Add(Grid("ﾕｰｻﾞｰｼｰﾄ", "U", "C", {{2, 4}}));
    logic->OnInitDialog();
    FormFindLogic search;
    search.layoutMode = FormFindLogic::kLayoutTotal;
    search.totalCount = 8;
    ASSERT_TRUE(logic->ApplySearch(search));
    EXPECT_TRUE(logic->IsSearchActive());
    EXPECT_TRUE(logic->CancelSearchEnabled());
    EXPECT_EQ(logic->GetActiveList().size(), 2u);
    EXPECT_EQ(Selected(), "N/B"); // the first group of the results, its first record
    EXPECT_EQ(Utf8(logic->MakerLines()), std::vector<std::string>{"N"});

    logic->CancelSearch();
    EXPECT_FALSE(logic->IsSearchActive());
    EXPECT_EQ(logic->GetActiveList().size(), 3u);
    EXPECT_EQ(Utf8(logic->MakerLines()), (std::vector<std::string>{"M", "N"}));

    // Nothing found: all records again, on the first group's remembered choice.
    profile->WriteString("Paper", Sjis("名刺_01"), "N");
    profile->WriteString("Paper", Sjis("名刺_02"), "B");
    search.totalCount = 99;
    EXPECT_FALSE(logic->ApplySearch(search));
    EXPECT_FALSE(logic->IsSearchActive());
    EXPECT_EQ(logic->GetActiveList().size(), 3u);
    EXPECT_EQ(Selected(), "N/B");
}

} // namespace
