/*
 * Holds the merge-frame sheet's state, which the page reads and rewrites: the group, item and
 * sample text of the selected frame. A BoundPart tracks the selected frame, and its callback
 * re-runs OnSelectionChanged with the bound object. Selection changes either load a frame or reset
 * the state, then refresh the page. Apply and StoreToFrame write the page's choice into the frame
 * under one undo step. InsertFrame builds a new frame from the catalogue row and hands it to the
 * view.
 */
#include "app/panes/frame/FrameSheet.h"

#include "app/panes/frame/FrameInsertDialog.h"
#include "app/panes/frame/FrameInsertLogic.h"
#include "framework/parts/PartsPage.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/MergeFieldRules.h"

#include <memory>

namespace {
constexpr uint32_t kFrameSheetCaption = 0xE000;
}

CFrameSheet::CFrameSheet(CKadri7View& view, QWidget* parent)
    : CVxPropertySheet(kFrameSheetCaption, parent, 0), m_view(view),
      m_bound(view.Document(), [this] { OnSelectionChanged(m_bound.Get()); }), m_page(new CFrameInsertDialog(*this))
{
    AddPage(m_page, QString::fromUtf8("流し込み枠"));
    // The page is refreshed once it is added, so it shows the default state.
    m_page->Refresh();
}

CVxFrameParts* CFrameSheet::SelectedFrame() const { return dynamic_cast<CVxFrameParts*>(m_bound.Get()); }

void CFrameSheet::Reset()
{
    // These are the same values the members start with: group 1, item 0 and an empty sample.
    m_group = 1;
    m_item = 0;
    m_sample.clear();
}

void CFrameSheet::LoadFromPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    // Objects other than merge frames leave the sheet as it is.
    if (!frame)
        return;
    m_bound.Bind(frame);
    m_group = frame->GetItemGroup();
    m_item = frame->GetItemIndex();
    m_sample = frame->GetItemText();
    m_page->Refresh();
}

void CFrameSheet::OnSelectionChanged(CVxParts* part)
{
    if (dynamic_cast<CVxFrameParts*>(part)) {
        LoadFromPart(part);
        return;
    }
    m_bound.Unbind();
    // When another kind of object is selected, the sheet's values and page stay as they are; only
    // an empty selection resets them.
    if (part)
        return;
    Reset();
    m_page->Refresh();
}

void CFrameSheet::OnPageChanged(int32_t, int32_t) { Apply(m_page->Group()); }

void CFrameSheet::Apply(int32_t group)
{
    CVxFrameParts* frame = SelectedFrame();
    // Without a selected frame and a chosen row nothing is written, so no undo step is pushed
    // either.
    if (!frame || m_page->Position() < 0)
        return;
    m_view.Event().PushUndo();
    StoreToFrame(*frame, group);
    m_view.RefreshPartAfterEdit(frame, 0);
}

void CFrameSheet::StoreToFrame(CVxFrameParts& frame, int32_t group)
{
    if (m_page->Position() < 0)
        return;
    if (group == frameFreeText) {
        frame.SetItemGroup(frameFreeText);
        frame.SetItemText(m_sample);
        // Free text the frame already holds is kept; only an empty one takes the sample.
        if (frame.GetFreeText().empty())
            frame.SetFreeText(m_sample);
        m_sample.clear();
        frame.SetItemIndex(m_page->ItemIndex());
    } else if (const FRAME_ITEM* row = FrameInsertLogic::RowOf(group, m_page->ItemIndex(), m_page->Form())) {
        merge_field::BindFrame(frame, *row, m_sample);
    }
    // The group and item are read back from the frame, so the page's next Refresh shows what the
    // frame now holds.
    m_group = frame.GetItemGroup();
    m_item = frame.GetItemIndex();
}

void CFrameSheet::InsertFrame()
{
    const FRAME_ITEM* row = FrameInsertLogic::RowOf(m_page->Group(), m_page->ItemIndex(), m_page->Form());
    if (!row)
        return;
    std::unique_ptr<CVxFrameParts> frame(merge_field::MakeFrame(*row, m_sample));
    // If the view refuses the frame, the unique_ptr deletes it on return.
    if (m_view.InsertFramePart(frame.get()))
        (void)frame.release(); // the card owns it now
}
