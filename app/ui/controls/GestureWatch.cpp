#include "app/ui/controls/GestureWatch.h"

#include "app/document/EditGesture.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {
// A wheel has no release: a run of wheel steps ends after this pause.
constexpr int kWheelPauseMs = 700;
// A held key repeats as a release and a press of the key at the same
// moment; the window system does not always mark them as repeats (X11
// leaves them unmarked when the press has not reached the program yet as
// it takes the release). A press of the key this soon after its release
// is taken for a repeat: the key was let go only when none follows.
constexpr int kKeyRepeatGapMs = 50;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::InputMethod: return true;
    default: return false;
    }
}

// Closes the open gesture when the user's input reaches a widget outside
// the control that owns it.
class GestureCloser : public QObject {
public:
    static void Install()
    {
        static GestureCloser* closer = nullptr;
        if (!closer && qApp) {
            closer = new GestureCloser(qApp);
            qApp->installEventFilter(closer);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        EditGesture& gesture = EditGesture::Current();
        if (gesture.IsOpen() && IsUserInput(event->type()) && watched->isWidgetType() && !InOwner(watched, gesture))
            gesture.Close();
        return false;
    }

private:
    using QObject::QObject;
    static bool InOwner(const QObject* object, const EditGesture& gesture)
    {
        for (; object; object = object->parent())
            if (static_cast<const void*>(object) == gesture.Owner())
                return true;
        return false;
    }
};

bool IsTextEditor(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control);
}

// Opens and closes the control's gestures from the input that reaches the
// control or a widget inside it (the buttons of spin arrows, the edit and
// viewport of a spin box or text box), whose repeats (a held button, a held
// key, a turned wheel) change the value again and again:
// - an edit: typing lasts until Enter or the focus leaves;
// - anything else: a mouse button lasts from press to release, a key with
//   its repeats from press to release (a release followed at once by a
//   press of the same key is a repeat, marked or not; a press of another
//   key starts the next gesture), a run of wheel steps until a pause.
class GestureWatcher : public QObject {
public:
    explicit GestureWatcher(QWidget* control) : QObject(control), m_control(control), m_typed(IsTextEditor(control))
    {
        control->installEventFilter(this);
        for (QWidget* inside : control->findChildren<QWidget*>())
            inside->installEventFilter(this);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::editingFinished, this, &GestureWatcher::EndLater);
        if (auto* slider = qobject_cast<QAbstractSlider*>(control))
            connect(slider, &QAbstractSlider::sliderPressed, this,
                    [this] { EditGesture::Current().SetDragging(Owner(), true); });
        EndAfter(m_wheelPause, kWheelPauseMs);
        EndAfter(m_keyLetGo, kKeyRepeatGapMs);
    }
    ~GestureWatcher() override { EditGesture::Current().End(Owner()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusOut) {
            EndLater();
        } else if (m_typed) {
            // The edit takes its typed value on Enter or on leaving.
            if (IsUserInput(type))
                Continue();
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            Open();
        } else if (type == QEvent::MouseButtonRelease) {
            EditGesture::Current().SetDragging(Owner(), false);
            EndLater();
        } else if (type == QEvent::KeyPress) {
            // A press of the gesture's key goes on with it while it is open:
            // a repeat, marked or not, comes before its release ended it.
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key == m_key)
                Continue();
            else
                Open();
            m_keyLetGo.stop();
            m_key = key;
        } else if (type == QEvent::KeyRelease) {
            // The gesture ends when no press of the key follows at once; a
            // release marked as a repeat has its press coming.
            if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat())
                m_keyLetGo.start();
        } else if (type == QEvent::Wheel) {
            if (m_wheelPause.isActive())
                Continue();
            else
                Open();
            m_wheelPause.start();
        } else if (type == QEvent::InputMethod) {
            Continue();
        }
        return false;
    }

private:
    const void* Owner() const { return static_cast<const QObject*>(m_control); }

    // The timer, once started, ends the control's gesture after the interval.
    void EndAfter(QTimer& timer, int intervalMs)
    {
        timer.setSingleShot(true);
        timer.setInterval(intervalMs);
        connect(&timer, &QTimer::timeout, this, [this] { EditGesture::Current().End(Owner()); });
    }
    // Opens a new gesture for the control.
    void Open()
    {
        m_wheelPause.stop();
        m_keyLetGo.stop();
        m_key = 0;
        EditGesture::Current().Restart(Owner());
        ++m_opened;
    }
    // Goes on with the control's open gesture, else opens one.
    void Continue()
    {
        if (EditGesture::Current().Owner() != Owner())
            Open();
    }
    // The control acts on the event after this filter (a button clicks on
    // its release, an edit takes its typed value on leaving): the gesture
    // ends once that is done, unless the control has opened another since.
    void EndLater()
    {
        QMetaObject::invokeMethod(
            this,
            [this, opened = m_opened] {
                if (opened == m_opened)
                    EditGesture::Current().End(Owner());
            },
            Qt::QueuedConnection);
    }

    QWidget* m_control;
    const bool m_typed;
    // The key pressed in the control's gesture, if any.
    int m_key = 0;
    unsigned m_opened = 0;
    QTimer m_wheelPause;
    // Runs from a key's release until a press of the key follows, else
    // ends the gesture.
    QTimer m_keyLetGo;
};
} // namespace

namespace gesture_watch {
void Watch(QWidget* control)
{
    if (!control)
        return;
    GestureCloser::Install();
    new GestureWatcher(control);
}

void OnDragEnd(QAbstractSlider* slider, QObject* context, std::function<void()> done)
{
    QObject::connect(slider, &QAbstractSlider::sliderReleased, context, [done = std::move(done)] {
        if (EditGesture::Current().HasChanged())
            done();
    });
}

void OnUserMove(QAbstractSlider* slider, QObject* context, std::function<void(int)> moved)
{
    Watch(slider);
    // Emitted for the user's actions only, with the position already moved.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, context,
                     [slider, moved = std::move(moved)](int) { moved(slider->sliderPosition()); });
}
} // namespace gesture_watch
