// The editing view as a widget: the frame it paints for the default paper's
// card and for the whole sheet (pixels probed, pictures saved), the guide
// lines kept in the profile, zoom at the limits and what an edit repaints.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "framework/render/DeviceCopy.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGrid = 0x00A0A0;      // olive
constexpr COLORREF kGuide = 0xFF00FF;     // magenta
constexpr COLORREF kMargin = 0x0000FF;    // red
constexpr COLORREF kDesk = 0xFFFFE0;
constexpr COLORREF kWhite = 0xFFFFFF;


COLORREF ColourAt(const QImage& image, POINT device)
{
    if (!image.valid(device.x, device.y))
        return 0xFFFFFFFFu;
    const QRgb rgb = image.pixel(device.x, device.y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int32_t CountColour(const QImage& image, const QRect& area, COLORREF colour)
{
    int32_t count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += ColourAt(image, POINT{x, y}) == colour;
    return count;
}

class EditingView : public testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::FreshFolder("editing_view");
        profile = std::make_unique<Profile>(folder / "user.ini", false);
        profile->WriteInt("Config", "GridUse", 1);
        profile->WriteInt("Config", "GridPitch", 100);
        profile->WriteInt("Config", "GridColor", int32_t(kGrid));
        profile->WriteInt("Config", "GuidelineColor", int32_t(kGuide));
        profile->WriteInt("Config", "GuidelineData", 1);
        profile->WriteString("Config", "GuidelineHorzPos", "0.0");
        profile->WriteString("Config", "GuidelineVertPos", "100.0");
        // The default paper of a first run: 2 x 5 cards of 90 x 55 mm on A4.
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        view = std::make_unique<CKadri7View>(doc, nullptr, *profile);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
        view->ResetToFirstCard(1);
    }

    QImage Frame() { return view->RenderBuffer().copy(); }
    POINT Device(double x, double y) { return view->Mapping().LogicalToDevice(DPoint{x, y}.ToPoint()); }
    void Save(const char* name)
    {
        const std::filesystem::path out = test_support::OutputFolder() / "view";
        std::filesystem::create_directories(out);
        QApplication::processEvents();
        // Named after the platform: offscreen in the ordinary run, xcb under Xvfb.
        const QString file = QString::fromStdString((out / name).string()) + "_" + QGuiApplication::platformName() + ".png";
        view->grab().save(file);
    }

    std::filesystem::path folder;
    std::unique_ptr<Profile> profile;
    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
};

} // namespace

TEST_F(EditingView, CardAtHundredPercentWithGridAndGuidelines)
{
    view->SetZoomPreset(32928);
    ASSERT_EQ(view->GetFitZoom(), 100.0);
    CVxPartsPage* card = view->GetCurrentCard();
    ASSERT_NE(card, nullptr);
    card->AddPart(new CVxRectParts(DRect{-300, -200, -100, -50}));
    view->InvalidateAll(true);
    const QImage frame = Frame();
    Save("card_100");

    // Desk around the card, white paper inside.
    EXPECT_EQ(ColourAt(frame, Device(-600, -400)), kDesk);
    EXPECT_EQ(ColourAt(frame, Device(-420, -250)), kWhite);
    // Grid lines every 10 mm from the card's left and top edges.
    EXPECT_EQ(ColourAt(frame, Device(-350, 200)), kGrid);
    EXPECT_EQ(ColourAt(frame, Device(400, -175)), kGrid);
    EXPECT_NE(ColourAt(frame, Device(-400, 200)), kGrid);
    // Guide lines at y = 0 and x = 100, across the whole client area.
    EXPECT_EQ(ColourAt(frame, Device(-420, 0)), kGuide);
    EXPECT_EQ(ColourAt(frame, Device(-700, 0)), kGuide);
    EXPECT_EQ(ColourAt(frame, Device(100, 260)), kGuide);
    EXPECT_EQ(ColourAt(frame, Device(100, -500)), kGuide);
    const QRect row(0, Device(0, 0).y, frame.width(), 1);
    EXPECT_GT(CountColour(frame, row, kGuide), frame.width() * 9 / 10);
    // The card's outline is black.
    EXPECT_EQ(ColourAt(frame, Device(-450, 100)), 0u);
}

TEST_F(EditingView, WholeSheetWithPrintableArea)
{
    PrinterMetrics metrics;
    metrics.valid = 1;
    metrics.offsetX = 50;
    metrics.offsetY = 60;
    metrics.width = 2000;
    metrics.height = 2850;
    view->SetPrinterMetrics(metrics);
    view->ExecuteCommand(32940); // sheet view
    ASSERT_EQ(view->IsSheetView(), 1);
    ASSERT_EQ(view->GetZoomMode(), 3);
    const QImage frame = Frame();
    Save("sheet_fit");
    // The printable area: 5 mm from the left, 6 mm from the top of the
    // sheet (-1050, -1485), a dotted red frame.
    const POINT topLeft = Device(-1050 + 50, -1485 + 60);
    const POINT bottomRight = Device(-1050 + 2050, -1485 + 2910);
    EXPECT_GT(CountColour(frame, QRect(topLeft.x + 5, topLeft.y, bottomRight.x - topLeft.x - 10, 1), kMargin), 20);
    EXPECT_GT(CountColour(frame, QRect(topLeft.x, topLeft.y + 5, 1, bottomRight.y - topLeft.y - 10), kMargin), 20);
    // Paper white with its grey shadow; no guide lines or grid on the sheet.
    EXPECT_EQ(ColourAt(frame, Device(-1040, 0)), kWhite);
    EXPECT_EQ(CountColour(frame, frame.rect(), kGuide), 0);
    EXPECT_EQ(CountColour(frame, frame.rect(), kGrid), 0);
    const POINT shadow = Device(0, 1485 + 20);
    EXPECT_LT(qGray(frame.pixel(shadow.x, shadow.y)), 160);
}

TEST_F(EditingView, GuidelinesLoadedOnceAndEmptyStringsGiveNone)
{
    for (int i = 0; i < 10; ++i)
        view->ResetToFirstCard(1);
    EXPECT_EQ(view->GetGuidelines().horizontal, std::vector<double>{0.0});
    EXPECT_EQ(view->GetGuidelines().vertical, std::vector<double>{100.0});
    profile->WriteString("Config", "GuidelineHorzPos", "");
    profile->WriteString("Config", "GuidelineVertPos", "");
    view->ResetToFirstCard(1);
    EXPECT_TRUE(view->GetGuidelines().Empty());
    // Adding puts one line through the card's centre each way, saved at once.
    view->ExecuteCommand(32967);
    EXPECT_EQ(profile->GetString("Config", "GuidelineHorzPos", ""), "0.0");
    EXPECT_EQ(profile->GetString("Config", "GuidelineVertPos", ""), "0.0");
    view->ExecuteCommand(32968);
    EXPECT_EQ(profile->GetInt("Config", "GuidelineData", -1), 0);
}

TEST_F(EditingView, ZoomLimitsAskOnceAndChangeNothing)
{
    int32_t asked = 0;
    message_box::ScopedAnswerer answerer([&](const message_box::Request&) {
        ++asked;
        return int32_t(message_box::idOk);
    });
    view->SetZoomPreset(32932); // 400 %
    EXPECT_EQ(view->ZoomIn(nullptr), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view->GetFitZoom(), 400.0);
    view->SetZoomPreset(32925); // 25 %
    EXPECT_EQ(view->ZoomOut(nullptr), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(view->GetFitZoom(), 25.0);

    // Three notches with Ctrl from 300 %: once to 400 %, then the message once.
    view->SetZoomPreset(32931);
    asked = 0;
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->GetFitZoom(), 400.0);
    EXPECT_EQ(view->GetZoomMode(), 0);
    EXPECT_EQ(asked, 1);
}

TEST_F(EditingView, WheelScrollsByTheDesktopLines)
{
    view->SetZoomPreset(32930); // 200 %
    QScrollBar* bar = view->verticalScrollBar();
    const int start = bar->value();
    QWheelEvent down(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(bar->value(), start + 16 * QApplication::wheelScrollLines());
    EXPECT_EQ(view->GetScrollPosition().y, bar->value());
}

TEST_F(EditingView, AnEditRepaintsOnlyThePartsArea)
{
    view->SetZoomPreset(32928);
    CVxPartsPage* card = view->GetCurrentCard();
    auto* part = new CVxRectParts(DRect{-100, -100, 0, 0});
    card->AddPart(part);
    view->RenderBuffer();
    ASSERT_TRUE(view->PendingRegion().isEmpty());
    view->InvalidatePart(part);
    const QRect pending = view->PendingRegion().boundingRect();
    const POINT a = Device(-100, -100), b = Device(0, 0);
    EXPECT_TRUE(pending.contains(QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1))));
    EXPECT_LT(pending.width() * pending.height(), (b.x - a.x + 20) * (b.y - a.y + 20));
}

TEST_F(EditingView, RenderToDibSizeAndDepth)
{
    QImage reference(10, 10, QImage::Format_RGB32);
    GdiDC dc(reference);
    const DibBlock dib = view->RenderToDib(dc, 180, 110, SIZE{900, 550}, RECT{-450, -275, 450, 275});
    BITMAPINFOHEADER header;
    ASSERT_TRUE(ReadDibHeader(dib, header));
    EXPECT_EQ(header.biWidth, 184);
    EXPECT_EQ(header.biHeight, 114);
    EXPECT_EQ(header.biBitCount, 24);
    const QImage image = PackedDibToImage(dib);
    // The card fills the middle in white; the 2-pixel rim shows the desk.
    EXPECT_EQ(ColourAt(image, POINT{92, 57}), kWhite);
    EXPECT_EQ(ColourAt(image, POINT{0, 0}), kDesk);
}

TEST_F(EditingView, FeedbackLandsOnTheBufferAndIsErasedByDrawingItAgain)
{
    view->SetZoomPreset(32928);
    const QImage before = Frame();
    const auto outline = [](GdiDC& dc) { dc.Rectangle(-200, -100, 200, 100); };
    view->Host().DrawXorFeedback(outline);
    // Nothing is invalid: the next paint shows the buffer as the feedback left it.
    EXPECT_TRUE(view->PendingRegion().isEmpty());
    const QImage shown = Frame();
    EXPECT_NE(shown, before);
    const POINT corner = Device(-200, 0);
    EXPECT_NE(ColourAt(shown, corner), ColourAt(before, corner));
    view->Host().DrawXorFeedback(outline);
    EXPECT_EQ(Frame(), before);
}

TEST_F(EditingView, ScrollingDrawsOnlyTheUncoveredStrip)
{
    view->SetZoomPreset(32930); // 200 %
    view->RenderBuffer();
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() + 16);
    EXPECT_EQ(view->PendingRegion().boundingRect(), QRect(0, view->viewport()->height() - 16, view->viewport()->width(), 16));
    const QImage scrolled = Frame();
    // The same as a frame drawn from scratch.
    view->InvalidateAll(true);
    EXPECT_EQ(Frame(), scrolled);
}

TEST_F(EditingView, CardsRebuiltUnderTheViewAreNotUsedAfterwards)
{
    doc.ResetCards(0);
    view->InvalidateAll(true);
    Frame();
    EXPECT_NE(view->GetCurrentCard(), nullptr);
    EXPECT_EQ(view->GetCurrentCard(), doc.GetCard(1, 0));
}

// A soft-edged photo background at 100 % and 400 %: a repaint of part of
// the view (as an edit over it makes) shows what the whole drawing showed
// there, from the pixels the screen kept; a change of the softening draws
// afresh.
TEST_F(EditingView, ASoftEdgedBackgroundRepaintsFromItsKeptPixelsUntilItChanges)
{
    const std::filesystem::path photo = folder / "photo.png";
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, (x / 40 + y / 40) % 2 ? 200 : 40));
    ASSERT_TRUE(picture.save(QString::fromStdString(photo.string())));
    auto made = std::make_unique<CVxBackGround>();
    int32_t sizeCode = 3, colourCode = 11;
    ASSERT_TRUE(made->LoadPictureOrMetafile(photo, sizeCode, colourCode));
    FILL_PARAM fill = made->GetFill();
    fill.mode = fillPicture;
    made->SetFill(fill);
    made->SetFitMode(CVxBackGround::fitStretch);
    made->SetRect(DRect{-450, -275, 450, 275});
    made->SetBlockEffect(BLOCK_EFFECT_PARAM{0, 20, edgeAll});
    CVxBackGround* background = made.get();
    view->GetCurrentCard()->SetBackGround(made.release());
    const auto render = [this] {
        view->InvalidateAll(true);
        return Frame();
    };
    for (const int32_t zoomCommand : {32928, 32932}) { // 100 %, 400 %
        SCOPED_TRACE(zoomCommand);
        view->SetZoomPreset(zoomCommand);
        const QImage whole = render();
        const QImage& kept = background->GetRenderCache().ScreenCopy().Pixels();
        ASSERT_FALSE(kept.isNull());
        const qint64 keptKey = kept.cacheKey();
        // A band across the middle of the view: the card's edges and inside.
        const int middle = view->viewport()->height() / 2;
        view->InvalidateRect(RECT{0, middle - 30, view->viewport()->width(), middle + 30}, true);
        EXPECT_EQ(Frame(), whole);
        EXPECT_EQ(background->GetRenderCache().ScreenCopy().Pixels().cacheKey(), keptKey);
        // Drawn afresh, the card looks the same.
        background->GetRenderCache().Clear();
        EXPECT_EQ(render(), whole);
    }
    const QImage strong = render();
    background->SetBlockEffect(BLOCK_EFFECT_PARAM{0, 10, edgeAll});
    const QImage softer = render();
    EXPECT_NE(softer, strong);
    background->GetRenderCache().Clear();
    EXPECT_EQ(render(), softer);
}
