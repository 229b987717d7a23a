#include "app/panes/figure/FigureSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigPaintPage.h"
#include "resources/StringTable.h"
#include "shapes/PathParts.h"

#include <cstring>

namespace {
constexpr int32_t kFreehandKind = 99;
constexpr uint32_t kFillPageTitle = 42201;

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
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); }), m_linePage(new CFigLinePage(*this)),
      m_paintPage(new CFigPaintPage(*this))
{
    AddPage(m_linePage, QStringLiteral("図形"));
    // The fill page.
    AddPage(m_paintPage, QString::fromStdString(string_table::LoadUtf8(kFillPageTitle)));
    FillPages();
    if (CVxParts* selected = m_doc.GetSingleSelectedPart(); selected && figure_blocks::Accepts(*selected))
        LoadFromPart(selected);
}

void CFigureSheet::LoadFromPart(CVxParts* part)
{
    if (!part)
        return;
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
    CVxParts* part = m_current.Get();
    if (!part) {
        GatherPages();
        PassNewFigureAttributes(m_blocks.shape);
        m_doc.ApplyLineToToolPart();
        return;
    }
    m_doc.SaveUndoSnapshot();
    m_doc.InvalidatePart(part);
    GatherPages();
    if (attribute != 0)
        figure_blocks::ApplyToStrokes(m_blocks, *part, attribute);
    else
        figure_blocks::Apply(m_blocks, *part);
    m_doc.UpdatePartAfterEdit(part, 0);
    m_linePage->SetKindMask(m_blocks.kindMask);
    m_linePage->Refresh();
}

int32_t CFigureSheet::IsEditFocused() { return m_linePage->IsEditFocused() ? 1 : 0; }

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

void CFigureSheet::GatherPages()
{
    m_linePage->GetLineParams(m_blocks.line, m_blocks.arrow);
    m_paintPage->GetFillParams(m_blocks.fill);
}

void CFigureSheet::FillPages()
{
    const auto* path = dynamic_cast<const CVxPathParts*>(m_current.Get());
    m_linePage->Load(m_blocks, m_current.Get() != nullptr, path && !path->IsClosed());
    m_paintPage->Load(m_blocks.fill, m_blocks.kindMask);
}

void CFigureSheet::PassNewFigureAttributes(const FIGSHAPE_PARAM& shape)
{
    m_doc.SetNewFigureAttributes(m_blocks.line, m_blocks.arrow, m_blocks.fill, shape, m_blocks.effect,
                                 LineWords(m_blocks.freehandLine));
}
