#pragma once
// What a page of drawing objects asks of the document that owns it. The
// document lives above the framework and implements this interface.
#include <cstdint>

class Archive;
class CVxEventDefine;
class CVxParts;

class PartsDocument {
public:
    // Whether a part is shown: its own answer while a view exists, else 1.
    virtual int32_t IsPartShown(CVxEventDefine* event, CVxParts* part) = 0;
    // The object list that mirrors the current card: a part's row is added or
    // refreshed with its selected state; a row is blanked, and with purge the
    // blank rows are dropped (part may then be null).
    virtual void PartsListAddPart(CVxParts* part, int32_t selected, int32_t flag) = 0;
    virtual void PartsListRemovePart(CVxParts* part, int32_t purge) = 0;
    // Asks every view to update (hint 2: repaint that part; hint 3: after an edit).
    virtual void UpdateAllViews(int32_t hint, CVxParts* part) = 0;
    virtual void SetModifiedFlag() = 0;

protected:
    ~PartsDocument() = default;
};

// An archive that reads or writes pages carries its document as a
// PartsDocument (or none); these keep that contract in one place.
void SetPartsDocument(Archive& ar, PartsDocument* document);
PartsDocument* GetPartsDocument(const Archive& ar);
