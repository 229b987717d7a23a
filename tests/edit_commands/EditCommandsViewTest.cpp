// The editing and clipboard commands run through the main window on a card.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "paper/FormLoader.h"
#include "pictures/ImageParts.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/MainWindowOnPaper.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PartClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

class EditCommandsView : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    }

    // A box on top of the card, its left edge at x.
    CVxParts* AddBox(double x, double width = 100)
    {
        auto* box = new CVxRectParts;
        box->SetRectPoints(DRect{x, -50, x + width, 50});
        card->AddPart(box);
        return box;
    }

    void SelectOnly(std::initializer_list<CVxParts*> parts)
    {
        card->Deselect(nullptr);
        for (CVxParts* part : parts)
            card->Select(part, 0);
    }

    void Run(int32_t id)
    {
        frame.UpdateCommands();
        view->ExecuteCommand(id);
    }

    static double Left(CVxParts* part)
    {
        DRect box;
        Corners corners;
        part->GetBoundCorners(corners, 0);
        box = BoundingBox(corners.data(), 4);
        return box.left;
    }

};

std::vector<QByteArray> Bytes(const std::vector<CVxParts*>& parts, CKadri7Doc& doc)
{
    std::vector<QByteArray> out;
    for (CVxParts* part : parts)
        out.push_back(part_clipboard::StoreParts({part}, &doc));
    return out;
}

} // namespace

TEST_F(EditCommandsView, StackingKeepsTheSelectionsOrderAndSnapshotsOnlyChanges)
{
    CVxParts* a = AddBox(0);
    CVxParts* b = AddBox(100);
    CVxParts* c = AddBox(200);
    CVxParts* d = AddBox(300); // top first: d c b a
    SelectOnly({a, c});
    Run(cmd::kBringToFront);
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{c, a, d, b}));
    EXPECT_EQ(card->GetSelection().size(), 2u);
    EXPECT_TRUE(doc.IsModified());
    // Both selected at the top: forward changes nothing and takes no snapshot.
    doc.SetModifiedFlag(0);
    const bool couldUndo = view->Event().CanUndo();
    Run(cmd::kBringForward);
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{c, a, d, b}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view->Event().CanUndo(), couldUndo);
    Run(cmd::kSendBackward);
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{d, c, a, b}));
    Run(cmd::kSendToBack);
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{d, b, c, a}));
}

TEST_F(EditCommandsView, DistributeCentreDeleteAndLocks)
{
    CVxParts* a = AddBox(0, 100);
    CVxParts* b = AddBox(150, 20);
    CVxParts* c = AddBox(140, 40); // the same centre as b
    CVxParts* d = AddBox(900, 100);
    SelectOnly({a, b, c, d});
    Run(cmd::kDistributeH);
    // Widths 260 in 1000: gap 740 / 3; c, selected after b, comes first
    // in the selection (the most recent at its head) and keeps that place.
    const double gap = 740.0 / 3;
    EXPECT_DOUBLE_EQ(Left(c), 100 + gap);
    EXPECT_DOUBLE_EQ(Left(b), 140 + 2 * gap);

    SelectOnly({a});
    Run(cmd::kCentreH);
    EXPECT_NEAR(Left(a), view->GetShownRect().CenterPoint().x - 50, 1e-9);

    SelectOnly({b, c});
    Run(cmd::kLock);
    EXPECT_TRUE(b->IsLocked());
    SelectOnly({a, b});
    Run(cmd::kDelete); // the locked one stays
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{d, c, b}));
    EXPECT_EQ(view->Event().CanUndo(), true);
}

TEST_F(EditCommandsView, SheetViewDeleteClearsTheLabelAndMarksModified)
{
    AddBox(0);
    doc.SetModifiedFlag(0);
    frame.RunCommand(cmd::kSheetView);
    if (!view->IsSheetView())
        GTEST_SKIP() << "the default paper is a single card";
    message_box::ScopedAnswerer yes([](const message_box::Request&) { return int32_t(message_box::idYes); });
    Run(cmd::kDelete);
    EXPECT_EQ(view->GetCurrentCard()->GetPartCount(), 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditCommandsView, CopyCutPasteAreByteIdentical)
{
    CVxParts* a = AddBox(0);
    CVxParts* b = AddBox(300, 50);
    SelectOnly({a, b});
    const std::vector<QByteArray> before = Bytes({a, b}, doc);
    Run(cmd::kCopy);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(part_clipboard::kMimeType));
    Run(cmd::kCut);
    EXPECT_EQ(card->GetPartCount(), 0);
    Run(cmd::kPaste);
    ASSERT_EQ(card->GetPartCount(), 2);
    // Pasted once after the copy: moved by the offset; moved back they are the same bytes.
    std::vector<CVxParts*> pasted = card->GetPartList();
    for (CVxParts* part : pasted)
        part->Offset(-30, 30);
    std::vector<QByteArray> after = Bytes({pasted[1], pasted[0]}, doc);
    std::sort(after.begin(), after.end());
    std::vector<QByteArray> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
    // The second paste lands twice as far.
    Run(cmd::kPaste);
    ASSERT_EQ(card->GetPartCount(), 4);
    for (CVxParts* part : card->GetSelection())
        EXPECT_TRUE(Left(part) == 60 || Left(part) == 360) << Left(part);
}

TEST_F(EditCommandsView, PasteOfAPictureFromAnotherProgram)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    frame.UpdateCommands();
    EXPECT_TRUE(view->GetEditFacts().clipboardHasParts);
    Run(cmd::kPaste);
    ASSERT_EQ(card->GetPartCount(), 1);
    auto* picture = dynamic_cast<CVxImageParts*>(card->GetPartAt(0));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetDib(), nullptr);
    // 96 px at 96 dpi is one inch wide.
    DRect box;
    card->GetSelectionBounds(box);
    EXPECT_NEAR(box.Width(), 254, 1);

    // Copying that one picture also offers its image.
    Run(cmd::kCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(copied->hasFormat(part_clipboard::kMimeType));
    ASSERT_TRUE(copied->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), QSize(96, 48));
}

TEST_F(EditCommandsView, PositionAndBlockAlignment)
{
    CVxParts* a = AddBox(0, 100);
    CVxParts* b = AddBox(300, 50);
    CVxParts* c = AddBox(500, 20);
    c->SetLocked(1);
    SelectOnly({a, b, c});
    view->SetAlignChoices(0, 3); // left edges, no vertical move
    doc.SetModifiedFlag(0);
    EXPECT_EQ(view->PositionAlignAt(100, 999), 1);
    EXPECT_DOUBLE_EQ(Left(a), 100);
    EXPECT_DOUBLE_EQ(Left(b), 100);
    EXPECT_DOUBLE_EQ(Left(c), 500); // locked
    EXPECT_TRUE(doc.IsModified());
    // Nothing to move: no snapshot, the document stays unmodified.
    doc.SetModifiedFlag(0);
    view->PositionAlignAt(100, 0);
    EXPECT_FALSE(doc.IsModified());

    // Centres on the clicked part's centre; beside every part nothing happens.
    b->Offset(400, 0); // b spans 500..550
    view->SetAlignChoices(1, 1);
    EXPECT_EQ(view->BlockAlignAt(5000, 5000), 0);
    EXPECT_EQ(view->BlockAlignAt(110, 0), 1); // inside a (100..200)
    EXPECT_DOUBLE_EQ(Left(a), 100);
    EXPECT_DOUBLE_EQ(Left(b), 125);
}
