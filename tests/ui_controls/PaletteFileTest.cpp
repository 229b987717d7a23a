// The palette table and its file: the built-in table when there is no file,
// whole 576-byte tables only, byte-exact round trips, and the editor's
// rules on the shared table.
#include "app/ui/controls/PaletteEditorLogic.h"
#include "app/ui/controls/PaletteGrid.h"
#include "platform/core/ByteStream.h"
#include "platform/core/ProgramFolders.h"
#include "resources/OwnStrings.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ColorPalette.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>

namespace {
std::vector<uint8_t> Bytes(const PaletteTable& table) { return {table.begin(), table.end()}; }

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A table of distinct bytes, the fourth byte of each entry not 0 as a
// foreign file may have it.
std::vector<uint8_t> ForeignTable(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

class PaletteFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(ProgramFolders::UserDataFolder());
        std::filesystem::remove(DefaultPaletteFile());
        ResetPaletteToDefault();
    }
    void TearDown() override
    {
        std::filesystem::remove(DefaultPaletteFile());
        ResetPaletteToDefault();
    }
    std::filesystem::path m_folder = test_support::FreshFolder("palette-file");
};
} // namespace

TEST_F(PaletteFile, MissingDefaultFileGivesBuiltInTableAndSavingWrites576Bytes)
{
    ColorPalette()[5] = 0x55;
    EXPECT_EQ(LoadPaletteFile(), 1);
    int32_t columns = 0, rows = 0;
    const PaletteTable& table = GetPalette(columns, rows);
    EXPECT_EQ(columns, 12);
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(PaletteColour(0), 0x000000u);
    EXPECT_EQ(PaletteColour(15), 0x0000FFu); // row 1 column 3: FF0000
    EXPECT_EQ(PaletteColour(12 * 9), 0x2000A6u); // row 9 column 0: A60020
    EXPECT_EQ(PaletteColour(143), 0xFFFFFFu);
    for (std::size_t i = 3; i < table.size(); i += 4)
        ASSERT_EQ(table[i], 0) << i;

    ASSERT_EQ(SavePaletteFile(), 1);
    EXPECT_EQ(std::filesystem::file_size(DefaultPaletteFile()), 576u);
    EXPECT_EQ(test_support::ReadFile(DefaultPaletteFile()), Bytes(table));
}

TEST_F(PaletteFile, OnlyWholeTablesAreLoaded)
{
    const PaletteTable before = ColorPalette();
    struct Case {
        std::size_t size;
        int32_t result;
    };
    for (const Case& c : {Case{575, 0}, Case{0, 0}, Case{576, 1}, Case{600, 1}}) {
        ResetPaletteToDefault();
        const std::vector<uint8_t> bytes = ForeignTable(c.size);
        Write(m_folder / "case.PAL", bytes);
        EXPECT_EQ(LoadPaletteFile(m_folder / "case.PAL"), c.result) << c.size;
        if (c.result)
            EXPECT_EQ(Bytes(ColorPalette()), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 576)) << c.size;
        else
            EXPECT_EQ(ColorPalette(), before) << c.size;
    }
    ResetPaletteToDefault();
    EXPECT_EQ(LoadPaletteFile(m_folder / "missing.PAL"), 0);
    EXPECT_EQ(LoadPaletteFile(m_folder), 0); // a folder is no palette file
    EXPECT_EQ(ColorPalette(), before);

    // A damaged default file is refused too, not replaced by the built-in table.
    ColorPalette()[0] = 0x42;
    Write(DefaultPaletteFile(), ForeignTable(575));
    EXPECT_EQ(LoadPaletteFile(), 0);
    EXPECT_EQ(ColorPalette()[0], 0x42);
}

TEST_F(PaletteFile, RoundTripIsByteExact)
{
    const std::vector<uint8_t> foreign = ForeignTable(576);
    Write(m_folder / "in.PAL", foreign);
    ASSERT_EQ(LoadPaletteFile(m_folder / "in.PAL"), 1);
    ASSERT_EQ(SavePaletteFile(m_folder / "out.PAL"), 1);
    EXPECT_EQ(test_support::ReadFile(m_folder / "out.PAL"), foreign);

    // Saving over a file replaces it whole; a save that cannot be made
    // reports 0.
    ResetPaletteToDefault();
    ASSERT_EQ(SavePaletteFile(m_folder / "out.PAL"), 1);
    EXPECT_EQ(test_support::ReadFile(m_folder / "out.PAL"), Bytes(ColorPalette()));
    EXPECT_EQ(SavePaletteFile(m_folder / "in.PAL" / "x.PAL"), 0);
    EXPECT_EQ(test_support::ReadFile(m_folder / "in.PAL"), foreign);
}

TEST_F(PaletteFile, ASaveThatCannotBeFinishedKeepsTheOldFile)
{
    // The exit-time save hits a file-size limit half way: it reports 0 and
    // the palette of the last run stays whole.
    const std::vector<uint8_t> old = ForeignTable(576);
    Write(DefaultPaletteFile(), old);
    const test_support::ChildRun run = test_support::RunInChild([] {
        test_support::LimitFileSize(300);
        return std::to_string(SavePaletteFile());
    });
    EXPECT_EQ(run.outcome, "0");
    EXPECT_EQ(test_support::ReadFile(DefaultPaletteFile()), old);
    ASSERT_EQ(LoadPaletteFile(), 1);
    EXPECT_EQ(Bytes(ColorPalette()), old);
}

TEST(PaletteEditorLogic, ChangeRestoreAndFileCommands)
{
    ResetPaletteToDefault();
    PaletteEditorLogic logic;
    // A foreign entry (fourth byte not 0) starts the colour dialog at black
    // and is stored back with a zero fourth byte.
    EXPECT_EQ(logic.Select(13), (std::vector<int32_t>{0, 13}));
    ColorPalette()[13 * 4 + 3] = 9;
    EXPECT_EQ(logic.ChangeStartColour(), 0u);
    logic.StoreChange(0x123456);
    EXPECT_EQ(PaletteColour(13), 0x123456u);
    EXPECT_EQ(ColorPalette()[13 * 4 + 3], 0);
    EXPECT_EQ(logic.ChangeStartColour(), 0x123456u);

    logic.RestoreDefault();
    EXPECT_EQ(logic.Selection(), 0);
    EXPECT_EQ(PaletteColour(13), 0x0000A0u); // A00000

    const auto folder = test_support::FreshFolder("palette-editor");
    EXPECT_EQ(logic.Save(folder / "none" / "x.PAL"), own_string::kPaletteNotSaved);
    EXPECT_EQ(logic.Save(folder / "x.PAL"), 0u);
    Write(folder / "short.PAL", ForeignTable(100));
    EXPECT_EQ(logic.Load(folder / "short.PAL"), own_string::kPaletteNotLoaded);
    EXPECT_EQ(logic.Load(folder / "x.PAL"), 0u);
}

TEST(PaletteEditorLogic, HighlightFollowsThePointerAndReturnsToTheSelectedColour)
{
    ResetPaletteToDefault();
    PaletteEditorLogic logic;
    logic.Select(143); // white; the first white cell is 11
    // The first move inside only arms; later ones move the highlight.
    EXPECT_FALSE(logic.OnMouseMove(20).showTip);
    EXPECT_EQ(logic.HotCell(), 0);
    const auto move = logic.OnMouseMove(20);
    EXPECT_TRUE(move.showTip);
    EXPECT_EQ(move.repaint, (std::vector<int32_t>{0, 20}));
    EXPECT_EQ(logic.HotCell(), 20);
    const auto out = logic.OnMouseMove(-1);
    EXPECT_FALSE(out.showTip);
    EXPECT_EQ(logic.HotCell(), 11);
    EXPECT_FALSE(logic.OnMouseMove(30).showTip); // armed again after leaving
}

TEST(PaletteGrid, CellsHitsAndPainting)
{
    ResetPaletteToDefault();
    const PaletteGrid grid{QPoint(4, 4)};
    EXPECT_EQ(grid.Bounds(), QRect(4, 4, 192, 192));
    EXPECT_EQ(grid.CellAt(QPoint(4, 4)), 0);
    EXPECT_EQ(grid.CellAt(QPoint(195, 195)), 143);
    EXPECT_EQ(grid.CellAt(QPoint(20, 4)), 1);
    EXPECT_EQ(grid.CellAt(QPoint(4, 20)), 12);
    EXPECT_EQ(grid.CellAt(QPoint(196, 100)), -1);
    EXPECT_EQ(grid.CellAt(QPoint(3, 100)), -1);
    // The first of two equal colours is the hot one; a colour not in the
    // palette highlights nothing.
    EXPECT_EQ(HotCellOfColour(0x0000FF), 15);   // FF0000 also at 120
    EXPECT_EQ(HotCellOfColour(0x010203), -1);

    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        PaintPaletteGrid(painter, grid, ColorPalette(), 15);
    }
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));             // frame outside the grid
    EXPECT_EQ(image.pixel(4 + 16, 4), qRgb(0xD0, 0xD0, 0xD0)); // cell frame
    EXPECT_EQ(image.pixel(4 + 16 + 8, 4 + 8), qRgb(0x20, 0x20, 0x20));
    const QRect hot = grid.CellRect(15);
    EXPECT_EQ(image.pixel(hot.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(hot.topLeft() + QPoint(2, 2)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(hot.topLeft() + QPoint(3, 3)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(grid.CellRect(120).topLeft() + QPoint(1, 1)), qRgb(255, 0, 0)); // not highlighted
}
