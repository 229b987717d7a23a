#pragma once
// The whole sheet of one side as the drawing of sheets reads a view: every
// label with its card, no current card or host, nothing for print. Shows a
// document's sheet where there is no editing view (pictures of sheets).
#include "app/render/SheetDrawView.h"

class WholeSheetView : public SheetDrawView {
public:
    explicit WholeSheetView(int32_t front = 1) : m_front(front) {}
    void SetFront(int32_t front) { m_front = front; }

    int32_t IsSheetView() override { return 1; }
    int32_t IsFrontSideShown() override { return m_front; }
    CVxPartsPage* GetCurrentCard() override { return nullptr; }
    int32_t GetCurrentLabelIndex() override { return -1; }
    int32_t TakeCurrentLabelChanged(int32_t& previous) override
    {
        previous = -1;
        return 0;
    }
    FramePrintSettings GetFramePrintSettings() override { return {}; }
    CVxEventDefine* GetHost() override { return nullptr; }
    RECT GetPrintableArea() override { return {}; }
    SheetDrawCounters& DrawCounters() override { return m_counters; }
    int32_t GetPersonIndexForLabel(int32_t, int32_t) override { return -1; }
    int32_t CountPrintPages() override { return 1; }
    void UpdateModeStatusText() override {}

private:
    int32_t m_front;
    SheetDrawCounters m_counters;
};
