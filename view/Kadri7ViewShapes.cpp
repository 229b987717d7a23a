// The editing view's shape tools: starting the drawing of a line, a figure,
// a polyline or a pen stroke with the document's figure defaults, giving the
// pen's template a stored line style, and cancelling a pending tool action.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/CreateTools.h"
#include "shapes/ShapeTools.h"
#include "text/TextParts.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"

#include <cstring>

namespace {
// The far point of the right-button press that cancels a tool.
constexpr double kCancelPoint = 100.0;

// A 24-byte line block as the document keeps it: style at 0, width (double)
// at 8, colour at 16.
LINE_PARAM LineFromBlock(const std::array<int32_t, 6>& block)
{
    LINE_PARAM line;
    line.style = block[0];
    std::memcpy(&line.width, &block[2], sizeof line.width);
    line.color = uint32_t(block[4]);
    return line;
}

CVxParts* TemplateOf(const CVxToolSet& tools)
{
    const auto* tool = dynamic_cast<const CVxTemplateTool*>(tools.GetCurrentTool());
    return tool ? tool->GetTemplate() : nullptr;
}

bool IsLineOrFigure(const CVxParts* part)
{
    return part_kind::IsKindOf(part, "CVxLineParts") || part_kind::IsFigure(part);
}
} // namespace

int32_t CKadri7View::StartShapeTool(int32_t kind)
{
    if (m_sheetView || !m_card)
        return 0;
    int32_t mode = 0;
    switch (kind) {
    case toolLine: case toolRoundRect: case toolEllipse: case toolPie: case toolPolygon: mode = CVxToolSet::rectMode; break;
    case toolPolyline: mode = CVxToolSet::pointMode; break;
    case toolPenStroke: mode = CVxToolSet::rectMode; break;
    default: return 0;
    }
    const NewFigureAttributes& attributes = m_doc.GetNewFigureAttributes();
    FigureDefaults defaults{attributes.line, attributes.arrow, attributes.fill, attributes.shape, attributes.effect};
    uint32_t strokeId = 0;
    if (kind == toolPenStroke) {
        // The pen draws with its own line style, each stroke joining the
        // card's open sequence.
        defaults.line = LineFromBlock(attributes.freeCurveStyle);
        strokeId = ChooseStrokeId(*m_card);
        m_continuous = 1;
    }
    m_tools.SetMode(mode, m_card, MakeShapeTemplate(kind, defaults, strokeId));
    return 1;
}

void CKadri7View::StartFreeTextTool()
{
    if (!m_sheetView && m_card)
        m_tools.SetMode(CVxToolSet::rectMode, m_card, std::make_unique<CVxTextParts>());
}

void CKadri7View::GroupContinuousPolylines()
{
    if (!m_card)
        return;
    std::unique_ptr<CVxGroupParts> made = GroupOpenStrokes(*m_card);
    if (!made)
        return;
    CVxGroupParts* group = made.release();
    m_card->AddPart(group);
    if (!m_keepContinuous)
        m_card->Select(group, 0);
    InvalidatePart(group);
}

void CKadri7View::SetToolTemplateStyle(const std::array<int32_t, 6>& style)
{
    CVxParts* part = TemplateOf(m_tools);
    if (part && part_kind::IsPolyline(part)) {
        const LINE_PARAM line = LineFromBlock(style);
        part->SetParam(propLine, &line, 0);
    }
}

void CKadri7View::CancelToolAction(bool force)
{
    if (m_sheetView || !m_card)
        return;
    const int32_t mode = m_tools.GetMode();
    if (mode == CVxToolSet::selectMode) {
        if (force)
            m_tools.OnRButtonDown(m_card, 0, kCancelPoint, kCancelPoint);
        return;
    }
    if (mode != CVxToolSet::rectMode && mode != CVxToolSet::pointMode)
        return;
    CVxParts* part = TemplateOf(m_tools);
    // A polyline takes two presses: one ends the points, one the tool.
    const int32_t presses = part_kind::IsPolyline(part) ? 2 : IsLineOrFigure(part) ? 1 : 0;
    for (int32_t i = 0; i < presses && m_tools.GetCurrentTool(); ++i)
        m_tools.OnRButtonDown(m_card, 0, kCancelPoint, kCancelPoint);
}
