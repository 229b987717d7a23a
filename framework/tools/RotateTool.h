#pragma once
// CVxRotateTool: turns a selected part about the centre of its bounding box
// by dragging one of its handles.
#include "framework/tools/Tool.h"

class CVxRotateTool : public CVxTool {
public:
    void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    int32_t Finish(int32_t deleteTemplate, CVxPartsPage* page, int32_t notify) override;

    // Degrees the held part turns when the handle is dragged to point p.
    double RotationAngle(const DPoint& p) const;

private:
    void DrawFeedback() const;
};

// The angle a rotation applies: rounded to tenths half away from zero, then
// cut toward zero to whole degrees.
double RotationStep(double degrees);
