// What the document asks of its editing view: state for its own
// operations, preview pictures of the sheet, the view's update, the print
// settings the view keeps, and the editing operations the panes reach
// through the document.
#include "app/document/DocumentAppServices.h"
#include "view/MainWindowServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/print/PrintPlan.h"
#include "framework/bitmap/Dib.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/CreateTools.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"
#include "view/PartStyleRules.h"

#include <QImage>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
enum UpdateHint : int32_t { kHintAll = 0, kHintAllToo = 1, kHintPart = 2, kHintSelection = 3 };
} // namespace

int32_t CKadri7View::GetToolMode() { return m_tools.GetMode(); }

int32_t CKadri7View::ToolTemplateTakesLine()
{
    const auto* tool = dynamic_cast<const CVxTemplateTool*>(m_tools.GetCurrentTool());
    return tool && part_style::AcceptsLineStyle(tool->GetTemplate()) ? 1 : 0;
}

std::unique_ptr<CDIB> CKadri7View::RenderThumbnail(int32_t maxSize, int32_t front)
{
    const DPoint sheet = m_doc.GetSheetSize();
    const int32_t width = TruncToInt(sheet.x);
    const int32_t height = TruncToInt(sheet.y);
    const ThumbnailSize size = FitThumbnail(width, height, maxSize);
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    const DRect shown = CentredRect(sheet);
    const RECT logical{TruncToInt(shown.left), TruncToInt(shown.top), TruncToInt(shown.right),
                       TruncToInt(shown.bottom)};

    // The sheet of the requested side at the same label, drawn without the
    // block frames when the design setting asks; everything is put back.
    const QScopedValueRollback<int32_t> sheetView(m_sheetView, 1);
    const QScopedValueRollback<int32_t> side(m_front, front ? 1 : 0);
    const QScopedValueRollback<int32_t> displayMode(m_host->m_displayMode);
    CVxPartsPage* const card = m_card;
    const int32_t shownFront = m_doc.IsFrontCurrent();
    m_card = m_doc.SwitchSide(front, m_card);
    if (m_profile.GetInt("Config", Sjis("デザイン作成"), 1) == 1)
        m_host->m_displayMode = 0;
    const std::unique_ptr<GdiDC> reference = GetClientDC();
    // The labels count from the first, whatever the client DC drew before.
    m_counters.screen[1] = 0;
    DibBlock block = RenderToDib(*reference, size.width, size.height, SIZE{width, height}, logical);
    ShowCurrentLabelInFrames();
    m_doc.SwitchSide(shownFront, m_card);
    m_card = card;
    if (block.empty())
        return nullptr;
    auto dib = std::make_unique<CDIB>();
    if (dib->Attach(std::move(block)) != PictureIoResult::ok)
        return nullptr;
    return dib;
}

void CKadri7View::ShowCurrentLabelInFrames()
{
    if (!m_card)
        return;
    // A small picture of the whole card, so that every object on it is drawn.
    constexpr int32_t kSide = 64;
    QImage scratch(kSide, kSide, QImage::Format_RGB32);
    if (scratch.isNull())
        return;
    const DPoint card = m_doc.GetCardSize(m_card);
    GdiDC dc(scratch);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(kSide, kSide);
    dc.SetViewportOrg(kSide / 2, kSide / 2);
    dc.SetWindowExt(std::max(TruncToInt(card.x), 1), std::max(TruncToInt(card.y), 1));
    dc.SetWindowOrg(0, 0);
    const QScopedValueRollback<int32_t> cardView(m_sheetView, 0);
    const QScopedValueRollback<int32_t> plain(m_host->m_plainImage, 1);
    m_renderer.RenderCard(dc, m_card, kCardCurrent, m_host.get(), nullptr, 0, kFilterAll, 0);
}

void CKadri7View::ClearHistory() { m_host->ClearHistory(); }

void CKadri7View::OnUpdate(int32_t hint, CVxParts* part)
{
    switch (hint) {
    case kHintAll:
    case kHintAllToo:
        InvalidateAll(true);
        UpdateModeStatusText();
        break;
    case kHintPart:
        if (part)
            InvalidatePart(part);
        break;
    case kHintSelection:
        if (!m_card)
            break;
        SyncSidePane();
        if (m_card->GetSelection().empty())
            m_polylineEdit = 0;
        m_host->RedrawGroupFeedback(m_card, 0);
        break;
    default: break;
    }
}

void CKadri7View::RequestPersonsToPrint()
{
    QMetaObject::invokeMethod(this, [this] { OnChoosePerson(); }, Qt::QueuedConnection);
}

int32_t CKadri7View::OnChoosePerson()
{
    DocumentAppServices* app = m_doc.GetAppServices();
    if (app && app->GetPersonCount() > 0 && app->SelectPersonRecord())
        InvalidateAll(true);
    return 1;
}

// The main window keeps no object list yet: nobody to tell.
void CKadri7View::PartsListAddPart(CVxParts*, int32_t, int32_t) {}
void CKadri7View::PartsListRemovePart(CVxParts*, int32_t) {}

// Printing runs from the print pane (PrintDocument); the framework's print
// command has no receiver here.
int32_t CKadri7View::SendPrintCommand() { return 0; }

void CKadri7View::ActivateEditView(int32_t keepContinuous)
{
    if (!m_frame)
        return;
    const QScopedValueRollback<int32_t> keep(m_keepContinuous, keepContinuous);
    m_frame->ActivateEditView();
}

// --- Objects whose kinds are not part of this program yet -------------------------------
// Their commands are disabled; a call that reaches the view anyway adds
// nothing and answers 0.


CVxParts* CKadri7View::FindDecoFramePart()
{
    if (!m_card)
        return nullptr;
    const std::vector<CVxParts*> parts = m_card->GetPartList();
    const auto found = std::find_if(parts.begin(), parts.end(), [](CVxParts* part) { return part_kind::IsDecoFrame(part); });
    return found != parts.end() ? *found : nullptr;
}

void CKadri7View::UseEditAccelerators(int32_t textEditing)
{
    if (m_frame)
        m_frame->UseEditAccelerators(textEditing);
}

int32_t CKadri7View::ApplyFontToMergeFrames(int32_t mode, const std::string& faceName, CVxParts* skip)
{
    if (!m_card)
        return 0;
    const std::vector<CVxParts*>& selection = m_card->GetSelection();
    if (selection.empty() || (selection.size() == 1 && selection.front() == skip))
        return 0;
    int32_t changed = 0;
    for (CVxParts* part : std::vector<CVxParts*>(selection)) {
        auto* frame = dynamic_cast<CVxFrameParts*>(part);
        if (!frame || part == skip)
            continue;
        InvalidatePart(frame);
        part_style::ApplyFace(frame->Style(), mode, faceName);
        InvalidatePart(frame);
        ++changed;
    }
    return changed;
}
