/*
 * Links an embedded object's client item to the part that shows it; the two point at each other.
 * Copies of the part either share the item by count or get a new item, and the last share deletes
 * it. The item sizes the part from the extent it reports and asks the document's views to repaint
 * it, while editing only switches the page's active part.
 */
#include "framework/parts/OLEParts.h"

#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

KADRI_IMPLEMENT_ABSTRACT_CLASS(CVxCntrItem, Serializable, 0)
KADRI_IMPLEMENT_CLASS(CVxOLEParts, CVxRectParts, 9, true)

CVxCntrItem::CVxCntrItem(PartsDocument* document, CVxOLEParts* part) : m_document(document), m_part(part)
{
    // The part gets this item at once; Clone relies on this to link a new item to its copy.
    if (m_part)
        m_part->SetItem(this);
}

CVxCntrItem::~CVxCntrItem()
{
    // Unlinks only if the part still points here, so a part that has since taken another item
    // keeps it.
    if (m_part && m_part->GetItem() == this)
        m_part->SetItem(nullptr);
}

void CVxCntrItem::Serialize(Archive& ar)
{
    // Embedded objects have no stored form on this system.
    ar.Fail(ArchiveException::badClass);
}

int32_t CVxCntrItem::IsBlank() const
{
    const CVxPartsPage* page = m_part ? m_part->GetPage() : nullptr;
    return page && page->IndexOfPart(m_part) >= 0 ? 0 : 1;
}

bool CVxCntrItem::GetExtent(OleExtent& extent) const
{
    if (m_extent.cx == 0 && m_extent.cy == 0)
        return false;
    extent = m_extent;
    return true;
}

int32_t CVxCntrItem::UpdateExtent()
{
    OleExtent e;
    if (!m_part || !GetExtent(e))
        return 1;
    const RECT b = m_part->GetItemRect().ToRect();
    RECT box = b;
    bool resized = false;
    const OleExtent old = m_part->GetExtent();
    // With a known old extent the box is rescaled by new over old: a 200-unit wide box at old cx
    // 2000 and new cx 3000 becomes 300 wide, with left and top kept.
    if (old.cx != 0 || old.cy != 0) {
        if (!IsInPlaceActive() && !(e == old)) {
            InvalidatePart();
            box.right = b.left + MulDiv(b.right - b.left, e.cx, old.cx);
            box.bottom = b.top + MulDiv(b.bottom - b.top, e.cy, old.cy);
            resized = true;
        }
    } else {
        // 0.01 mm to document units.
        box.right = b.left + MulDiv(e.cx, 10, 100);
        // For example cx 5000 and cy 3000 from left 10, top 20 give right 510 and bottom 320.
        box.bottom = b.top + MulDiv(e.cy, 10, 100);
        resized = true;
    }
    if (resized)
        m_part->SetRectPoints({double(box.left), double(box.top), double(box.right), double(box.bottom)});
    // The extent is stored and the part repainted even when the box did not change.
    m_part->SetExtent(e);
    InvalidatePart();
    if (m_document)
        m_document->SetModifiedFlag();
    return 1;
}

void CVxCntrItem::InvalidatePart()
{
    CVxPartsPage* page = m_part ? m_part->GetPage() : nullptr;
    if (page && page->GetDocument())
        page->GetDocument()->UpdateAllViews(2, m_part);
}

int32_t CVxCntrItem::RemovePart()
{
    CVxPartsPage* page = m_part ? m_part->GetPage() : nullptr;
    if (!page)
        return 0;
    // The active part is cleared first so the page does not keep pointing at the part it removes.
    if (page->GetActivePart() == m_part)
        page->SetActivePart(nullptr);
    return page->RemovePart(m_part, 1);
}

CVxOLEParts::~CVxOLEParts() { ReleaseItem(); }

void CVxOLEParts::ReleaseItem()
{
    if (!m_item)
        return;
    // m_item is cleared before the item is touched; the item is deleted only on its last share,
    // otherwise it is unlinked only if it still points at this part.
    CVxCntrItem* item = m_item;
    m_item = nullptr;
    if (item->ReleaseShare()) {
        item->SetPart(nullptr);
        delete item;
    } else if (item->GetPart() == this) {
        item->SetPart(nullptr);
    }
}

void CVxOLEParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_extent.cx << m_extent.cy;
        ar.WriteObject(m_item);
        return;
    }
    ar >> m_extent.cx >> m_extent.cy;
    // Any item held before loading is dropped, since a loaded part never carries one.
    ReleaseItem();
    // A stored item is refused by the class check of the reader.
    if (ar.ReadOwnedObjectOf<CVxCntrItem>())
        ar.Fail(ArchiveException::badClass);
}

int32_t CVxOLEParts::BeginEdit(CVxPartsPage* page, CVxEventDefine*)
{
    if (m_locked)
        return 1;
    // An active object is never shown turned.
    m_angle = 0;
    RecalcPoints();
    if (m_item && page)
        page->SetActivePart(this);
    return 1;
}

void CVxOLEParts::EndEdit(CVxPartsPage* page)
{
    // Nothing happens unless the page has some active part; the item's reported extent, if any, is
    // kept on the part.
    if (!page || !page->GetActivePart())
        return;
    OleExtent extent;
    if (m_item && m_item->GetExtent(extent))
        m_extent = extent;
    page->SetActivePart(nullptr);
}

void CVxOLEParts::CancelEdit(CVxPartsPage* page)
{
    if (page && page->GetActivePart())
        page->SetActivePart(nullptr);
}

std::unique_ptr<CVxParts> CVxOLEParts::Clone(int32_t share)
{
    std::unique_ptr<CVxOLEParts> copy(new CVxOLEParts(*this));
    copy->m_extent = m_extent;
    if (!m_item)
        return copy;
    const CVxPartsPage* page = GetPage();
    PartsDocument* document = page ? page->GetDocument() : nullptr;
    // Sharing is used when asked for or when no document can own a new item; the share count grows
    // by one.
    if (share || !document) {
        m_item->AddShare();
        copy->m_item = m_item;
        return copy;
    }
    // A copy of the item for the new part.
    auto* item = new CVxCntrItem(document, copy.get());
    OleExtent extent;
    if (m_item->GetExtent(extent))
        item->SetExtent(extent);
    return copy;
}

DRect CVxOLEParts::GetItemRect()
{
    const DRect box = BoundingBox(m_points.data(), int32_t(m_points.size()));
    // Unturned, the fitted box is the box itself (exactly, not through the
    // trigonometry that would cut 100 to 99.99...).
    return m_angle == 0 ? box : AngleFittedRect(DegToRad(m_angle), box);
}

void CVxOLEParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    // When printing only the guide is drawn; SaveDC and RestoreDC keep the pen, brush, background
    // and raster mode changes local to the placeholder.
    if (!dc.IsPrinting()) {
        // No server draws the object: its box is shown hatched, as an open
        // object is.
        constexpr COLORREF kPlaceholder = 0x808080;
        const RECT r = GetItemRect().ToRect();
        dc.SaveDC();
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, kPlaceholder));
        dc.SelectBrush(GdiBrush::Hatch(HS_BDIAGONAL, kPlaceholder));
        dc.SetBkMode(TRANSPARENT);
        dc.SetROP2(R2_COPYPEN);
        dc.Rectangle(r.left, r.top, r.right, r.bottom);
        dc.RestoreDC(-1);
    }
    DrawGuide(dc, event);
}
