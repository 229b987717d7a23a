#pragma once
// How a pane or sheet keeps the part it shows: by the part's serial, looked
// up in the document's cards whenever it is needed, never by a pointer that
// could outlive the part. On the notice "card contents replaced / part
// deleted" the owner is told, so it can show the part found now (the
// restored copy after an undo) or let go when there is none.
#include "app/document/CardContentsNotice.h"

#include <cstdint>
#include <functional>

class CKadri7Doc;
class CVxParts;

class BoundPart {
public:
    BoundPart(CKadri7Doc& document, std::function<void()> changed);

    void Bind(const CVxParts* part);
    void Unbind() { m_serial = 0; }
    // The bound part on a card of either side; null when it is gone.
    CVxParts* Get() const;
    uint32_t Serial() const { return m_serial; }

    // The part of the document's cards with the serial, or null.
    static CVxParts* Find(CKadri7Doc& document, uint32_t serial);

private:
    CKadri7Doc& m_doc;
    uint32_t m_serial = 0;
    std::function<void()> m_changed;
    CardContentsNotice::Subscription m_subscription;
};
