#pragma once
// Watches a pane's control for the user's input and opens and closes the
// program's edit gesture (EditGesture) around it, so that one gesture is one
// undo step however often the control changes the value during it:
// - an edit (one line or more): typing lasts until Enter or the focus leaves;
// - a slider, scroll bar, spin box or spin arrows: a press of a mouse button
//   lasts until its release (a drag of a handle, an arrow or groove held
//   while it repeats), a key until a release that no press of it follows at
//   once (its repeats included, marked as such or not; the next different
//   key starts a new gesture), a run of wheel steps until a pause.
// The input reaching the widgets inside the control (the buttons of spin
// arrows) counts as the control's. Input on any other widget closes the
// open gesture.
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
