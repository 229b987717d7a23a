// The column-definition file: reading, the two item orders, saving by name,
// comments, and the outcomes the import dialog reports.
#include "persons/ColumnDefinition.h"
#include "persons/ImportColumns.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Load = CImportLogic::LoadOutcome;
using Save = CImportLogic::SaveOutcome;

// Reads the whole file as raw bytes, so line endings and CP932 text compare exactly.
std::string Bytes(const fs::path& file)
{
    const std::vector<uint8_t> bytes = test_support::ReadFile(file);
    return std::string(bytes.begin(), bytes.end());
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Builds the value part of a definition line: ",first,second" followed by rest times ",-1"; with
// the default that is 49 values, e.g. Values(0, 1) gives ",0,1,-1,...".
std::string Values(int32_t first, int32_t second, int32_t rest = 47)
{
    std::string text = "," + std::to_string(first) + "," + std::to_string(second);
    for (int32_t i = 0; i < rest; ++i)
        text += ",-1";
    return text;
}

TEST(ColumnDefinition, OrdersAndParsing)
{
    ColumnMap dialog;
    for (int32_t i = 0; i < kImportItemCount; ++i)
        dialog[std::size_t(i)] = 100 + i;
    const ColumnMap file = ToFileOrder(dialog);
    // Position 4 keeps its place, positions 5 and 6 of the dialog (イメージ2 and イメージ3) move to file
    // positions 47 and 48, and dialog positions 7 onward each move back by two.
    EXPECT_EQ(file[4], 104);
    EXPECT_EQ(file[5], 107);
    EXPECT_EQ(file[46], 148);
    EXPECT_EQ(file[47], 105); // イメージ2
    EXPECT_EQ(file[48], 106); // イメージ3
    EXPECT_EQ(ToDialogOrder(file), dialog);

    // Name, 0, 1 and 47 times -1: 名前 and フリガナ only.
    const ColumnMap parsed = ToDialogOrder(ParseColumnDefinition("def" + Values(0, 1)));
    EXPECT_EQ(parsed[0], 0);
    EXPECT_EQ(parsed[1], 1);
    for (std::size_t i = 2; i < parsed.size(); ++i)
        EXPECT_EQ(parsed[i], -1);
    // Fewer values leave -1; atoi reading; values past the 49th are ignored.
    const ColumnMap loose = ParseColumnDefinition("def, 7x,abc,-3");
    EXPECT_EQ(loose[0], 7);
    EXPECT_EQ(loose[1], 0);
    EXPECT_EQ(loose[2], -3);
    EXPECT_EQ(loose[3], -1);
    // Values(5, 6, 60) gives 62 values; only the first 49 are read, and the 49th of them is -1.
    EXPECT_EQ(ParseColumnDefinition("def" + Values(5, 6, 60))[48], -1);
}

TEST(ColumnDefinition, LoadAndSaveThroughTheDialogRules)
{
    const fs::path folder = test_support::FreshFolder("column-definition");
    const fs::path file = ColumnDefinitionPath(folder);
    EXPECT_EQ(file.filename(), "KPRNCSVD.DEF");
    CImportLogic logic;
    EXPECT_EQ(logic.LoadDefinition(file), Load::cannotOpen);
    Write(file, "; comment\r\n\r\n;another\n");
    EXPECT_EQ(logic.LoadDefinition(file), Load::noDefinition);
    EXPECT_FALSE(logic.AnyAssigned());

    // Nothing assigned: nothing saved.
    EXPECT_EQ(logic.SaveDefinition(file), Save::nothingAssigned);
    // The map is in dialog order: index 5 is stored at file value 47, hence the ",3" in the
    // expected line.
    logic.Map()[5] = 3; // イメージ2
    ASSERT_EQ(logic.SaveDefinition(file), Save::saved);
    const std::string name = Sjis("名刺割り付け001");
    std::string expected = name;
    for (int32_t value = 0; value < kImportItemCount; ++value)
        expected += value == 47 ? ",3" : ",-1";
    EXPECT_EQ(Bytes(file), expected + "\r\n"); // the comments are gone

    // Saving again replaces the line in its place.
    Write(file, "other" + Values(2, 2) + "\r\n" + expected + "\r\nlast" + Values(4, 4) + "\r\n");
    logic.Map()[5] = -1;
    logic.Map()[6] = 9;
    ASSERT_EQ(logic.SaveDefinition(file), Save::saved);
    std::vector<std::string> definitions;
    ASSERT_TRUE(ReadColumnDefinitions(file, definitions));
    ASSERT_EQ(definitions.size(), 3u);
    EXPECT_TRUE(definitions[1].starts_with(name + ","));
    EXPECT_TRUE(definitions[1].ends_with(",-1,9"));

    // Loading takes the first definition.
    CImportLogic other;
    // The first line, "other", maps items 0 and 1 to column 2.
    ASSERT_EQ(other.LoadDefinition(file), Load::loaded);
    EXPECT_EQ(other.Map()[0], 2);
    EXPECT_EQ(other.Map()[1], 2);
    EXPECT_EQ(other.Map()[6], -1);
}

TEST(ColumnDefinition, AnUnwritableFileIsReported)
{
    const fs::path folder = test_support::FreshFolder("column-definition-unwritable");
    CImportLogic logic;
    logic.Map()[0] = 0;
    // The file's place is taken by a folder.
    fs::create_directories(folder / "KPRNCSVD.DEF");
    EXPECT_EQ(logic.SaveDefinition(ColumnDefinitionPath(folder)), Save::cannotWrite);
    // A folder in the file's place and a missing parent folder both give cannotWrite.
    EXPECT_EQ(logic.SaveDefinition(folder / "missing" / "KPRNCSVD.DEF"), Save::cannotWrite);
}

} // namespace
