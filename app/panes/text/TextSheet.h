#pragma once
// CTextSheet: the property sheet of the text pane. It edits a working copy
// of one merge frame's text style and text (TextSheetLogic) through its
// pages; while a frame is bound every page edit is written into it at once,
// after an undo snapshot, and the view refreshes it. Unbound, the copy holds
// what the pane's Insert gives the next new frame. The frame is kept by its
// serial, so the sheet lets go of it when the card's contents are replaced.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "app/panes/text/TextSheetLogic.h"

#include <string>

class CBlockEffectPage;
class CKadri7View;
class CTextDecoPage;
class CTextFramePage;
class CTextOutlinePage;
class CTextShadowPage;
class CTextStylePage;
class CViewText;
class CVxFrameParts;

class CTextSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    // Edit kinds of OnPageChanged: the shadow's switch or offset and the
    // outline change the drawn extent, so the old area is repainted first.
    static constexpr int32_t kShadowChange = 3;
    static constexpr int32_t kOutlineChange = 4;

    // pane: the hosting text pane (its text box gives the text), or null.
    CTextSheet(CKadri7View& view, CViewText* pane, QWidget* parent);
    ~CTextSheet() override;

    // Apply: the pane's text and the pages' controls into the copy, the copy
    // into the frame. Nothing is redrawn.
    void ApplyToPart(CVxParts* part) override;
    // Load: binds the frame and reloads the copy, the pane and the pages.
    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;

    // The copy back to the defaults, unbound.
    void SetDefaults();
    // The caption of the bound frame's field ("個人/日本語/氏名" ...).
    std::string GetItemCaption() const;
    // Carries a face change to the card's other selected merge frames.
    void SetFrameFont(int32_t mode, const std::string& face);

    CVxFrameParts* BoundFrame() const;
    TextSheetLogic& Copy() { return m_copy; }
    const TextSheetLogic& Copy() const { return m_copy; }
    CTextStylePage* StylePage() const { return m_stylePage; }
    CTextFramePage* FramePage() const { return m_framePage; }
    CTextDecoPage* DecoPage() const { return m_decoPage; }
    CTextShadowPage* ShadowPage() const { return m_shadowPage; }
    CTextOutlinePage* OutlinePage() const { return m_outlinePage; }
    CBlockEffectPage* EffectPage() const { return m_effectPage; }
    int32_t IsEditFocused() override;

private:
    void ReloadPages();

    CKadri7View& m_view;
    CViewText* m_pane;
    BoundPart m_bound;
    TextSheetLogic m_copy;
    CTextStylePage* m_stylePage;
    CTextFramePage* m_framePage;
    CTextDecoPage* m_decoPage;
    CTextShadowPage* m_shadowPage;
    CTextOutlinePage* m_outlinePage;
    CBlockEffectPage* m_effectPage;
};
