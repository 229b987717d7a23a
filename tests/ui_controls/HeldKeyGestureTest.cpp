// A key held on a control that repeats (a slider, a scroll bar, a spin box)
// is one gesture, one undo snapshot, from its first press to its last
// release: the window system repeats it as a release and a press of the key
// at once, marked as repeats or, as X11 delivers them under load, not. The
// gesture ends once no press follows the last release, and at once on
// another key, a mouse press on the control or the focus leaving it.
#include "app/document/EditGesture.h"
#include "app/ui/controls/GestureWatch.h"
#include "tests/support/GestureWait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kRepeats = 30;

enum class Kind { slider, scrollBar, spinBox };

struct HeldKeyCase {
    const char* name;
    Kind kind;
    // The key that moves the control on.
    Qt::Key key;
    // Whether the window system marks the repeats as such.
    bool marked;
};

class HeldKey : public testing::TestWithParam<HeldKeyCase> {
protected:
    void SetUp() override
    {
        EditGesture::Current().Close();
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_control = MakeControl(GetParam().kind));
        layout->addWidget(m_elsewhere = new QLineEdit(&m_window));
        gesture_watch::Watch(m_control);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        m_control->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), m_control);
    }
    void TearDown() override { EditGesture::Current().Close(); }

    QWidget* MakeControl(Kind kind)
    {
        if (kind == Kind::spinBox) {
            auto* spin = new QSpinBox(&m_window);
            spin->setRange(0, 1000);
            QObject::connect(spin, &QSpinBox::valueChanged, &m_window, [this] { Changed(); });
            m_step = [spin] { spin->stepBy(1); };
            return spin;
        }
        QAbstractSlider* slider = nullptr;
        if (kind == Kind::slider)
            slider = new QSlider(Qt::Horizontal, &m_window);
        else
            slider = new QScrollBar(Qt::Vertical, &m_window);
        slider->setRange(0, 1000);
        QObject::connect(slider, &QAbstractSlider::valueChanged, &m_window, [this] { Changed(); });
        m_step = [slider] { slider->triggerAction(QAbstractSlider::SliderSingleStepAdd); };
        return slider;
    }
    // Each change of the value takes an undo snapshot as a pane's does: the
    // first one of a gesture only.
    void Changed()
    {
        if (EditGesture::Current().TakeSnapshot())
            ++m_snapshots;
    }

    // The key event reaches the widget with the focus, as the window
    // system's does.
    static void SendKey(QEvent::Type type, Qt::Key key, bool marked)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), marked);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    // The key pressed and held while it repeats, not yet let go.
    void Hold()
    {
        SendKey(QEvent::KeyPress, GetParam().key, false);
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            SendKey(QEvent::KeyRelease, GetParam().key, GetParam().marked);
            SendKey(QEvent::KeyPress, GetParam().key, GetParam().marked);
            QApplication::processEvents();
        }
    }
    void LetGo()
    {
        SendKey(QEvent::KeyRelease, GetParam().key, false);
        QApplication::processEvents();
    }

    QWidget m_window;
    QWidget* m_control = nullptr;
    QWidget* m_elsewhere = nullptr;
    // One change of the control's value by the user.
    std::function<void()> m_step;
    int m_snapshots = 0;
};

TEST_P(HeldKey, IsOneSnapshotAndEndsOnceNoPressFollowsItsRelease)
{
    Hold();
    LetGo();
    EXPECT_EQ(m_snapshots, 1) << "the hold is one gesture";
    ASSERT_TRUE(WaitForTheGestureToEnd());

    // A press of the key after its gesture ended is the next gesture.
    SendKey(QEvent::KeyPress, GetParam().key, false);
    LetGo();
    EXPECT_EQ(m_snapshots, 2);
}

TEST_P(HeldKey, AnotherKeyAMousePressOrTheFocusLeavingEndsItAtOnce)
{
    struct Interruption {
        const char* what;
        std::function<void()> start;
        std::function<void()> finish;
    };
    const QPoint corner(2, 2);
    const Interruption interruptions[] = {
        {"another key", [] { SendKey(QEvent::KeyPress, Qt::Key_Home, false); },
         [] { SendKey(QEvent::KeyRelease, Qt::Key_Home, false); }},
        {"a mouse press", [&] { QTest::mousePress(m_control, Qt::LeftButton, {}, corner); },
         [&] { QTest::mouseRelease(m_control, Qt::LeftButton, {}, corner); }},
        {"the focus leaving", [this] { m_elsewhere->setFocus(); }, [this] { m_control->setFocus(); }},
    };
    for (const Interruption& interruption : interruptions) {
        SCOPED_TRACE(interruption.what);
        m_snapshots = 0;
        Hold();
        LetGo();
        interruption.start();
        QApplication::processEvents();
        m_step();
        EXPECT_EQ(m_snapshots, 2) << "what came after the key is a gesture of its own";
        interruption.finish();
        QApplication::processEvents();
        EditGesture::Current().Close();
    }
}

const HeldKeyCase kHeldKeyCases[] = {
    {"SliderMarked", Kind::slider, Qt::Key_Right, true},
    {"SliderUnmarked", Kind::slider, Qt::Key_Right, false},
    {"ScrollBarMarked", Kind::scrollBar, Qt::Key_Down, true},
    {"ScrollBarUnmarked", Kind::scrollBar, Qt::Key_Down, false},
    {"SpinBoxMarked", Kind::spinBox, Qt::Key_Up, true},
    {"SpinBoxUnmarked", Kind::spinBox, Qt::Key_Up, false},
};

INSTANTIATE_TEST_SUITE_P(Controls, HeldKey, testing::ValuesIn(kHeldKeyCases),
                         [](const testing::TestParamInfo<HeldKeyCase>& info) { return std::string(info.param.name); });
} // namespace
