#pragma once
// The document's whole sheet, front or back, drawn into a widget: what the
// main window shows of a document until the editing view takes its place.
#include "app/render/SheetDrawView.h"

#include <QWidget>

class CKadri7Doc;

class SheetOverview : public QWidget, private SheetDrawView {
public:
    SheetOverview(CKadri7Doc& document, QWidget* parent = nullptr);

    int32_t IsFrontSideShown() override { return m_front; }
    // Shows the other side.
    void SwitchSide();
    // The document was replaced: draw it again from its front.
    void Reset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t IsSheetView() override { return 1; }
    CVxPartsPage* GetCurrentCard() override { return nullptr; }
    int32_t GetCurrentLabelIndex() override { return -1; }
    int32_t TakeCurrentLabelChanged(int32_t& previous) override;
    FramePrintSettings GetFramePrintSettings() override { return {}; }
    CVxEventDefine* GetHost() override { return nullptr; }
    RECT GetPrintableArea() override { return {}; }
    SheetDrawCounters& DrawCounters() override { return m_counters; }
    int32_t GetPersonIndexForLabel(int32_t, int32_t) override { return -1; }
    int32_t CountPrintPages() override { return 1; }
    void UpdateModeStatusText() override {}

    CKadri7Doc& m_document;
    int32_t m_front = 1;
    SheetDrawCounters m_counters;
    QImage m_sheet;
};
