#pragma once
// What the main window's commands ask of the editing view: the facts its
// enabling rules read, and the execution of the commands the view carries
// out. The editing view implements it; without one those commands are
// disabled.
#include <cstdint>

// The facts of the editing view and its current card.
struct EditFacts {
    bool sheetView = false;
    bool frontShown = true;
    bool hasCard = false;
    int32_t objectCount = 0;     // objects on the current card
    int32_t selectedCount = 0;   // selected objects
    int32_t lockedSelected = 0;  // selected objects that are locked
    bool inPlaceEditing = false; // an object of the card is being edited in place
    bool unlockedGroupSelected = false;
    bool selectionCanRotate = false; // every selected object can turn
    bool selectionTurned = false;    // a selected object is turned
    bool singleCanFlip = false;      // the one selected object can be mirrored
    bool singleHasStandardRatio = false;
    bool clipboardHasParts = false;
    bool canUndo = false;
    bool canRedo = false;
    int32_t toolMode = 0;     // 0 select, 3 rotate, others the creation tools
    int32_t zoomMode = 0;     // 3: fit the whole card or sheet; else a fixed zoom
    int32_t zoomPercent = 100;
    bool gridShown = false;
    bool gridSnap = false;
    bool guideSnap = false;
    int32_t guideCount = 0;
    int32_t blockFrameMode = 1; // 0 none, 1 all, 2 merge frames only
    bool objectsShown = true;
    bool backgroundShown = true;
    bool decoFramesShown = true;
};

class EditCommandTarget {
public:
    virtual EditFacts GetEditFacts() = 0;
    // Runs a command the view carries out (see CommandRules::IsViewCommand).
    virtual void ExecuteCommand(int32_t id) = 0;
    // Cancels a pending tool action (forced or not).
    virtual void CancelToolAction(bool force) = 0;

protected:
    ~EditCommandTarget() = default;
};
