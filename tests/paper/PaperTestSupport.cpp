/*
 * Builds the inputs of the paper tests: text files written as CP932, a fixed-grid sheet record in
 * millimetres, the text of definition files and their card records, and owning copies of records
 * for a FormList. DefinitionText and CardRecord are meant to be used together. Each line of
 * CardRecord's text ends in a newline, and DefinitionText adds one more after each record, which
 * leaves a blank line between records.
 */
#include "tests/paper/PaperTestSupport.h"

#include "platform/core/ByteStream.h"

#include <gtest/gtest.h>

namespace paper_test {

void WriteCp932(const std::filesystem::path& file, std::string_view utf8Text)
{
    const std::string bytes = cp932::FromUtf8(utf8Text);
    // ASSERT returns only from this helper, so a failed write marks the test failed while the
    // caller goes on.
    ASSERT_TRUE(WriteFileAtomically(file, std::vector<uint8_t>(bytes.begin(), bytes.end()))) << file;
}

FORMDATA FixedSheet(const std::string& product, double width, double height, std::vector<double> columns,
                    std::vector<double> rows)
{
    FORMDATA sheet;
    // Clearing first means that only the fields set below differ from a cleared record.
    sheet.Clear();
    sheet.GroupName = Sjis("名刺");
    sheet.CompanyName = Sjis("テスト");
    sheet.ProductName = product;
    sheet.SheetSurfaces = Sjis("10面");
    sheet.UnitCode = kFormUnitMm;
    sheet.LayoutKind = kFormLayoutFixed;
    sheet.PaperSize = 2;
    sheet.Width = 210.0;
    sheet.Height = 297.0;
    FORMDATA_FIXED block;
    block.width = width;
    block.height = height;
    block.columns = std::move(columns);
    block.rows = std::move(rows);
    sheet.Front.blocks.push_back(block);
    return sheet;
}

std::string DefinitionText(std::string_view versionLine, const std::vector<std::string>& records)
{
    std::string text = "; paper definitions\n" + std::string(versionLine) + "\n\n";
    for (const std::string& record : records)
        text += record + "\n";
    return text + "END\n";
}

std::string CardRecord(std::string_view group, std::string_view maker, std::string_view product)
{
    return "GroupName = " + std::string(group) + "\nCompanyName = " + std::string(maker) + "\nProductName = "
        + std::string(product)
        + "\nSheetSurfaces = 10面\nSheetType = 0,1,2,0\nSheetSize = 210,297\nFixed = 0,90,55\n"
          "FixedHorzPos = 15, 105\nFixedVertPos = 7, 62, 117, 172, 227\n";
}

FormList CopyList(const std::vector<FORMDATA>& records)
{
    FormList list;
    for (const FORMDATA& record : records)
        list.push_back(std::make_unique<FORMDATA>(record));
    return list;
}

} // namespace paper_test
