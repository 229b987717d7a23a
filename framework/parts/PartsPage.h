#pragma once
// CVxPartsPage: the drawing objects of one side of one card. The parts list
// is the z-order with the head on top; the selection has the most recently
// selected part at its head. The page owns its parts and its background.
#include "framework/geometry/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class Archive;
class CVxBackGround;
class CVxEventDefine;
class CVxParts;
class PartsDocument;

class CVxPartsPage {
public:
    explicit CVxPartsPage(PartsDocument* document = nullptr);
    ~CVxPartsPage();
    CVxPartsPage(const CVxPartsPage&) = delete;
    CVxPartsPage& operator=(const CVxPartsPage&) = delete;

    // Puts a part on top; the page owns it from then on. 0 for null or for a
    // part already on the page (the caller keeps it then).
    int32_t AddPart(CVxParts* part);
    // Puts a part right below another one of the page, or on top for null;
    // ownership as AddPart.
    int32_t InsertPartBelow(CVxParts* part, CVxParts* above);
    // Takes a part off the page, deselected; deletes it with the flag, else
    // hands it back to the caller. 0 when the part is not on the page.
    int32_t RemovePart(CVxParts* part, int32_t deletePart);
    // Deletes every part and the background; 1 when anything was deleted.
    int32_t RemoveAll();

    // Replaces (and deletes) the background; the page owns the new one.
    CVxBackGround* SetBackGround(CVxBackGround* background);
    CVxBackGround* GetBackGround() const { return m_background.get(); }
    // Lets go of the background without deleting it; the caller owns it.
    CVxBackGround* ReleaseBackGround()
    {
        m_hasBackground = 0;
        return m_background.release();
    }
    int32_t HasBackGround() const { return m_hasBackground; }
    void FitBackGround(const DRect& rect);

    int32_t IsSelected(const CVxParts* part) const;
    // 0 for the most recently selected part, -1 when not selected.
    int32_t GetSelectedIndex(const CVxParts* part) const;
    // Selects a part of the page (1); an already selected part is deselected
    // with the toggle flag (1) and left alone without it (0).
    int32_t Select(CVxParts* part, int32_t toggle);
    // Selects a part of the page behind the parts already selected, so that
    // the selection keeps the order in which parts were added (1; 0 when it
    // is not on the page or already selected).
    int32_t AppendToSelection(CVxParts* part);
    // Deselects a part, or everything for null; 1 when anything changed.
    int32_t Deselect(CVxParts* part);

    CVxParts* PartFromPoint(double x, double y, CVxEventDefine* event);
    CVxParts* HitTestSelectedHandle(double x, double y, int32_t& index, CVxEventDefine* event);
    // Selects the parts in (or, with the whole flag, wholly inside) the
    // rectangle and deselects the others; answers the parts whose state
    // changed, top first.
    std::vector<CVxParts*> SelectInRect(const DRect& rect, CVxEventDefine* event, int32_t whole);
    void GetSelectionBounds(DRect& out);

    // The parts list with its classes, then the background record.
    void Serialize(Archive& ar);

    PartsDocument* GetDocument() const { return m_document; }
    void SetDocument(PartsDocument* document) { m_document = document; }
    CVxParts* GetActivePart() const { return m_activePart; }
    void SetActivePart(CVxParts* part) { m_activePart = part; }

    int32_t GetPartCount() const { return int32_t(m_parts.size()); }
    // Part at a z-order position, 0 the top; null outside.
    CVxParts* GetPartAt(int32_t index) const;
    int32_t IndexOfPart(const CVxParts* part) const;
    // The parts, top first.
    std::vector<CVxParts*> GetPartList() const;
    // Empties the render cache of every part, those in groups and the
    // background included.
    void FlushRenderCaches();
    const std::vector<CVxParts*>& GetSelection() const { return m_selection; }

private:
    bool IsPartShown(CVxParts* part);

    PartsDocument* m_document = nullptr;
    CVxParts* m_activePart = nullptr;
    int32_t m_hasBackground = 0;
    std::unique_ptr<CVxBackGround> m_background;
    std::vector<std::unique_ptr<CVxParts>> m_parts; // front: top-most
    std::vector<CVxParts*> m_selection;             // front: most recent
};
