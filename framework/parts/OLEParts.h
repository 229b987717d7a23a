#pragma once
// CVxOLEParts: an embedded object. Linux has no embedding servers, so an
// item can neither be inserted, activated nor read from a document: the part
// keeps its geometry, its extent and the share count of its item, and draws
// a placeholder. A document holding an embedded item is refused on reading.
#include "framework/parts/RectParts.h"

class CVxOLEParts;
class PartsDocument;

// The extent of an embedded object in units of 0.01 mm.
struct OleExtent {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const OleExtent&, const OleExtent&) = default;
};

// The client item of an embedded object, shared by the parts that show it.
class CVxCntrItem : public Serializable {
    // Not creatable by name: the stored form of an item cannot be read here.
    KADRI_DECLARE_ABSTRACT_CLASS(CVxCntrItem)
public:
    // An item of the document for the part; the part holds the first share.
    CVxCntrItem(PartsDocument* document, CVxOLEParts* part);
    ~CVxCntrItem() override;
    CVxCntrItem(const CVxCntrItem&) = delete;
    CVxCntrItem& operator=(const CVxCntrItem&) = delete;

    void Serialize(Archive& ar) override;

    // 0 while the part is in the parts list of its page, else 1.
    int32_t IsBlank() const;
    // Sizes the part to the object's extent; 1.
    int32_t UpdateExtent();
    // Asks the document's views to repaint the part.
    void InvalidatePart();
    // Takes the part off its page (deleting it); answers the page's result.
    int32_t RemovePart();

    // The extent the object reports; false when it reports none.
    bool GetExtent(OleExtent& extent) const;
    void SetExtent(const OleExtent& extent) { m_extent = extent; }
    // Whether the object is active in place (never without a server).
    bool IsInPlaceActive() const { return false; }

    // Shares: each part that shows the item holds one.
    void AddShare() { ++m_shareCount; }
    // Drops one share; answers whether it was the last (the caller deletes).
    bool ReleaseShare() { return --m_shareCount <= 0; }
    int32_t GetShareCount() const { return m_shareCount; }

    CVxOLEParts* GetPart() const { return m_part; }
    void SetPart(CVxOLEParts* part) { m_part = part; }
    PartsDocument* GetDocument() const { return m_document; }

private:
    PartsDocument* m_document;
    CVxOLEParts* m_part;
    int32_t m_shareCount = 1;
    OleExtent m_extent;
};

class CVxOLEParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxOLEParts)
public:
    CVxOLEParts() = default;
    explicit CVxOLEParts(const DRect& rect) : CVxRectParts(rect) {}
    ~CVxOLEParts() override;

    void Serialize(Archive& ar) override;
    int32_t BeginEdit(CVxPartsPage* page, CVxEventDefine* event) override;
    void EndEdit(CVxPartsPage* page) override;
    void CancelEdit(CVxPartsPage* page) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    // A placeholder: the item's box hatched, and the guide outline.
    void Draw(GdiDC& dc, CVxEventDefine* event) override;

    // The largest box of the stored box's proportions that fits the turned
    // box; the object is shown unturned in it.
    DRect GetItemRect();

    CVxCntrItem* GetItem() const { return m_item; }
    // Gives the part an item it holds a share of.
    void SetItem(CVxCntrItem* item) { m_item = item; }
    const OleExtent& GetExtent() const { return m_extent; }
    void SetExtent(const OleExtent& extent) { m_extent = extent; }

protected:
    CVxOLEParts(const CVxOLEParts& other) : CVxRectParts(other) {}

private:
    void ReleaseItem();

    CVxCntrItem* m_item = nullptr;
    OleExtent m_extent;
};
