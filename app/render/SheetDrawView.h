#pragma once
// What the drawing of cards and sheets reads of the editing view: the shown
// card and side, the current label and its one-shot change flag, the print
// settings (frame lines, guide lines, bleed, crop marks), the host object,
// the printable area, the drawing counters, the person mapping and the page
// count. The editing view implements it; tests use a fake.
#include "app/document/EditViewServices.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>

class CVxEventDefine;
class CVxPartsPage;
struct NumberingSettings;

// The view's two blocks of drawing counters, one for drawing on the screen
// and one for printing: [0] sheet (page) index, [1] labels drawn on the
// current sheet, [2] running-number count.
struct SheetDrawCounters {
    std::array<int32_t, 3> screen{};
    std::array<int32_t, 3> print{};
    // The sheet of persons the page a job prints shows when both sides are
    // printed; -1 when the page index gives it.
    int32_t printSheet = -1;

    std::array<int32_t, 3>& Block(bool printing) { return printing ? print : screen; }
    // After a label: [1] += 1; [2] += 1 when the label counts as printed and
    // printed labels are numbered, or when it does not and skipped labels
    // are numbered too.
    void Advance(bool printing, int32_t printed, const NumberingSettings& numbering);
    // Element [0] of the block, halved when printing (or rendering a print
    // image) both sides; a job printing both sides gives it in printSheet.
    int32_t SheetIndex(bool printImage, bool printing, int32_t printSide);
};

class SheetDrawView {
public:
    virtual int32_t IsSheetView() = 0;
    // 1 front, 0 back.
    virtual int32_t IsFrontSideShown() = 0;
    virtual CVxPartsPage* GetCurrentCard() = 0;
    virtual int32_t GetCurrentLabelIndex() = 0;
    // The one-shot "current label changed" flag: answers it and clears it;
    // previous receives the label index before the change.
    virtual int32_t TakeCurrentLabelChanged(int32_t& previous) = 0;
    virtual FramePrintSettings GetFramePrintSettings() = 0;
    // The view's host object, or null.
    virtual CVxEventDefine* GetHost() = 0;
    // The printer's printable area in 0.1 mm from the sheet's top-left
    // corner, as the host holds it for print images.
    virtual RECT GetPrintableArea() = 0;
    virtual SheetDrawCounters& DrawCounters() = 0;
    // The person whose data fill a label of a sheet, or -1.
    virtual int32_t GetPersonIndexForLabel(int32_t sheet, int32_t label) = 0;
    // Sheets of the print job.
    virtual int32_t CountPrintPages() = 0;
    virtual void UpdateModeStatusText() = 0;

protected:
    ~SheetDrawView() = default;
};
