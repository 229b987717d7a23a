// The editing view driven with QTest offscreen: a rectangle drawn, moved,
// resized and turned, four undos and two redos, with the stored geometry
// after each step and the view's picture equal to a fresh render (no
// feedback left behind); a pane that keeps a part across an undo; cursors,
// the content tip over a merge frame and the context menus (pictures saved).
#include "app/document/BoundPart.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/TurnableParts.h"
#include "framework/tools/ToolInput.h"
#include "paper/FormLoader.h"
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/FigParts.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A box that paints itself filled, so that the pictures show it.
class PaintedBox : public CVxTurnableParts {
public:
    PaintedBox() = default;
    std::unique_ptr<CVxParts> Clone(int32_t) override { return std::unique_ptr<CVxParts>(new PaintedBox(*this)); }
    void Draw(GdiDC& dc, CVxEventDefine*) override
    {
        Corners c;
        GetBoundCorners(c, 0);
        const POINT polygon[4] = {c[0].ToPoint(), c[1].ToPoint(), c[2].ToPoint(), c[3].ToPoint()};
        dc.SaveDC();
        dc.SelectBrush(GdiBrush::Solid(0xE0A060));
        dc.SelectPen(StockPen(BLACK_PEN));
        dc.Polygon(polygon, 4);
        dc.RestoreDC(-1);
    }

protected:
    PaintedBox(const PaintedBox&) = default;
};

// What a card holds, to compare steps.
struct CardState {
    int32_t count = 0;
    std::vector<DPoint> points;
    double angle = 0;
    uint32_t serial = 0;

    bool operator==(const CardState& other) const
    {
        if (count != other.count || angle != other.angle || serial != other.serial ||
            points.size() != other.points.size())
            return false;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].x != other.points[i].x || points[i].y != other.points[i].y)
                return false;
        return true;
    }
};

std::ostream& operator<<(std::ostream& out, const CardState& s)
{
    out << "{" << s.count << " parts, angle " << s.angle << ", points";
    for (const DPoint& p : s.points)
        out << " (" << p.x << "," << p.y << ")";
    return out << "}";
}

class ViewScript : public testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::FreshFolder("view_script");
        profile = std::make_unique<Profile>(folder / "user.ini", false);
        profile->WriteInt("Config", "GridUse", 0);
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        view = std::make_unique<CKadri7View>(doc, nullptr, *profile);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
        view->ResetToFirstCard(1);
        QApplication::processEvents();
    }

    QWidget* Port() { return view->viewport(); }
    CVxPartsPage* Card() { return view->GetCurrentCard(); }
    QPoint Device(const DPoint& p)
    {
        const POINT d = view->Mapping().LogicalToDevice(POINT{TruncToInt(p.x), TruncToInt(p.y)});
        return {d.x, d.y};
    }
    DPoint Doc(const QPoint& d)
    {
        const POINT p = view->Mapping().DeviceToLogical(POINT{d.x(), d.y()});
        return {double(p.x), double(p.y)};
    }
    DPoint HandleOf(int32_t index)
    {
        DPoint p;
        Card()->GetPartAt(0)->GetHandlePoint(p, &view->Event(), index);
        return p;
    }

    // A left-button drag in steps, as a hand would do it.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mouseMove(Port(), from);
        QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Port(), from + (to - from) * step / 4);
        QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
    }

    CardState State()
    {
        CardState s;
        s.count = Card()->GetPartCount();
        if (CVxParts* part = Card()->GetPartAt(0)) {
            s.points = part->GetStoredPoints();
            s.angle = part->GetAngle();
            s.serial = part->GetSerial();
        }
        return s;
    }

    // The view's picture now and a fresh render of the same document.
    void ExpectNoFeedbackLeft(const char* step)
    {
        QApplication::processEvents();
        const QImage shown = view->RenderBuffer().copy();
        view->InvalidateAll(true);
        const QImage fresh = view->RenderBuffer().copy();
        int32_t different = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                different += shown.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(different, 0) << step;
        if (different) {
            shown.save(QString::fromStdString((Out() / (std::string(step) + "_shown.png")).string()));
            fresh.save(QString::fromStdString((Out() / (std::string(step) + "_fresh.png")).string()));
        }
    }

    std::filesystem::path Out()
    {
        const std::filesystem::path out = test_support::OutputFolder() / "view_host";
        std::filesystem::create_directories(out);
        return out;
    }

    std::filesystem::path folder;
    std::unique_ptr<Profile> profile;
    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
};

TEST_F(ViewScript, DrawMoveResizeTurnThenUndoAndRedo)
{
    std::vector<CardState> states{State()};
    ExpectNoFeedbackLeft("empty");

    // 1. A rectangle drawn with the rectangle tool.
    view->Tools().SetMode(CVxToolSet::rectMode, Card(), std::make_unique<PaintedBox>());
    const QPoint a = Device({-200, -100}), b = Device({100, 120});
    Drag(a, b);
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(view->Tools().GetMode(), CVxToolSet::selectMode);
    {
        Corners c;
        Card()->GetPartAt(0)->GetBoundCorners(c, 0);
        EXPECT_DOUBLE_EQ(c[0].x, Doc(a).x);
        EXPECT_DOUBLE_EQ(c[0].y, Doc(a).y);
        EXPECT_DOUBLE_EQ(c[2].x, Doc(b).x);
        EXPECT_DOUBLE_EQ(c[2].y, Doc(b).y);
    }
    states.push_back(State());
    ExpectNoFeedbackLeft("created");

    // 2. Moved by dragging its middle.
    const QPoint middle = Device({-50, 10});
    Drag(middle, middle + QPoint(40, 25));
    {
        const DPoint d{Doc(middle + QPoint(40, 25)).x - Doc(middle).x, Doc(middle + QPoint(40, 25)).y - Doc(middle).y};
        const CardState moved = State();
        ASSERT_EQ(moved.points.size(), states[1].points.size());
        for (std::size_t i = 0; i < moved.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(moved.points[i].x, states[1].points[i].x + d.x);
            EXPECT_DOUBLE_EQ(moved.points[i].y, states[1].points[i].y + d.y);
        }
    }
    states.push_back(State());
    ExpectNoFeedbackLeft("moved");

    // 3. Resized at the bottom-right corner (handle 4); the hover shows the
    // resize cursor of an unturned part first.
    const QPoint corner = Device(HandleOf(4));
    QTest::mouseMove(Port(), corner);
    EXPECT_EQ(view->GetViewCursor(), view_cursor::sizeNWSE);
    Corners before;
    Card()->GetPartAt(0)->GetBoundCorners(before, 0);
    Drag(corner, corner + QPoint(30, 20));
    {
        // A corner keeps the proportions; the opposite corner stays.
        Corners c;
        Card()->GetPartAt(0)->GetBoundCorners(c, 0);
        EXPECT_DOUBLE_EQ(c[0].x, before[0].x);
        EXPECT_DOUBLE_EQ(c[0].y, before[0].y);
        EXPECT_GT(c[2].x, before[2].x);
        EXPECT_GT(c[2].y, before[2].y);
        EXPECT_NEAR((c[2].x - c[0].x) / (c[2].y - c[0].y), (before[2].x - before[0].x) / (before[2].y - before[0].y),
                    0.01); // the drag is rounded to whole units
        EXPECT_LE(c[2].x, Doc(corner + QPoint(30, 20)).x + 1);
    }
    states.push_back(State());
    ExpectNoFeedbackLeft("resized");

    // 4. Turned with the rotation handle (handle 2, top right).
    const QPoint turn = Device(HandleOf(2));
    QTest::mouseMove(Port(), turn);
    EXPECT_EQ(view->GetViewCursor(), view_cursor::rotate);
    Drag(turn, turn + QPoint(-20, 60));
    EXPECT_NE(State().angle, 0.0);
    EXPECT_EQ(view->Tools().GetMode(), CVxToolSet::selectMode);
    states.push_back(State());
    ExpectNoFeedbackLeft("turned");

    // The same part throughout.
    for (std::size_t i = 2; i < states.size(); ++i)
        EXPECT_EQ(states[i].serial, states[1].serial);

    // Four undos lead back to the empty card, each through the states before.
    for (int32_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(view->CanUndoNow()) << n;
        view->ExecuteCommand(cmd::kUndo);
        EXPECT_EQ(State(), states[4 - n]) << "undo " << n;
        ExpectNoFeedbackLeft(("undo" + std::to_string(n)).c_str());
    }
    EXPECT_FALSE(view->CanUndoNow());
    // Two redos: drawn, then moved.
    for (int32_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(view->CanRedoNow()) << n;
        view->ExecuteCommand(cmd::kRedo);
        EXPECT_EQ(State(), states[n]) << "redo " << n;
        ExpectNoFeedbackLeft(("redo" + std::to_string(n)).c_str());
    }
    // The restored part is selected again and can be moved on.
    ASSERT_EQ(Card()->GetSelection().size(), 1u);
    EXPECT_EQ(Card()->GetSelection().front(), Card()->GetPartAt(0));
    view->grab().save(QString::fromStdString((Out() / "script_after_redo.png").string()));
}

// A pane that shows the part it keeps, by the part's serial.
class BoundSheetPane : public QLabel {
public:
    explicit BoundSheetPane(CKadri7Doc& doc) : m_part(doc, [this] { Refresh(); }) {}
    void Bind(const CVxParts* part)
    {
        m_part.Bind(part);
        Refresh();
    }
    void Refresh()
    {
        shown = m_part.Get();
        setText(shown ? QStringLiteral("%1,%2").arg(shown->GetStoredPoints()[0].x).arg(shown->GetStoredPoints()[0].y)
                      : QStringLiteral("-"));
    }
    const CVxParts* shown = nullptr;

private:
    BoundPart m_part;
};

TEST_F(ViewScript, PaneKeepsItsPartAcrossUndo)
{
    view->Tools().SetMode(CVxToolSet::rectMode, Card(), std::make_unique<PaintedBox>());
    Drag(Device({-200, -100}), Device({100, 120}));
    ASSERT_EQ(Card()->GetPartCount(), 1);
    BoundSheetPane pane(doc);
    pane.Bind(Card()->GetPartAt(0));
    const QString drawn = pane.text();
    const QPoint middle = Device({-50, 10});
    Drag(middle, middle + QPoint(40, 25));
    pane.Refresh();
    EXPECT_NE(pane.text(), drawn);

    view->ExecuteCommand(cmd::kUndo);
    // The pane now shows the restored copy, found by its serial.
    ASSERT_NE(pane.shown, nullptr);
    EXPECT_EQ(pane.shown, Card()->GetPartAt(0));
    EXPECT_EQ(pane.text(), drawn);
    // Hovering and clicking over the restored card touches only live parts.
    QTest::mouseMove(Port(), middle);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, middle);
    view->ExecuteCommand(cmd::kUndo);
    EXPECT_EQ(pane.shown, nullptr);
    EXPECT_EQ(pane.text(), QStringLiteral("-"));
    view->ExecuteCommand(cmd::kRedo);
    EXPECT_EQ(pane.text(), drawn);
}

TEST_F(ViewScript, NewDocumentContentsClearTheHistory)
{
    view->Tools().SetMode(CVxToolSet::rectMode, Card(), std::make_unique<PaintedBox>());
    Drag(Device({-200, -100}), Device({100, 120}));
    ASSERT_TRUE(view->CanUndoNow());
    doc.DeleteContents();
    EXPECT_FALSE(view->CanUndoNow());
    EXPECT_FALSE(view->CanRedoNow());
    // Cards built anew (a new paper): the view follows to a card of the new list.
    view->Tools().SetMode(CVxToolSet::rectMode, Card(), std::make_unique<PaintedBox>());
    Drag(Device({-200, -100}), Device({100, 120}));
    ASSERT_TRUE(view->CanUndoNow());
    doc.ResetCards(0);
    EXPECT_FALSE(view->CanUndoNow());
    EXPECT_EQ(view->GetCurrentCard(), doc.GetCardAt(0));
}

TEST_F(ViewScript, GuideLineDraggedOutIsRemoved)
{
    view->GetGuidelines().horizontal = {0.0};
    view->InvalidateAll(true);
    const QPoint on = Device({300, 0});
    QTest::mouseMove(Port(), on);
    EXPECT_EQ(view->GetViewCursor(), view_cursor::sizeNS);
    // Dragged 20 px: it moves.
    Drag(on, on + QPoint(0, 20));
    ASSERT_EQ(view->GetGuidelines().horizontal.size(), 1u);
    EXPECT_DOUBLE_EQ(view->GetGuidelines().horizontal[0], Doc(on + QPoint(0, 20)).y);
    ExpectNoFeedbackLeft("guide_moved");
    // Dragged above the client area: it goes, and the profile forgets it.
    const QPoint now = Device({300, view->GetGuidelines().horizontal[0]});
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, now);
    view->OnMouseMove(MK_LBUTTON, POINT{now.x(), 10});
    view->OnLButtonUp(0, POINT{now.x(), -40});
    EXPECT_TRUE(view->GetGuidelines().horizontal.empty());
    EXPECT_EQ(profile->GetString("Config", "GuidelineHorzPos", "x"), "");
}

TEST_F(ViewScript, ContentTipAndMergedTextOfABoundFrame)
{
    CProfileStore store;
    auto record = std::make_unique<PROFILE_RECORD>();
    record->SetField(0, 0, 0, cp932::FromUtf8("東京都千代田区丸の内1-1"));
    for (int32_t slot = 0; slot < PROFILE_RECORD::kSlots; ++slot)
        if (record->Field(0, 0, slot).empty())
            record->SetField(0, 0, slot, cp932::FromUtf8("サンプル"));
    // Chosen for printing: the labels take the persons the print takes.
    record->flags = PROFILE_RECORD::kSelected;
    store.AddRecord(std::move(record));
    ProfileStoreFields persons(store);
    view->SetPersonFields(&persons);

    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(DRect{-300, -150, 300, 50});
    frame->SetItemGroup(3);
    frame->SetItemIndex(0);
    Card()->AddPart(frame);
    view->InvalidateAll(true);

    // The merged text of label 0's person; none beyond the persons.
    std::string text;
    int32_t kind = -1;
    EXPECT_EQ(view->Event().GetMergeText(text, MergeTextRequest{0, 0, 0}, kind, 3, 0), 1);
    EXPECT_EQ(text, cp932::FromUtf8("東京都千代田区丸の内1-1"));
    EXPECT_EQ(kind, 0);
    view->Event().GetMergeText(text, MergeTextRequest{0, 15, 0}, kind, 3, 0);
    EXPECT_EQ(kind, 12);
    store.RemoveAll();
    kind = -1;
    EXPECT_EQ(view->Event().GetMergeText(text, MergeTextRequest{0, 0, 0}, kind, 3, 0), 0);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(kind, -1);
    store.AddRecord(std::make_unique<PROFILE_RECORD>());
    store.GetRecord(0)->SetField(0, 0, 0, cp932::FromUtf8("東京都千代田区丸の内1-1"));

    // Hovering the frame: the move cursor and the field's name in the tip.
    const QPoint over = Device({0, -50});
    QTest::mouseMove(Port(), over);
    EXPECT_EQ(view->GetViewCursor(), view_cursor::moveHover);
    CContentsTip& tip = view->Event().ContentsTip();
    ASSERT_EQ(tip.IsCreated(), 1);
    EXPECT_FALSE(tip.GetText().empty());
    tip.OnTimer();
    ASSERT_TRUE(tip.Window()->isVisible());
    EXPECT_EQ(tip.Window()->pos(), Port()->mapToGlobal(over) + QPoint(14, 24));
    tip.Window()->grab().save(QString::fromStdString((Out() / "content_tip.png").string()));
    view->grab().save(QString::fromStdString((Out() / "bound_frame.png").string()));
    // Away from the frame the tip goes.
    QTest::mouseMove(Port(), Device({400, 250}));
    EXPECT_EQ(tip.IsCreated(), 0);
    EXPECT_EQ(view->GetViewCursor(), view_cursor::arrow);
    view->SetPersonFields(nullptr);
}

TEST_F(ViewScript, ContextMenusBySelection)
{
    auto save = [&](QMenu* menu, const char* name) {
        menu->popup(Port()->mapToGlobal(QPoint(100, 100)));
        QApplication::processEvents();
        menu->grab().save(QString::fromStdString((Out() / name).string()));
        menu->close();
    };
    const std::unique_ptr<QMenu> none(view->BuildContextMenu());
    EXPECT_EQ(none->actions().size(), 4);
    save(none.get(), "menu_card_none.png");

    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(DRect{-300, -150, 300, 50});
    frame->SetItemGroup(3);
    frame->SetItemIndex(2);
    Card()->AddPart(frame);
    Card()->Select(frame, 0);
    const std::unique_ptr<QMenu> one(view->BuildContextMenu());
    QMenu* fields = nullptr;
    for (QAction* action : one->actions())
        if (action->menu())
            fields = action->menu();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->title(), QString::fromUtf8("流し込み項目の変更"));
    EXPECT_FALSE(fields->actions().isEmpty());
    save(one.get(), "menu_card_bound_frame.png");

    auto* box = new PaintedBox;
    box->SetRectPoints(DRect{0, 0, 100, 100});
    Card()->AddPart(box);
    Card()->Select(box, 0);
    const std::unique_ptr<QMenu> two(view->BuildContextMenu());
    EXPECT_EQ(two->actions().last()->text(), QString::fromUtf8("グループ化"));
    save(two.get(), "menu_card_two.png");

    // A right click that ends a pending zoom click shows no menu; the next one does.
    view->SetClickMode(1);
    view->Tools().SetMode(CVxToolSet::pointMode, Card(), nullptr);
    view->OnRButtonDown(MK_RBUTTON, POINT{50, 50});
    EXPECT_EQ(view->GetClickMode(), 0);
    EXPECT_EQ(view->Event().m_contextMenu, 0);
    view->setFocus();
    view->OnContextMenu(QPoint(0, 0), false);
    EXPECT_EQ(view->Event().m_contextMenu, 1);
}

TEST_F(ViewScript, ShiftClickKeepsOneSolidFrameOnThePrimaryPart)
{
    for (const DRect& r : {DRect{-400, -200, -100, 0}, DRect{100, 0, 400, 200}}) {
        auto* box = new PaintedBox;
        box->SetRectPoints(r);
        Card()->AddPart(box);
    }
    view->InvalidateAll(true);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Device({-250, -100}));
    ExpectNoFeedbackLeft("first_selected");
    // The second part becomes the primary one: the first one's frame turns dotted.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, Device({250, 100}));
    ASSERT_EQ(Card()->GetSelection().size(), 2u);
    ExpectNoFeedbackLeft("second_selected");
    view->grab().save(QString::fromStdString((Out() / "two_selected.png").string()));
}

TEST_F(ViewScript, InvertingHandlesDrawnTwiceAreGone)
{
    profile->WriteInt("Config", "HandleFrameView", 0);
    view->LoadSettings();
    auto* box = new PaintedBox;
    box->SetRectPoints(DRect{-200, -100, 200, 100});
    Card()->AddPart(box);
    view->InvalidateAll(true);
    const QImage before = view->RenderBuffer().copy();
    CKadri7Event& host = view->Event();
    {
        const std::unique_ptr<GdiDC> dc = host.GetPreparedClientDC();
        host.DrawHandles(*dc, box, Card(), 0);
    }
    EXPECT_NE(view->RenderBuffer(), before);
    {
        const std::unique_ptr<GdiDC> dc = host.GetPreparedClientDC();
        host.DrawHandles(*dc, box, Card(), 0);
    }
    EXPECT_EQ(view->RenderBuffer(), before);
}

// The rounding handle of a rounded rectangle is a circle in both handle
// styles: green in the frame style, magenta inverted in the other (green
// over white); a locked figure has none in the frame style.
TEST_F(ViewScript, RoundingHandleIsACircleInBothStyles)
{
    auto* figure = new CVxFigParts; // a rounded rectangle
    figure->SetRectPoints(DRect{-200, -100, 200, 100});
    FIGSHAPE_PARAM shape = figure->GetShape();
    shape.point1 = DPoint{50, 50};
    figure->SetBlocks(figure->GetLine(), figure->GetArrow(), figure->GetFill(), shape);
    Card()->AddPart(figure);
    figure->SetPage(Card());
    CKadri7Event& host = view->Event();
    const int32_t circle = figure->GetHandleCount(&host) - 1;
    DRect box = host.GetHandleRect(figure, circle);
    host.DocToDeviceRect(box);
    box.NormalizeRect();
    const QRect square(QPoint(TruncToInt(box.left), TruncToInt(box.top)), QPoint(TruncToInt(box.right), TruncToInt(box.bottom)));
    const auto green = [&](const QImage& image) {
        int count = 0;
        for (int y = square.top() - 1; y <= square.bottom() + 1; ++y)
            for (int x = square.left() - 1; x <= square.right() + 1; ++x)
                count += image.pixel(x, y) == qRgb(0, 255, 0);
        return count;
    };
    const auto shown = [&](int32_t style, bool locked) {
        profile->WriteInt("Config", "HandleFrameView", style);
        view->LoadSettings();
        figure->SetLocked(locked ? 1 : 0);
        Card()->Deselect(nullptr);
        view->InvalidateAll(true);
        view->RenderBuffer();
        Card()->Select(figure, 0);
        const std::unique_ptr<GdiDC> dc = host.GetPreparedClientDC();
        host.DrawHandles(*dc, figure, Card(), 0);
        return view->RenderBuffer().copy();
    };
    for (int32_t style : {1, 0}) {
        const QImage image = shown(style, false);
        image.save(QString::fromStdString((Out() / ("rounding_handle_style" + std::to_string(style) + ".png")).string()));
        EXPECT_GE(green(image), 9) << "style " << style;
        EXPECT_NE(image.pixel(square.left() - 1, square.top() - 1), qRgb(0, 255, 0)) << "round, not square";
    }
    EXPECT_EQ(green(shown(1, true)), 0) << "locked";
    profile->Remove("Config", "HandleFrameView");
}

TEST_F(ViewScript, PrintableCardRect)
{
    CKadri7Event& host = view->Event();
    const DRect card = CentredRect(doc.GetCardSize(Card()));
    DRect r = host.GetPrintableCardRect();
    EXPECT_DOUBLE_EQ(r.left, card.left);
    EXPECT_DOUBLE_EQ(r.bottom, card.bottom);
    // A printable area whose left edge lies 40 units inside the card's.
    const DPoint sheet = doc.GetSheetSize();
    PrinterMetrics metrics;
    metrics.valid = 1;
    metrics.offsetX = TruncToInt(sheet.x) / 2 + TruncToInt(card.left) + 40;
    metrics.offsetY = 0;
    metrics.width = 10000;
    metrics.height = 10000;
    view->SetPrinterMetrics(metrics);
    r = host.GetPrintableCardRect();
    EXPECT_DOUBLE_EQ(r.left, TruncToInt(card.left) + 40);
    EXPECT_DOUBLE_EQ(r.right, card.right);
    EXPECT_DOUBLE_EQ(r.top, card.top);
}

TEST_F(ViewScript, ArrowKeysStepThroughTheLabelsOfTheSheet)
{
    view->ToggleSheetView();
    ASSERT_EQ(view->IsSheetView(), 1);
    ASSERT_EQ(doc.Paper().GetLabelCount(), 10);
    EXPECT_EQ(view->GetCurrentLabelIndex(), 0);
    // The keys look the labels up with the merge settings of the sheet view
    // and leave the document's own as they were.
    MergeSettings& merge = doc.Merge();
    merge.dataMerge = 0;
    merge.selectedOnly = 1;
    merge.countPerPerson = 1;
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->GetCurrentLabelIndex(), 9);
    EXPECT_EQ(merge.dataMerge, 0);
    EXPECT_EQ(merge.selectedOnly, 1);
    EXPECT_EQ(merge.countPerPerson, 1);
    EXPECT_EQ(view->GetCurrentCard(), doc.GetCardAt(9));
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->GetCurrentLabelIndex(), 0);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->GetCurrentLabelIndex(), 1);
    // A double click on a label opens it in card view.
    view->OnLButtonDblClk(0, POINT{10, 10});
    EXPECT_EQ(view->IsSheetView(), 0);
}

TEST_F(ViewScript, AutoScrollRunsOutsideTheClientAreaOnly)
{
    view->ZoomIn(nullptr);
    view->ZoomIn(nullptr);
    QApplication::processEvents();
    CKadri7Event& host = view->Event();
    const int before = view->horizontalScrollBar()->value();
    // Left of the client area: five pixels back, and the timer runs.
    host.AutoScroll(&view->Tools(), 0, Doc(QPoint(-10, 200)));
    EXPECT_EQ(view->horizontalScrollBar()->value(), before - CKadri7Event::kAutoScrollStep);
    EXPECT_TRUE(host.IsAutoScrollTimerRunning());
    host.AutoScroll(&view->Tools(), 0, Doc(QPoint(200, 200)));
    EXPECT_FALSE(host.IsAutoScrollTimerRunning());
    host.AutoScroll(&view->Tools(), 0, Doc(QPoint(200, Port()->height() + 10)));
    EXPECT_TRUE(host.IsAutoScrollTimerRunning());
    host.SetScrollTimer(0);
    EXPECT_FALSE(host.IsAutoScrollTimerRunning());
}

} // namespace
