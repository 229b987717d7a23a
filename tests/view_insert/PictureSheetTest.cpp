// The image adjustment sheet and the picture pane: the page picture's size,
// the adjustment tabs that come and go with a bound picture, the record
// reset after a deselection; and from the main window, pictures chosen on
// the collection page and inserted by "挿入" or a double click, the message
// when no browsing page is active, a product illustration missing here
// found on the configured picture disc, one undo step each.
#include "resources/CommandIds.h"
#include "app/panes/picture/DibFitPage.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibSheetModel.h"
#include "app/panes/picture/ViewImage.h"
#include "app/panes/common/ViewerPage.h"
#include "library/ThumbGrid.h"
#include "framework/bitmap/PackedDib.h"
#include "pictures/ImageParts.h"
#include "pictures/ImageReplaceDialog.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameParts.h"
#include "app/ui/BlockEffectPage.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Page = DibSheetModel::Page;

std::unique_ptr<CDIB> SolidPicture(int32_t width, int32_t height)
{
    auto picture = std::make_unique<CDIB>();
    EXPECT_EQ(picture->Attach(CreateSolidDib24(width, height, 0x0000FF)), PictureIoResult::ok);
    return picture;
}

TEST(DibSheetModel, PagePictureIsAtMost256PixelsOnItsLongerSide)
{
    struct Case {
        int32_t width, height, pageWidth, pageHeight;
        bool preview;
    };
    for (const Case& c : {Case{1024, 512, 256, 128, true}, Case{300, 1000, 77, 256, true},
                          Case{256, 256, 256, 256, false}, Case{257, 1, 256, 1, true}, Case{40, 30, 40, 30, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(DibSheetModel::PreviewSize(c.width, c.height), (DibSheetModel::Size{c.pageWidth, c.pageHeight}));
        DibSheetModel model(DibSheetModel::kPane);
        const std::unique_ptr<CDIB> source = SolidPicture(c.width, c.height);
        model.SetSource(source.get());
        const CDIB* page = model.PagePicture();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page == source.get(), !c.preview);
        EXPECT_EQ(page->Width(), c.pageWidth);
        EXPECT_EQ(page->Height(), c.pageHeight);
    }
    DibSheetModel model(DibSheetModel::kPane);
    model.SetSource(nullptr);
    EXPECT_EQ(model.PagePicture(), nullptr);
}

TEST(DibSheetModel, AdjustmentPagesComeWithABoundPictureAndTheRecordResetsOnDeselection)
{
    const std::vector<Page> browsers{Page::thumbs, Page::files, Page::favorites};
    DibSheetModel model(DibSheetModel::kPane);
    EXPECT_EQ(model.Pages(), browsers);

    CVxImageParts picture;
    ImageEffect effect;
    effect.outline = 1;
    effect.brightness = 40;
    picture.SetParam(propImageEffect, &effect, 0);
    picture.SetBlockEffect({20, 5, 3});
    EXPECT_EQ(model.Load(picture), DibSheetModel::LoadResult::boundWithNewPages);
    EXPECT_EQ(model.Pages(), (std::vector<Page>{Page::thumbs, Page::files, Page::favorites, Page::border,
                                                Page::transparency, Page::cutout, Page::tone, Page::blockEffect}));
    EXPECT_EQ(model.record.brightness, 40);
    EXPECT_EQ(model.effect.transparency, 20);
    // Bound again: the pages stay.
    EXPECT_EQ(model.Load(picture), DibSheetModel::LoadResult::bound);
    EXPECT_EQ(model.Pages().size(), 8u);

    // Another kind of object: the pages go, the values stay.
    CVxFrameParts frame;
    EXPECT_FALSE(model.SelectionChanged(&frame));
    EXPECT_EQ(model.Pages(), browsers);
    EXPECT_EQ(model.record.brightness, 40);
    EXPECT_EQ(model.Load(frame), DibSheetModel::LoadResult::ignored);

    // Nothing selected: defaults for the next picture, the reserved fields kept.
    EXPECT_TRUE(model.SelectionChanged(&picture));
    ASSERT_EQ(model.Load(picture), DibSheetModel::LoadResult::boundWithNewPages);
    model.record.reserved74 = 7;
    model.fitMode = 0;
    EXPECT_FALSE(model.SelectionChanged(nullptr));
    EXPECT_EQ(model.Pages(), browsers);
    ImageEffect defaults;
    defaults.reserved74 = 7;
    EXPECT_EQ(model.record, defaults);
    EXPECT_EQ(model.fitMode, 2);
    EXPECT_EQ(model.effect.edgeFlags, 15);
    EXPECT_EQ(model.effect.transparency, 0);
}

TEST(DibSheetModel, ApplyWritesOnlyThePathOfAMetafileAndNothingIntoAMetafileFrame)
{
    DibSheetModel model(DibSheetModel::kPane);
    model.record.contrast = 33;
    model.effect = {10, 0, 15};
    for (const char* path : {"a.WMF", "b.emf", "c.Emf"}) {
        CVxImageParts part;
        model.Apply(part, path);
        EXPECT_EQ(part.GetPath(), path);
        EXPECT_EQ(part.GetEffect().contrast, 0) << path;
        EXPECT_EQ(part.GetBlockEffect().transparency, 0) << path;
    }
    CVxImageParts part;
    model.Apply(part, "d.png");
    EXPECT_EQ(part.GetEffect().contrast, 33);
    EXPECT_EQ(part.GetBlockEffect().transparency, 10);

    // Kind 2: record, fit mode and block effect into a frame.
    DibSheetModel frames(DibSheetModel::kFramePane);
    EXPECT_EQ(frames.Pages().size(), 6u);
    frames.record.contrast = 12;
    frames.fitMode = 1;
    CVxFrameParts frame;
    frames.Apply(frame, {});
    int32_t fit = -1;
    ImageEffect read;
    frame.GetParam(propFitBlock, &fit, 0);
    frame.GetParam(propImageEffect, &read, 0);
    EXPECT_EQ(fit, 1);
    EXPECT_EQ(read.contrast, 12);
}

TEST(DibSheetModel, SamplePictureIsReadFromTheDataFolder)
{
    DibSheetModel model(DibSheetModel::kPane);
    EXPECT_TRUE(model.LoadSamplePicture(KADRI_TEST_PROGRAM_DATA));
    EXPECT_FALSE(model.SamplePicture().IsEmpty());
    EXPECT_FALSE(model.LoadSamplePicture(test_support::FreshFolder("no-sample")));
    EXPECT_TRUE(model.SamplePicture().IsEmpty());
}

class PictureSheet : public MainWindowScenario {
protected:
    CViewImage* OpenPane()
    {
        frame.RunCommand(cmd::kImage);
        QApplication::processEvents(); // the collection page reads its collection
        auto* pane = qobject_cast<CViewImage*>(frame.GetSidePane());
        EXPECT_NE(pane, nullptr);
        return pane;
    }
    QWidget* Area(CViewerPage& page) { return control_id::Find(&page, CViewerPage::kThumbArea); }
    QPoint CellCentre(CViewerPage& page, int index)
    {
        const RECT box = thumb_grid::CellBox(page.GridLayout(), page.ThumbSize(), index);
        return QPoint((box.left + box.right) / 2 + 1, (box.top + box.bottom) / 2 + 1);
    }
    // The pane at the width the main window gives it, saved to be looked at.
    static void PaneShot(QWidget& pane, const char* name)
    {
        pane.resize(340, 560);
        pane.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
    }
    void Insert() { PaneControl<QPushButton>(CViewImage::kInsert)->click(); }
    CVxImageParts* PartAt(int32_t index) { return dynamic_cast<CVxImageParts*>(Card()->GetPartAt(index)); }
};

TEST_F(PictureSheet, CollectionPictureIsInsertedAtItsNaturalSizeAndBindsTheSheet)
{
    CViewImage* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    CDibSheet& sheet = *pane->Sheet();
    QTabWidget& tabs = *sheet.Tabs();
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("イラスト集"));
    CViewerPage& thumbs = *sheet.ThumbPage();
    thumbs.OpenLocation(cp932::FromUtf8("動物"));
    ASSERT_GE(thumbs.Entries().size(), 2u);
    PaneShot(*pane, "picture-pane-collection.png");

    // 挿入: the chosen illustration at its natural size, selected, the sheet bound.
    thumbs.SelectEntry(0);
    Insert();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxImageParts* first = PartAt(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetDib(), nullptr);
    EXPECT_EQ(first->GetPath(), thumbs.SelectedPath());
    EXPECT_NEAR(first->GetRectPoints().Width(), first->GetDib()->Width(), 1e-6);
    EXPECT_NEAR(first->GetRectPoints().Height(), first->GetDib()->Height(), 1e-6);
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{first});
    EXPECT_EQ(sheet.GetBoundPicture(), first);
    ASSERT_EQ(tabs.count(), 8);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.tabText(3), QStringLiteral("枠"));
    EXPECT_EQ(tabs.tabText(6), QStringLiteral("明るさ調整"));
    PaneShot(*pane, "picture-pane-bound.png");

    // A double click inserts the same way (いいえ to replacing the selected one).
    int32_t replaceAsked = 0;
    {
        modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
            replaceAsked += qobject_cast<CImageReplaceDialog*>(&dialog) != nullptr;
            return QDialog::Rejected;
        });
        QTest::mouseDClick(Area(thumbs), Qt::LeftButton, {}, CellCentre(thumbs, 1));
        QApplication::processEvents();
    }
    EXPECT_EQ(replaceAsked, 1);
    ASSERT_EQ(Card()->GetPartCount(), 2);
    CVxImageParts* second = PartAt(0); // the newest lies on top
    EXPECT_EQ(PartAt(1), first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPath(), thumbs.SelectedPath());
    EXPECT_NE(second->GetPath(), first->GetPath());
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{second});
    EXPECT_EQ(sheet.GetBoundPicture(), second);

    // 挿入 while an adjustment tab is active: no browsing page, 42160.
    tabs.setCurrentIndex(3);
    std::vector<std::string> messages;
    {
        message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
            messages.push_back(request.text);
            return int32_t(message_box::idOk);
        });
        Insert();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], string_table::Load(42160));
    EXPECT_EQ(Card()->GetPartCount(), 2);

    // Nothing selected: the adjustment tabs go, the record is the default again.
    sheet.Model().record.brightness = 50;
    Card()->Deselect(nullptr);
    pane->SetPart(nullptr);
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_EQ(sheet.GetBoundPicture(), nullptr);
    EXPECT_EQ(sheet.Model().record.brightness, 0);

    // One undo step removes each insertion.
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(Card()->GetPartCount(), 1);
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(Card()->GetPartCount(), 0);
}

TEST_F(PictureSheet, MissingProductIllustrationIsFoundOnTheConfiguredDisc)
{
    // A program folder of our own whose illustration folder loses its
    // picture after the file page listed it; the disc folder holds it.
    const std::filesystem::path program = test_support::FreshFolder("sheet-program");
    const std::filesystem::path disc = test_support::FreshFolder("sheet-disc");
    const std::filesystem::path elsewhere = test_support::FreshFolder("sheet-elsewhere");
    std::filesystem::create_directories(program / "ILLUST" / "sub");
    std::filesystem::create_directories(disc / "ILLUST" / "sub");
    std::ofstream(disc / "ILLUST" / "illust.idx") << "index";
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (const std::filesystem::path& file :
         {program / "ILLUST" / "sub" / "a.png", disc / "ILLUST" / "sub" / "a.png", elsewhere / "b.png"})
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    const std::filesystem::path before = ProgramFolders::ProgramDataFolder();
    ProgramFolders::SetProgramDataFolder(program);
    Profile::User().WriteString("File", "Image", cp932::FromUtf8(disc.string()));

    std::vector<std::string> messages;
    message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
        messages.push_back(request.text);
        return int32_t(message_box::idNo);
    });
    CViewImage* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    messages.clear(); // the collection page's question for its disc
    CDibSheet& sheet = *pane->Sheet();
    CViewerPage& files = *sheet.FilePage();
    // Binding a new picture makes "イラスト集" active: the file page is chosen each time.
    const auto choose = [&](const std::filesystem::path& file) {
        sheet.Tabs()->setCurrentWidget(&files);
        files.OpenLocation(cp932::FromUtf8(file.parent_path().string()));
        while (files.Loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_EQ(files.Entries().size(), 1u);
        files.SelectEntry(0);
        std::filesystem::remove(file);
        Insert();
    };
    ASSERT_NO_FATAL_FAILURE(choose(program / "ILLUST" / "sub" / "a.png"));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(Card()->GetPartCount(), 1);
    ASSERT_NE(PartAt(0), nullptr);
    EXPECT_EQ(cp932::ToUtf8(PartAt(0)->GetPath()), (disc / "ILLUST" / "sub" / "a.png").string());
    EXPECT_NE(PartAt(0)->GetDib(), nullptr);

    // Missing elsewhere: the message, nothing inserted.
    Card()->Deselect(nullptr);
    ASSERT_NO_FATAL_FAILURE(choose(elsewhere / "b.png"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(cp932::ToUtf8(messages[0]), "指定されたファイルは存在しません。");
    EXPECT_EQ(Card()->GetPartCount(), 1);

    Profile::User().Remove("File", "Image");
    ProgramFolders::SetProgramDataFolder(before);
}

} // namespace

namespace {

TEST_F(PictureSheet, StandardRatioRoadKeepsTheFirstCornerInOneUndoStep)
{
    CViewImage* pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    CDibSheet& sheet = *pane->Sheet();
    sheet.ThumbPage()->OpenLocation(cp932::FromUtf8("動物"));
    sheet.ThumbPage()->SelectEntry(0);
    Insert();
    CVxImageParts* part = PartAt(0);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(sheet.GetBoundPicture(), part);
    const DRect stretched{-40, -30, 100, 10};
    part->SetRectPoints(stretched);

    // "標準に戻す": the picture's own proportions, the first corner where it was.
    sheet.OnPageChanged(6, 1);
    const DRect box = part->GetRectPoints();
    EXPECT_NEAR(box.left, -40, 1e-6);
    EXPECT_NEAR(box.top, -30, 1e-6);
    EXPECT_NEAR(box.Width() / box.Height(), double(part->GetDib()->Width()) / part->GetDib()->Height(), 1e-6);
    frame.RunCommand(cmd::kUndo);
    ASSERT_NE(PartAt(0), nullptr);
    EXPECT_NEAR(PartAt(0)->GetRectPoints().right, stretched.right, 1e-6);
    EXPECT_NEAR(PartAt(0)->GetRectPoints().bottom, stretched.bottom, 1e-6);
}

TEST_F(PictureSheet, MergeFramePictureIsEditedInModeOneWithTheButtonsDisabled)
{
    const std::filesystem::path file = test_support::FreshFolder("sheet-frame") / "photo.png";
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    auto made = std::make_unique<CVxFrameParts>();
    ASSERT_EQ(made->LoadPicture(file.string(), 0), 1);
    made->SetRectPoints({-50, -30, 50, 30});
    CVxFrameParts* merge = made.get();
    ASSERT_EQ(view->InsertPartCentred(made.release()), 1);
    Card()->Deselect(nullptr);
    Card()->Select(merge, 0);
    // What the view does for a selected picture frame.
    frame.ShowImagePane(1);
    QApplication::processEvents();

    auto* pane = qobject_cast<CViewImage*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    CDibSheet& sheet = *pane->Sheet();
    EXPECT_EQ(sheet.GetSheetKind(), DibSheetModel::kFramePane);
    EXPECT_FALSE(PaneControl<QPushButton>(CViewImage::kInsert)->isEnabled());
    EXPECT_FALSE(PaneControl<QPushButton>(CViewImage::kTwain)->isEnabled());
    ASSERT_EQ(sheet.Tabs()->count(), 6);
    EXPECT_EQ(sheet.Tabs()->tabText(4), QStringLiteral("サイズフィット"));
    // It opens on the fit page.
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 4);
    EXPECT_TRUE(sheet.Tabs()->currentWidget()->isVisible());
    EXPECT_EQ(sheet.GetSelectedPath(), "");
    EXPECT_EQ(sheet.GetBoundPicture(), nullptr);
    ASSERT_NE(sheet.Model().PagePicture(), nullptr);
    EXPECT_EQ(sheet.Model().PagePicture()->Width(), 256);

    // A change on a page goes into the frame at once: 縦フィット on the
    // fit page, then a transparency of the block effect.
    auto* heightFit = control_id::Find<QAbstractButton>(sheet.Tabs()->currentWidget(), CDibFit::kHeightRadio);
    ASSERT_NE(heightFit, nullptr);
    heightFit->click();
    sheet.EffectPage()->Logic().transparency = 40;
    sheet.OnPageChanged(0, 0);
    int32_t fit = -1;
    BLOCK_EFFECT_PARAM effect{};
    merge->GetParam(propFitBlock, &fit, 0);
    merge->GetParam(propBlockEffect, &effect, 0);
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(effect.transparency, 40);
    PaneShot(*pane, "picture-pane-merge-frame.png");
}

// The document of the fit page's end-to-end test (tests/e2e/fit_page.sh): a
// merge frame bound to the name's picture field, its box twice as wide as
// high, on the first card; its picture, a square split into a red and a
// blue half, is stored with it. Without persons nobody's picture replaces
// it, so the card shows it as stored.
TEST_F(PictureSheet, WritesTheFitPageEndToEndDocument)
{
    const std::filesystem::path out = test_support::OutputFolder() / "fit_page_e2e";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixel(x, y, qRgb(220, 30, 30));
    const std::filesystem::path picture = out / "square.png";
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    auto made = std::make_unique<CVxFrameParts>();
    made->SetContent(contentPicture, picture.string(), 1, 0);
    ASSERT_NE(made->GetScreenPicture(), nullptr);
    made->SetItemGroup(frameNameJapanese);
    made->SetItemIndex(2);
    made->SetRectPoints({0, 0, 600, 300});
    view->SetPersonFields(nullptr);
    ASSERT_EQ(view->InsertPartCentred(made.release()), 1);
    ASSERT_TRUE(doc.DoSave(out / "fit.kd5"));

    CKadri7Doc reread;
    ASSERT_TRUE(reread.OnOpenDocument(out / "fit.kd5"));
    auto* frame = dynamic_cast<CVxFrameParts*>(reread.GetCard(1, 0)->GetPartAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsPictureContent(), 1);
    ASSERT_NE(frame->GetScreenPicture(), nullptr);
    EXPECT_EQ(frame->GetFitMode(), 2);
    EXPECT_EQ(reread.Merge().dataMerge, 1);
}

TEST(ImageQualityDialog, OkHandsTheRecordBackAndCancelLeavesIt)
{
    const std::unique_ptr<CDIB> picture = SolidPicture(600, 200);
    ImageEffect record;
    record.brightness = 10;
    for (const int32_t answer : {int32_t(QDialog::Rejected), int32_t(QDialog::Accepted)}) {
        modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
            auto* quality = qobject_cast<CDibQualityDialog*>(&dialog);
            EXPECT_NE(quality, nullptr);
            if (!quality)
                return QDialog::Rejected;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画質調整"));
            CDibSheet& sheet = quality->Sheet();
            EXPECT_EQ(sheet.GetSheetKind(), DibSheetModel::kDialog);
            EXPECT_EQ(sheet.Tabs()->count(), 2);
            EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("透明"));
            EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("明るさ調整"));
            EXPECT_EQ(sheet.Model().record.brightness, 10);
            EXPECT_EQ(sheet.Model().PagePicture()->Width(), 256);
            sheet.Model().record.brightness = 25;
            sheet.OnPageChanged(0, 0); // nothing bound: only the record changes
            dialog.resize(360, 420);
            dialog.show(); // the pages fill their controls when first shown
            QApplication::processEvents();
            dialog.grab().save(QString::fromStdString((test_support::OutputFolder() / "image-quality-dialog.png").string()));
            return answer;
        });
        EXPECT_EQ(RunImageQualityDialog(record, picture.get(), nullptr), answer == QDialog::Accepted ? 1 : 0);
        EXPECT_EQ(record.brightness, answer == QDialog::Accepted ? 25 : 10);
    }
}

} // namespace
