#pragma once
// The creation tools: CVxRectTool drags a new part out of a template part,
// CVxPointTool builds one click by click. Both own their template and place
// clones of it on the page.
#include "framework/tools/Tool.h"

#include <memory>

// A tool that owns the template part new parts are cloned from.
class CVxTemplateTool : public CVxTool {
public:
    // Takes over a template (or none), dropping the previous one.
    void SetTemplate(std::unique_ptr<CVxParts> part);
    CVxParts* GetTemplate() const { return m_template.get(); }

protected:
    // Clones the template onto the top of the page as a new part, after an
    // undo snapshot and with the rest of the selection cleared; tells the
    // document and asks the host for the next mode.
    CVxParts* PlaceClone(CVxPartsPage* page, bool selectIt);

    std::unique_ptr<CVxParts> m_template;
};

class CVxRectTool : public CVxTemplateTool {
public:
    void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags) override;
    int32_t Finish(int32_t deleteTemplate, CVxPartsPage* page, int32_t notify) override;

    // The handle dragged while a part is created, by the quadrant of the drag.
    int32_t CornerForDrag(double dx, double dy) const;

private:
    bool IsDirectEdit() const;
    // The feedback at the current point; drawing it again erases it, except
    // for a template that draws itself in full.
    void DrawFeedback();
    void EraseFeedback();
    // Shift keeps a line on an axis and other parts square.
    DPoint ConstrainDrag(uint32_t keyFlags, DPoint d) const;
    void ApplyDrag(bool wasInStage);
    void FinishPart(CVxPartsPage* page, bool wasInStage);
};

class CVxPointTool : public CVxTemplateTool {
public:
    void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonDblClk(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags) override;
    void Commit(CVxPartsPage* page) override;
    int32_t Finish(int32_t deleteTemplate, CVxPartsPage* page, int32_t notify) override;

private:
    bool HasPoints() const;
    // The template's outline continued to the current point.
    void DrawRubberLine();
};
