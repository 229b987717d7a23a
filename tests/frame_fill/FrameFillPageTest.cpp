// The decorative-frame fill page: its rules without widgets, the page on a
// sheet that applies every change to a 1-bit frame, and the frame drawn
// with the fill it got (its black pixels take the fill, 0xFEFEFE stays
// see-through).
#include "app/panes/photo/PhotoFrameStylePage.h"
#include "app/ui/controls/GradientPicker.h"
#include "framework/bitmap/PackedDib.h"
#include "framework/params/GradientFill.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ColorPalette.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The picture's see-through colour. MakeFrame registers it as transparent, and FramePicture paints
// the right half with it, so rendered pixels there must still show kGround.
constexpr COLORREF kSeeThrough = 0xFEFEFE;
// The card colour Render fills first; any pixel still equal to it after drawing was not covered by
// the frame.
constexpr QRgb kGround = qRgb(0, 160, 0);

// A 40 x 20 one-bit frame: its left half black (the frame), the rest the
// see-through colour.
DibBlock FramePicture()
{
    // A 40 x 20, 1-bit picture with a two-entry colour table. Index 0 is black and is the part
    // that takes the fill; index 1 is see-through.
    DibBlock mono = MakeDib(BITMAPINFOHEADER{}, 40, 20, 1, nullptr, 2);
    const DibView view = *DibView::Of(mono);
    view.SetColor(0, 0x000000);
    view.SetColor(1, kSeeThrough);
    // Writes index 1 into columns 20-39 of each of the 20 rows.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 20; x < 40; ++x)
            DibView::SetIndexAt(view.Row(y), x, 1, 1);
    return mono;
}

// A frame on the card as the sheets lay it: 80 x 40 units, its see-through
// colour made transparent.
std::unique_ptr<CVxImageParts> MakeFrame(DibBlock picture)
{
    auto frame = std::make_unique<CVxImageParts>();
    // 1 means the picture was taken; any other result fails the test here.
    EXPECT_EQ(frame->SetPictureDib(std::move(picture)), 1);
    frame->SetDecoFrame(1);
    // The checks later read frame pixels at x 2, 10 and 37 and see-through pixels at x 60 and 70
    // within this rectangle.
    frame->SetRectPoints({0, 0, 80, 40});
    ImageEffect effect;
    effect.flags = kEffectTransparent;
    // Only the first of the four transparent slots is used; the rest hold kNoColor.
    effect.transparentColors = {kSeeThrough, kNoColor, kNoColor, kNoColor};
    frame->SetParam(propImageEffect, &effect, 0);
    // Applies the frame's current fill to its black pixels, as PageChanged does after each change,
    // so the frame is coloured before the first Draw.
    frame->RecolourFrame();
    return frame;
}

COLORREF At(const QImage& image, int x, int y)
{
    // Turns Qt's pixel into a COLORREF so it compares directly with fill and palette colours.
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The frame drawn over a green card.
QImage Render(CVxImageParts& frame)
{
    // Larger than the frame, so uncovered pixels keep kGround.
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(kGround);
    GdiDC dc(image);
    frame.Draw(dc, nullptr);
    return image;
}

// A sheet that owns a frame and applies the page's fill to it on each change.
struct Sheet : CFrameFillOwner {
    std::unique_ptr<CVxImageParts> frame;
    CPhotoFrameStylePage* page = nullptr;
    int32_t changes = 0;

    CVxImageParts* GetCurrentFrame() override { return frame.get(); }
    void PageChanged(int32_t kind, int32_t argument) override
    {
        // Every change the page reports here must be kind 3 with argument 0.
        EXPECT_EQ(kind, 3);
        EXPECT_EQ(argument, 0);
        ++changes;
        // Starts from the frame's own fill, so GetFill overwrites only what the current choice
        // owns.
        FILL_PARAM fill = frame->GetFrameFill();
        CVxImageItem* pattern = nullptr;
        // On any result other than 1, ASSERT returns from PageChanged before the frame is touched.
        ASSERT_EQ(page->GetFill(pattern, fill), 1);
        frame->SetFrameFill(fill);
        // A pattern comes back only for the picture choice; for the other choices the frame keeps
        // its pattern.
        if (pattern)
            frame->SetFramePattern(*pattern);
        frame->RecolourFrame();
    }
};

class FrameFillPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ColorPalette is shared by all tests and one test edits it, so each test starts from the
        // default table.
        ResetPaletteToDefault();
        m_sheet.frame = MakeFrame(FramePicture());
        // The page gets the sheet at construction; the sheet gets the page pointer afterwards so
        // that PageChanged can call GetFill.
        m_page = std::make_unique<CPhotoFrameStylePage>(&m_sheet);
        m_sheet.page = m_page.get();
        m_page->resize(280, 420);
    }
    // Finds a page control by its id, as a QAbstractButton unless another type is given.
    template <class W = QAbstractButton> W* Control(int32_t id) { return control_id::Find<W>(m_page.get(), id); }
    // The fill as the frame holds it now, that is, after the last PageChanged.
    const FILL_PARAM& Fill() const { return m_sheet.frame->GetFrameFill(); }

    Sheet m_sheet;
    std::unique_ptr<CPhotoFrameStylePage> m_page;
};

// --- The rules -----------------------------------------------------------------------

TEST(FrameFillRules, FillTypeSetsTheChoiceAndOthersKeepIt)
{
    PhotoFrameStyleLogic logic;
    // A fresh logic starts on the solid choice with no colour, and its pattern colour is the
    // see-through colour.
    EXPECT_EQ(logic.choice, PhotoFrameStyleLogic::kSolid);
    EXPECT_EQ(logic.colour, PhotoFrameStyleLogic::kNoColour);
    EXPECT_EQ(logic.fill.patternColor, kSeeThrough);
    // Gradient and hatch share choice 1, picture and none go to choice 2, and solid is 0. Every
    // SetFill takes the face colour whatever the type, and the last row shows the choice moving
    // back from 2 to 0.
    const struct {
        int32_t type;
        int32_t choice;
    } cases[] = {{fillGradient, 1}, {fillHatch, 1}, {fillSolid, 0}, {fillPicture, 2}, {fillNone, 2}, {fillSolid, 0}};
    for (const auto& c : cases) {
        FILL_PARAM fill;
        fill.mode = c.type;
        fill.faceColor = 0x123456;
        logic.SetFill(fill, nullptr);
        EXPECT_EQ(logic.choice, c.choice) << "type " << c.type;
        EXPECT_EQ(logic.colour, 0x123456u);
    }
}

TEST(FrameFillRules, WritesOnlyWhatTheChoiceOwns)
{
    PhotoFrameStyleLogic logic;
    FILL_PARAM loaded;
    loaded.mode = fillGradient;
    loaded.gradientAngle = 22.5;
    loaded.gradientCenter = {33.7, 66.2};
    loaded.stopColors[0] = 0x0000FF;
    logic.SetFill(loaded, nullptr);

    FILL_PARAM out;
    // These values belong to other choices or to the bitmap side, so writing a gradient must leave
    // them as they are.
    out.tileSide = 77;
    out.faceColor = 0xABCDEF;
    out.hatchKind = 5;
    CVxImageItem* pattern = nullptr;
    logic.WriteFill(out, pattern);
    EXPECT_EQ(out.mode, fillGradient);
    // 22.5 becomes 22, and the centre 33.7, 66.2 becomes 33, 66, so the values are cut to whole
    // numbers rather than rounded.
    EXPECT_EQ(out.gradientAngle, 22.0); // whole degrees
    EXPECT_EQ(out.gradientCenter.x, 33.0);
    EXPECT_EQ(out.gradientCenter.y, 66.0);
    EXPECT_EQ(out.stopColors[0], 0x0000FFu);
    // The bitmap side and what belongs to other choices stay as prepared.
    EXPECT_EQ(out.tileSide, 77);
    EXPECT_EQ(out.faceColor, 0xABCDEFu);
    EXPECT_EQ(out.hatchKind, 5);
    EXPECT_EQ(pattern, nullptr);

    // On the solid choice WriteFill writes only the mode and the face colour, so the angle 9 set
    // beforehand survives.
    logic.Choose(PhotoFrameStyleLogic::kSolid);
    logic.colour = 0x00FF00;
    out = FILL_PARAM{};
    out.gradientAngle = 9;
    logic.WriteFill(out, pattern);
    EXPECT_EQ(out.mode, fillSolid);
    EXPECT_EQ(out.faceColor, 0x00FF00u);
    EXPECT_EQ(out.gradientAngle, 9.0);
}

TEST(FrameFillRules, PictureChoiceNeedsAPicture)
{
    PhotoFrameStyleLogic logic;
    FILL_PARAM fill;
    fill.mode = fillPicture;
    // With a picture fill but no pattern, the page may not be left and reports no change.
    logic.SetFill(fill, nullptr);
    EXPECT_FALSE(logic.CanLeave());
    EXPECT_FALSE(logic.ShouldNotify());
    // A file that is no picture changes nothing.
    const auto folder = test_support::FreshFolder("frame-fill-rules");
    const auto bad = folder / "bad.png";
    // Writes a text file under a .png name.
    std::ofstream(bad) << "not a picture";
    EXPECT_FALSE(logic.LoadPattern(bad));
    EXPECT_EQ(logic.pattern, nullptr);

    const auto good = folder / "good.png";
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(good.string())));
    // A 4 x 4 red PNG loads, so the picture choice now has a pattern and leaving and reporting are
    // allowed.
    ASSERT_TRUE(logic.LoadPattern(good));
    EXPECT_TRUE(logic.CanLeave());
    EXPECT_TRUE(logic.ShouldNotify());
    // A failed load after a good one leaves the earlier pattern in place.
    EXPECT_FALSE(logic.LoadPattern(bad));
    ASSERT_NE(logic.pattern, nullptr);
    EXPECT_NE(logic.pattern->GetDib(), nullptr); // the earlier picture kept
    FILL_PARAM out;
    CVxImageItem* pattern = nullptr;
    // With the picture choice, WriteFill hands out the pointer held by logic.pattern.
    logic.WriteFill(out, pattern);
    EXPECT_EQ(out.mode, fillPicture);
    EXPECT_EQ(pattern, logic.pattern.get());
}

TEST(FrameFillRules, ColourTipStaysOnTheScreen)
{
    // The cell is 16 wide, so an eighth is 2 and three sides and an eighth is 50, giving
    // (102,150). At y 550 the tip would end at 640, past 600, so it sits above the cell's lower
    // edge: 566 - 40 = 526. At x 780 the tip would reach 842, so x becomes 800 - 60 = 740.
    const QRect screen(0, 0, 800, 600);
    const QSize tip(60, 40);
    const struct {
        QRect cell;
        QPoint at;
    } cases[] = {
        {QRect(100, 100, 16, 16), QPoint(102, 150)}, // an eighth right, three sides and an eighth down
        {QRect(100, 550, 16, 16), QPoint(102, 526)}, // past the bottom: above the cell's lower edge
        {QRect(780, 100, 16, 16), QPoint(740, 150)}, // past the right edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(PalettePicker::TipPlace(c.cell, screen, tip), c.at) << c.cell.x() << "," << c.cell.y();
}

// --- The page on its sheet ---------------------------------------------------------

TEST_F(FrameFillPage, NothingToChooseWithoutAOneBitFrame)
{
    FILL_PARAM untouched;
    untouched.faceColor = 0x445566;
    CVxImageItem* pattern = nullptr;
    // Before it is shown, the page returns 0 from GetFill and leaves the fill as it was given.
    EXPECT_EQ(m_page->GetFill(pattern, untouched), 0); // not shown yet
    EXPECT_EQ(untouched.faceColor, 0x445566u);

    // A colour frame and no frame at all.
    DibBlock colour = MakePackedDib24(8, 8);
    // The 24-bit picture is not recolourable, so IsRecolourableFrame gives 0 once the page is
    // shown.
    m_sheet.frame = MakeFrame(std::move(colour));
    m_page->show();
    EXPECT_EQ(m_page->IsRecolourableFrame(), 0);
    m_sheet.frame.reset();
    // With no frame at all, OnSetActive also gives 0: the fill radios are disabled, and the
    // palette edit, image button and picker are hidden.
    m_page->OnSetActive();
    EXPECT_EQ(m_page->IsRecolourableFrame(), 0);
    for (int32_t id : {CPhotoFrameStylePage::kSolidRadio, CPhotoFrameStylePage::kGradientRadio})
        EXPECT_FALSE(Control(id)->isEnabled());
    for (int32_t id : {CPhotoFrameStylePage::kPaletteEdit, CPhotoFrameStylePage::kImageButton})
        EXPECT_FALSE(Control(id)->isVisible());
    EXPECT_FALSE(m_page->Picker()->isVisible());
    // A click where the grid would be reports nothing.
    QTest::mouseClick(m_page.get(), Qt::LeftButton, {}, m_page->Palette().grid.CellRect(5).center());
    // A click over cell 5 of the grid while it is off calls PageChanged no times.
    EXPECT_EQ(m_sheet.changes, 0);
}

TEST_F(FrameFillPage, PaletteClickRecoloursTheFrame)
{
    m_page->show();
    ASSERT_EQ(m_page->IsRecolourableFrame(), 1);
    EXPECT_TRUE(Control<QRadioButton>(CPhotoFrameStylePage::kSolidRadio)->isChecked());
    EXPECT_TRUE(Control(CPhotoFrameStylePage::kPaletteEdit)->isVisible());
    EXPECT_FALSE(Control(CPhotoFrameStylePage::kPictureRadio)->isVisible());
    // The frame's black is the colour of the palette's first black cell.
    EXPECT_EQ(m_page->Palette().HotCell(), HotCellOfColour(0x000000));

    // Hovering highlights the cell and shows its colour; leaving the grid
    // returns the highlight to the current colour's cell.
    const PaletteGrid& grid = m_page->Palette().grid;
    // Row 3, column 7 of the palette grid.
    const int32_t cell = 3 * kPaletteColumns + 7;
    QTest::mouseMove(m_page.get(), grid.CellRect(cell).center());
    EXPECT_EQ(m_page->Palette().HotCell(), cell);
    EXPECT_TRUE(m_page->Palette().Tip().IsCreated());
    EXPECT_EQ(m_page->Palette().Tip().Colour(), PaletteColour(cell));
    // Three pixels past the grid's bottom-right corner lies outside every cell.
    QTest::mouseMove(m_page.get(), grid.Bounds().bottomRight() + QPoint(3, 3));
    EXPECT_EQ(m_page->Palette().HotCell(), HotCellOfColour(0x000000));
    EXPECT_FALSE(m_page->Palette().Tip().IsCreated());

    // The click sets a solid fill of that cell's colour and calls PageChanged once, which
    // recolours the frame.
    QTest::mouseClick(m_page.get(), Qt::LeftButton, {}, grid.CellRect(cell).center());
    EXPECT_EQ(m_sheet.changes, 1);
    EXPECT_EQ(Fill().mode, fillSolid);
    EXPECT_EQ(Fill().faceColor, PaletteColour(cell));
    const QImage image = Render(*m_sheet.frame);
    EXPECT_EQ(At(image, 10, 20), PaletteColour(cell));  // a black frame pixel
    EXPECT_EQ(image.pixel(60, 20), kGround);              // see-through
}

TEST_F(FrameFillPage, CancelledPaletteEditorWritesThePaletteBack)
{
    m_page->show();
    // Entry 0 is changed first so the table differs from the built-in palette that button 1102
    // restores.
    ColorPalette()[0] = 0x12;
    const PaletteTable before = ColorPalette();
    // Cancel is answered first, then OK. Each time the dialog presses 1102, so the table changes
    // inside the editor. Cancelling must restore the table taken before, and accepting leaves
    // entry 0 at 0.
    for (const int32_t answer : {int32_t(message_box::idCancel), int32_t(message_box::idOk)}) {
        modal_dialog::ScopedAnswerer editor([answer](QDialog& dialog) {
            control_id::Find<QAbstractButton>(&dialog, 1102)->click(); // back to the built-in palette
            return answer;
        });
        Control(CPhotoFrameStylePage::kPaletteEdit)->click();
        if (answer == message_box::idCancel) {
            EXPECT_EQ(ColorPalette(), before);
        }
    }
    EXPECT_EQ(ColorPalette()[0], 0);
}

TEST_F(FrameFillPage, StyleCellsAndResetOnTheGradient)
{
    m_page->show();
    // The radio click is a change of its own: one PageChanged, gradient mode, the picker shown and
    // the palette edit hidden.
    Control(CPhotoFrameStylePage::kGradientRadio)->click();
    EXPECT_EQ(m_sheet.changes, 1);
    EXPECT_EQ(Fill().mode, fillGradient);
    EXPECT_TRUE(m_page->Picker()->isVisible());
    EXPECT_FALSE(Control(CPhotoFrameStylePage::kPaletteEdit)->isVisible());

    // Cell 4 gives kind 6, angle 180, centre 50,50, detail word 1 of 10 in its high 16 bits
    // (0x000A0000) and detail word 2 of 50. The stops from the frame's fill are kept.
    m_page->Picker()->ChooseCell(4); // row 0, column 4
    EXPECT_EQ(Fill().gradientKind, 6);
    EXPECT_EQ(Fill().gradientAngle, 180.0);
    EXPECT_EQ(Fill().gradientCenter.x, 50.0);
    EXPECT_EQ(Fill().gradientCenter.y, 50.0);
    EXPECT_EQ(Fill().detailWord1, 0x000A0000);
    EXPECT_EQ(Fill().detailWord2, 50);
    EXPECT_EQ(Fill().stopColors[0], 0x000000u); // the stops stay
    EXPECT_EQ(Fill().stopColors[1], 0xFFFFFFu);
    EXPECT_EQ(Fill().tileSide, 256);

    // Reset writes two stops from 0x090000 to white, with kind 0 and zero details. Together with
    // the radio click and the cell choice, that makes three changes.
    Control(GradientPicker::kReset)->click();
    EXPECT_EQ(Fill().gradientKind, 0);
    EXPECT_EQ(Fill().stopCount, 2);
    EXPECT_EQ(Fill().stopPositions[0], 0);
    EXPECT_EQ(Fill().stopColors[0], 0x090000u);
    EXPECT_EQ(Fill().stopPositions[1], 100);
    EXPECT_EQ(Fill().stopColors[1], 0xFFFFFFu);
    EXPECT_EQ(Fill().detailWord1, 0);
    EXPECT_EQ(Fill().detailWord2, 0);
    EXPECT_EQ(m_page->Logic().gradient.selectedCell, 0);
    EXPECT_EQ(m_sheet.changes, 3);
}

TEST_F(FrameFillPage, FrameAngleComesBackWhole)
{
    // A three-stop gradient with a half-degree angle, written straight to the frame.
    FILL_PARAM fill = Fill();
    fill.mode = fillGradient;
    fill.gradientAngle = 22.5;
    fill.stopCount = 3;
    fill.stopPositions[1] = 30;
    fill.stopPositions[2] = 100;
    fill.stopColors[0] = 0x0000FF, fill.stopColors[1] = 0x00FF00, fill.stopColors[2] = 0xFF0000;
    m_sheet.frame->SetFrameFill(fill);
    m_page->show(); // reloads from the frame
    EXPECT_TRUE(Control<QRadioButton>(CPhotoFrameStylePage::kGradientRadio)->isChecked());
    // Reverse mirrors both the positions and the colours: the stop at 30 moves to 100 - 30 = 70.
    // The fill written back has its angle cut from 22.5 to 22.
    Control(GradientPicker::kReverse)->click();
    EXPECT_EQ(Fill().gradientAngle, 22.0);
    EXPECT_EQ(Fill().stopPositions[1], 70);
    EXPECT_EQ(Fill().stopColors[0], 0xFF0000u);
    EXPECT_EQ(Fill().stopColors[1], 0x00FF00u);
    EXPECT_EQ(Fill().stopColors[2], 0x0000FFu);
}

TEST_F(FrameFillPage, GradientRecoloursTheFrame)
{
    // Both stops are blue, so every frame pixel must be exactly blue after the first write.
    FILL_PARAM fill = Fill();
    fill.mode = fillGradient;
    fill.stopColors[0] = 0x0000FF;
    fill.stopColors[1] = 0x0000FF;
    m_sheet.frame->SetFrameFill(fill);
    m_page->show();
    // Choosing the cell is the step that calls PageChanged and puts the fill on the frame.
    m_page->Picker()->ChooseCell(0);
    EXPECT_EQ(Fill().mode, fillGradient);
    QImage image = Render(*m_sheet.frame);
    EXPECT_EQ(At(image, 10, 20), 0x0000FFu);
    EXPECT_EQ(image.pixel(60, 20), kGround);

    // A two-colour gradient from left to right: the frame's pixels differ
    // along it and none is black.
    fill.stopColors[1] = 0xFF0000;
    // SetFill only loads the page; the ChooseCell after it writes the fill to the frame.
    m_page->SetFill(fill, nullptr);
    m_page->Picker()->ChooseCell(0);
    image = Render(*m_sheet.frame);
    // x 2 and x 37 both lie in the frame's black half, far apart along a left-to-right gradient.
    EXPECT_NE(At(image, 2, 20), At(image, 37, 20));
    EXPECT_NE(At(image, 2, 20), 0x000000u);
    EXPECT_EQ(image.pixel(70, 5), kGround);
}

TEST_F(FrameFillPage, PatternFromAFrameAndFromAFile)
{
    const auto folder = test_support::FreshFolder("frame-fill-pattern");
    const auto file = folder / "pattern.png";
    QImage magenta(6, 6, QImage::Format_RGB32);
    magenta.fill(qRgb(255, 0, 255));
    ASSERT_TRUE(magenta.save(QString::fromStdString(file.string())));

    // A frame whose fill is a picture without one: the page cannot be left.
    FILL_PARAM fill = Fill();
    fill.mode = fillPicture;
    m_sheet.frame->SetFrameFill(fill);
    m_page->show();
    EXPECT_TRUE(Control(CPhotoFrameStylePage::kImageButton)->isVisible());
    std::vector<std::string> messages;
    {
        message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
            messages.push_back(r.text);
            return int32_t(message_box::idOk);
        });
        // Leaving with a picture fill and no picture shows one message and is refused.
        EXPECT_FALSE(m_page->OnKillActive());
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], cp932::FromUtf8("イメージを指定してください。"));

    // Clears the image folder in the user profile, so the later check proves the dialog stored the
    // folder the file came from.
    Profile::User().WriteString("Inport", "ImageFileDirectory", "");
    {
        // Answers the file dialog by selecting the 6 x 6 magenta PNG.
        modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(files.windowTitle(), QString::fromUtf8("イメージファイルの読み込み"));
            files.selectFile(QString::fromStdString(file.string()));
            return int32_t(QDialog::Accepted);
        });
        Control(CPhotoFrameStylePage::kImageButton)->click();
    }
    EXPECT_EQ(Profile::User().GetString("Inport", "ImageFileDirectory", {}), cp932::FromUtf8(folder.string()));
    // Loading the file counts as one change and puts the pattern on the frame.
    EXPECT_EQ(m_sheet.changes, 1);
    EXPECT_TRUE(m_page->OnKillActive());
    EXPECT_EQ(Fill().mode, fillPicture);
    ASSERT_NE(m_sheet.frame->GetFramePattern(), nullptr);
    const QImage image = Render(*m_sheet.frame);
    EXPECT_EQ(At(image, 10, 20), RGB(255, 0, 255));
    EXPECT_EQ(image.pixel(60, 20), kGround);

    // Shown again, the page takes the frame's own pattern.
    m_page->hide();
    m_page->show();
    ASSERT_NE(m_page->Logic().pattern, nullptr);
    EXPECT_TRUE(m_page->OnKillActive());
}

TEST_F(FrameFillPage, TabComesBackWithoutAPicture)
{
    FILL_PARAM fill = Fill();
    fill.mode = fillPicture;
    m_sheet.frame->SetFrameFill(fill);
    QTabWidget tabs;
    // addTab hands the page to the tab widget, so m_page releases it.
    auto* page = m_page.release();
    tabs.addTab(new QWidget, QStringLiteral("飾り枠"));
    tabs.addTab(page, QStringLiteral("飾り枠塗り色"));
    tabs.show();
    tabs.setCurrentWidget(page);
    int32_t messages = 0;
    message_box::ScopedAnswerer answer([&](const message_box::Request&) {
        ++messages;
        return int32_t(message_box::idOk);
    });
    // Switching tabs runs the leave check: one message, and the tab stays on the page.
    tabs.setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(tabs.currentWidget(), page);
    // Closing the whole sheet is no tab change.
    tabs.hide();
    // Hiding the tab widget shows no further message.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, 1);
}

TEST_F(FrameFillPage, Screenshots)
{
    // Saves four states to OutputFolder: the colour page with cell 30 hovered, gradient cell 4
    // together with the rendered frame enlarged to 400 x 200, the picture choice, and the page
    // with no frame.
    m_page->show();
    const auto folder = test_support::OutputFolder();
    QTest::mouseMove(m_page.get(), m_page->Palette().grid.CellRect(30).center());
    ASSERT_TRUE(m_page->grab().save(QString::fromStdString((folder / "frame-fill-colour.png").string())));
    Control(CPhotoFrameStylePage::kGradientRadio)->click();
    m_page->Picker()->ChooseCell(4);
    ASSERT_TRUE(m_page->grab().save(QString::fromStdString((folder / "frame-fill-gradient.png").string())));
    QImage frame = Render(*m_sheet.frame);
    ASSERT_TRUE(frame.scaled(400, 200).save(QString::fromStdString((folder / "frame-fill-rendered.png").string())));
    FILL_PARAM picture = Fill();
    picture.mode = fillPicture;
    m_sheet.frame->SetFrameFill(picture);
    m_page->OnSetActive();
    ASSERT_TRUE(m_page->grab().save(QString::fromStdString((folder / "frame-fill-picture.png").string())));
    m_sheet.frame.reset();
    m_page->OnSetActive();
    ASSERT_TRUE(m_page->grab().save(QString::fromStdString((folder / "frame-fill-disabled.png").string())));
}

} // namespace
