#pragma once
// Paper records and the shipped catalogue for the paper choice tests.
#include "paper/FormData.h"
#include "paper/FormLoader.h"
#include "persons/CsvFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace paper_choice_test {

// A fixed grid in millimetres of group, maker and model (UTF-8): one block
// of columns x rows labels of w x h, or several blocks.
inline std::unique_ptr<FORMDATA> Grid(const std::string& group, const std::string& maker, const std::string& model,
                                      std::vector<std::pair<int, int>> blocks = {{2, 5}}, double w = 91.0,
                                      double h = 55.0)
{
    auto record = std::make_unique<FORMDATA>();
    record->Clear();
    record->GroupName = Sjis(group);
    record->CompanyName = Sjis(maker);
    record->ProductName = Sjis(model);
    record->UnitCode = kFormUnitMm;
    record->LayoutKind = kFormLayoutFixed;
    record->PaperSize = 2;
    record->Width = 210.0;
    record->Height = 297.0;
    double top = 10.0;
    for (const auto& [columns, rows] : blocks) {
        FORMDATA_FIXED block;
        block.width = w;
        block.height = h;
        for (int c = 0; c < columns; ++c)
            block.columns.push_back(10.0 + c * w);
        for (int r = 0; r < rows; ++r)
            block.rows.push_back(top + r * h);
        top += rows * h;
        record->Front.blocks.push_back(std::move(block));
    }
    return record;
}

// Free labels of w x h, count of them.
inline std::unique_ptr<FORMDATA> Free(const std::string& group, const std::string& maker, const std::string& model,
                                      int count, double w = 40.0, double h = 20.0, int32_t shape = kFormShapeRect)
{
    auto record = Grid(group, maker, model, {});
    record->LayoutKind = kFormLayoutFree;
    for (int i = 0; i < count; ++i) {
        FORMDATA_FREE label;
        label.x = 10.0;
        label.y = 10.0 + i * h;
        label.width = w;
        label.height = h;
        label.shape = shape;
        record->Front.labels.push_back(label);
    }
    return record;
}

// A user profile of its own for the running test, in a fresh folder.
inline std::unique_ptr<Profile> TestProfile()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    return std::make_unique<Profile>(test_support::FreshFolder("paper-choice-" + name) / "user.ini", false);
}

// The makers of the published table as the catalogue names them.
inline const std::map<std::string, std::string>& Makers()
{
    static const std::map<std::string, std::string> makers = {{"HISAGO", "ヒサゴ"}, {"A-one", "エーワン"},
                                                             {"SANWA SUPPLY", "サンワサプライ"}, {"DAISO", "ダイソー"},
                                                             {"Avery A4/Asia", "エイブリィ"}};
    return makers;
}

// The rows of the published table: the 14 fields of each sheet (UTF-8).
inline std::vector<std::vector<std::string>> TableRows()
{
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(std::filesystem::path(KADRI_FIXTURES_DIR) / ".." / ".." / "tools" / "label-sheets.tsv",
                              lines));
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fields;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#' || line.starts_with("maker\t"))
            continue;
        SplitFields(fields, line, "\t");
        rows.push_back(fields);
    }
    return rows;
}

// The shipped catalogue through the standard load sequence.
inline FormList ShippedForms()
{
    FormList list;
    EXPECT_EQ(LoadStandardForms(list), 1);
    return list;
}

// "maker/model" in UTF-8.
inline std::string NameOf(const FORMDATA& record)
{
    return cp932::ToUtf8(record.CompanyName) + "/" + cp932::ToUtf8(record.ProductName);
}

} // namespace paper_choice_test
