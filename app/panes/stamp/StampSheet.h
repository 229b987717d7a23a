#pragma once
// CStampSheet: the property sheet of seals in the seal pane: the seal page
// and the block-effect page over one working copy of a seal's block,
// natural size and block effect. With one seal selected every change goes
// into it at once (one undo step each); with none the copy is what the next
// inserted seal takes.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "framework/params/DrawParams.h"
#include "shapes/StampParam.h"

class CBlockEffectPage;
class CKadri7Doc;
class CStampDialog;
class CVxStampParts;

class CStampSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    enum Page : int32_t { kSealPage, kEffectPage };

    CStampSheet(CKadri7Doc& document, QWidget* parent);
    ~CStampSheet() override;

    void LoadFromPart(CVxParts* part) override;
    void ApplyToPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override;
    int32_t IsEditFocused() override;

    CStampDialog* SealPage() const { return m_page; }
    const STAMP_PARAM& Param() const { return m_param; }
    const DPoint& Natural() const { return m_ptNatural; }

private:
    void SetDefaults();

    CKadri7Doc& m_doc;
    STAMP_PARAM m_param;
    DPoint m_ptNatural{165, 165};
    BLOCK_EFFECT_PARAM m_effect{0, 0, 15};
    BoundPart m_current;
    CStampDialog* m_page = nullptr;
    CBlockEffectPage* m_effectPage = nullptr;
};
