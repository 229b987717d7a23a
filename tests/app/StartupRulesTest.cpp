// The application's rules without windows: the command line, the extension
// test and the side hand-over, the folders, the start guide's areas and
// keys, the palette file and the holiday table.
#include "AppTestSupport.h"

#include "app/startup/AppFolders.h"
#include "app/startup/DocumentOpening.h"
#include "app/startup/ShellCommand.h"
#include "app/startup/StartGuideModel.h"
#include "codes/HolidayTable.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "app/ui/ColorPalette.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace app_test;

// Each row pairs an argument list with the command Parse must return for it, and an empty string
// means that field stays empty. The rows show that "/p" and "-P" both choose printing. "/pt" takes
// the next four arguments as file, printer, driver and port, in that order.
TEST(ShellCommandTest, ArgumentsGiveTheFrameworksCommands)
{
    struct Case {
        std::vector<std::string> arguments;
        ShellCommand::Kind kind;
        std::string file, printer, driver, port;
    };
    const Case cases[] = {
        {{}, ShellCommand::fileNew, "", "", "", ""},
        {{"card.kd5"}, ShellCommand::fileOpen, "card.kd5", "", "", ""},
        // An absolute path begins with "/" like a flag and is still a file.
        {{"/home/u/card.kd5"}, ShellCommand::fileOpen, "/home/u/card.kd5", "", "", ""},
        {{"/p", "card.kd5"}, ShellCommand::filePrint, "card.kd5", "", "", ""},
        {{"-P", "/tmp/card.kd5"}, ShellCommand::filePrint, "/tmp/card.kd5", "", "", ""},
        {{"/pt", "card.kd5", "PDF", "pdf", "/tmp/out.pdf"}, ShellCommand::filePrintTo, "card.kd5", "PDF", "pdf",
         "/tmp/out.pdf"},
        // Only the first file counts without a print-to command.
        {{"a.kd5", "b.kd5"}, ShellCommand::fileOpen, "a.kd5", "", "", ""},
    };
    for (const Case& c : cases) {
        const ShellCommand command = ShellCommand::Parse(c.arguments);
        // The trace names the expected file, so a failing row can be found. The row with no
        // arguments traces as an empty name.
        SCOPED_TRACE(c.file);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.file.string(), c.file);
        EXPECT_EQ(command.printer, c.printer);
        EXPECT_EQ(command.driver, c.driver);
        EXPECT_EQ(command.port, c.port);
    }
}

TEST(DocumentOpeningTest, ExtensionsOfOtherFormatsAreUpperCasedLastThreeCharacters)
{
    // The result is the last three characters upper-cased: "design.Dsf" gives "DSF", and the dot
    // is never part of it.
    EXPECT_EQ(ExtensionForOpening("a.kd5"), "KD5");
    EXPECT_EQ(ExtensionForOpening("/x/notes.txt"), "TXT");
    EXPECT_EQ(ExtensionForOpening("design.Dsf"), "DSF");
    // A name shorter than three characters gives all of itself, upper-cased.
    EXPECT_EQ(ExtensionForOpening("ab"), "AB");
    // These thirteen extensions count as another format whatever the second argument is.
    for (const char* other : {"QW4", "QW5", "KDR", "KDC", "KD1", "KD2", "KD3", "DSF", "2KD", "3KD", "5KD", "6KD", "7KD"}) {
        EXPECT_EQ(IsOtherFormatExtension(other, 0), 1) << other;
        EXPECT_EQ(IsOtherFormatExtension(other, 1), 1) << other;
    }
    // KD5 counts as another format only when the second argument is 1.
    EXPECT_EQ(IsOtherFormatExtension("KD5", 0), 0);
    EXPECT_EQ(IsOtherFormatExtension("KD5", 1), 1);
    // Exact comparison: the caller upper-cases first.
    EXPECT_EQ(IsOtherFormatExtension("kd5", 1), 0);
    EXPECT_EQ(IsOtherFormatExtension("TXT", 1), 0);
}

TEST(DocumentOpeningTest, SideHandOverIsUsedOnce)
{
    // Arm writes the hand-over into the user profile, and Take reads it and clears it. The first
    // Take gives enabled 1 with the armed toBack of 0, and every later Take gives enabled 0. The
    // profile is left cleared for other tests.
    Profile& profile = Profile::User();
    ToBackHandOver::Arm(profile, 0);
    const ToBackHandOver first = ToBackHandOver::Take(profile);
    EXPECT_EQ(first.enabled, 1);
    EXPECT_EQ(first.toBack, 0);
    EXPECT_EQ(ToBackHandOver::Take(profile).enabled, 0);
}

TEST(AppFoldersTest, LevelsAreCreatedAndAFailureFallsBack)
{
    // MakeDataFolder creates each level in turn under the base and returns the deepest one. It
    // returns the fallback unchanged when the folders cannot be made.
    const auto root = test_support::FreshFolder("app-folders");
    EXPECT_EQ(MakeDataFolder(root / "docs", {"TORVEX", "カドリTenra5"}, "/fallback"), root / "docs" / "TORVEX" / "カドリTenra5");
    EXPECT_TRUE(std::filesystem::is_directory(root / "docs" / "TORVEX" / "カドリTenra5"));
    // Found again without change.
    EXPECT_EQ(MakeDataFolder(root / "docs", {"TORVEX"}, "/fallback"), root / "docs" / "TORVEX");
    // A file where a folder should be: the fallback.
    WriteBytes(root / "file", {1});
    // The base itself is a file, so nothing can be created beneath it.
    EXPECT_EQ(MakeDataFolder(root / "file", {"TORVEX"}, "/fallback"), "/fallback");
    // Here the base is a folder but its first level is the file written above.
    EXPECT_EQ(MakeDataFolder(root, {"file", "x"}, "/fallback"), "/fallback");
    // An empty base also gives the fallback.
    EXPECT_EQ(MakeDataFolder({}, {"x"}, "/fallback"), "/fallback");
}

TEST(AppFoldersTest, EveryPartOfTheProgramGetsTheSameUserDataFolder)
{
    // The environment variable is shared by the whole process, so its value is kept and written
    // back at the end of the test.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string kept = saved ? saved : "";
    const auto root = test_support::FreshFolder("user-data-folder");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(ProgramFolders::UserDataFolder(), root / "data" / "kadri");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "kadri"));
    EXPECT_EQ(AppFolders::Choose().userData, root / "data" / "kadri");
    // A file where the folder should be: the start-up and every direct
    // reader fall back to the same folder.
    WriteBytes(root / "blocked", {1});
    setenv("XDG_DATA_HOME", (root / "blocked").c_str(), 1);
    // When the folder cannot be made, the user data folder becomes the program data folder, and
    // AppFolders::Choose reports that same path.
    EXPECT_EQ(ProgramFolders::UserDataFolder(), ProgramFolders::ProgramDataFolder());
    EXPECT_EQ(AppFolders::Choose().userData, ProgramFolders::UserDataFolder());
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
}

TEST(StartGuideModelTest, ChoicesSetTheirValues)
{
    // Each row is an area index, the outcome of clicking its centre, and the four values read
    // afterwards. Rows 6 and 7 (cancel and help) change nothing, so they show the starting values:
    // kind 0, several 0, same 1, without 0. Area 1 clears same, areas 2 and 3 set several, area 4
    // sets kind 1 and without, and area 5 sets kind 2.
    struct Case {
        int32_t area;
        StartGuideModel::Outcome outcome;
        int32_t kind, several, same, without;
    };
    using O = StartGuideModel::Outcome;
    const Case cases[] = {
        {0, O::ok, 0, 0, 1, 0}, {1, O::ok, 0, 0, 0, 0}, {2, O::ok, 0, 1, 1, 0}, {3, O::ok, 0, 1, 0, 0},
        {4, O::ok, 1, 0, 1, 1}, {5, O::ok, 2, 0, 1, 0}, {6, O::cancel, 0, 0, 1, 0}, {7, O::help, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // A fresh model for each row keeps the values set by one click out of the next row.
        StartGuideModel model(1);
        // The centre of each area's rectangle is clicked, so the result does not depend on where
        // the edges fall.
        const QPoint centre = StartGuideModel::Areas()[std::size_t(c.area)].rect.center();
        EXPECT_EQ(model.ClickAt(centre), c.outcome) << c.area;
        EXPECT_EQ(model.Kind(), c.kind) << c.area;
        EXPECT_EQ(model.SeveralPersons(), c.several) << c.area;
        EXPECT_EQ(model.SameDesign(), c.same) << c.area;
        EXPECT_EQ(model.WithoutPersonData(), c.without) << c.area;
    }
    // Outside every area nothing happens.
    StartGuideModel model(1);
    EXPECT_EQ(model.ClickAt(QPoint(2, 2)), O::stay);
    // Rectangles exclude their right and bottom edges.
    EXPECT_EQ(model.AreaAt(QPoint(126, 200)), -1);
    EXPECT_EQ(model.AreaAt(QPoint(125, 200)), 0);
}

TEST(StartGuideModelTest, NewDesignFormSkipsTheOpenFileArea)
{
    // A model made with 0 disables area 5. Clicking it stays, MoveTo over it returns -1, and its
    // picture is the disabled one.
    StartGuideModel model(0);
    const QPoint openCentre = StartGuideModel::Areas()[5].rect.center();
    EXPECT_EQ(model.ClickAt(openCentre), StartGuideModel::Outcome::stay);
    EXPECT_EQ(model.MoveTo(openCentre), -1);
    EXPECT_EQ(model.PictureOf(5), StartGuideModel::kOpenFileDisabledPicture);
    // Stepping starts at area 0, so four steps reach area 4. The next step jumps over the disabled
    // area 5 to 6, and a step back returns to 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(model.Step(1));
    EXPECT_EQ(model.HotArea(), 4);
    EXPECT_TRUE(model.Step(1));
    EXPECT_EQ(model.HotArea(), 6);
    EXPECT_TRUE(model.Step(-1));
    EXPECT_EQ(model.HotArea(), 4);

    StartGuideModel startUp(1);
    // Step returns false at either end instead of wrapping: a step back from 0 fails, and after
    // seven steps to area 7 a further step fails.
    EXPECT_FALSE(startUp.Step(-1));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(startUp.Step(1));
    EXPECT_FALSE(startUp.Step(1));
    EXPECT_EQ(startUp.HotArea(), 7);
    EXPECT_EQ(startUp.PictureOf(7), 392u);
    EXPECT_EQ(startUp.PictureOf(0), 379u);
    // Moving over area 5 returns 7, the area that was hot before the move, and area 5 then shows a
    // different picture from before.
    EXPECT_EQ(startUp.MoveTo(openCentre), 7);
    EXPECT_EQ(startUp.PictureOf(5), 388u);
}

TEST(ColorPaletteTest, FileLoadsOnlyWholeTables)
{
    const auto folder = test_support::FreshFolder("palette");
    // The default palette file is removed, and entry 0 is set to a value that is not in the
    // built-in table. The load below must then visibly replace the whole table.
    std::filesystem::remove(DefaultPaletteFile());
    ColorPalette()[0] = 0x11;
    // No default file: the built-in table.
    EXPECT_EQ(LoadPaletteFile(), 1);
    EXPECT_EQ(PaletteColour(0), 0x000000u);
    EXPECT_EQ(PaletteColour(15), 0x0000FFu); // row 1, column 3: FF0000 as red
    // Index 143 is the last entry; 144 lies past the table and reads as 0.
    EXPECT_EQ(PaletteColour(143), 0xFFFFFFu);
    EXPECT_EQ(PaletteColour(144), 0u);

    std::vector<uint8_t> table(kPaletteBytes + 10, 0);
    // The bytes 10, 20, 30 read as 0x302010, so the first byte of each entry is the lowest byte of
    // the colour.
    table[0] = 0x10, table[1] = 0x20, table[2] = 0x30;
    WriteBytes(folder / "long.PAL", table);
    // A file longer than kPaletteBytes loads. Its extra ten bytes are ignored, as the saved copy
    // below shows.
    EXPECT_EQ(LoadPaletteFile(folder / "long.PAL"), 1);
    EXPECT_EQ(PaletteColour(0), 0x302010u);

    WriteBytes(folder / "short.PAL", std::vector<uint8_t>(kPaletteBytes - 1, 0xFF));
    // A file one byte short, or a missing file, returns 0 and leaves the loaded table as it was.
    EXPECT_EQ(LoadPaletteFile(folder / "short.PAL"), 0);
    EXPECT_EQ(LoadPaletteFile(folder / "missing.PAL"), 0);
    EXPECT_EQ(PaletteColour(0), 0x302010u);

    EXPECT_EQ(SavePaletteFile(folder / "saved.PAL"), 1);
    EXPECT_EQ(test_support::ReadFile(folder / "saved.PAL"), std::vector<uint8_t>(table.begin(), table.begin() + kPaletteBytes));
    // Saving into folders that do not exist returns 0 rather than creating them.
    EXPECT_EQ(SavePaletteFile(folder / "no-such-folder" / "x" / "saved.PAL"), 0);
    // The palette is shared program-wide, so it is reset for the tests that follow.
    ResetPaletteToDefault();
}

TEST(HolidayTableTest, LinesOfTheProfileFillTheMonths)
{
    Profile& profile = Profile::User();
    // The lines cover a numeric date, the same date with 月 and 日, a month of 13, a day of 32, an
    // empty line, text that is not a date, and a line too short to read.
    const std::vector<std::string> lines = {"05/03 憲法記念日", " 5月 4日", "13/01", "12/ 32", "", "x", " 1月 2日", "05/4"};
    profile.WriteInt("Holiday", "Count", int32_t(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        profile.WriteString("Holiday", "Table " + std::to_string(i), Sjis(lines[i]));
    HOLIDAY_TABLE table;
    // A value left in April shows that loading clears the table before filling it.
    table.months[3][0] = 7;
    LoadHolidayTable(table);
    // Element 0 of each month is its count of holidays, and the days follow it. May holds 2 days
    // (3 and 4), and January holds 1 (day 2).
    EXPECT_EQ(table.months[4][0], 2);
    EXPECT_EQ(table.months[4][1], 3);
    EXPECT_EQ(table.months[4][2], 4);
    EXPECT_EQ(table.months[0][0], 1);
    EXPECT_EQ(table.months[0][1], 2);
    EXPECT_EQ(table.months[3][0], 0);
    // December has no entry, because its line has day 32.
    EXPECT_EQ(table.months[11][0], 0);
    // "05/4" is too short to hold a day at byte 4: skipped, not read as 5/4.
    EXPECT_EQ(table.months[4][3], 0);

    // A month holds at most 99 days; a huge count is not a hang.
    profile.WriteInt("Holiday", "Count", 150);
    // Each of the 150 lines gives the same date, and every copy is counted. The February count
    // therefore stops at the 99 limit, not at 1 or 150.
    for (int i = 0; i < 150; ++i)
        profile.WriteString("Holiday", "Table " + std::to_string(i), "02/ 10");
    LoadHolidayTable(table);
    EXPECT_EQ(table.months[1][0], 99);
    profile.WriteInt("Holiday", "Count", 2000000000);
    LoadHolidayTable(table);
    EXPECT_EQ(table.months[1][0], 99);
    // The count is set back to 0 so the shared profile gives later tests no holidays.
    profile.WriteInt("Holiday", "Count", 0);
}
