// The editing view in the main window, driven by its commands and the
// mouse: what a partial repaint leaves on a card with a background, what
// the display switches hide from drawing and from the mouse, copy and cut
// of locked parts, and the order pasted parts keep.
#include "resources/CommandIds.h"
#include "framework/params/DrawParams.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/RectParts.h"
#include "pictures/ImageParts.h"
#include "platform/core/Profile.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7Event.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

namespace {

constexpr COLORREF kBackground = 0xFFE0C0; // light blue
constexpr COLORREF kWhite = 0xFFFFFF;

COLORREF ColourAt(const QImage& image, POINT device)
{
    if (!image.valid(device.x, device.y))
        return 0xFFFFFFFFu;
    const QRgb rgb = image.pixel(device.x, device.y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

class CardEditing : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        Profile::User().Remove("Config", "GridUse");
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
        frame.RunCommand(32928); // 100 %
        view->setFocus();
        QApplication::processEvents();
    }

    // A white rectangle with a black outline.
    CVxRectParts* AddRect(const DRect& box)
    {
        auto* part = new CVxRectParts(box);
        card->AddPart(part);
        part->SetPage(card);
        return part;
    }
    void AddBackground()
    {
        auto* background = new CVxBackGround;
        FILL_PARAM fill = background->GetFill();
        fill.mode = fillSolid;
        fill.faceColor = kBackground;
        background->SetFill(fill);
        card->SetBackGround(background);
        card->FitBackGround(view->GetShownRect());
    }
    POINT Device(double x, double y) { return view->Mapping().LogicalToDevice(DPoint{x, y}.ToPoint()); }
    void Click(double x, double y)
    {
        const POINT at = Device(x, y);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    }
    QImage Frame() { return view->RenderBuffer().copy(); }
    // The title of the main menu that holds the command, or empty.
    QString MenuOf(int32_t id)
    {
        for (QAction* top : frame.menuBar()->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item == frame.Action(id))
                        return top->text();
        return {};
    }
    bool Enabled(int32_t id)
    {
        frame.UpdateCommands();
        return frame.Action(id)->isEnabled();
    }
    void Shot(const QImage& image, const char* name)
    {
        const std::filesystem::path out = test_support::OutputFolder() / "view";
        std::filesystem::create_directories(out);
        image.save(QString::fromStdString((out / name).string()));
    }
};

} // namespace

// A click on the desk erases the handles of the selected rectangle: that
// small repaint must not paint the background over the rest of the card.
TEST_F(CardEditing, PartialRepaintOnABackgroundKeepsTheOtherObjectsAndTheOutline)
{
    AddBackground();
    AddRect(DRect{-350, -200, -150, -50});
    AddRect(DRect{100, 50, 300, 200});
    view->InvalidateAll(true);
    Click(-250, -125);
    ASSERT_EQ(card->GetSelection().size(), 1u);
    Frame();
    Click(-700, 0); // the desk, left of the card
    ASSERT_TRUE(card->GetSelection().empty());
    ASSERT_FALSE(view->PendingRegion().isEmpty());
    EXPECT_FALSE(view->PendingRegion().boundingRect().contains(QPoint(Device(200, 125).x, Device(200, 125).y)))
        << "the repaint is partial";
    const QImage partial = Frame();
    Shot(partial, "partial_repaint_on_background.png");
    // The other rectangle keeps its white inside and black outline, the
    // card its outline and the background its colour.
    EXPECT_EQ(ColourAt(partial, Device(200, 125)), kWhite);
    EXPECT_EQ(ColourAt(partial, Device(100, 125)), 0u);
    EXPECT_EQ(ColourAt(partial, Device(-450, 100)), 0u) << "card outline";
    EXPECT_EQ(ColourAt(partial, Device(0, 0)), kBackground);
    EXPECT_EQ(ColourAt(partial, Device(-250, -125)), kWhite);
    // The same picture as a repaint of everything.
    view->InvalidateAll(true);
    EXPECT_EQ(Frame(), partial);
}

TEST_F(CardEditing, DisplaySwitchesHideObjectsOrTheDecorativeFrameFromDrawingAndTheMouse)
{
    CVxRectParts* rect = AddRect(DRect{-350, -200, -150, -50});
    auto* deco = new CVxImageParts;
    deco->SetRectPoints(DRect{100, 50, 300, 200});
    deco->SetDecoFrame(1);
    card->AddPart(deco);
    deco->SetPage(card);
    card->Select(rect, 0);
    card->Select(deco, 0);
    doc.SaveUndoSnapshot();
    const std::size_t undo = view->Event().History().UndoCount();
    ASSERT_GT(undo, 0u);
    view->InvalidateAll(true);
    ASSERT_EQ(ColourAt(Frame(), Device(-350, -125)), 0u);

    for (int32_t id : {cmd::kShowObjects, cmd::kShowBackground, cmd::kShowDecoFrames})
        EXPECT_EQ(MenuOf(id), QStringLiteral("表示(&V)")) << id;

    // 編集オブジェクトの表示 off: the rectangle goes from the card and from
    // the selection, which ends the history; the decorative frame stays selected.
    frame.RunCommand(cmd::kShowObjects);
    EXPECT_FALSE(frame.Action(cmd::kShowObjects)->isChecked());
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{deco});
    EXPECT_EQ(view->Event().History().UndoCount(), 0u);
    EXPECT_NE(ColourAt(Frame(), Device(-350, -125)), 0u);
    EXPECT_EQ(doc.IsPartShown(nullptr, rect), 0) << "hit tests skip it";
    EXPECT_EQ(doc.IsPartShown(nullptr, deco), 1);
    card->Deselect(nullptr);
    Click(-250, -125);
    EXPECT_TRUE(card->GetSelection().empty()) << "a click on a hidden rectangle selects nothing";
    frame.RunCommand(cmd::kSelectAll);
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{deco}) << "select all leaves hidden parts out";
    card->Deselect(nullptr);

    // Back on: drawn and reached again. Hiding what is not selected keeps the history.
    frame.RunCommand(cmd::kShowObjects);
    doc.SaveUndoSnapshot();
    const std::size_t kept = view->Event().History().UndoCount();
    ASSERT_GT(kept, 0u);
    frame.RunCommand(cmd::kShowDecoFrames);
    EXPECT_EQ(view->Event().History().UndoCount(), kept);
    frame.RunCommand(cmd::kShowDecoFrames);
    EXPECT_TRUE(frame.Action(cmd::kShowObjects)->isChecked());
    EXPECT_EQ(ColourAt(Frame(), Device(-350, -125)), 0u);
    Click(-250, -125);
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{rect});

    // 飾り枠の表示 off: only the decorative frame is let go of.
    card->Select(deco, 0);
    frame.RunCommand(cmd::kShowDecoFrames);
    EXPECT_FALSE(frame.Action(cmd::kShowDecoFrames)->isChecked());
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{rect});
    EXPECT_EQ(doc.IsPartShown(nullptr, deco), 0);
    EXPECT_EQ(doc.IsPartShown(nullptr, rect), 1);
    EXPECT_EQ(view->Event().History().UndoCount(), 0u);
    frame.RunCommand(cmd::kShowDecoFrames);
    EXPECT_EQ(doc.IsPartShown(nullptr, deco), 1);
}

TEST_F(CardEditing, ALockedPartInTheSelectionDisablesCopyCutAndPaste)
{
    CVxRectParts* free = AddRect(DRect{-350, -200, -150, -50});
    CVxRectParts* locked = AddRect(DRect{100, 50, 300, 200});
    locked->SetLocked(1);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(cmd::kCopy)) << "nothing selected";
    card->Select(free, 0);
    EXPECT_TRUE(Enabled(cmd::kCopy));
    EXPECT_TRUE(Enabled(cmd::kCut));
    frame.RunCommand(cmd::kCopy);
    EXPECT_TRUE(Enabled(cmd::kPaste));

    card->Select(locked, 0);
    for (int32_t id : {cmd::kCopy, cmd::kCut, cmd::kPaste})
        EXPECT_FALSE(Enabled(id)) << id;
    frame.RunCommand(cmd::kCut);
    EXPECT_EQ(card->GetPartCount(), 2);
    card->Deselect(locked);
    EXPECT_TRUE(Enabled(cmd::kCut));
    frame.RunCommand(cmd::kCut);
    EXPECT_EQ(card->GetPartList(), std::vector<CVxParts*>{locked}) << "Cut takes the unlocked part";
}

// Pasted parts stack as they were copied, and a copy of them pastes the same
// way again: the selection keeps the clipboard's order.
TEST_F(CardEditing, PastedPartsKeepTheirOrderThroughAnotherCopy)
{
    CVxRectParts* lower = AddRect(DRect{-350, -200, -150, -50});
    CVxRectParts* upper = AddRect(DRect{-300, -150, -100, 0});
    card->Select(lower, 0);
    card->Select(upper, 0); // the selection's head: upper
    frame.RunCommand(cmd::kCopy);
    frame.RunCommand(cmd::kPaste);
    const std::vector<CVxParts*> first = card->GetSelection();
    ASSERT_EQ(first.size(), 2u);
    // The clipboard's order: the head first; each pasted part goes on top.
    std::vector<CVxParts*> parts = card->GetPartList(); // top first
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(first, (std::vector<CVxParts*>{parts[1], parts[0]})) << "the selection in pasted order";

    frame.RunCommand(cmd::kCopy);
    frame.RunCommand(cmd::kPaste);
    const std::vector<CVxParts*> second = card->GetSelection();
    parts = card->GetPartList();
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(second, (std::vector<CVxParts*>{parts[1], parts[0]}));
    // Both pastes put the copy of the same original on top: the two parts
    // of each paste lie the same way from each other.
    const DRect a = parts[0]->GetRectPoints(), b = parts[1]->GetRectPoints();
    const DRect c = parts[2]->GetRectPoints(), d = parts[3]->GetRectPoints();
    EXPECT_DOUBLE_EQ(a.left - b.left, c.left - d.left);
    EXPECT_DOUBLE_EQ(a.top - b.top, c.top - d.top);
    EXPECT_NE(a.left, b.left);
}
