// The editing view's operations that add objects to the card, set or remove
// its background, delete objects for the panes, make the side pane follow
// the selection, refresh objects after a property page changed them, and
// run the merge-field commands.
#include "view/MainWindowServices.h"
#include "app/document/EditGesture.h"
#include "app/document/Kadri7Doc.h"
#include "arttext/ArtTextParts.h"
#include "codes/BarcodeParts.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/WinMath.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "shapes/StampParts.h"
#include "view/PartKinds.h"
#include "view/PartStyleRules.h"
#include "view/MergeFieldRules.h"
#include "view/SidePaneRules.h"

#include <cmath>

namespace {
constexpr int32_t kFramePaneCommand = 32954; // "流し込み枠の追加／変更"
constexpr int32_t kUpdateInserted = 3;
constexpr COLORREF kWhite = 0xFFFFFF;
} // namespace

// --- Adding objects ---------------------------------------------------------------------

void CKadri7View::AddInsertedPart(CVxParts* part, bool centre, bool select)
{
    for (CVxParts* selected : std::vector<CVxParts*>(m_card->GetSelection()))
        InvalidatePart(selected);
    m_card->Deselect(nullptr);
    m_host->ForgetFrames();
    if (centre) {
        Corners corners;
        part->GetBoundCorners(corners, 0);
        const DRect box = BoundingBox(corners.data(), int32_t(corners.size()));
        part->Offset(std::trunc(-box.Width() / 2), std::trunc(-box.Height() / 2));
    }
    m_card->AddPart(part);
    // A new part is a step of its own: what a pane does with it next is another.
    EditGesture::Current().Close();
    if (select)
        m_card->Select(part, 0);
    InvalidatePart(part);
    m_doc.UpdateAllViews(kUpdateInserted, part);
    SetDocModified();
    if (PartsListEdits* list = m_frame ? m_frame->ShownPartsList() : nullptr)
        list->AddPart(part);
    OnSelectionChanged();
}

int32_t CKadri7View::InsertFramePart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    if (!frame || !m_card)
        return 0;
    const DPoint size = frame->GetContentSize();
    const double left = std::trunc(-size.x / 2);
    const double top = std::trunc(-size.y / 2);
    frame->SetRectPoints(DRect{left, top, left + size.x, top + size.y});
    frame->RecalcPoints();
    m_host->PushUndo();
    // Selected as the other inserted parts are: the side pane binds it.
    AddInsertedPart(frame, false, true);
    return 1;
}

int32_t CKadri7View::InsertStampPart(CVxParts* part)
{
    auto* seal = dynamic_cast<CVxStampParts*>(part);
    if (!seal || !m_card)
        return 0;
    // A new seal gets its natural box and the largest characters that fit.
    const DPoint natural = seal->Natural();
    seal->Relayout(&natural, true);
    return InsertPartCentred(seal);
}

int32_t CKadri7View::InsertBarcodePart(CVxParts* part)
{
    auto* barcode = dynamic_cast<CVxBarcodeParts*>(part);
    if (!barcode || !m_card)
        return 0;
    barcode->StoreNaturalSize(BarcodeScreenDC());
    barcode->SetRectPoints(DRect{0, 0, 1, 1});
    barcode->FitNaturalSize(nullptr, m_host.get());
    return InsertPartCentred(barcode);
}

int32_t CKadri7View::InsertPartCentred(CVxParts* part)
{
    if (!part || !m_card)
        return 0;
    m_host->PushUndo();
    AddInsertedPart(part, true, true);
    return 1;
}

int32_t CKadri7View::InsertArtTextPart(CVxParts* part)
{
    auto* art = dynamic_cast<CVxArtTextParts*>(part);
    if (!art || art->IsEmpty() || !m_card)
        return 0;
    art->SetUnitsPerInch(CVxArtTextParts::kHostUnitsPerInch);
    art->ApplyAttrToEngine(0);
    art->FitNaturalSize(nullptr, nullptr);
    ActivateEditView(0);
    return InsertPartCentred(art);
}

int32_t CKadri7View::InsertCalendarPart(CVxParts* part)
{
    if (!part || !m_card)
        return 0;
    // At its natural size, in the middle of the card.
    part->SetRectPoints(DRect{0, 0, 0, 0});
    part->FitNaturalSize(nullptr, m_host.get());
    part->RecalcPoints();
    return InsertPartCentred(part);
}

int32_t CKadri7View::SetBackground(CVxBackGround* background, int32_t noUndo)
{
    if (!m_card)
        return 0;
    if (!background) {
        // The caller keeps its object: the card lets go without deleting it.
        (void)m_card->ReleaseBackGround();
        return 0;
    }
    CVxBackGround* current = m_card->GetBackGround();
    // The card's own background handed back: setting it again would delete it.
    if (background == current)
        return 0;
    const bool noneGiven = background->GetFill().mode == fillNone;
    if (noneGiven && (!current || current->GetFill().mode == fillNone))
        return 0;
    if (!noUndo)
        m_host->PushUndo();
    if (noneGiven) {
        // Only a background with a fill is taken; the caller keeps this one.
        m_card->SetBackGround(nullptr);
    } else {
        m_card->SetBackGround(background);
        m_card->FitBackGround(GetShownRect());
    }
    if (noUndo)
        m_host->ClearHistory();
    InvalidateAll(true);
    SetDocModified();
    return 1;
}

CVxBackGround* CKadri7View::EnsureCardBackground()
{
    if (!m_card)
        return nullptr;
    if (!m_card->GetBackGround()) {
        // Not an edit of the user's: no undo step, the document unchanged.
        auto* background = new CVxBackGround;
        FILL_PARAM fill = background->GetFill();
        fill.mode = fillSolid;
        fill.faceColor = kWhite;
        background->SetFill(fill);
        m_card->SetBackGround(background);
        m_card->FitBackGround(GetShownRect());
    }
    return m_card->GetBackGround();
}

int32_t CKadri7View::DeletePart(CVxParts* part)
{
    if (!m_card || !part || part->IsLocked() || m_card->IndexOfPart(part) < 0)
        return 0;
    m_host->PushUndo();
    InvalidatePart(part);
    m_host->ForgetFrames();
    if (PartsListEdits* list = m_frame ? m_frame->ShownPartsList() : nullptr)
        list->RemovePart(part, 1);
    m_card->RemovePart(part, 1);
    m_doc.CardContents().PartDeleted(part);
    SetDocModified();
    return 1;
}

int32_t CKadri7View::RefreshPartAfterEdit(CVxParts* part, int32_t mode)
{
    if (!part)
        return 0;
    InvalidatePart(part);
    if (auto* art = dynamic_cast<CVxArtTextParts*>(part)) {
        // A changed engine lays the text out afresh; any other edit keeps
        // the engine's size. The box follows, its top-left staying.
        art->ApplyAttrToEngine(mode == 1 ? 0 : 1);
        art->FitBoxToText(0);
    } else if (auto* frame = dynamic_cast<CVxFrameParts*>(part)) {
        const DRect box = frame->GetRectPoints();
        if (mode == 1) {
            const DPoint content = frame->GetContentSize();
            const double width = std::max(box.Width(), content.x);
            const double height = std::max(box.Height(), content.y);
            // Horizontal writing grows from the top-left corner, vertical
            // writing from the top-right one.
            DRect grown = frame->Style().direction == 1
                              ? DRect{box.left, box.top, box.left + width, box.top + height}
                              : DRect{box.right - width, box.top, box.right, box.top + height};
            frame->SetRectPoints(grown);
            frame->RecalcPoints();
        } else if (mode == 2) {
            frame->LayoutText();
            if (m_frame && m_frame->SidePaneClass() == "CViewText")
                m_frame->SetSidePanePart(frame);
        } else if (frame->IsPhoneBookItem()) {
            const double qr = frame->Barcode().qr.GetQrSizeWithQuietZone();
            DRect grown = box;
            if (qr >= box.Width())
                grown.Inflate((qr - box.Width()) / 2 + 2, 0);
            if (qr >= box.Height())
                grown.Inflate(0, (qr - box.Height()) / 2 + 2);
            frame->SetRectPoints(grown);
            frame->RecalcPoints();
        }
    } else if (auto* barcode = dynamic_cast<CVxBarcodeParts*>(part)) {
        // A changed code takes its new natural size, the top-left corner kept.
        barcode->tooSmall = 0;
        const CodeSize requested{barcode->boxWidth, barcode->boxHeight};
        barcode->StoreNaturalSize(BarcodeScreenDC());
        if (requested != CodeSize{barcode->boxWidth, barcode->boxHeight})
            barcode->SetStandardRatio();
    } else if (auto* group = dynamic_cast<CVxGroupParts*>(part)) {
        // A group of polylines hands its block effect down to them.
        if (part_style::GroupTakesLineStyle(*group))
            for (const auto& child : group->GetChildren())
                part_style::PushShadowToPolylines(*child, group->GetBlockEffect());
    }
    InvalidatePart(part);
    SetDocModified();
    return 1;
}

// --- The side pane ----------------------------------------------------------------------

void CKadri7View::SyncSidePane()
{
    if (!m_frame || m_frame->SidePaneClass().empty())
        return;
    CVxParts* part = m_card && !m_card->GetSelection().empty() ? m_card->GetSelection().front() : nullptr;
    side_pane::Facts facts;
    facts.kind = side_pane::KindOf(part);
    facts.shown = m_frame->SidePaneClass();
    facts.viewFocused = m_frame->IsEditViewFocused() != 0;
    facts.imageSheetOfFrame = facts.shown == "CViewImage" && m_frame->ImagePaneEditFlag() != 0;
    facts.photoMode = m_doc.GetPhotoMode() != 0;
    const side_pane::Action action = side_pane::Decide(facts);
    if (!action.show.empty()) {
        if (action.show == "CViewImage")
            m_frame->ShowImagePane(action.imageMode);
        else
            m_frame->ShowPaneOfClass(action.show.c_str());
        if (action.activateView)
            m_frame->ActivateEditView();
    }
    const std::string shown = m_frame->SidePaneClass();
    if (action.background && m_card) {
        m_frame->SetSidePanePart(EnsureCardBackground());
        return;
    }
    if (action.layoutText)
        if (auto* frame = dynamic_cast<CVxFrameParts*>(part)) {
            // A given size stays as it was set, whatever the layout fitted.
            const double size = frame->Style().size;
            frame->LayoutText();
            if (frame->Style().sizeMode == 2 && frame->Style().size > size)
                frame->Style().size = size;
        }
    // The pane of the object's kind takes it; any other pane lets go.
    m_frame->SetSidePanePart(shown == action.target ? part : nullptr);
}

// --- Merge-field commands ---------------------------------------------------------------

void CKadri7View::OnMergeFieldCommand(int32_t id)
{
    if (id == CFrameItemInfo::kOtherItemsCommand)
        OnOtherMergeField();
    else if (IsMergeFieldCommand(id))
        ApplyMergeField(id);
}

void CKadri7View::ApplyMergeField(int32_t id)
{
    const FRAME_ITEM* row = FindFrameItem(id);
    if (!row || !m_card || m_sheetView)
        return;
    const std::string sample = merge_field::FindSample(m_host->GetPersonFields(), *row);
    auto* frame = m_card->GetSelection().empty() ? nullptr
                                                 : dynamic_cast<CVxFrameParts*>(m_card->GetSelection().front());
    if (!frame || !frame->IsBoundToPerson()) {
        InsertFramePart(merge_field::MakeFrame(*row, sample));
        return;
    }
    // The change is one step of the history of its own.
    m_host->PushUndo();
    InvalidatePart(frame);
    const bool pictureChanged = merge_field::BindFrame(*frame, *row, sample);
    RefreshPartAfterEdit(frame, 0);
    if (pictureChanged && frame->IsMetafile() && m_frame && m_frame->SidePaneClass() == "CViewImage")
        m_frame->ShowImagePane(0);
    else
        SyncSidePane();
}

void CKadri7View::OnOtherMergeField() { RunFrameCommand(kFramePaneCommand); }

// --- Ending in-place editing ------------------------------------------------------------

void CKadri7View::EndInPlaceEdit()
{
    if (m_card)
        m_tools.EndPageEditing(m_card, true);
}

void CKadri7View::DeselectAllForList()
{
    if (!m_card)
        return;
    for (CVxParts* part : std::vector<CVxParts*>(m_card->GetSelection())) {
        m_card->Deselect(part);
        m_doc.PartsListAddPart(part, 0, 0);
        InvalidatePart(part);
    }
}

void CKadri7View::EndEditOnRightClick()
{
    if (m_card)
        m_tools.EndPageEditing(m_card, false);
    m_tools.SetMode(CVxToolSet::selectMode, m_card, nullptr);
}
