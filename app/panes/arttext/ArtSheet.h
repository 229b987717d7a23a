#pragma once
// CArtSheet: the property sheet of decorated text in its side pane. It holds
// the working block and the block-effect record; its pages edit them. New
// decorated texts are filled from it; while it is bound to a selected
// decorated text, every page change goes into that object at once, one
// undo step each.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "arttext/ArtTextAttr.h"
#include "framework/params/DrawParams.h"

#include <memory>

class CArt3DPage;
class CArtDecoPage;
class CArtOtlPage;
class CArtShapePage;
class CArtTextPage;
class CBlockEffectPage;
class CImeState;
class CKadri7Doc;
class CVxArtTextParts;

class CArtSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    enum Page : int32_t { kTextPage, kShapePage, kDecoPage, kOutlinePage, k3DPage, kEffectPage };
    // Logical units per inch of the pages' measuring and previews.
    static constexpr double kScale = 254.0;

    CArtSheet(CKadri7Doc& document, QWidget* parent);
    ~CArtSheet() override;

    // The defaults of a new decorated text and the block effect (0, 0, 15).
    void ResetAttr();
    void CollectFromPages();
    void DistributeToPages();
    // Fills an object from the pages: block, engine and block effect.
    void Apply(CVxArtTextParts& part);
    void Load(CVxArtTextParts& part);

    void ApplyToPart(CVxParts* part) override;
    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override;
    int32_t IsEditFocused() override;
    // The text page emptied the text: the bound decorated text alone is
    // deleted (one undo step) and the sheet lets go of it.
    void OnTextEmptied();

    ARTTEXT_ATTR& Attr() { return m_attr; }
    BLOCK_EFFECT_PARAM& Effect() { return m_effect; }
    CImeState* Ime() const { return m_ime.get(); }
    CArtTextPage* TextPage() const { return m_textPage; }
    CArtShapePage* ShapePage() const { return m_shapePage; }
    CArtDecoPage* DecoPage() const { return m_decoPage; }
    CArtOtlPage* OutlinePage() const { return m_outlinePage; }
    CArt3DPage* ThreeDPage() const { return m_3dPage; }
    CBlockEffectPage* EffectPage() const { return m_effectPage; }

private:
    void OnTabChanged(int32_t index);

    CKadri7Doc& m_doc;
    ARTTEXT_ATTR m_attr = DefaultArtTextAttr();
    BLOCK_EFFECT_PARAM m_effect;
    BoundPart m_bound;
    std::unique_ptr<CImeState> m_ime;
    CArtTextPage* m_textPage = nullptr;
    CArtShapePage* m_shapePage = nullptr;
    CArtDecoPage* m_decoPage = nullptr;
    CArtOtlPage* m_outlinePage = nullptr;
    CArt3DPage* m_3dPage = nullptr;
    CBlockEffectPage* m_effectPage = nullptr;
    int32_t m_shownPage = 0;
    bool m_turningBack = false;
};
