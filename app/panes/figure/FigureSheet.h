#pragma once
// CFigureSheet: the property sheet of lines, figures, free curves,
// polylines and freehand drawings in the figure pane. With one such object
// selected every page change that alters a block goes into it at once (undo
// snapshot first); with none the sheet's values are what the next drawn
// figure takes. Its pages start the drawing tools.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "shapes/FigureBlocks.h"

class CBlockEffectPage;
class CFigFreePage;
class CFigPartsPage;
class CFigLinePage;
class CFigPaintPage;
class CFigShapePage;
class CKadri7Doc;

class CFigureSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    // The pages in tab order.
    enum Page : int32_t { kLinePage, kPartsPage, kFreePage, kPaintPage, kShapePage, kEffectPage };
    static constexpr int32_t kFreehandKind = 99;

    CFigureSheet(CKadri7Doc& document, QWidget* parent);
    ~CFigureSheet() override;

    void LoadFromPart(CVxParts* part) override;
    void ApplyToPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t attribute, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_current.Get(); }
    int32_t IsEditFocused() override;

    // From the line page's drawing buttons: kinds 0 line, 1 rounded
    // rectangle, 2 ellipse, 3 pie, 4 polygon or star, 5 polyline; from the
    // freehand page kFreehandKind.
    void StartDrawing(int32_t kind);
    void EndDrawing();
    // The shape page's fan choice sets the kind the figure takes.
    void SetKindMask(int32_t mask) { m_blocks.kindMask = mask; }
    // A new object from the parts page: takes the sheet's attributes and is
    // inserted centred on the card and selected. 1 when the card took it.
    int32_t InsertPart(CVxParts* part);

    const FigureBlocks& Blocks() const { return m_blocks; }
    CFigLinePage* LinePage() const { return m_linePage; }
    CFigPaintPage* PaintPage() const { return m_paintPage; }
    CFigFreePage* FreePage() const { return m_freePage; }
    CFigShapePage* ShapePage() const { return m_shapePage; }
    CFigPartsPage* PartsPage() const { return m_partsPage; }

private:
    void CreatePages();
    void GatherPages();
    void FillPages();
    bool BoundIsOpenPath();
    // The sheet's blocks, with the shape given, for the next drawn figure.
    void PassNewFigureAttributes(const FIGSHAPE_PARAM& shape);

    CKadri7Doc& m_doc;
    FigureBlocks m_blocks = figure_blocks::Defaults();
    BoundPart m_current;
    CFigLinePage* m_linePage = nullptr;
    CFigFreePage* m_freePage = nullptr;
    CFigPartsPage* m_partsPage = nullptr;
    CFigPaintPage* m_paintPage = nullptr;
    CFigShapePage* m_shapePage = nullptr;
    CBlockEffectPage* m_effectPage = nullptr;
};
