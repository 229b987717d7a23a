#pragma once
// Watches a pane's control for the user's input and opens and closes the
// program's edit gesture (EditGesture) around it, so that one gesture is one
// undo step whatever the pane does with each change:
// - a slider: a drag of the handle lasts from press to release (dragging
//   until the button is up); each key, wheel step or click on the groove is
//   a gesture;
// - an edit (one line or more): typing lasts until Enter or the focus leaves;
// - spin arrows, spin boxes and a scroll bar used as one: clicks and keys
//   last until a pause or Enter.
// Input on any other widget closes the open gesture.
#include <functional>

class QAbstractSlider;
class QObject;
class QWidget;

namespace gesture_watch {
void Watch(QWidget* control);
// Watches the slider and calls moved with its new position for each move
// the user makes: a drag, a key, a wheel step or a click on the groove;
// never for a value the program sets.
// Calls done when a drag of the slider's handle that changed the card ends:
// a pane that showed a quick preview while dragging makes the change in full.
void OnDragEnd(QAbstractSlider* slider, QObject* context, std::function<void()> done);
void OnUserMove(QAbstractSlider* slider, QObject* context, std::function<void(int)> moved);
// The same for each control of the list.
template <typename... Controls> void WatchAll(Controls*... controls) { (Watch(controls), ...); }
} // namespace gesture_watch
