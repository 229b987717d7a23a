#pragma once
// What the document asks of the editing view. The editing view implements
// this interface and registers itself with the document; without it the
// document works alone (no previews, no forwarding).
#include "framework/params/DrawParams.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDIB;
class CVxBackGround;
class CVxEventDefine;
class CVxImageItem;
class CVxParts;
class CVxPartsPage;

// The print settings kept in the view: frame lines (0 none "なし", 1 solid
// "実線", 2 dotted "点線", 3 corner marks "四隅"), guide lines, bleed and
// crop marks.
struct FramePrintSettings {
    int32_t frameLineKind = 0;
    int32_t printGuides = 0;
    int32_t bleed = 0;
    int32_t cropMarks = 0;
};

class EditViewServices {
public:
    // --- State ------------------------------------------------------------
    virtual int32_t IsSheetView() = 0;
    // 1 front, 0 back.
    virtual int32_t IsFrontSideShown() = 0;
    virtual CVxPartsPage* GetCurrentCard() = 0;
    virtual int32_t GetCurrentCardIndex() = 0;
    virtual COLORREF GetDeskColour() = 0;
    // The view's host object.
    virtual CVxEventDefine* GetHost() = 0;
    // The drawing tool set's mode and whether its template part takes line
    // attributes.
    virtual int32_t GetToolMode() = 0;
    virtual int32_t ToolTemplateTakesLine() = 0;
    // Whether the display switches of the editing view show the part (the
    // editing objects, the decorative frame); they never hide a printed part.
    virtual int32_t IsPartDisplayed(CVxParts*) { return 1; }

    // --- What the document's own operations need ---------------------------
    // The whole front (1) or back (0) sheet, longer side at most maxSize
    // pixels; null when it cannot be made.
    virtual std::unique_ptr<CDIB> RenderThumbnail(int32_t maxSize, int32_t front) = 0;
    // The first card becomes current; zoom to fit with the flag.
    virtual void ResetToFirstCard(int32_t zoomToFit) = 0;
    // The host's undo and redo snapshots are discarded.
    virtual void ClearHistory() = 0;
    // Repaints the whole view.
    virtual void InvalidateAll(int32_t erase) = 0;
    // Repaints the part's area after a change of the part alone.
    virtual void InvalidatePart(CVxParts* part);
    // The view's update for a document change (hint, part).
    virtual void OnUpdate(int32_t hint, CVxParts* part) = 0;
    // Asks the user for the persons to print (after opening a merge document).
    virtual void RequestPersonsToPrint() = 0;
    // Shows the document's pattern in the status bar.
    virtual void UpdateModeStatusText() = 0;
    // The object list that mirrors the current card.
    virtual void PartsListAddPart(CVxParts* part, int32_t selected, int32_t flag) = 0;
    virtual void PartsListRemovePart(CVxParts* part, int32_t purge) = 0;

    // --- Print settings held by the view -----------------------------------
    virtual FramePrintSettings GetFramePrintSettings() = 0;
    virtual void SetFramePrintSettings(const FramePrintSettings& settings) = 0;
    // Both copy counters.
    virtual void SetCopies(int32_t copies) = 0;
    virtual void SetPaperCheck(int32_t check) = 0;
    // The print command; its result.
    virtual int32_t SendPrintCommand() = 0;

    // --- Editing operations the document forwards --------------------------
    virtual int32_t InsertFramePart(CVxParts* part) = 0;
    virtual int32_t SetBackground(CVxBackGround* background, int32_t noUndo) = 0;
    // Brings the editing view forward (keeping continuous placement when asked).
    virtual void ActivateEditView(int32_t keepContinuous) = 0;
    virtual int32_t InsertPartCentred(CVxParts* part) = 0;
    virtual int32_t LoadPictureIntoPart(CVxParts* part) = 0;
    virtual int32_t InsertStampPart(CVxParts* part) = 0;
    virtual int32_t InsertArtTextPart(CVxParts* part) = 0;
    virtual int32_t InsertScannedImage() = 0;
    virtual int32_t LoadPictureAndInsert(CVxParts* part) = 0;
    virtual int32_t InsertCalendarPart(CVxParts* part) = 0;
    virtual int32_t InsertBarcodePart(CVxParts* part) = 0;
    virtual int32_t DeletePart(CVxParts* part) = 0;
    virtual int32_t SetDecoFrameFill(CVxParts* part, const FILL_PARAM& fill, CVxImageItem* item) = 0;
    virtual int32_t RefreshPartAfterEdit(CVxParts* part, int32_t kind) = 0;
    // n >= 0: more than n parts selected; n < 0: exactly one, in card view.
    virtual int32_t HasSelection(int32_t n) = 0;
    virtual CVxParts* FindDecoFramePart() = 0;
    virtual int32_t StartShapeTool(int32_t figureKind) = 0;
    virtual void SetToolTemplateStyle(const std::array<int32_t, 6>& style) = 0;
    virtual void CancelPendingDrawing() = 0;
    virtual void CopyLabelToPositions(const std::vector<uint32_t>* flags) = 0;
    virtual void CopyLabelToAll() = 0;
    virtual void CopyLabelToRow() = 0;
    virtual void CopyLabelToColumn() = 0;
    virtual void ClearLabel() = 0;
    virtual void UseEditAccelerators(int32_t textEditing) = 0;
    virtual int32_t ApplyFontToMergeFrames(int32_t mode, const std::string& faceName, CVxParts* skip) = 0;

protected:
    ~EditViewServices() = default;
};
