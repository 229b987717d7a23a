#pragma once
// CDibPage: the common face of the adjustment pages of the image adjustment
// sheet (border, transparency, cut-out, tone, fit). The sheet binds each page
// to the picture it previews and to the values it edits, has it reload its
// controls from them after a new object was bound, and store its controls
// into them before they are written into the object. A page reports each
// change of the user to the sheet (CDibSheet::OnPageChanged).
#include "framework/bitmap/ImageEffect.h"

#include <QWidget>
#include <cstdint>

class CDIB;
class CDibSheet;
class CVxParts;

class CDibPage : public QWidget {
    Q_OBJECT
public:
    enum class Slot { border, transparency, cutout, tone, fit };

    struct Binding {
        const CDIB* picture = nullptr; // the page picture, at most 256 pixels a side; may be null
        ImageEffect* record = nullptr;
        int32_t* fitMode = nullptr;
        const CutoutPolygonList* maskPolygons = nullptr;
    };

    explicit CDibPage(CDibSheet& sheet, QWidget* parent = nullptr) : QWidget(parent), m_sheet(sheet) {}

    virtual void Bind(const Binding& binding) { m_binding = binding; }
    // Controls from the bound values, and back.
    virtual void Reload() {}
    virtual void Store() {}
    // The page was taken out of the sheet: its controls load afresh when it
    // is shown again.
    virtual void ResetInitialised() {}
    // True while the keyboard focus is in one of the page's edit boxes.
    virtual bool IsEditFocused() const { return false; }
    // The cut-out page: the object's box from its cut-out to the whole
    // picture and back, around "標準に戻す". The box of a picture without
    // a cut-out is the whole picture, so the other pages change nothing.
    virtual void GrowToWholePicture(CVxParts&) {}
    virtual void ShrinkToCutout(CVxParts&) {}

protected:
    CDibSheet& Sheet() const { return m_sheet; }
    const Binding& Bound() const { return m_binding; }

private:
    CDibSheet& m_sheet;
    Binding m_binding;
};

// The page of the slot for the sheet, and its tab title.
CDibPage* MakeDibPage(CDibPage::Slot slot, CDibSheet& sheet);
QString DibPageTitle(CDibPage::Slot slot);
