// The paper search: criteria over hand-made records and over the shipped
// catalogue, the lists of its name boxes and the enabled controls.
#include "paper/FormFindLogic.h"
#include "tests/paper_choice/PaperChoiceSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {
using namespace paper_choice_test;

// The pointers are borrowed from the list, so the list must outlive the refs and every search over
// them.
FormRefs Refs(const FormList& list)
{
    FormRefs refs;
    for (const auto& record : list)
        refs.push_back(record.get());
    return refs;
}

// Results are compared as a set of names, so their order does not count.
std::set<std::string> Found(const FormFindLogic& search, const FormList& list)
{
    FormRefs results;
    search.Search(results, Refs(list));
    std::set<std::string> names;
    for (const FORMDATA* record : results)
        names.insert(NameOf(*record));
    return names;
}

// The sheets of the published table that a predicate on its fields keeps,
// with the first-run series record when its source sheet is kept.
std::set<std::string> TableSheets(const std::function<bool(const std::vector<std::string>&)>& keep)
{
    std::set<std::string> names;
    for (const auto& row : TableRows()) {
        if (!keep(row))
            continue;
        names.insert(Makers().at(row[0]) + "/" + row[1]);
        if (row[0] == "HISAGO" && row[1] == "BM102S")
            names.insert("ヒサゴ/BM101S～104S");
    }
    return names;
}

// What one set holds and the other lacks, both ways, for short failures.
std::string Difference(const std::set<std::string>& found, const std::set<std::string>& expected)
{
    std::string text;
    for (const std::string& name : found)
        if (!expected.count(name))
            text += " +" + name;
    for (const std::string& name : expected)
        if (!found.count(name))
            text += " -" + name;
    return text;
}

// Within 1 mm: 90.5 is near 91 (0.5 off), while 92 is not (exactly 1.0 off).
bool Near(const std::string& value, double wanted) { return std::fabs(std::stod(value) - wanted) < 1.0; }

TEST(PaperSearch, ShippedSheetsBySizeAndShape)
{
    const FormList shipped = ShippedForms();
    // Field indexes of a table row: columns 4, rows 5, width 6, height 7, paperWidth 12 and
    // paperHeight 13, matching the table's header.
    enum { columns = 4, rows, width, height, paperWidth = 12, paperHeight };

    // The catalogue's group: the user sheet of DEFAULT.LLI is left out.
    FormFindLogic bySize;
    bySize.group = Sjis("名刺");
    bySize.sizeMode = FormFindLogic::kSizeLabel;
    bySize.labelWidth = 91.0;
    bySize.labelHeight = 55.0;
    const auto cards = TableSheets([](const auto& f) { return Near(f[width], 91.0) && Near(f[height], 55.0); });
    EXPECT_GT(cards.size(), 10u);
    EXPECT_EQ(Difference(Found(bySize, shipped), cards), "");

    // 2 x 5 rectangular labels of 91 x 55 on A4.
    FormFindLogic exact = bySize;
    exact.sizeMode = FormFindLogic::kSizeBoth;
    // Item 3 maps to code 2 by the codes checked below.
    exact.paperSizeItem = 3; // "A4"
    exact.layoutMode = FormFindLogic::kLayoutRowsColumns;
    exact.columnCount = 2;
    exact.rowCount = 5;
    exact.labelShape = FormFindLogic::kShapeRect;
    const auto a4 = TableSheets([&](const auto& f) {
        return Near(f[width], 91.0) && Near(f[height], 55.0) && f[columns] == "2" && f[rows] == "5" &&
               f[paperWidth] == "210.0" && f[paperHeight] == "297.0";
    });
    EXPECT_FALSE(a4.empty());
    EXPECT_EQ(Difference(Found(exact, shipped), a4), "");

    // Height only: every sheet of 55 mm high labels, whatever their width.
    FormFindLogic heightOnly = bySize;
    // With only the row axis the width is ignored, so the expected set keeps every sheet whose
    // label height is near 55.
    heightOnly.sizeAxes = FormFindLogic::kAxesRows;
    EXPECT_EQ(Difference(Found(heightOnly, shipped), TableSheets([](const auto& f) { return Near(f[height], 55.0); })),
              "");

    // The shipped sheets are all rectangles.
    FormFindLogic round;
    round.labelShape = FormFindLogic::kShapeRound;
    EXPECT_TRUE(Found(round, shipped).empty());
    FormFindLogic rect;
    rect.labelShape = FormFindLogic::kShapeRect;
    // Every shipped record counts as rectangular, so the rectangle search returns the whole
    // catalogue.
    EXPECT_EQ(Found(rect, shipped).size(), shipped.size());
}

TEST(PaperSearch, CriteriaOnHandMadeRecords)
{
    FormList list;
    list.push_back(Grid("名刺", "ヒサゴ", "2x5"));
    list.push_back(Grid("名刺", "ヒサゴ", "2x4", {{2, 4}}));
    // 910 x 550 in tenths of a millimetre is 91 x 55 mm. The cases find this record by label size,
    // so sizes are compared after unit conversion.
    auto tenths = Grid("名刺", "エーワン", "tenths", {{2, 5}}, 910.0, 550.0);
    tenths->UnitCode = kFormUnitTenthMm;
    list.push_back(std::move(tenths));
    list.push_back(Grid("名刺", "エーワン", "90.5x55.4", {{1, 1}}, 90.5, 55.4));
    list.push_back(Grid("名刺", "エーワン", "92x55", {{1, 1}}, 92.0, 55.0));
    list.push_back(Free("ラベル", "サンワサプライ", "CD", 2, 117.0, 117.0, kFormShapeDisc));
    list.push_back(Free("ラベル", "サンワサプライ", "oval", 2, 50.0, 30.0, kFormShapeEllipse));
    // The plain sheet is given no counts; the case below finds it by its sheet size, 210 x 297,
    // entered as the label size.
    auto plain = Grid("定型", "", "A4", {});
    plain->LayoutKind = kFormLayoutPlain;
    list.push_back(std::move(plain));

    struct Case {
        const char* what;
        std::function<void(FormFindLogic&)> set;
        std::set<std::string> expected;
    };
    // Traced: 92 x 55 is left out of the 91 x 55 search while 90.5 x 55.4 is kept. The maker text
    // matches at either end of 'エーワン', and '8 in all' finds only the 2 x 4 grid.
    const Case cases[] = {
        {"2 columns and 5 rows", [](FormFindLogic& s) { s.layoutMode = 1, s.columnCount = 2, s.rowCount = 5; },
         {"ヒサゴ/2x5", "エーワン/tenths"}},
        {"2 columns only",
         [](FormFindLogic& s) { s.layoutMode = 1, s.countAxes = FormFindLogic::kAxesColumns, s.columnCount = 2; },
         {"ヒサゴ/2x5", "ヒサゴ/2x4", "エーワン/tenths"}},
        {"8 in all", [](FormFindLogic& s) { s.layoutMode = 2, s.totalCount = 8; }, {"ヒサゴ/2x4"}},
        {"labels 91 x 55 mm",
         [](FormFindLogic& s) { s.sizeMode = 2, s.labelWidth = 91.0, s.labelHeight = 55.0; },
         {"ヒサゴ/2x5", "ヒサゴ/2x4", "エーワン/tenths", "エーワン/90.5x55.4"}},
        {"round labels", [](FormFindLogic& s) { s.labelShape = FormFindLogic::kShapeRound; },
         {"サンワサプライ/CD", "サンワサプライ/oval"}},
        {"plain sheet 210 x 297 by its size",
         [](FormFindLogic& s) { s.sizeMode = 2, s.labelWidth = 210.0, s.labelHeight = 297.0; }, {"/A4"}},
        {"maker's first two characters", [](FormFindLogic& s) { s.maker = Sjis("エー"); },
         {"エーワン/tenths", "エーワン/90.5x55.4", "エーワン/92x55"}},
        {"maker's last two characters", [](FormFindLogic& s) { s.maker = Sjis("ワン"); },
         {"エーワン/tenths", "エーワン/90.5x55.4", "エーワン/92x55"}},
        {"group and model", [](FormFindLogic& s) { s.group = Sjis("ラベル"), s.model = "oval"; },
         {"サンワサプライ/oval"}},
    };
    for (const Case& c : cases) {
        FormFindLogic search;
        c.set(search);
        // Setting any one criterion turns HasCriterion on; a default search has none.
        EXPECT_TRUE(search.HasCriterion()) << c.what;
        EXPECT_EQ(Found(search, list), c.expected) << c.what;
    }
    EXPECT_FALSE(FormFindLogic().HasCriterion());
}

TEST(PaperSearch, NameListsAndPaperSizeCodes)
{
    FormList list;
    // The two empty makers and 'ab' show how the lists fold names: the empty name stays once, and
    // names keep the order of their first appearance.
    for (const char* maker : {"ABCD", "ab", "", "XY", ""})
        list.push_back(Grid("名刺", maker, maker));
    std::vector<std::string> makers, models;
    FormFindLogic::FillNameLists(Refs(list), makers, models);
    EXPECT_EQ(makers, (std::vector<std::string>{"ABCD", "", "XY"})); // "ab" begins "ABCD"
    EXPECT_EQ(models, makers);

    // Codes by item position: item 0 gives 0, item 1 gives 8, items 2 to 8 give 1 to 7, and items
    // 9 and 10 give 9 and 10, so item and code differ.
    const int32_t codes[] = {0, 8, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    ASSERT_EQ(FormFindLogic::PaperSizeItems().size(), std::size(codes));
    FormFindLogic search;
    for (int32_t item = 0; item < int32_t(std::size(codes)); ++item) {
        search.paperSizeItem = item;
        EXPECT_EQ(search.GetPaperSizeCode(), codes[item]) << FormFindLogic::PaperSizeItems()[std::size_t(item)];
    }
}

TEST(PaperSearch, EnabledControlsFollowModesAndAxes)
{
    using E = FormFindLogic::Enables;
    struct Case {
        int32_t layout, countAxes, size, sizeAxes;
        E expected;
    };
    // Enables is compared field by field in order. All modes at 0 leave every flag false, and a
    // countAxes of 1 or 2 turns off the third or the second flag.
    const Case cases[] = {
        {0, 0, 0, 0, E{}},
        {1, 0, 0, 0, E{true, true, true, false}},
        {1, 1, 0, 0, E{true, true, false, false}},
        {1, 2, 0, 0, E{true, false, true, false}},
        {2, 0, 1, 0, E{false, false, false, true, true}},
        {0, 0, 2, 1, E{false, false, false, false, false, true, true, false}},
        {0, 0, 3, 2, E{false, false, false, false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        FormFindLogic search;
        search.layoutMode = c.layout;
        search.countAxes = c.countAxes;
        search.sizeMode = c.size;
        search.sizeAxes = c.sizeAxes;
        EXPECT_TRUE(search.GetEnables() == c.expected) << c.layout << c.countAxes << c.size << c.sizeAxes;
    }
}

} // namespace
