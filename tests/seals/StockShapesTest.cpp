// The figure-parts file, its records' conversion into curves and polylines,
// the picker's grid, and the parts page in the main window.
#include "resources/CommandIds.h"
#include "app/panes/figure/ViewFigure.h"
#include "app/panes/figure/FigPartsPage.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/panes/figure/SelectPartsDialog.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "shapes/BezierParts.h"
#include "shapes/PolyParts.h"
#include "shapes/StockShapes.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Every record gets the name "x"; only the kind, the closed flag and the points vary.
PARTS_SHAPE Record(int32_t kind, int32_t closed, std::vector<POINT> points)
{
    return {"x", kind, closed, std::move(points)};
}

// The last point repeats the first, which is the closed-polyline case that insertion shortens.
std::vector<POINT> Square() { return {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}; }

std::vector<PARTS_SHAPE> Records(int count)
{
    std::vector<PARTS_SHAPE> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Record(0, 1, Square()));
    return records;
}

// EXPECT instead of ASSERT: a failed read is reported and the caller gets an empty vector.
std::vector<PARTS_SHAPE> ReadGenerated()
{
    std::vector<PARTS_SHAPE> records;
    EXPECT_TRUE(stock_shapes::ReadPartsFile(ProgramFolders::ProgramDataFolder() / "KadriT5.pts", records));
    return records;
}

TEST(StockShapeFile, RefusesWrongHeadersAndCutRecordsAndKeepsOddOnes)
{
    std::vector<PARTS_SHAPE> records;
    ASSERT_TRUE(stock_shapes::ReadPartsBytes(stock_shapes::WritePartsBytes(Records(3)), records));
    EXPECT_EQ(records.size(), 3u);
    // The signature, version and count are written as given, followed by real records whenever the
    // count is between 1 and 299. A count of 256 therefore has its 256 records behind it and is
    // refused for the count alone.
    auto header = [](const std::string& signature, int32_t version, int32_t count) {
        MemoryStream stream;
        {
            Archive ar(stream, Archive::Mode::store);
            ar << signature << version << count;
            for (PARTS_SHAPE& r : Records(count > 0 && count < 300 ? count : 0))
                r.Serialize(ar);
        }
        return stream.TakeBytes();
    };
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"version 2", header("LumoParts", 2, 1)},
        {"other letter case", header("lumoparts", 1, 1)},
        {"no records", header("LumoParts", 1, 0)},
        {"256 records", header("LumoParts", 1, 256)},
        {"cut inside a record", [&] {
             // Two records are written and the last five bytes are dropped, so the second record
             // ends early.
             auto b = header("LumoParts", 1, 2);
             b.resize(b.size() - 5);
             return b;
         }()},
    };
    for (auto& c : refused) {
        EXPECT_FALSE(stock_shapes::ReadPartsBytes(c.bytes, records)) << c.name;
        // A refused read also empties the output vector, even though it held three records from
        // the previous read.
        EXPECT_TRUE(records.empty()) << c.name;
    }
    // Point counts that leave no drawable shape are read and make nothing;
    // the records beside them stay usable.
    struct {
        const char* name;
        PARTS_SHAPE record;
        bool makesShape;
    } counts[] = {
        {"closed Bezier of 7", Record(1, 1, std::vector<POINT>(7)), true},
        {"closed Bezier of 4", Record(1, 1, std::vector<POINT>(4)), false},
        {"open Bezier of 4", Record(1, 0, std::vector<POINT>(4)), true},
        {"Bezier of 5", Record(1, 0, std::vector<POINT>(5)), false},
        {"closed polyline of 3", Record(0, 1, std::vector<POINT>(3)), true},
        {"closed polyline of 2", Record(0, 1, std::vector<POINT>(2)), false},
        {"open polyline of 2", Record(0, 0, std::vector<POINT>(2)), true},
        {"open polyline of 1", Record(0, 0, std::vector<POINT>(1)), false},
        {"no points", Record(0, 0, {}), false},
    };
    for (auto& c : counts) {
        // Each odd record is placed between two good squares. The read has to succeed, keep the
        // odd record's point count, still make the neighbouring shapes, and write back the same
        // bytes it read.
        const std::vector<uint8_t> bytes =
            stock_shapes::WritePartsBytes({Record(0, 1, Square()), c.record, Record(0, 1, Square())});
        ASSERT_TRUE(stock_shapes::ReadPartsBytes(bytes, records)) << c.name;
        ASSERT_EQ(records.size(), 3u) << c.name;
        EXPECT_EQ(records[1].points.size(), c.record.points.size()) << c.name;
        EXPECT_EQ(stock_shapes::MakeStockShape(records[1]) != nullptr, c.makesShape) << c.name;
        EXPECT_NE(stock_shapes::MakeStockShape(records[2]), nullptr) << c.name;
        EXPECT_EQ(stock_shapes::WritePartsBytes(records), bytes) << c.name << ": saved as read";
    }
    std::vector<uint8_t> huge = stock_shapes::WritePartsBytes({Record(0, 0, std::vector<POINT>(2))});
    // The read is expected to fail here instead of taking points from beyond the end of the data.
    huge[huge.size() - 20] = 0xFF; // the point count's high byte: far more points than bytes
    huge[huge.size() - 19] = 0xFF;
    EXPECT_FALSE(stock_shapes::ReadPartsBytes(huge, records));
}

TEST(StockShapeFile, InsertionConversions)
{
    // A closed polyline whose last point repeats its first drops it.
    auto poly = stock_shapes::MakeStockShape(Record(0, 1, Square()));
    auto* polyline = dynamic_cast<CVxPolyParts*>(poly.get());
    ASSERT_NE(polyline, nullptr);
    // Five points go in and four are stored, because the repeated first point is dropped and the
    // shape stays closed.
    EXPECT_EQ(polyline->GetPointCount(), 4u);
    EXPECT_EQ(polyline->IsClosed(), 1);
    EXPECT_EQ(polyline->IsStockShape(), 1);
    // An open Bezier of 7 points: the 7, then point 7, point 1, point 1.
    std::vector<POINT> seven;
    for (int i = 0; i < 7; ++i)
        seven.push_back({i * 10, i * 20});
    auto curve = stock_shapes::MakeStockShape(Record(1, 0, seven));
    auto* bezier = dynamic_cast<CVxBezierParts*>(curve.get());
    ASSERT_NE(bezier, nullptr);
    const std::vector<DPoint>& points = bezier->GetStoredPoints();
    // Seven points go in and ten are stored: index 7 copies point 7 (x = 60), and indexes 8 and 9
    // copy point 1 at (0, 0).
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points[7].x, 60);
    EXPECT_EQ(points[8].x, 0);
    EXPECT_EQ(points[9].y, 0);
    EXPECT_EQ(bezier->GetLastAnchor(), 2);
    EXPECT_EQ(bezier->IsStockShape(), 1);
}

TEST(StockShapeFile, GeneratedShapesAreManyAndFitTheirBox)
{
    const std::vector<PARTS_SHAPE> records = ReadGenerated();
    EXPECT_GE(records.size(), 40u);
    int beziers = 0, open = 0;
    for (const PARTS_SHAPE& record : records) {
        beziers += record.kind == PARTS_SHAPE::kBezier;
        open += record.closed == 0;
        auto part = stock_shapes::MakeStockShape(record);
        ASSERT_NE(part, nullptr) << record.name;
        // Every stored point lies within 0..256 on both axes, which matches the ±128 check at
        // insertion below.
        for (const DPoint& p : part->GetStoredPoints()) {
            EXPECT_GE(p.x, 0) << record.name;
            EXPECT_LE(p.x, 256) << record.name;
            EXPECT_GE(p.y, 0) << record.name;
            EXPECT_LE(p.y, 256) << record.name;
        }
    }
    EXPECT_GT(beziers, 10);
    EXPECT_GT(open, 3);
}

TEST(StockShapePicker, SeventeenRecordsScrollOneRow)
{
    // The fields are 17 records, first row 0 and cells of 32 pixels. Four columns make five rows,
    // four of them visible, so the largest first row is 1, and paging down from 0 stops there.
    PartsGrid grid{17, 0, 32};
    EXPECT_EQ(grid.LargestFirstRow(), 1);
    grid.firstRow = grid.RowAfter(PartsGrid::Scroll::pageDown, 0);
    EXPECT_EQ(grid.firstRow, 1);
    // The grid starts 4 pixels in (x = 3 is outside it). With row 1 on top, the first cell is
    // record 4, visible row 2 column 3 is record 15, and visible row 3 column 0 is record 16.
    EXPECT_EQ(grid.IndexAt(5, 5), 4);
    EXPECT_EQ(grid.IndexAt(4 + 32 * 3 + 1, 4 + 32 * 3 - 1), 15);
    EXPECT_EQ(grid.IndexAt(5, 4 + 32 * 3 + 1), 16);
    EXPECT_EQ(grid.IndexAt(4 + 32 + 1, 4 + 32 * 3 + 1), -1); // the last three cells are empty
    EXPECT_EQ(grid.IndexAt(3, 5), -1);
    EXPECT_EQ(grid.RowAfter(PartsGrid::Scroll::lineDown, 0), 1);
    EXPECT_EQ(grid.RowAfter(PartsGrid::Scroll::top, 0), 0);
    // A thumb position of 9 is clamped to the largest first row.
    EXPECT_EQ(grid.RowAfter(PartsGrid::Scroll::thumb, 9), 1);

    QWidget owner;
    CSelectPartsDialog picker(&owner);
    picker.SetRecords(Records(17));
    picker.CreateInPlace(QRect(0, 0, 186, 186));
    // The 186-pixel picker derives its own grid and scroll range from the 17 records, and it also
    // gets a maximum of 1.
    EXPECT_EQ(picker.ScrollBar()->maximum(), 1);
    picker.ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(picker.Grid().firstRow, 1);
    const QImage image = picker.grab().toImage();
    const int side = picker.Grid().side;
    // Row 3 shows record 16 in its first cell and nothing in the others.
    EXPECT_EQ(image.pixel(4, 4 + 3 * side + side / 2), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(4 + 2 * side, 4 + 3 * side + side / 2), qRgb(0, 0, 0));
}

class PartsPageScenario : public MainWindowScenario {
protected:
    // This assumes the side pane is a figure view; the scenarios run the figure command first.
    CFigureSheet* Sheet() { return dynamic_cast<CViewFigure*>(frame.GetSidePane())->Sheet(); }
};

TEST_F(PartsPageScenario, ClickSelectsDoubleClickInsertsClosedAndCentred)
{
    frame.RunCommand(cmd::kFigure);
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kPartsPage);
    CSelectPartsDialog* picker = Sheet()->PartsPage()->Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    const int side = picker->Grid().side;

    // Insert without a selection: the message.
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(r.text);
        return int32_t(message_box::idOk);
    });
    control_id::Find<QPushButton>(Sheet()->PartsPage(), CFigPartsPage::kInsertId)->click();
    EXPECT_EQ(messages, std::vector<std::string>{cp932::FromUtf8("図形が選択されていません。選択してください。")});
    EXPECT_EQ(Card()->GetPartCount(), 0);

    // A single click only selects.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(4 + side + side / 2, 4 + side / 2));
    EXPECT_EQ(picker->GetSelected(), 1);
    EXPECT_EQ(Card()->GetPartCount(), 0);
    // The button inserts the selected shape; the selection is cleared.
    control_id::Find<QPushButton>(Sheet()->PartsPage(), CFigPartsPage::kInsertId)->click();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(picker->GetSelected(), -1);

    // A double click on an open curve inserts it at once, closed by the sheet.
    const std::vector<PARTS_SHAPE> records = ReadGenerated();
    int openCurve = -1;
    // Only the first 16 records are searched, because those are the four rows visible without
    // scrolling; the cell's centre then comes from column i % 4 and row i / 4.
    for (int i = 0; i < 16 && openCurve < 0; ++i)
        if (records[std::size_t(i)].kind == PARTS_SHAPE::kBezier && !records[std::size_t(i)].closed)
            openCurve = i;
    ASSERT_GE(openCurve, 0);
    const QPoint cell(4 + (openCurve % 4) * side + side / 2, 4 + (openCurve / 4) * side + side / 2);
    QTest::mouseDClick(picker, Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    ASSERT_EQ(Card()->GetPartCount(), 2);
    CVxBezierParts* curve = nullptr;
    // The part is looked up by type, not by position, because the card already holds the square
    // inserted before it.
    for (int32_t i = 0; i < Card()->GetPartCount() && !curve; ++i)
        curve = dynamic_cast<CVxBezierParts*>(Card()->GetPartAt(i));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->IsClosed(), 1);
    EXPECT_EQ(curve->IsStockShape(), 1);
    EXPECT_EQ(picker->GetSelected(), -1);
    // Placed at the card's centre as the view places new objects (by half
    // its size from where its points are), within 25.6 mm.
    Corners corners;
    curve->GetBoundCorners(corners, 0);
    const DRect box = BoundingBox(corners.data(), 4);
    // The shape's box is at most 256 units on each side, and its centre is within 128 units of the
    // card's origin.
    EXPECT_LE(box.Width(), 256);
    EXPECT_LE(box.Height(), 256);
    EXPECT_NEAR((box.left + box.right) / 2, 0, 128);
    EXPECT_NEAR((box.top + box.bottom) / 2, 0, 128);
}

TEST_F(PartsPageScenario, PickerShowsEveryGeneratedShape)
{
    frame.RunCommand(cmd::kFigure);
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kPartsPage);
    CSelectPartsDialog* picker = Sheet()->PartsPage()->Picker();
    ASSERT_NE(picker, nullptr);
    // Each page scrolls four rows further, and the last one is clamped to the largest first row.
    // With a largest first row of 9, the pages start at rows 0, 4, 8 and 9.
    const int pages = (picker->Grid().LargestFirstRow() + 3) / 4 + 1;
    QImage sheet(picker->width() * pages, picker->height(), QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int page = 0; page < pages; ++page) {
        picker->ScrollBar()->setSliderPosition(std::min(page * 4, picker->Grid().LargestFirstRow()));
        picker->ScrollBar()->triggerAction(QAbstractSlider::SliderMove);
        painter.drawImage(page * picker->width(), 0, picker->grab().toImage());
    }
    painter.end();
    const auto folder = test_support::OutputFolder() / "seals";
    std::filesystem::create_directories(folder);
    sheet.save(QString::fromStdString((folder / "stock-shapes.png").string()));
    // After the last page the picker rests on its largest first row, so the strip ends with the
    // final records.
    EXPECT_EQ(picker->Grid().firstRow, picker->Grid().LargestFirstRow());
}

} // namespace
