#include "app/ui/controls/GestureWatch.h"

#include "app/document/EditGesture.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {
// A run of spin clicks ends after this pause.
constexpr int kSpinPauseMs = 700;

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

class GestureWatcher : public QObject {
public:
    explicit GestureWatcher(QWidget* control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::editingFinished, this, &GestureWatcher::EndLater);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            connect(spin, &QAbstractSpinBox::editingFinished, this, &GestureWatcher::EndLater);
        if (auto* slider = qobject_cast<QAbstractSlider*>(control))
            connect(slider, &QAbstractSlider::sliderPressed, this,
                    [this] { EditGesture::Current().SetDragging(Owner(), true); });
        m_pause.setSingleShot(true);
        m_pause.setInterval(kSpinPauseMs);
        connect(&m_pause, &QTimer::timeout, this, [this] { EditGesture::Current().End(Owner()); });
    }
    ~GestureWatcher() override { EditGesture::Current().End(Owner()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (IsUserInput(type))
            Started();
        // The control acts on the event after this filter (an edit takes
        // its typed value on leaving): its gesture ends once that is done.
        if (IsSlider() && (type == QEvent::MouseButtonRelease || type == QEvent::KeyPress || type == QEvent::Wheel)) {
            EditGesture::Current().SetDragging(Owner(), false);
            EndLater();
        } else if (type == QEvent::FocusOut && IsTextEditor()) {
            EndLater();
        }
        return false;
    }

private:
    const void* Owner() const { return static_cast<const QObject*>(m_control); }
    void EndLater()
    {
        QMetaObject::invokeMethod(this, [this] { EditGesture::Current().End(Owner()); }, Qt::QueuedConnection);
    }
    bool IsTextEditor() const
    {
        return qobject_cast<QLineEdit*>(m_control) || qobject_cast<QPlainTextEdit*>(m_control) ||
               qobject_cast<QTextEdit*>(m_control);
    }
    // A scroll bar beside an edit is its spin arrows.
    bool IsSlider() const { return qobject_cast<QAbstractSlider*>(m_control) && !qobject_cast<QScrollBar*>(m_control); }

    void Started()
    {
        EditGesture& gesture = EditGesture::Current();
        if (IsSlider()) {
            gesture.Restart(Owner());
        } else if (IsTextEditor()) {
            gesture.Begin(Owner());
        } else {
            gesture.Begin(Owner());
            m_pause.start();
        }
    }

    QWidget* m_control;
    QTimer m_pause;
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
