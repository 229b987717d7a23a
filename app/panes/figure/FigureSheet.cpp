/*
 * Builds the figure sheet's six pages around one FigureBlocks value, m_blocks, which all of them
 * share. GatherPages copies every page's controls into m_blocks, and FillPages copies m_blocks
 * back to the pages. m_current follows the document's selection and calls OnSelectionChanged,
 * which decides which figure is bound. A page change is gathered first. It then goes to the bound
 * figure behind an undo snapshot, or to the document as the attributes of the next drawn figure.
 */
#include "app/panes/figure/FigureSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/figure/FigFreePage.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigPartsPage.h"
#include "app/panes/figure/FigPaintPage.h"
#include "app/panes/figure/FigShapePage.h"
#include "resources/StringTable.h"
#include "shapes/PathParts.h"
#include "app/ui/BlockEffectPage.h"

#include <QTabWidget>
#include <cstring>

namespace {
constexpr uint32_t kPaintPageTitle = 42201;

// The freehand line in the document's six words.
std::array<int32_t, 6> LineWords(const LINE_PARAM& line)
{
    std::array<int32_t, 6> words{};
    static_assert(sizeof(words) == sizeof(LINE_PARAM));
    std::memcpy(words.data(), &line, sizeof(line));
    return words;
}
} // namespace

CFigureSheet::CFigureSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(string_id::kApplicationTitle, parent, 0), m_doc(document),
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); })
{
    // CreatePages must come first, because FillPages dereferences every page pointer. A selected
    // figure the sheet accepts is loaded at once, and a freehand drawing opens on the freehand
    // page.
    CreatePages();
    FillPages();
    if (CVxParts* selected = m_doc.GetSingleSelectedPart(); selected && figure_blocks::Accepts(*selected)) {
        LoadFromPart(selected);
        if (figure_blocks::IsFreehandDrawing(*selected))
            Tabs()->setCurrentIndex(kFreePage);
    }
}

CFigureSheet::~CFigureSheet() = default;

void CFigureSheet::CreatePages()
{
    m_linePage = new CFigLinePage(*this);
    m_partsPage = new CFigPartsPage(*this);
    m_freePage = new CFigFreePage(*this);
    m_paintPage = new CFigPaintPage(*this);
    m_shapePage = new CFigShapePage(*this);
    m_effectPage = new CBlockEffectPage;
    // The effect page reads and writes m_blocks.effect directly, so SaveToRecord and
    // LoadFromRecord move it along with the other blocks; the record must be set before
    // OnInitDialog.
    m_effectPage->ownerSheet = this;
    m_effectPage->Logic().record = &m_blocks.effect;
    m_effectPage->OnInitDialog();

    // Pages are added in the order of the Page enum, which IsEditFocused and setCurrentIndex
    // depend on.
    AddPage(m_linePage, QStringLiteral("図形"));
    AddPage(m_partsPage, QStringLiteral("図形部品"));
    AddPage(m_freePage, QStringLiteral("落書き"));
    AddPage(m_paintPage, QString::fromStdString(string_table::LoadUtf8(kPaintPageTitle)));
    AddPage(m_shapePage, QStringLiteral("形状"));
    AddPage(m_effectPage, m_effectPage->windowTitle());
}

void CFigureSheet::LoadFromPart(CVxParts* part)
{
    if (!part)
        return;
    // figure_blocks::Load fills m_blocks from the part, and m_current binds what it returns.
    m_current.Bind(figure_blocks::Load(*part, m_blocks));
    FillPages();
}

void CFigureSheet::ApplyToPart(CVxParts* part)
{
    GatherPages();
    if (part)
        figure_blocks::Apply(m_blocks, *part);
}

void CFigureSheet::OnSelectionChanged(CVxParts* part)
{
    // An accepted figure is loaded and bound. A part of another kind only unbinds. No selection
    // resets the blocks to the defaults, with the freehand mask while the document draws a new
    // part.
    if (part && figure_blocks::Accepts(*part)) {
        LoadFromPart(part);
        return;
    }
    m_current.Unbind();
    if (part)
        return; // another kind: the values stay for the next figure
    m_blocks = figure_blocks::Defaults();
    if (m_doc.IsDrawingNewPart())
        m_blocks.kindMask = figure_blocks::kMaskFreehand;
    FillPages();
}

void CFigureSheet::OnPageChanged(int32_t attribute, int32_t)
{
    GatherPages();
    CVxParts* part = m_current.Get();
    if (!part) {
        // Nothing is bound, so the gathered blocks become the next figure's attributes and the
        // tool part takes the line.
        PassNewFigureAttributes(m_blocks.shape);
        m_doc.ApplyLineToToolPart();
        return;
    }
    // Choosing what the object already has is no edit: no undo step, and
    // the document stays unmodified.
    if (figure_blocks::WouldChange(m_blocks, *part, attribute)) {
        // The snapshot comes before any change, so undo restores the figure as it was. Attribute 0
        // applies every block; any other value applies only to the strokes.
        m_doc.SaveUndoSnapshot();
        m_doc.InvalidatePart(part);
        if (attribute != 0)
            figure_blocks::ApplyToStrokes(m_blocks, *part, attribute);
        else
            figure_blocks::Apply(m_blocks, *part);
        m_doc.UpdatePartAfterEdit(part, 0);
    }
    // These refreshes run whether or not the figure changed.
    m_linePage->SetKindAndPath(m_blocks.kindMask, BoundIsOpenPath());
    m_linePage->Refresh();
    m_freePage->Refresh();
}

int32_t CFigureSheet::IsEditFocused()
{
    switch (Tabs()->currentIndex()) {
    case kLinePage: return m_linePage->IsEditFocused() ? 1 : 0;
    case kFreePage: return m_freePage->IsEditFocused() ? 1 : 0;
    case kShapePage: return m_shapePage->IsEditFocused() ? 1 : 0;
    case kEffectPage: return m_effectPage->IsEditFocused();
    default: return 0;
    }
}

void CFigureSheet::StartDrawing(int32_t kind)
{
    GatherPages();
    if (kind == kFreehandKind)
        m_blocks.fill = FILL_PARAM{};
    FIGSHAPE_PARAM shape = m_blocks.shape;
    shape.point2 = {};
    shape.point3 = {};
    PassNewFigureAttributes(shape);
    m_doc.BeginFigureDrawing(kind);
}

void CFigureSheet::EndDrawing() { m_doc.SelectArrowTool(); }

int32_t CFigureSheet::InsertPart(CVxParts* part)
{
    if (!part)
        return 0;
    GatherPages();
    figure_blocks::Apply(m_blocks, *part);
    return m_doc.InsertFigurePart(part);
}

void CFigureSheet::GatherPages()
{
    m_linePage->GetLineParams(m_blocks.line, m_blocks.arrow);
    m_paintPage->GetFillParams(m_blocks.fill);
    m_shapePage->GetShapeParams(m_blocks.shape, m_blocks.closed, m_blocks.fanChoice);
    m_partsPage->IsInserting(m_blocks.closed);
    m_freePage->GetFreeLine(m_blocks.freehandLine);
    m_effectPage->SaveToRecord();
}

bool CFigureSheet::BoundIsOpenPath()
{
    const auto* path = dynamic_cast<const CVxPathParts*>(m_current.Get());
    return path && !path->IsClosed();
}

void CFigureSheet::FillPages()
{
    const bool hasCurrent = m_current.Get() != nullptr;
    m_linePage->Load(m_blocks, hasCurrent, BoundIsOpenPath());
    m_freePage->Load(m_blocks, hasCurrent);
    m_paintPage->Load(m_blocks.fill, m_blocks.kindMask);
    m_shapePage->Load(m_blocks);
    m_effectPage->LoadFromRecord();
}

void CFigureSheet::PassNewFigureAttributes(const FIGSHAPE_PARAM& shape)
{
    m_doc.SetNewFigureAttributes(m_blocks.line, m_blocks.arrow, m_blocks.fill, shape, m_blocks.effect,
                                 LineWords(m_blocks.freehandLine));
}
