#pragma once
// One gesture of the user on a pane's control is one undo step: a press of
// the mouse on a slider, scroll bar or spin arrows up to its release (held
// while it repeats), a key held up to its release, a run of wheel steps up
// to a pause, a value typed into an edit up to Enter or leaving it. The
// control's watcher opens the gesture when
// the user's input reaches it; every change the pane makes while it is open
// updates the card, but only the first one takes an undo snapshot. The user
// has one pointer and one keyboard, so the program has one gesture at a time.
#include <cstdint>

class EditGesture {
public:
    // The program's gesture.
    static EditGesture& Current();

    // Continues the owner's open gesture, else closes any other and opens one.
    void Begin(const void* owner);
    // Closes any open gesture and opens a new one for the owner.
    void Restart(const void* owner);
    // Closes the owner's gesture (nothing when another one is open).
    void End(const void* owner);
    // Closes whatever gesture is open: another input, undo or redo.
    void Close();

    bool IsOpen() const { return m_owner != nullptr; }
    const void* Owner() const { return m_owner; }

    // True while a slider's handle is dragged: the card may show a quick
    // preview, and the last change comes again when it is released.
    bool Dragging() const { return m_dragging; }
    void SetDragging(const void* owner, bool dragging);

    // Whether the open gesture has changed the card (taken its snapshot).
    bool HasChanged() const { return m_snapshotTaken; }

    // Whether a change may take its undo snapshot now: always outside a
    // gesture, the first time inside one.
    bool TakeSnapshot();

private:
    const void* m_owner = nullptr;
    bool m_snapshotTaken = false;
    bool m_dragging = false;
};
