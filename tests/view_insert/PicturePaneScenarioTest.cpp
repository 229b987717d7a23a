// The picture tool from the main window: "挿入" puts the picture chosen on
// the pane's file page on the card; a Photo CD picture first asks its size and colour
// unless "PcdSelect" says to use the stored ones; "ImageLUTrans" makes the
// top-left colour of a new picture transparent; "UseSmallImage", read when
// the main window is made, draws pictures from their small previews.
#include "resources/CommandIds.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibBrightPage.h"
#include "app/panes/picture/DibFramePage.h"
#include "app/panes/picture/DibStylePage.h"
#include "app/panes/picture/DibTransPage.h"
#include "app/panes/picture/ViewImage.h"
#include "app/panes/common/ViewerPage.h"
#include "pictures/ImageParts.h"
#include "pictures/ImageReplaceDialog.h"
#include "pictures/SelPcd.h"
#include "pictures/WmfParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/gdi/GdiDC.h"
#include "platform/outside/PhotoCd.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"
#include "text/FrameParts.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QRadioButton>
#include <QTabWidget>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Opens the file's folder on the sheet's file page, makes that page active
// and selects the file there.
void ChooseOnFilePage(CDibSheet& sheet, const std::filesystem::path& file)
{
    CViewerPage* page = sheet.FilePage();
    ASSERT_NE(page, nullptr);
    sheet.Tabs()->setCurrentWidget(page);
    page->OpenLocation(cp932::FromUtf8(file.parent_path().string()));
    while (page->Loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const AlbumObjList& entries = page->Entries();
    for (size_t index = 0; index < entries.size(); ++index)
        if (std::filesystem::path(cp932::ToUtf8(std::string(entries[index]->Path()))).filename() == file.filename()) {
            page->SelectEntry(int32_t(index));
            ASSERT_EQ(sheet.GetSelectedPath(), cp932::FromUtf8(file.string()));
            return;
        }
    FAIL() << "not listed: " << file;
}

// A Photo CD pack holding the three base pictures, all dark.
std::filesystem::path WritePhotoCd(const std::filesystem::path& folder)
{
    const photo_cd::BaseImage* base = photo_cd::BaseImageOf(photo_cd::kBase);
    std::vector<char> pack(base->offset + std::size_t(base->width) * base->height * 3 / 2, 0);
    std::memcpy(pack.data() + photo_cd::kSignatureOffset, "PCD_IPI", 7);
    const std::filesystem::path path = folder / "img0001.pcd";
    std::ofstream(path, std::ios::binary).write(pack.data(), std::streamsize(pack.size()));
    return path;
}

// A 40 x 30 picture: red top-left quarter, the rest blue.
std::filesystem::path WriteCornerPicture(const std::filesystem::path& folder)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const std::filesystem::path path = folder / "corner.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    return path;
}

class PicturePane : public MainWindowScenario {
protected:
    void SetUp() override
    {
        for (const char* key : {"PcdSelect", "PcdImageSize", "PcdColor", "ImageLUTrans"})
            Profile::User().Remove("Config", key);
        MainWindowScenario::SetUp();
    }
    void TearDown() override
    {
        for (const char* key : {"PcdSelect", "PcdImageSize", "PcdColor", "ImageLUTrans"})
            Profile::User().Remove("Config", key);
        MainWindowScenario::TearDown();
    }

    // Picks the picture tool, chooses file on the sheet's file page and
    // presses "挿入"; onPhotoCd answers the Photo CD dialog when it opens.
    void InsertThroughThePane(const std::filesystem::path& file, const std::function<int32_t(CSelPcd&)>& onPhotoCd = {})
    {
        frame.RunCommand(cmd::kImage);
        auto* pane = qobject_cast<CViewImage*>(frame.GetSidePane());
        ASSERT_NE(pane, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseOnFilePage(*pane->Sheet(), file));
        modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
            if (auto* photoCd = qobject_cast<CSelPcd*>(&dialog)) {
                ++photoCdAsked;
                return onPhotoCd ? onPhotoCd(*photoCd) : QDialog::Rejected;
            }
            if (auto* replace = qobject_cast<CImageReplaceDialog*>(&dialog)) {
                ++replaceAsked;
                return onReplace ? onReplace(*replace) : QDialog::Rejected;
            }
            ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
            return QDialog::Rejected;
        });
        PaneControl<QPushButton>(CViewImage::kInsert)->click();
    }

    CVxImageParts* Inserted() { return Card()->GetPartCount() ? dynamic_cast<CVxImageParts*>(Card()->GetPartAt(0)) : nullptr; }

    int photoCdAsked = 0;
    int replaceAsked = 0;
    // Answers the replacement question; いいえ unless set.
    std::function<int32_t(CImageReplaceDialog&)> onReplace;
};

TEST_F(PicturePane, PhotoCdPictureAsksItsSizeUnlessTheSettingSaysNot)
{
    const std::filesystem::path pcd = WritePhotoCd(test_support::FreshFolder("pane-photo-cd"));
    Profile::User().WriteInt("Config", "PcdImageSize", 1);
    Profile::User().WriteInt("Config", "PcdColor", 1);

    // Cancelled: nothing is inserted.
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(pcd));
    EXPECT_EQ(photoCdAsked, 1);
    EXPECT_EQ(Card()->GetPartCount(), 0);

    // The dialog opens with the stored choices; 512 x 768 in grey is taken.
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(pcd, [&](CSelPcd& dialog) {
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, 1336)->isChecked());
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, 1338)->isChecked());
        EXPECT_FALSE(control_id::Find<QRadioButton>(&dialog, 1333)->isEnabled());
        control_id::Find<QRadioButton>(&dialog, 1334)->setChecked(true);
        control_id::Find<QRadioButton>(&dialog, 1339)->setChecked(true);
        dialog.accept();
        return QDialog::Accepted;
    }));
    EXPECT_EQ(photoCdAsked, 2);
    ASSERT_NE(Inserted(), nullptr);
    ASSERT_NE(Inserted()->GetDib(), nullptr);
    EXPECT_EQ(Inserted()->GetDib()->Width(), 768);
    EXPECT_EQ(Inserted()->GetDib()->Bits(), 8u);
    EXPECT_EQ(Card()->GetSelection().size(), 1u);
    // Centred on the card.
    const DRect box = Inserted()->GetRectPoints();
    EXPECT_NEAR(box.left + box.right, 0, 1);
    EXPECT_NEAR(box.top + box.bottom, 0, 1);

    // "PcdSelect" 1: the stored choices without asking; a stored 1024 x 1536
    // the reader cannot give becomes its largest size.
    Profile::User().WriteInt("Config", "PcdSelect", 1);
    for (const auto& [size, width] : {std::pair{0, 192}, std::pair{3, 768}}) {
        Profile::User().WriteInt("Config", "PcdImageSize", size);
        ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(pcd));
        EXPECT_EQ(photoCdAsked, 2);
        ASSERT_NE(Inserted(), nullptr);
        EXPECT_EQ(Inserted()->GetDib()->Width(), width);
    }
    EXPECT_EQ(Card()->GetPartCount(), 3);

    // Merge frames read their Photo CD pictures through the same choice.
    Profile::User().WriteInt("Config", "PcdSelect", 0);
    modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
        if (qobject_cast<CSelPcd*>(&dialog))
            ++photoCdAsked;
        return QDialog::Rejected;
    });
    CVxFrameParts mergeFrame;
    EXPECT_EQ(mergeFrame.LoadPicture(pcd.string(), 0), 1);
    EXPECT_EQ(photoCdAsked, 3);
}

TEST_F(PicturePane, TopLeftColourOfANewPictureIsTransparentWhenAsked)
{
    const std::filesystem::path png = WriteCornerPicture(test_support::FreshFolder("pane-corner"));
    const auto draw = [](CVxImageParts& part) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetViewportOrg(100, 100);
        part.Draw(dc, nullptr);
        return image;
    };
    for (const int32_t on : {0, 1}) {
        SCOPED_TRACE(on);
        Profile::User().WriteInt("Config", "ImageLUTrans", on);
        ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(png));
        CVxImageParts* part = Inserted();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetEffect().flags, on ? 3u : 0u);
        const DRect box = part->GetRectPoints();
        EXPECT_NEAR(box.Width(), 40, 1e-6);
        const QImage image = draw(*part);
        // The red quarter shows, or is transparent; blue stays.
        EXPECT_EQ(image.pixel(100 + int(box.left) + 5, 100 + int(box.top) + 5), on ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(100 + int(box.right) - 5, 100 + int(box.bottom) - 5), qRgb(0, 0, 255));
    }
}

// A plain picture of the size and colour.
std::filesystem::path WritePlainPicture(const std::filesystem::path& folder, const char* name, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const std::filesystem::path path = folder / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    return path;
}

TEST_F(PicturePane, SelectedPictureIsReplacedOnYesAndKeptOnNo)
{
    const std::filesystem::path folder = test_support::FreshFolder("pane-replace");
    const std::filesystem::path first = WritePlainPicture(folder, "first.png", 40, 30, qRgb(255, 0, 0));
    const std::filesystem::path second = WritePlainPicture(folder, "second.png", 40, 30, qRgb(0, 255, 0));
    const std::filesystem::path third = WritePlainPicture(folder, "third.png", 60, 20, qRgb(0, 0, 255));

    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(first));
    CVxImageParts* old = Inserted();
    Card()->Deselect(nullptr);
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(second));
    CVxImageParts* locked = Inserted();
    EXPECT_EQ(replaceAsked, 0);
    // The old picture with effects, a place, a size and an angle of its own.
    ImageEffect effect = old->GetEffect();
    effect.outline = 1;
    effect.outlineWidth = 7;
    old->SetParam(propImageEffect, &effect, 0);
    old->SetBlockEffect({30, 5, 3});
    old->SetRectPoints({-100, -50, 20, 40});
    old->SetAngle(30);
    // Both selected, the locked one at the head: the other is offered.
    Card()->Select(old, 0);
    Card()->Select(locked, 0);
    locked->SetLocked(1);
    const int32_t place = Card()->IndexOfPart(old);

    // はい with "縦横フィット" and the hidden check box on.
    onReplace = [](CImageReplaceDialog& dialog) {
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, 2191)->isChecked());
        EXPECT_TRUE(control_id::Find<QWidget>(&dialog, CImageReplaceDialog::kKeepProperties)->isHidden());
        SaveShot(dialog, "image-replace-dialog.png");
        dialog.accept();
        return QDialog::Accepted;
    };
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(third));
    EXPECT_EQ(replaceAsked, 1);
    ASSERT_EQ(Card()->GetPartCount(), 2);
    auto* replaced = dynamic_cast<CVxImageParts*>(Card()->GetPartAt(place));
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, old);
    ASSERT_NE(replaced->GetDib(), nullptr);
    EXPECT_EQ(replaced->GetDib()->Width(), 60);
    EXPECT_EQ(replaced->GetEffect().outlineWidth, 7);
    EXPECT_EQ(replaced->GetBlockEffect().transparency, 30);
    EXPECT_EQ(replaced->GetAngle(), 30);
    const DRect box = replaced->GetRectPoints();
    EXPECT_NEAR(box.left, -100, 1e-6);
    EXPECT_NEAR(box.right, 20, 1e-6);
    EXPECT_NEAR(box.bottom, 40, 1e-6);
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{replaced});

    // "横フィット": the height follows the width by the new picture's proportions.
    onReplace = [](CImageReplaceDialog& dialog) {
        control_id::Find<QRadioButton>(&dialog, 2190)->setChecked(true);
        dialog.accept();
        return QDialog::Accepted;
    };
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(third));
    auto* refitted = dynamic_cast<CVxImageParts*>(Card()->GetPartAt(place));
    ASSERT_NE(refitted, nullptr);
    EXPECT_NEAR(refitted->GetRectPoints().Height(), 40, 1e-6);
    EXPECT_NEAR(refitted->GetRectPoints().Width(), 120, 1e-6);

    // いいえ: a new object on top; the old one stays, unselected.
    onReplace = {};
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(first));
    EXPECT_EQ(replaceAsked, 3);
    ASSERT_EQ(Card()->GetPartCount(), 3);
    EXPECT_EQ(Card()->GetPartAt(place + 1), refitted);
    EXPECT_FALSE(Card()->IsSelected(refitted));
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{Inserted()});

    // One undo step each: the new object goes, then each replacement.
    frame.RunCommand(cmd::kUndo);
    ASSERT_EQ(Card()->GetPartCount(), 2);
    frame.RunCommand(cmd::kUndo);
    frame.RunCommand(cmd::kUndo);
    auto* original = dynamic_cast<CVxImageParts*>(Card()->GetPartAt(place));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetDib()->Width(), 40);
}

TEST_F(PicturePane, MetafileOfAnyCaseBecomesAMetafileObject)
{
    const std::filesystem::path folder = test_support::FreshFolder("pane-metafile");
    const std::filesystem::path emf = folder / "red.emf";
    std::filesystem::copy_file(std::filesystem::path(KADRI_FIXTURES_DIR) / "../fuzz/corpus/emf_reader/red.emf", emf);
    const std::filesystem::path png = WritePlainPicture(folder, "plain.png", 40, 30, qRgb(255, 0, 0));

    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(emf));
    auto* metafile = dynamic_cast<CVxWmfParts*>(Card()->GetPartAt(0));
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{metafile});

    // A picture replacing the metafile takes the metafile's place and size.
    metafile->SetRectPoints({-30, -20, 50, 60});
    onReplace = [](CImageReplaceDialog& dialog) {
        dialog.accept();
        return QDialog::Accepted;
    };
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(png));
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxImageParts* picture = Inserted();
    ASSERT_NE(picture, nullptr);
    const DRect box = picture->GetRectPoints();
    EXPECT_NEAR(box.left, -30, 1e-6);
    EXPECT_NEAR(box.bottom, 60, 1e-6);
    frame.RunCommand(cmd::kUndo);
    EXPECT_NE(dynamic_cast<CVxWmfParts*>(Card()->GetPartAt(0)), nullptr);
}

TEST_F(PicturePane, PhotoRoadTurnsThePhotoToCoverTheCard)
{
    const std::filesystem::path folder = test_support::FreshFolder("pane-photo-road");
    const std::filesystem::path upright = WritePlainPicture(folder, "upright.png", 400, 600, qRgb(255, 0, 0));
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(WritePlainPicture(folder, "top.png", 40, 30, qRgb(0, 0, 255))));
    CVxParts* top = Card()->GetPartAt(0);
    const DPoint card = doc.GetCardSize(Card());
    ASSERT_GT(card.x, card.y) << "the default card lies";

    auto photo = std::make_unique<CVxImageParts>();
    photo->SetPath(cp932::FromUtf8(upright.string()));
    ASSERT_EQ(doc.LoadPictureAndInsert(photo.get()), 1);
    CVxImageParts* placed = photo.release();
    // Turned by 90 on the lying card, its box the card's sides exchanged,
    // centred, on top and not selected.
    EXPECT_EQ(placed->GetAngle(), 90);
    const DRect box = placed->GetRectPoints();
    EXPECT_NEAR(box.Width(), card.y, 1e-6);
    EXPECT_NEAR(box.Height(), card.x, 1e-6);
    EXPECT_NEAR(box.left + box.right, 0, 1);
    EXPECT_EQ(Card()->GetPartAt(0), placed);
    EXPECT_EQ(Card()->GetPartAt(1), top);
    EXPECT_TRUE(Card()->GetSelection().empty());
    // Metafiles and pictures already loaded do not take this road.
    CVxImageParts metafileNamed;
    metafileNamed.SetPath("x.WMF");
    EXPECT_EQ(doc.LoadPictureAndInsert(&metafileNamed), 0);
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(Card()->GetPartCount(), 1);

    // The decorative frame's fill: stored, the frame recoloured, one undo step.
    auto* decoFrame = dynamic_cast<CVxImageParts*>(Card()->GetPartAt(0));
    ASSERT_NE(decoFrame, nullptr);
    decoFrame->SetDecoFrame(1);
    EXPECT_EQ(view->FindDecoFramePart(), decoFrame);
    EXPECT_EQ(view->IsDecoFramePicture(decoFrame), 1);
    FILL_PARAM fill = decoFrame->GetFrameFill();
    fill.mode = fillSolid;
    fill.faceColor = 0x00FF00;
    EXPECT_EQ(doc.SetDecoFrameFill(decoFrame, fill, nullptr), 1);
    EXPECT_EQ(decoFrame->GetFrameFill().faceColor, 0x00FF00u);
    EXPECT_EQ(view->CanUndoNow(), 1);
}

TEST(PictureOptions, SmallImageIsReadWhenTheMainWindowIsMade)
{
    // A 600 x 40 white picture with one red column at x 1, which the
    // 256-pixel preview leaves out.
    auto part = std::make_unique<CVxImageParts>();
    QImage source(600, 40, QImage::Format_RGB32);
    source.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        source.setPixel(1, y, qRgb(255, 0, 0));
    const std::filesystem::path path = test_support::FreshFolder("small-image") / "column.png";
    ASSERT_TRUE(source.save(QString::fromStdString(path.string())));
    int32_t reds[2] = {};
    for (const int32_t on : {0, 1}) {
        Profile::User().WriteInt("Config", "UseSmallImage", on);
        { CMainFrame frame; }
        EXPECT_EQ(CVxImageParts::UseSmallImage(), on != 0);
        ASSERT_EQ(part->LoadPicture(path.string(), nullptr), 1);
        part->SetRectPoints({0, 0, 600, 40});
        QImage image(600, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            GdiDC dc(image);
            part->Draw(dc, nullptr);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 600; ++x)
                reds[on] += image.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_EQ(reds[0], 40);
    EXPECT_EQ(reds[1], 0);
    Profile::User().Remove("Config", "UseSmallImage");
    CVxImageParts::SetUseSmallImage(false);
}

TEST_F(PicturePane, EachAdjustmentIsOneUndoStepAndADragOfTheContrastOneMore)
{
    // An 800 x 600 photo, larger than the small picture the card shows
    // while a slider is dragged.
    const std::filesystem::path folder = test_support::FreshFolder("pane-gestures");
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 800, y * 255 / 600, 128));
    const std::filesystem::path file = folder / cp932::ToUtf8("\x8e\xca\x90\x5e.png"); // 写真
    ASSERT_TRUE(photo.save(QString::fromStdString(file.string())));
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(file));
    ASSERT_NE(Inserted(), nullptr);
    auto* pane = qobject_cast<CViewImage*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    CDibSheet& sheet = *pane->Sheet();
    const auto page = [&](CDibPage::Slot slot) {
        CDibPage* shown = sheet.AdjustmentPage(slot);
        sheet.Tabs()->setCurrentWidget(shown);
        QApplication::processEvents();
        return shown;
    };
    const auto steps = [&] { return view->Event().History().UndoCount(); };

    // セピア, a round cut-out and a border, each clicked: one step each.
    QRadioButton* sepia = control_id::Find<QRadioButton>(page(CDibPage::Slot::tone), CDibBright::kSepiaRadio);
    QTest::mouseClick(sepia, Qt::LeftButton, {}, QPoint(8, sepia->height() / 2));
    EXPECT_EQ(Inserted()->GetEffect().tint, 2);
    auto* cutout = static_cast<CDibFrame*>(page(CDibPage::Slot::cutout));
    const RECT cell = adjust::cutout::CellFrame(cutout->GridRect(), 1);
    QTest::mouseClick(cutout, Qt::LeftButton, {}, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    EXPECT_EQ(Inserted()->GetEffect().CutoutShape, 1);
    QRadioButton* on = control_id::Find<QRadioButton>(page(CDibPage::Slot::border), CDibStyle::kOnRadio);
    QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
    EXPECT_EQ(Inserted()->GetEffect().outline, 1);
    EXPECT_EQ(steps(), 4u) << "the insertion and three adjustments";
    QApplication::processEvents();
    EXPECT_TRUE(frame.Action(cmd::kUndo)->isEnabled());

    // コントラスト dragged across the track: the card follows each move
    // from the small picture and shows the whole one after the release.
    auto* contrast = control_id::Find<QSlider>(page(CDibPage::Slot::tone), CDibBright::kContrastBar);
    ASSERT_NE(contrast, nullptr);
    const QPoint grab = SliderPart(*contrast, QStyle::SC_SliderHandle).center();
    QTest::mousePress(contrast, Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(contrast, grab + QPoint(step * (contrast->width() - grab.x()) / 8, 0));
        ASSERT_NE(Inserted()->GetProcessed(), nullptr);
        EXPECT_LE(Inserted()->GetProcessed()->Width(), 256) << step;
    }
    QTest::mouseRelease(contrast, Qt::LeftButton, {}, QPoint(contrast->width() - 1, grab.y()));
    QApplication::processEvents();
    const int32_t dragged = Inserted()->GetEffect().contrast;
    EXPECT_EQ(dragged, 100) << "the right end of the track";
    ASSERT_NE(Inserted()->GetProcessed(), nullptr);
    EXPECT_EQ(Inserted()->GetProcessed()->Width(), 800);
    EXPECT_EQ(steps(), 4u) << "the drag is one step; the insertion is pushed out";
    EXPECT_TRUE(frame.grab().save(QString::fromStdString((test_support::OutputFolder() / "picture-pane-contrast-dragged.png").string())));

    // Undo takes back the drag, then the border, the cut-out and セピア;
    // the pane shows the card's values each time.
    const auto undo = [&] {
        frame.RunCommand(cmd::kUndo);
        QApplication::processEvents();
        return Inserted()->GetEffect();
    };
    ImageEffect effect = undo();
    EXPECT_EQ(effect.contrast, 0);
    EXPECT_EQ(contrast->value(), 100) << "the pane's slider at the card's contrast";
    EXPECT_EQ(effect.tint, 2);
    EXPECT_EQ(effect.outline, 1);
    EXPECT_EQ(undo().outline, 0);
    EXPECT_EQ(undo().CutoutShape, 0);
    effect = undo();
    EXPECT_EQ(effect.tint, 0);
    EXPECT_TRUE(control_id::Find<QRadioButton>(page(CDibPage::Slot::tone), CDibBright::kNoneRadio)->isChecked());
    EXPECT_EQ(view->CanUndoNow(), 0);
    EXPECT_FALSE(frame.Action(cmd::kUndo)->isEnabled());

    // A key on the slider is a step of its own, and so is each further key.
    contrast->setFocus();
    ASSERT_TRUE(TapKey(contrast, Qt::Key_Right));
    ASSERT_TRUE(TapKey(contrast, Qt::Key_Right));
    QApplication::processEvents();
    EXPECT_EQ(Inserted()->GetEffect().contrast, 2);
    EXPECT_EQ(steps(), 2u);
}
} // namespace

// A 40 x 30 logo: a blue 8 x 8 square in the middle of a white ground.
static std::filesystem::path WriteLogo(const std::filesystem::path& folder)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 11; y < 19; ++y)
        for (int x = 16; x < 24; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    const std::filesystem::path path = folder / "logo.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    return path;
}

TEST_F(PicturePane, AdjustmentPagesChangeTheBoundPicture)
{
    ASSERT_NO_FATAL_FAILURE(InsertThroughThePane(WriteLogo(test_support::FreshFolder("pane-logo"))));
    CVxImageParts* part = Inserted();
    ASSERT_NE(part, nullptr);
    auto* pane = qobject_cast<CViewImage*>(frame.GetSidePane());
    CDibSheet& sheet = *pane->Sheet();
    Card()->Deselect(nullptr);
    Card()->Select(part, 0);
    sheet.OnSelectionChanged(part);
    using Slot = CDibPage::Slot;
    const auto open = [&sheet](Slot slot) {
        CDibPage* page = sheet.AdjustmentPage(slot);
        sheet.Tabs()->setCurrentWidget(page);
        EXPECT_EQ(sheet.Tabs()->currentWidget(), page);
        return page;
    };
    const QRgb ground = qRgb(0, 160, 0);
    const auto render = [&] {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(ground);
        GdiDC dc(image);
        dc.SetViewportOrg(100, 100);
        part->Draw(dc, nullptr);
        return image;
    };
    const DRect whole = part->GetRectPoints();
    const QPoint groundProbe(100 + int(whole.left) + 3, 100 + int(whole.top) + 3);
    const QPoint logoProbe(100 + int(whole.left + whole.Width() / 2), 100 + int(whole.top + whole.Height() / 2));
    EXPECT_EQ(render().pixel(groundProbe), qRgb(255, 255, 255));

    // Transparency of the top-left colour with tolerance 10: the white ground
    // becomes the card's own.
    CDibPage* trans = open(Slot::transparency);
    control_id::Find<QAbstractButton>(trans, CDibTrans::kOnRadio)->click();
    control_id::Find<QAbstractButton>(trans, CDibTrans::kAutomaticCheck)->click();
    auto* tolerance = control_id::Find<QLineEdit>(trans, CDibTrans::kToleranceEdit);
    const int32_t untyped = part->GetEffect().tolerance;
    tolerance->selectAll();
    QTest::keyClicks(tolerance, "10");
    EXPECT_EQ(part->GetEffect().flags, 3u);
    EXPECT_EQ(part->GetEffect().transparentColors[0], 0xFFFFFFu);
    EXPECT_EQ(part->GetEffect().tolerance, 10);
    EXPECT_EQ(render().pixel(groundProbe), ground);
    EXPECT_EQ(render().pixel(logoProbe), qRgb(0, 0, 255));
    // Undo and redo rebuild the card's parts: the picture is looked up again.
    frame.RunCommand(cmd::kUndo);
    part = Inserted();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetEffect().tolerance, untyped) << "the typed number is one undo step";
    frame.RunCommand(cmd::kRedo);
    part = Inserted();
    ASSERT_NE(part, nullptr);

    // Tone +30 and sepia.
    CDibPage* tone = open(Slot::tone);
    control_id::Find<QSlider>(tone, CDibBright::kBrightnessBar)->setValue(130);
    control_id::Find<QAbstractButton>(tone, CDibBright::kSepiaRadio)->click();
    EXPECT_EQ(part->GetEffect().brightness, 30);
    EXPECT_EQ(part->GetEffect().tint, 2);
    EXPECT_EQ(part->GetEffect().tintColor, 0x4080C0u);
    const QColor logo = QColor(render().pixel(logoProbe));
    EXPECT_GT(logo.red(), logo.blue()) << "the blue square is toned sepia";

    // 円形 at 50 %: the part's box becomes the cut-out's around the same centre.
    CDibPage* cut = open(Slot::cutout);
    auto* cutPage = static_cast<CDibFrame*>(cut);
    const RECT cell = adjust::cutout::CellFrame(cutPage->GridRect(), 1);
    QTest::mouseClick(cut, Qt::LeftButton, {}, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    for (const int32_t id : {CDibFrame::kWidthEdit, CDibFrame::kHeightEdit}) {
        auto* edit = control_id::Find<QLineEdit>(cut, id);
        edit->selectAll();
        QTest::keyClicks(edit, "50");
    }
    EXPECT_EQ(part->GetEffect().CutoutShape, 1);
    // With the size fields shown every control fits the pane's page, and the
    // shape grid's last row is clear of the preview.
    EXPECT_THAT(layout_check::Faults(*cut), testing::IsEmpty());
    const RECT grid = cutPage->GridRect();
    const QRect gridFrame(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top);
    EXPECT_TRUE(cut->rect().contains(gridFrame));
    EXPECT_FALSE(gridFrame.intersects(control_id::Find<QWidget>(cut, CDibFrame::kPreview)->geometry()));
    cut->grab().save(QString::fromStdString((test_support::OutputFolder() / "adjust-pane-cutout.png").string()));
    EXPECT_EQ(part->GetEffect().cutoutWidth, 50);
    EXPECT_EQ(part->GetEffect().cutoutHeight, 50);
    const DRect box = part->GetRectPoints();
    EXPECT_NEAR(box.Width(), whole.Width() / 2, 1e-6);
    EXPECT_NEAR(box.Height(), whole.Height() / 2, 1e-6);
    EXPECT_NEAR(box.left + box.right, whole.left + whole.right, 1e-6);
    frame.RunCommand(cmd::kUndo);
    part = Inserted();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetEffect().cutoutHeight, 100) << "the height's change undone alone";
    EXPECT_EQ(part->GetEffect().cutoutWidth, 50);
    for (const Slot slot : {Slot::tone, Slot::transparency, Slot::cutout, Slot::border})
        sheet.Tabs()->setCurrentWidget(sheet.AdjustmentPage(slot));
    QWidget* window = sheet.window();
    window->grab().save(QString::fromStdString((test_support::OutputFolder() / "adjust-pane-border.png").string()));

    // Nothing selected: the adjustment tabs go.
    Card()->Deselect(nullptr);
    sheet.OnSelectionChanged(nullptr);
    for (const Slot slot : {Slot::border, Slot::transparency, Slot::cutout, Slot::tone, Slot::fit})
        EXPECT_EQ(sheet.Tabs()->indexOf(sheet.AdjustmentPage(slot)), -1);
}
