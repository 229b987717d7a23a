// The icon, image and picture-text buttons, and the input method helpers.
#include "app/ui/controls/ButtonFaceRules.h"
#include "app/ui/controls/IconButton.h"
#include "app/ui/controls/ImageButton.h"
#include "app/ui/controls/ImeEdit.h"
#include "app/ui/controls/ImgTextButton.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ImeState.h"
#include "resources/ControlPictures.h"
#include "tests/support/TestSupport.h"
#include "tests/ui_controls/ControlsTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using controls_test::CountColour;
using controls_test::Render;

// Returns a 32-bit RGB image filled with one colour, used as the test bitmaps and masks.
QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

TEST(ButtonFaceRules, FittingArrowsAndCaptions)
{
    // The picture keeps its aspect and is centred. 400x100 fits a 100-wide face as 100x25 at y
    // (100-25)/2 = 37. 100x100 fits a 100x50 face as 50x50 at x 10+(100-50)/2 = 35.
    EXPECT_EQ(FitPicture(QRect(0, 0, 100, 100), QSize(400, 100)), QRect(0, 37, 100, 25));
    EXPECT_EQ(FitPicture(QRect(10, 10, 100, 50), QSize(100, 100)), QRect(35, 10, 50, 50));
    // Centring uses whole pixels: (40-16)/2 = 12 and (20-10)/2 = 5. Oversized bitmaps shrink to
    // the limiting side: 20x40 becomes 10x20 at x 15, and 80x20 becomes 40x10 at y 5.
    EXPECT_EQ(FitBitmap(QRect(0, 0, 40, 20), QSize(16, 10)), QRect(12, 5, 16, 10)); // smaller: own size, centred
    EXPECT_EQ(FitBitmap(QRect(0, 0, 40, 20), QSize(20, 40)), QRect(15, 0, 10, 20));  // too tall
    EXPECT_EQ(FitBitmap(QRect(0, 0, 40, 20), QSize(80, 20)), QRect(0, 5, 40, 10));   // too wide

    // Arrows in a face of 60 x 20 at (0, 0): area (2, 2, 56, 16), f = 15,
    // y0 = 9, x1 = 6, x2 = 13, x3 = 21.
    EXPECT_EQ(ArrowPolygon(QRect(0, 0, 60, 20), 1),
              QPolygon({{6, 9}, {13, 2}, {13, 6}, {21, 6}, {21, 12}, {13, 12}, {13, 16}}));
    // Kind 2 starts from the other end of the same span, x 21, and kind 0 draws no arrow.
    EXPECT_EQ(ArrowPolygon(QRect(0, 0, 60, 20), 2).first(), QPoint(21, 9));
    EXPECT_TRUE(ArrowPolygon(QRect(0, 0, 60, 20), 0).isEmpty());

    EXPECT_EQ(CaptionCharHeight(QSize(100, 20), 50), 17);
    EXPECT_EQ(CaptionCharHeight(QSize(100, 20), 144), 9); // room 72: half of 17, rounded
    // Without an arrow the caption is centred: (100-40)/2 = 30. With an arrow the expected left is
    // 26 + (100-20-40-10)/2 = 26 + 15 = 41.
    EXPECT_EQ(CaptionLeft(QRect(0, 0, 100, 20), 40, false), 30);
    EXPECT_EQ(CaptionLeft(QRect(0, 0, 100, 20), 40, true), 26 + (100 - 20 - 40 - 10) / 2);

    // 0xC0C0C0 is replaced; with a mask the white of the mask becomes transparent.
    QImage bitmap = Solid(QSize(4, 1), QColor(0xC0, 0xC0, 0xC0));
    // A red pixel in pixel 0 checks that only the 0xC0C0C0 grey is replaced by the face colour.
    // The black mask pixel at 0 checks that masked pixels are kept.
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    const QImage faced = ReplaceGrey(bitmap, QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(faced.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(faced.pixel(1, 0), qRgb(0xD4, 0xD0, 0xC8));
    QImage mask = Solid(QSize(4, 1), Qt::white);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    const QImage masked = ApplyMask(bitmap, mask);
    EXPECT_EQ(masked.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(masked.pixel(1, 0)), 0);
}

TEST(OwnerDrawnButtons, IconImageAndPictureText)
{
    // A sticky icon button keeps its pressed look until SetPushState clears it;
    // a plain one ignores SetPushState.
    CIconButton sticky;
    sticky.resize(28, 24);
    sticky.SetIcon(control_pictures::Load("PALETTEU"), true);
    sticky.SetPushState(true, false);
    EXPECT_TRUE(sticky.LooksPressed());
    const QImage pressed = Render(sticky);
    // In the pressed look, the pixel just inside the border shows the palette's dark colour.
    EXPECT_EQ(pressed.pixel(1, 1), sticky.palette().color(QPalette::Dark).rgb()); // shadow frame inside
    sticky.SetPushState(false, false);
    EXPECT_FALSE(sticky.LooksPressed());
    CIconButton plain;
    plain.SetIcon(control_pictures::Load("PALETTEU"), false);
    // SetPushState is ignored here because the icon was set without the sticky flag.
    plain.SetPushState(true, true);
    EXPECT_FALSE(plain.LooksPressed());

    // The image button shows "イメージ" without a picture and when disabled.
    CImageButton image;
    image.resize(104, 104);
    const QRgb face = image.palette().color(QPalette::Button).rgb();
    const QRect middle(20, 40, 64, 24);
    // With no picture, the caption is drawn in black across the middle band.
    EXPECT_GT(CountColour(Render(image), qRgb(0, 0, 0), middle), 10);
    CDIB picture;
    // A blue 400x100 picture is attached.
    ASSERT_EQ(picture.Attach(DibFromQImage(Solid(QSize(400, 100), QColor(0, 0, 255)))), PictureIoResult::ok);
    image.m_picture = &picture;
    const QImage withPicture = Render(image);
    // The face (0, 0, 104, 104) less 2: the picture is 100 x 25, centred.
    EXPECT_EQ(withPicture.pixel(50, 52), qRgb(0, 0, 255));
    EXPECT_EQ(withPicture.pixel(50, 30), face);
    // All 2500 blue pixels lie in (2,39,100,25), so nothing spills outside the fitted rectangle.
    EXPECT_EQ(CountColour(withPicture, qRgb(0, 0, 255), QRect(0, 0, 104, 104)), 100 * 25);
    EXPECT_EQ(CountColour(withPicture, qRgb(0, 0, 255), QRect(2, 39, 100, 25)), 100 * 25);
    image.setEnabled(false);
    // A disabled button draws no picture at all.
    EXPECT_EQ(CountColour(Render(image), qRgb(0, 0, 255), QRect(0, 0, 104, 104)), 0);
    // ClearImage(-1) empties the picture and drops the pointer. A second call with no picture left
    // returns 0.
    image.ClearImage(-1);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(image.m_picture, nullptr);
    EXPECT_EQ(image.ClearImage(0), 0);

    // The picture-text button: a small masked bitmap centred with its grey
    // background transparent; SetText switches back to text mode.
    CImgTextButton button;
    button.resize(60, 30);
    QImage bitmap = Solid(QSize(10, 10), QColor(0xC0, 0xC0, 0xC0));
    QImage mask = Solid(QSize(10, 10), Qt::white);
    // Only row 5 is green, and only row 5 of the mask is black. Every other pixel is grey under
    // white mask.
    for (int i = 0; i < 10; ++i) {
        bitmap.setPixel(i, 5, qRgb(0, 128, 0));
        mask.setPixel(i, 5, qRgb(0, 0, 0));
    }
    ASSERT_EQ(button.LoadBitmaps(bitmap, QImage(), QImage(), mask), 1);
    EXPECT_TRUE(button.InBitmapMode());
    const QImage drawn = Render(button);
    // Exactly 10 green pixels means the 10x10 bitmap is drawn at its own size.
    EXPECT_EQ(CountColour(drawn, qRgb(0, 128, 0), QRect(0, 0, 60, 30)), 10);
    EXPECT_EQ(CountColour(drawn, qRgb(0, 0, 0), QRect(5, 5, 50, 20)), 0); // the masked grey is not drawn
    // Without a first bitmap, loading fails and returns 0.
    EXPECT_EQ(button.LoadBitmaps(QImage(), bitmap, bitmap, QImage()), 0);
    const QString caption = QStringLiteral("とても長いボタンの文字列です");
    // SetText switches the button back to text mode. A caption this long is checked as drawn
    // shrunken at the right, with an arrow counted in the left region.
    button.SetText(&caption, 2);
    EXPECT_FALSE(button.InBitmapMode());
    const QImage text = Render(button);
    EXPECT_GT(CountColour(text, qRgb(0, 0, 0), QRect(28, 4, 28, 22)), 5); // the shrunken caption
    EXPECT_GT(CountColour(text, qRgb(0, 0, 0), QRect(6, 8, 14, 14)), 20); // the arrow

    // Screenshot of the three kinds.
    QWidget row;
    // The row owns the child buttons through their parent pointers.
    row.resize(300, 120);
    auto* toggled = new CIconButton(&row);
    toggled->setGeometry(10, 10, 28, 24);
    toggled->SetIcon(control_pictures::Load("PALETTEU"), true);
    toggled->SetPushState(true, false);
    auto* icon = new CIconButton(&row);
    icon->setGeometry(44, 10, 28, 24);
    icon->SetIcon(control_pictures::Load("PALETTEU"), false);
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(QColor(0x80, 0xC0, 0xFF));
    {
        QPainter painter(&photo);
        painter.setBrush(QColor(0x40, 0x90, 0x40));
        painter.drawEllipse(30, 20, 60, 40);
    }
    CDIB preview;
    ASSERT_EQ(preview.Attach(DibFromQImage(photo)), PictureIoResult::ok);
    auto* withImage = new CImageButton(&row);
    withImage->setGeometry(90, 10, 90, 60);
    withImage->m_picture = &preview;
    auto* withoutImage = new CImageButton(&row);
    withoutImage->setGeometry(190, 10, 60, 60);
    auto* back = new CImgTextButton(&row);
    back->setGeometry(10, 80, 150, 30);
    const QString backCaption = QStringLiteral("戻る");
    back->SetText(&backCaption, 1);
    auto* masked = new CImgTextButton(&row);
    masked->setGeometry(170, 80, 60, 30);
    masked->LoadBitmaps(bitmap, QImage(), QImage(), mask);
    // The image is written to the test output folder, and the save must succeed.
    const auto file = test_support::OutputFolder() / "ui_controls-owner-drawn-buttons.png";
    EXPECT_TRUE(row.grab().save(QString::fromStdString(file.string())));
    // preview is destroyed before row, so the button's pointer to it is cleared first.
    withImage->m_picture = nullptr;
}

TEST(ImeReading, KanaPreeditBeforeTheCommitIsTheReading)
{
    ImeReadingCapture capture;
    // Preedit text alone yields nothing. The last all-kana preedit is kept as the reading, even
    // after conversion replaces it.
    EXPECT_FALSE(capture.OnInputMethod(QStringLiteral("や"), {}));
    EXPECT_FALSE(capture.OnInputMethod(QStringLiteral("やまだ"), {}));
    EXPECT_FALSE(capture.OnInputMethod(QStringLiteral("山田"), {})); // converted: the kana is kept
    EXPECT_EQ(capture.OnInputMethod({}, QStringLiteral("山田")), QStringLiteral("ヤマダ"));
    // A commit without a composition (no reading string) gives nothing.
    EXPECT_FALSE(capture.OnInputMethod({}, QStringLiteral("abc")));
    // An abandoned composition leaves no reading behind.
    EXPECT_FALSE(capture.OnInputMethod(QStringLiteral("たろう"), {}));
    // An empty event with neither preedit nor commit drops the kept reading, so the next commit
    // yields nothing.
    EXPECT_FALSE(capture.OnInputMethod({}, {}));
    EXPECT_FALSE(capture.OnInputMethod({}, QStringLiteral("x")));
    // Half-width kana with the long mark counts as kana, and any Latin letter makes the text fail.
    EXPECT_TRUE(IsKanaText(QStringLiteral("ｶﾀｶﾅー")));
    EXPECT_FALSE(IsKanaText(QStringLiteral("かa")));
}

namespace {
class ReadingDialog : public QDialog, public ImeReadingTarget {
public:
    // Collects every reading the edit forwards, in order.
    void OnImeReading(const std::string& reading) override { readings.push_back(reading); }
    std::vector<std::string> readings;
};

void Compose(QWidget& edit, const QString& preedit, const QString& commit)
{
    // Sends one input method event. The commit string is set only when non-empty, and sendEvent
    // delivers it synchronously.
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty())
        event.setCommitString(commit);
    QApplication::sendEvent(&edit, &event);
}
} // namespace

TEST(ImeEdit, ForwardsReadingsToItsDialog)
{
    ReadingDialog dialog;
    auto* edit = new CImeEdit;
    // Attach with kind 0 binds the edit under id 1049 inside the dialog, where control_id::Find
    // locates it.
    ASSERT_TRUE(edit->Attach(1049, &dialog, 0));
    EXPECT_EQ(control_id::Find<CImeEdit>(&dialog, 1049), edit);
    Compose(*edit, QStringLiteral("すずき"), {});
    Compose(*edit, QStringLiteral("鈴木"), {});
    Compose(*edit, {}, QStringLiteral("鈴木"));
    // The text concatenates both commits. The dialog hears only one reading, because the second
    // commit had no composition before it.
    Compose(*edit, {}, QStringLiteral("一郎")); // no composition seen: no reading
    EXPECT_EQ(edit->text(), QStringLiteral("鈴木一郎"));
    ASSERT_EQ(dialog.readings.size(), 1u);
    // Readings are compared as the CP932 bytes made by cp932::FromUtf8.
    EXPECT_EQ(dialog.readings[0], cp932::FromUtf8("スズキ"));
    EXPECT_EQ(edit->Reading(), cp932::FromUtf8("スズキ"));

    // The edit part of a combo box sends its readings to the dialog.
    ReadingDialog other;
    auto* combo = control_id::Set(new QComboBox(&other), 1050);
    auto* comboEdit = new CImeEdit;
    // Kind 1 makes the edit the line edit of the combo box with id 1050.
    ASSERT_TRUE(comboEdit->Attach(1050, &other, 1));
    EXPECT_EQ(combo->lineEdit(), comboEdit);
    Compose(*comboEdit, QStringLiteral("かな"), {});
    Compose(*comboEdit, {}, QStringLiteral("仮名"));
    EXPECT_EQ(other.readings, std::vector<std::string>{cp932::FromUtf8("カナ")});
    CImeEdit loose;
    // Attach fails when no control has the id, and it fails with kind 2.
    EXPECT_FALSE(loose.Attach(1051, &other, 1));
    EXPECT_FALSE(loose.Attach(1050, &other, 2));
}

TEST(ImeState, SavesOnceAndRestores)
{
    QWidget field;
    // The starting state is an input method disabled on the field, which Restore must bring back.
    field.setAttribute(Qt::WA_InputMethodEnabled, false); // input method closed
    {
        CImeState state(&field, 0, 0);
        // The first SetMode saves the state and enables the input method for hiragana. Mode 3 sets
        // Latin-only hints.
        EXPECT_EQ(state.SetMode(CImeState::kHiragana, 1), 1);
        EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_EQ(state.SetMode(3, 0), 1); // alphanumeric: Latin-only hints
        EXPECT_TRUE(field.inputMethodHints() & Qt::ImhLatinOnly);
        // Save returns 0 while a saved state is already held.
        EXPECT_EQ(state.Save(), 0); // already kept
        state.Restore();
        // Restore brings back the closed input method and no hints, and drops the saved state.
        EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_EQ(field.inputMethodHints(), Qt::ImhNone);
        EXPECT_FALSE(state.IsSaved());
        // This SetMode saves again, so the destructor has a state to restore.
        state.SetMode(3, 0);
    } // the destructor restores too
    EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(field.inputMethodHints(), Qt::ImhNone);

    CImeState none(nullptr, 1, 0);
    // With no widget, nothing is saved and SetMode reports 0.
    EXPECT_EQ(none.Save(), 0);
    EXPECT_EQ(none.SetMode(1, 1), 0);
    EXPECT_FALSE(none.IsSaved());
}
