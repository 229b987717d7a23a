// The document's print support and the operations that property sheets and
// side panes reach the editing view through.
#include "app/document/DocumentAppServices.h"
#include "app/document/DocumentStrings.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Profile.h"
#include "text/TextFrameFields.h"

// --- Print support -------------------------------------------------------------

void CKadri7Doc::SetFramePrintSettings(const FramePrintSettings& settings, int32_t copies)
{
    // Without an editing view there is nowhere to store the frame settings or the copy count, so
    // both are dropped.
    if (!m_view)
        return;
    m_view->SetFramePrintSettings(settings);
    m_view->SetCopies(copies);
}

FramePrintSettings CKadri7Doc::GetFramePrintSettings()
{
    if (!m_view)
        return {};
    // On roll paper printed through the Epson extension, the frame line kind is forced to 0 and
    // written back into the view, so later reads and prints see it too, not only this caller.
    if (IsRollPaperOnEpson()) {
        FramePrintSettings settings = m_view->GetFramePrintSettings();
        settings.frameLineKind = 0;
        m_view->SetFramePrintSettings(settings);
    }
    return m_view->GetFramePrintSettings();
}

void CKadri7Doc::SetCopies(int32_t copies)
{
    if (m_view)
        m_view->SetCopies(copies);
}

void CKadri7Doc::SetPaperCheck(int32_t on)
{
    // When on, the level comes from the user profile's Config/PrintCheck, or 1 when that key is
    // absent; off always sends 0.
    if (m_view)
        m_view->SetPaperCheck(on ? Profile::User().GetInt("Config", "PrintCheck", 1) : 0);
}

int32_t CKadri7Doc::IsRollPaperOnEpson() const
{
    // All three conditions must hold; with no application object the answer is 0.
    return m_app && m_app->IsRollPaper(m_paper) && m_app->GetBackEndKind() == kBackEndEpson &&
                   m_app->ExtensionPrintsRoll()
               ? 1
               : 0;
}

int32_t CKadri7Doc::IsPhotoPaperOnBj() const
{
    if (!m_app || !m_app->IsPhotoPaper(m_paper) || m_app->GetBackEndKind() != kBackEndBj)
        return 0;
    // The extension's answer is returned as it stands, so the value need not be 0 or 1.
    return m_app->ExtensionPhotoPaper(m_paper);
}

int32_t CKadri7Doc::SendPrintCommand() { return m_view ? m_view->SendPrintCommand() : 0; }

int32_t CKadri7Doc::CheckPersonsToPrint() const
{
    // Answers 0 when nothing needs choosing (photo mode, no data merge, or some person selected),
    // -1 when there is no person list or it is empty, and 1 when persons exist but none is
    // selected.
    if (m_photoMode || !m_merge.dataMerge)
        return 0;
    if (!m_app || m_app->GetPersonCount() == 0)
        return -1;
    return m_app->AnyPersonSelected() ? 0 : 1;
}

int32_t CKadri7Doc::IsOrHasBoundFrame(CVxParts* part)
{
    // A text frame answers for itself. A group is searched depth first through any nested groups
    // and stops at the first bound frame. Any other part answers 0.
    if (const auto* frame = dynamic_cast<const TextFrameFields*>(part))
        return frame->IsBoundToPerson();
    if (const auto* group = dynamic_cast<const CVxGroupParts*>(part))
        for (const auto& child : group->GetChildren())
            if (IsOrHasBoundFrame(child.get()))
                return 1;
    return 0;
}

void CKadri7Doc::RedrawMergeFrames()
{
    if (!m_view)
        return;
    // The sheet view shows every card, so all of it is redrawn. Otherwise only the current card's
    // top-level parts that are or contain a bound frame are redrawn, a group as a whole.
    if (m_view->IsSheetView()) {
        m_view->InvalidateAll(1);
        return;
    }
    if (CVxPartsPage* card = m_view->GetCurrentCard())
        for (CVxParts* part : card->GetPartList())
            if (IsOrHasBoundFrame(part))
                part->Invalidate(m_view->GetHost(), 1);
}

uint32_t CKadri7Doc::GetPatternStringId() const
{
    // Without data merge, photo mode picks 6 over 5. With it, several persons picks 3 or 4 and one
    // person picks 1 or 2, taking the lower number when oneCardPerBlock is set. For example,
    // dataMerge 1, severalPersons 0 and oneCardPerBlock 0 give kPattern2.
    if (!m_merge.dataMerge)
        return m_photoMode ? doc_string::kPattern6 : doc_string::kPattern5;
    if (m_merge.severalPersons)
        return m_oneCardPerBlock ? doc_string::kPattern3 : doc_string::kPattern4;
    return m_oneCardPerBlock ? doc_string::kPattern1 : doc_string::kPattern2;
}

void CKadri7Doc::ShowPatternInStatusBar()
{
    if (m_view)
        m_view->UpdateModeStatusText();
}

// --- Forwarders --------------------------------------------------------------------

int32_t CKadri7Doc::InsertPart(CVxParts* part) { return m_view ? m_view->InsertFramePart(part) : 0; }

// Like the other forwarders here, it answers 0 when no editing view is attached and otherwise
// returns the view's result.
int32_t CKadri7Doc::SetBackground(CVxBackGround* background, int32_t noUndo)
{
    return m_view ? m_view->SetBackground(background, noUndo) : 0;
}

int32_t CKadri7Doc::InsertFigurePart(CVxParts* part)
{
    if (!m_view)
        return 0;
    m_view->ActivateEditView(0);
    return m_view->InsertPartCentred(part);
}

int32_t CKadri7Doc::InsertPicture(CVxParts* part) { return m_view ? m_view->LoadPictureIntoPart(part) : 0; }

int32_t CKadri7Doc::InsertStampPart(CVxParts* part) { return m_view ? m_view->InsertStampPart(part) : 0; }

int32_t CKadri7Doc::InsertArtTextPart(CVxParts* part) { return m_view ? m_view->InsertArtTextPart(part) : 0; }

int32_t CKadri7Doc::InsertTwainImage()
{
    if (m_view)
        m_view->InsertScannedImage();
    // Reports 1 even when there is no view and nothing was scanned.
    return 1;
}

int32_t CKadri7Doc::LoadPictureAndInsert(CVxParts* part) { return m_view ? m_view->LoadPictureAndInsert(part) : 0; }

int32_t CKadri7Doc::InsertCalendarPart(CVxParts* part) { return m_view ? m_view->InsertCalendarPart(part) : 0; }

int32_t CKadri7Doc::InsertBarcodePart(CVxParts* part) { return m_view ? m_view->InsertBarcodePart(part) : 0; }

int32_t CKadri7Doc::DeletePart(CVxParts* part) { return m_view ? m_view->DeletePart(part) : 0; }

int32_t CKadri7Doc::SetDecoFrameFill(CVxParts* part, const FILL_PARAM& fill, CVxImageItem* item)
{
    return m_view ? m_view->SetDecoFrameFill(part, fill, item) : 0;
}

void CKadri7Doc::SaveUndoSnapshot()
{
    // The snapshot is pushed only when both a view and its host exist; otherwise the call does
    // nothing.
    if (CVxEventDefine* host = m_view ? m_view->GetHost() : nullptr)
        host->PushUndo();
}

int32_t CKadri7Doc::UpdatePartAfterEdit(CVxParts* part, int32_t kind)
{
    return m_view ? m_view->RefreshPartAfterEdit(part, kind) : 0;
}

CVxParts* CKadri7Doc::GetSingleSelectedPart()
{
    // Returns the first part of the current card's selection. It gives null when the view reports
    // no selection, no card is current, or that selection is empty.
    if (!m_view || !m_view->HasSelection(-1))
        return nullptr;
    CVxPartsPage* card = m_view->GetCurrentCard();
    return card && !card->GetSelection().empty() ? card->GetSelection().front() : nullptr;
}

CVxParts* CKadri7Doc::FindMarkedPicturePart() { return m_view ? m_view->FindDecoFramePart() : nullptr; }

CVxBackGround* CKadri7Doc::GetCurrentBackground()
{
    CVxPartsPage* card = m_view ? m_view->GetCurrentCard() : nullptr;
    return card ? card->GetBackGround() : nullptr;
}

int32_t CKadri7Doc::BeginFigureDrawing(int32_t figureKind)
{
    if (!m_view)
        return 0;
    m_view->ActivateEditView(1);
    return m_view->StartShapeTool(figureKind);
}

void CKadri7Doc::ApplyLineToToolPart()
{
    // The view's tool template takes the document's stored free-curve style for new figures.
    if (m_view)
        m_view->SetToolTemplateStyle(m_newFigure.freeCurveStyle);
}

void CKadri7Doc::SelectArrowTool()
{
    if (m_view)
        m_view->CancelPendingDrawing();
}

int32_t CKadri7Doc::GetCurrentCardIndex() { return m_view ? m_view->GetCurrentCardIndex() : 0; }

void CKadri7Doc::CopyCurrentCardToChosen(const std::vector<uint32_t>* flags)
{
    if (m_view)
        m_view->CopyLabelToPositions(flags);
}

void CKadri7Doc::CopyCurrentCardToAll()
{
    if (m_view)
        m_view->CopyLabelToAll();
}

void CKadri7Doc::CopyCurrentCardToRow()
{
    if (m_view)
        m_view->CopyLabelToRow();
}

void CKadri7Doc::CopyCurrentCardToColumn()
{
    if (m_view)
        m_view->CopyLabelToColumn();
}

void CKadri7Doc::ClearCurrentCard()
{
    if (m_view)
        m_view->ClearLabel();
}

// With no view, the front side counts as shown.
int32_t CKadri7Doc::IsFrontSideShown() const { return m_view ? m_view->IsFrontSideShown() : 1; }

COLORREF CKadri7Doc::GetDeskColour() { return m_view ? m_view->GetDeskColour() : 0; }

void CKadri7Doc::UseEditAccelerators(int32_t textEditing)
{
    if (m_view)
        m_view->UseEditAccelerators(textEditing);
}

void CKadri7Doc::InvalidateEditView()
{
    if (m_view)
        m_view->InvalidateAll(1);
}

void EditViewServices::InvalidatePart(CVxParts* part) { part->Invalidate(GetHost(), 1); }

void CKadri7Doc::InvalidatePart(CVxParts* part)
{
    // Returns early when there is no view or the part is null, before the view invalidates the
    // part on its host.
    if (m_view && part)
        m_view->InvalidatePart(part);
}

int32_t CKadri7Doc::IsDrawingNewPart()
{
    // Gives 1 only when a card is current, the tool mode is 1 and the tool template takes a line;
    // each check runs only if the previous one held.
    return m_view && m_view->GetCurrentCard() && m_view->GetToolMode() == 1 && m_view->ToolTemplateTakesLine() ? 1 : 0;
}

int32_t CKadri7Doc::SetFrameFont(int32_t mode, const std::string& faceName, CVxParts* skip)
{
    return m_view ? m_view->ApplyFontToMergeFrames(mode, faceName, skip) : 0;
}
