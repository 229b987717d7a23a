/*
 * CVxPartsPage owns a card's drawing objects in one list and keeps a separate selection list of
 * raw pointers into it, an active part and an optional owned background. New parts go in at index
 * 0, and hit testing also starts at index 0. Removal deselects a part before erasing it, so the
 * selection only points at parts the page still holds. Loading reads the part list, then a
 * background record only for the file versions in the table below, takes its document from the
 * archive and deletes parts that report themselves empty.
 */
#include "framework/parts/PartsPage.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "platform/core/Archive.h"

#include <algorithm>

namespace {
// File versions whose pages carry a background record, with the object
// schema the record is read with (none for 0x400).
struct BackgroundVersion {
    int32_t fileVersion;
    uint32_t schema;
};
// Loading reads the background flag only for file versions listed here; any other version reads no
// flag at all, although storing always writes one.
constexpr BackgroundVersion kBackgroundVersions[] = {
    {0x400, Archive::kNoSchema}, {0x500, 2}, {0x1000, 3}, {0x2000, 4}, {0x3000, 5},
    {0x5000, 9}, {0x6000, 9}, {0x7000, 9}, {0x7500, 9},
};
} // namespace

// The document may be null; IsPartShown then falls back to each part's own answer.
CVxPartsPage::CVxPartsPage(PartsDocument* document) : m_document(document) {}

// Destroys every owned part and the background.
CVxPartsPage::~CVxPartsPage() { RemoveAll(); }

// A linear search by address that answers -1 when the part is not on this page.
int32_t CVxPartsPage::IndexOfPart(const CVxParts* part) const
{
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].get() == part)
            return int32_t(i);
    return -1;
}

CVxParts* CVxPartsPage::GetPartAt(int32_t index) const
{
    return index >= 0 && std::size_t(index) < m_parts.size() ? m_parts[index].get() : nullptr;
}

namespace {

// Recurses into group children, so nested groups are flushed at every depth.
void FlushRenderCache(CVxParts& part)
{
    part.GetRenderCache().Clear();
    if (auto* group = dynamic_cast<CVxGroupParts*>(&part))
        for (const auto& child : group->GetChildren())
            FlushRenderCache(*child);
}

} // namespace

void CVxPartsPage::FlushRenderCaches()
{
    for (const auto& part : m_parts)
        FlushRenderCache(*part);
    if (m_background)
        m_background->GetRenderCache().Clear();
}

std::vector<CVxParts*> CVxPartsPage::GetPartList() const
{
    std::vector<CVxParts*> parts;
    parts.reserve(m_parts.size());
    for (const auto& part : m_parts)
        parts.push_back(part.get());
    return parts;
}

int32_t CVxPartsPage::AddPart(CVxParts* part) { return InsertPartBelow(part, nullptr); }

// The page takes ownership. A null or already present part answers 0 and changes nothing. With
// parts [A, B], InsertPartBelow(C, A) gives position 1 and [A, C, B]. An above part not on the
// page gives IndexOfPart -1, so position 0, the same as AddPart.
int32_t CVxPartsPage::InsertPartBelow(CVxParts* part, CVxParts* above)
{
    if (!part || IndexOfPart(part) >= 0)
        return 0;
    const int32_t position = above ? IndexOfPart(above) + 1 : 0;
    part->SetPage(this);
    m_parts.emplace(m_parts.begin() + position, part);
    return 1;
}

// With deletePart 0 the part leaves the list undestroyed and the caller owns it afterwards.
int32_t CVxPartsPage::RemovePart(CVxParts* part, int32_t deletePart)
{
    const int32_t index = IndexOfPart(part);
    if (index < 0)
        return 0;
    Deselect(part);
    if (m_activePart == part)
        m_activePart = nullptr;
    std::unique_ptr<CVxParts> owned = std::move(m_parts[index]);
    m_parts.erase(m_parts.begin() + index);
    if (!deletePart)
        owned.release();
    return 1;
}

// Answers 1 when a part or the background was removed.
int32_t CVxPartsPage::RemoveAll()
{
    const bool hadBackground = m_background != nullptr;
    m_background.reset();
    m_hasBackground = 0;
    if (m_parts.empty())
        return hadBackground ? 1 : 0;
    m_selection.clear();
    m_activePart = nullptr;
    m_parts.clear();
    return 1;
}

// Takes ownership of the new background and destroys the previous one; null just clears it.
CVxBackGround* CVxPartsPage::SetBackGround(CVxBackGround* background)
{
    m_background.reset(background);
    m_hasBackground = background ? 1 : 0;
    return background;
}

void CVxPartsPage::FitBackGround(const DRect& rect)
{
    if (m_background)
        m_background->SetRect(rect);
}

int32_t CVxPartsPage::IsSelected(const CVxParts* part) const { return GetSelectedIndex(part) >= 0 ? 1 : 0; }

int32_t CVxPartsPage::GetSelectedIndex(const CVxParts* part) const
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), part);
    return it == m_selection.end() ? -1 : int32_t(it - m_selection.begin());
}

// A newly selected part goes to the front of the selection. An already selected part is removed
// only with toggle, else 0 is answered.
int32_t CVxPartsPage::Select(CVxParts* part, int32_t toggle)
{
    if (IndexOfPart(part) < 0)
        return 0;
    const auto it = std::find(m_selection.begin(), m_selection.end(), part);
    if (it == m_selection.end()) {
        m_selection.insert(m_selection.begin(), part);
        return 1;
    }
    if (!toggle)
        return 0;
    m_selection.erase(it);
    return 1;
}

// Unlike Select, this adds at the end and never toggles.
int32_t CVxPartsPage::AppendToSelection(CVxParts* part)
{
    if (IndexOfPart(part) < 0 || std::find(m_selection.begin(), m_selection.end(), part) != m_selection.end())
        return 0;
    m_selection.push_back(part);
    return 1;
}

// A null part clears the whole selection and answers whether anything was selected.
int32_t CVxPartsPage::Deselect(CVxParts* part)
{
    if (!part) {
        const bool any = !m_selection.empty();
        m_selection.clear();
        return any ? 1 : 0;
    }
    const auto it = std::find(m_selection.begin(), m_selection.end(), part);
    if (it == m_selection.end())
        return 0;
    m_selection.erase(it);
    return 1;
}

// The document is asked without an event.
bool CVxPartsPage::IsPartShown(CVxParts* part)
{
    return (m_document ? m_document->IsPartShown(nullptr, part) : part->IsShown()) != 0;
}

CVxParts* CVxPartsPage::PartFromPoint(double x, double y, CVxEventDefine* event)
{
    for (const auto& part : m_parts)
        if (IsPartShown(part.get()) && part->HitTest(x, y, event))
            return part.get();
    return nullptr;
}

CVxParts* CVxPartsPage::HitTestSelectedHandle(double x, double y, int32_t& index, CVxEventDefine* event)
{
    for (CVxParts* part : m_selection)
        if (IsPartShown(part) && part->HitTestHandle(x, y, index, event))
            return part;
    return nullptr;
}

// Each shown part ends up selected exactly when it meets the rectangle, while hidden parts keep
// their state. Only parts whose state flipped are reported to the document's list and returned; a
// selected part outside the rectangle is deselected and returned.
std::vector<CVxParts*> CVxPartsPage::SelectInRect(const DRect& rect, CVxEventDefine* event, int32_t whole)
{
    std::vector<CVxParts*> changed;
    changed.reserve(10);
    for (const auto& owned : m_parts) {
        CVxParts* part = owned.get();
        if (!IsPartShown(part))
            continue;
        const bool wasSelected = IsSelected(part);
        const bool inside = part->IntersectsRect(rect, event, whole) != 0;
        if (inside)
            Select(part, 0);
        else
            Deselect(part);
        if (inside != wasSelected) {
            if (m_document)
                m_document->PartsListAddPart(part, inside ? 1 : 0, 1);
            changed.push_back(part);
        }
    }
    return changed;
}

// The union of each selected part's bound-corner box at zero margin; with no selection, an empty
// DRect.
void CVxPartsPage::GetSelectionBounds(DRect& out)
{
    out = {};
    bool first = true;
    for (CVxParts* part : m_selection) {
        Corners corners;
        part->GetBoundCorners(corners, 0);
        const DRect box = BoundingBox(corners.data(), 4);
        if (first)
            out = box;
        else
            out.UnionRect(out, box);
        first = false;
    }
}

void CVxPartsPage::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        StorePartList(ar, m_parts);
        ar << int32_t(m_background ? 1 : 0);
        if (m_background)
            m_background->Serialize(ar);
        return;
    }
    LoadPartList(ar, m_parts, [this](CVxParts& part) { part.SetPage(this); });
    // Any earlier background is dropped before reading; the parts loaded are appended to those
    // already held.
    SetBackGround(nullptr);
    const int32_t version = ar.FileVersion();
    const auto gate = std::find_if(std::begin(kBackgroundVersions), std::end(kBackgroundVersions),
                                   [version](const BackgroundVersion& v) { return v.fileVersion == version; });
    if (gate != std::end(kBackgroundVersions)) {
        int32_t hasBackground = 0;
        ar >> hasBackground;
        if (hasBackground) {
            auto background = std::make_unique<CVxBackGround>();
            // The schema must be set before the background reads itself, so it reads the layout of
            // that file version.
            ar.SetObjectSchema(gate->schema);
            background->Serialize(ar);
            SetBackGround(background.release());
        }
    }
    // Replaces the document given at construction; it may be null.
    m_document = GetPartsDocument(ar);
    // The index advances only when a part is kept, because RemovePart erases the entry at i.
    for (std::size_t i = 0; i < m_parts.size();) {
        if (m_parts[i]->IsEmpty()) {
            RemovePart(m_parts[i].get(), 1);
            continue;
        }
        m_parts[i]->SetPage(this);
        ++i;
    }
}

void SetPartsDocument(Archive& ar, PartsDocument* document) { ar.SetDocument(document); }

// Answers whatever SetPartsDocument stored, cast back to a PartsDocument.
PartsDocument* GetPartsDocument(const Archive& ar) { return static_cast<PartsDocument*>(ar.Document()); }
