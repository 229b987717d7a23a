#pragma once
// CFigureSheet: the property sheet of lines, figures, free curves,
// polylines and freehand drawings in the figure pane. With one such object
// selected every page change goes into it at once (undo snapshot first);
// with none the sheet's values are what the next drawn figure takes. Its
// line page starts the drawing tools.
#include "app/document/BoundPart.h"
#include "app/panes/PropertySheet.h"
#include "shapes/FigureBlocks.h"

class CFigLinePage;
class CFigPaintPage;
class CKadri7Doc;

class CFigureSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    CFigureSheet(CKadri7Doc& document, QWidget* parent);

    void LoadFromPart(CVxParts* part) override;
    void ApplyToPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t attribute, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_current.Get(); }
    int32_t IsEditFocused() override;

    // From the line page's drawing buttons: kinds 0 line, 1 rounded
    // rectangle, 2 ellipse, 3 pie, 4 polygon or star, 5 polyline.
    void StartDrawing(int32_t kind);
    void EndDrawing();

    const FigureBlocks& Blocks() const { return m_blocks; }
    CFigLinePage* LinePage() const { return m_linePage; }
    CFigPaintPage* PaintPage() const { return m_paintPage; }

private:
    void GatherPages();
    void FillPages();
    // The sheet's blocks, with the shape given, for the next drawn figure.
    void PassNewFigureAttributes(const FIGSHAPE_PARAM& shape);

    CKadri7Doc& m_doc;
    FigureBlocks m_blocks = figure_blocks::Defaults();
    BoundPart m_current;
    CFigLinePage* m_linePage;
    // The fill page.
    CFigPaintPage* m_paintPage;
};
