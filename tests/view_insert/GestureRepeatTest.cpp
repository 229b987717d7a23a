// Holding a pane's control while it repeats is one undo step, whatever the
// control: spin arrows and a spin box's arrow held by the mouse, a slider's
// groove held, a key held on a slider or a spin box (its repeats, a release
// and a press at once, marked as such by the window system or, as X11
// delivers them under load, not) and a run of wheel steps. Each row drives the
// real control of its pane on a part made through the pane; the steps made
// before the hold (the part's making included) stay undoable.
#include "resources/CommandIds.h"
#include "app/dialogs/SpinArrows.h"
#include "app/panes/arttext/ArtPages.h"
#include "app/panes/arttext/ArtSheet.h"
#include "app/panes/arttext/ViewArtText.h"
#include "app/panes/common/ViewerPage.h"
#include "app/panes/figure/FigLineGroup.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/panes/figure/ViewFigure.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibStylePage.h"
#include "app/panes/picture/ViewImage.h"
#include "app/ui/BlockEffectPage.h"
#include "arttext/ArtTextParts.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "shapes/FigParts.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

namespace {

// Long enough for any repeat to come again, short enough for a test.
constexpr int kRepeatWaitMs = 60000;

// A key's repeats come marked as such (key) or not (keyUnmarked).
enum class Hand { mouse, key, keyUnmarked, wheel };

class GestureRepeat;

struct Repeating {
    const char* name;
    // Makes the part through its pane, selected, shows the control's page
    // and gives the widget the hand holds.
    QWidget* (GestureRepeat::*reach)();
    Hand hand;
    // Where the mouse presses, in the widget.
    QPoint (*at)(const QWidget&);
    Qt::Key key;
    // The repeats of about two seconds of holding.
    int repeats;
    // The value on the card the control changes.
    double (GestureRepeat::*value)();
};

QPoint Centre(const QWidget& widget) { return widget.rect().center(); }

// The groove's far end, away from the handle at the left.
QPoint GrooveEnd(const QWidget& widget)
{
    const QRect groove = SliderPart(static_cast<const QSlider&>(widget), QStyle::SC_SliderGroove);
    return QPoint(groove.right() - 2, groove.center().y());
}

QPoint SpinBoxUpArrow(const QWidget& widget)
{
    const auto& spin = static_cast<const QSpinBox&>(widget);
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin.buttonSymbols();
    option.frame = spin.hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin).center();
}

// Counts each change the held control makes: an arrow button's clicks, a
// slider's steps, a spin box's values.
std::unique_ptr<QSignalSpy> RepeatSpy(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        return std::make_unique<QSignalSpy>(slider, &QAbstractSlider::actionTriggered);
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        return std::make_unique<QSignalSpy>(spin, &QSpinBox::valueChanged);
    return nullptr;
}

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

void TurnWheel(QWidget* widget)
{
    const QPointF centre(widget->rect().center());
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    QApplication::processEvents();
}

class GestureRepeat : public MainWindowScenario, public testing::WithParamInterface<Repeating> {
protected:
    void SetUp() override
    {
        Profile::User().Remove("Config", "Undo");
        MainWindowScenario::SetUp();
    }

    std::size_t Steps() { return view->Event().History().UndoCount(); }
    void Undo()
    {
        frame.RunCommand(cmd::kUndo);
        QApplication::processEvents();
    }

public:
    // --- The figure pane: a rectangle drawn with the line page's button.
    CFigureSheet* FigureSheet()
    {
        auto* pane = dynamic_cast<CViewFigure*>(frame.GetSidePane());
        return pane ? pane->Sheet() : nullptr;
    }
    CVxFigParts* Figure() { return dynamic_cast<CVxFigParts*>(Card()->GetPartAt(0)); }
    void DrawRectangle()
    {
        frame.RunCommand(cmd::kFigure);
        control_id::Find<QPushButton>(FigureSheet()->LinePage(), CFigLinePage::kDrawButtonIds[1])->click();
        DragOnCard({-300, -150}, {300, 150});
        SelectOnly(Figure());
    }
    QWidget* FigureWidthArrow()
    {
        DrawRectangle();
        auto* arrows = control_id::Find<SpinArrows>(FigureSheet()->LinePage(), CFigLineGroup::kWidthSpinId);
        return arrows ? arrows->findChild<QToolButton*>(QStringLiteral("up")) : nullptr;
    }
    QWidget* FigureWidthSlider()
    {
        DrawRectangle();
        QWidget* slider = control_id::Find<QSlider>(FigureSheet()->LinePage(), CFigLineGroup::kWidthSliderId);
        if (slider)
            slider->setFocus();
        return slider;
    }
    QWidget* FigureTransparencyArrows()
    {
        DrawRectangle();
        FigureSheet()->Tabs()->setCurrentIndex(CFigureSheet::kEffectPage);
        QApplication::processEvents();
        return control_id::Find<QSpinBox>(FigureSheet()->Tabs()->currentWidget(), CBlockEffectPage::kTransparencyUpDown);
    }
    double FigureWidth() { return Figure()->GetLine().width; }
    double FigureTransparency() { return Figure()->GetBlockEffect().transparency; }

    // --- The picture pane: an illustration inserted, its border turned on.
    QWidget* PictureBorderArrow()
    {
        frame.RunCommand(cmd::kImage);
        QApplication::processEvents();
        CDibSheet& sheet = *qobject_cast<CViewImage*>(frame.GetSidePane())->Sheet();
        sheet.ThumbPage()->OpenLocation(cp932::FromUtf8("動物"));
        sheet.ThumbPage()->SelectEntry(0);
        PaneControl<QPushButton>(CViewImage::kInsert)->click();
        CDibPage* border = sheet.AdjustmentPage(CDibPage::Slot::border);
        sheet.Tabs()->setCurrentWidget(border);
        QApplication::processEvents();
        auto* on = control_id::Find<QRadioButton>(border, CDibStyle::kOnRadio);
        QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
        auto* arrows = control_id::Find<SpinArrows>(border, CDibStyle::kWidthSpin);
        return arrows ? arrows->findChild<QToolButton*>(QStringLiteral("up")) : nullptr;
    }
    double PictureBorder() { return dynamic_cast<CVxImageParts*>(Card()->GetPartAt(0))->GetEffect().outlineWidth; }

    // --- The decorated-text pane: a text in 3-D inserted.
    QWidget* ArtTextAngleArrows()
    {
        frame.RunCommand(cmd::kArtText);
        QApplication::processEvents();
        auto* pane = dynamic_cast<CViewArtText*>(frame.GetSidePane());
        CArtSheet* sheet = pane->Sheet();
        sheet->Tabs()->setCurrentWidget(sheet->TextPage());
        auto* text = control_id::Find<QLineEdit>(sheet->TextPage(), CArtTextPage::kText);
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Kadri"));
        sheet->Tabs()->setCurrentWidget(sheet->ThreeDPage());
        control_id::Find<QRadioButton>(sheet->ThreeDPage(), CArt3DPage::kOn)->click();
        control_id::Find<QAbstractButton>(pane, CViewArtText::kInsertCommand)->click();
        QApplication::processEvents();
        QWidget* spin = control_id::Find<QSpinBox>(sheet->ThreeDPage(), CArt3DPage::kXSpin);
        if (spin)
            spin->setFocus();
        return spin;
    }
    double ArtTextAngle() { return dynamic_cast<CVxArtTextParts*>(Card()->GetPartAt(0))->Attr().angleX; }

protected:
    // One short gesture: a click, a key or one wheel step.
    void Once(QWidget* widget, const Repeating& row)
    {
        switch (row.hand) {
        case Hand::mouse: QTest::mouseClick(widget, Qt::LeftButton, {}, row.at(*widget)); break;
        case Hand::key:
        case Hand::keyUnmarked:
            ASSERT_TRUE(TapKey(widget, row.key)) << "the key's gesture ends when no press follows";
            break;
        case Hand::wheel:
            TurnWheel(widget);
            ASSERT_TRUE(WaitForTheGestureToEnd());
            break;
        }
        QApplication::processEvents();
    }

    // The control held for the row's repeats and let go.
    void Hold(QWidget* widget, const Repeating& row)
    {
        switch (row.hand) {
        case Hand::mouse: {
            const std::unique_ptr<QSignalSpy> changes = RepeatSpy(widget);
            ASSERT_NE(changes, nullptr);
            QTest::mousePress(widget, Qt::LeftButton, {}, row.at(*widget));
            // The control repeats on its own timer while the button is down.
            ASSERT_TRUE(QTest::qWaitFor([&] { return changes->count() >= row.repeats; }, kRepeatWaitMs))
                << changes->count() << " repeats";
            QTest::mouseRelease(widget, Qt::LeftButton, {}, row.at(*widget));
            break;
        }
        case Hand::key:
        case Hand::keyUnmarked: {
            // A held key repeats as a release and a press at once.
            const bool marked = row.hand == Hand::key;
            SendKey(widget, QEvent::KeyPress, row.key, false);
            for (int repeat = 0; repeat < row.repeats; ++repeat) {
                SendKey(widget, QEvent::KeyRelease, row.key, marked);
                SendKey(widget, QEvent::KeyPress, row.key, marked);
                QApplication::processEvents();
            }
            SendKey(widget, QEvent::KeyRelease, row.key, false);
            ASSERT_TRUE(WaitForTheGestureToEnd()) << "the key's gesture ends when no press follows its release";
            break;
        }
        case Hand::wheel:
            for (int step = 0; step < row.repeats; ++step)
                TurnWheel(widget);
            ASSERT_TRUE(WaitForTheGestureToEnd()) << "the run ends after a pause";
            break;
        }
        QApplication::processEvents();
    }
};

TEST_P(GestureRepeat, AHeldControlIsOneUndoStepAndTheEarlierStepsStay)
{
    const Repeating& row = GetParam();
    ASSERT_EQ(view->Event().History().GetLimit(), 4);
    QWidget* widget = (this->*row.reach)();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(Card()->GetPartCount(), 1);
    ASSERT_GE(Steps(), 1u);

    // Short gestures up to three steps, one step each.
    std::vector<double> values;
    while (Steps() < 3) {
        const std::size_t before = Steps();
        values.push_back((this->*row.value)());
        ASSERT_NO_FATAL_FAILURE(Once(widget, row));
        ASSERT_EQ(Steps(), before + 1) << "a short gesture is one step";
    }
    const double held = (this->*row.value)();

    ASSERT_NO_FATAL_FAILURE(Hold(widget, row));
    EXPECT_NE((this->*row.value)(), held);
    EXPECT_EQ(Steps(), 4u) << "the hold is one step";
    const QString shot = QStringLiteral("gesture-repeat-%1.png").arg(QLatin1String(row.name));
    EXPECT_TRUE(frame.grab().save(QDir(test_support::OutputFolder()).filePath(shot)));

    // Undo takes back the hold, then each short gesture, then the part.
    Undo();
    EXPECT_EQ((this->*row.value)(), held);
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        Undo();
        EXPECT_EQ((this->*row.value)(), *value);
    }
    while (view->Event().History().CanUndo() && Card()->GetPartCount() > 0)
        Undo();
    EXPECT_EQ(Card()->GetPartCount(), 0) << "the part's making is still undoable";
}

const Repeating kRepeating[] = {
    {"FigureWidthArrow", &GestureRepeat::FigureWidthArrow, Hand::mouse, &Centre, {}, 17, &GestureRepeat::FigureWidth},
    {"FigureWidthGroove", &GestureRepeat::FigureWidthSlider, Hand::mouse, &GrooveEnd, {}, 30,
     &GestureRepeat::FigureWidth},
    {"FigureWidthRightKey", &GestureRepeat::FigureWidthSlider, Hand::key, nullptr, Qt::Key_Right, 60,
     &GestureRepeat::FigureWidth},
    {"FigureWidthRightKeyUnmarked", &GestureRepeat::FigureWidthSlider, Hand::keyUnmarked, nullptr, Qt::Key_Right, 60,
     &GestureRepeat::FigureWidth},
    {"FigureWidthWheel", &GestureRepeat::FigureWidthSlider, Hand::wheel, nullptr, {}, 10, &GestureRepeat::FigureWidth},
    {"FigureTransparencySpinBoxArrow", &GestureRepeat::FigureTransparencyArrows, Hand::mouse, &SpinBoxUpArrow, {}, 10,
     &GestureRepeat::FigureTransparency},
    {"PictureBorderArrow", &GestureRepeat::PictureBorderArrow, Hand::mouse, &Centre, {}, 17,
     &GestureRepeat::PictureBorder},
    {"ArtTextAngleUpKey", &GestureRepeat::ArtTextAngleArrows, Hand::key, nullptr, Qt::Key_Up, 60,
     &GestureRepeat::ArtTextAngle},
    {"ArtTextAngleUpKeyUnmarked", &GestureRepeat::ArtTextAngleArrows, Hand::keyUnmarked, nullptr, Qt::Key_Up, 60,
     &GestureRepeat::ArtTextAngle},
};

INSTANTIATE_TEST_SUITE_P(PaneControls, GestureRepeat, testing::ValuesIn(kRepeating),
                         [](const testing::TestParamInfo<Repeating>& info) { return std::string(info.param.name); });
} // namespace
