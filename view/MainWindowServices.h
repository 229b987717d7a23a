#pragma once
// What the editing view asks of the main window around it: the status bar's
// texts, the state of the commands, the side pane that follows the selection,
// the object list that follows the card and the main window's dialogs. The
// main window implements both interfaces; the view knows the window only
// through them.
#include "framework/bitmap/PackedDib.h"

#include <cstdint>
#include <string>

class CVxParts;
class QAction;
class QString;
class QWidget;
class SelectFormLogic;

// The object list, told of every object the view adds, removes or restacks.
class PartsListEdits {
public:
    virtual void AddPart(CVxParts* part) = 0;
    // purge 1: the object leaves the card, 0: it only leaves the list.
    virtual void RemovePart(CVxParts* part, int32_t purge) = 0;
    virtual void MoveToTop(CVxParts* part) = 0;
    virtual void MoveUp(CVxParts* part) = 0;
    virtual void MoveDown(CVxParts* part) = 0;
    virtual void MoveToBottom(CVxParts* part) = 0;

protected:
    ~PartsListEdits() = default;
};

class MainWindowServices {
public:
    // --- Status bar and tool buttons ------------------------------------------
    virtual void SetPatternText(const QString& text) = 0;
    virtual void SetPositionText(const QString& text) = 0;
    virtual void SetSideButtonImage(int32_t frontShown) = 0;
    virtual void SetSheetButtonImage(int32_t sheetView) = 0;

    // --- Commands -------------------------------------------------------------
    virtual QAction* Action(int32_t id) const = 0;
    virtual void RunCommand(int32_t id) = 0;
    virtual void UpdateCommands() = 0;
    // 1 while text is edited in place: the standard editing keys are the
    // editor's.
    virtual void UseEditAccelerators(int32_t textEditing) = 0;

    // --- Focus ----------------------------------------------------------------
    virtual int32_t IsEditViewFocused() const = 0;
    virtual void ActivateEditView() = 0;

    // --- Side pane ------------------------------------------------------------
    // The class name of the pane shown ("CViewText" ...), empty when none is.
    virtual std::string SidePaneClass() const = 0;
    // Hands the shown pane the object it is to edit, or null to let go.
    virtual void SetSidePanePart(CVxParts* part) = 0;
    virtual int32_t IsSidePaneOf(int32_t command, int32_t photo) const = 0;
    virtual int32_t ShowPaneOfClass(const char* className) = 0;
    virtual int32_t ShowDesignPane() = 0;
    virtual int32_t ShowPhotoPane() = 0;
    virtual int32_t ShowBackgroundPane() = 0;
    virtual int32_t ShowTextPane() = 0;
    virtual int32_t ShowSheetPane() = 0;
    virtual int32_t ShowPrintPane() = 0;
    virtual int32_t ShowSelectPersonPane() = 0;
    // insert 0: the picture pane inserts a new picture, else it edits the
    // selected one.
    virtual int32_t ShowImagePane(int32_t insert) = 0;
    virtual int32_t ImagePaneEditFlag() const = 0;
    // The object list while it is the side pane, else null.
    virtual PartsListEdits* ShownPartsList() const = 0;

    // --- Dialogs --------------------------------------------------------------
    // The paper dialog over parent; true when the user chose a paper, which
    // choice then holds.
    virtual bool ChoosePaper(SelectFormLogic& choice, QWidget* parent) = 0;
    // The scanner's dialogs: the packed DIB of a scanned page, empty when
    // none came; the choice of the scanner.
    virtual DibBlock AcquireFromScanner(QWidget* parent) = 0;
    virtual void ChooseScanner(QWidget* parent) = 0;
    // The grid dialog: pitch in whole millimetres, the current one in and the
    // new one out; true when the user confirmed.
    virtual bool ChooseGridPitch(int32_t& pitch, QWidget* parent) = 0;
    // The alignment dialog of the selection (block: of the block); true when
    // the user confirmed, with the chosen horizontal and vertical alignment.
    virtual bool ChooseAlignment(bool block, int32_t& horizontal, int32_t& vertical, QWidget* parent) = 0;

protected:
    ~MainWindowServices() = default;
};
