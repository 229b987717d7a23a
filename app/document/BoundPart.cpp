/*
 * Keeps a part by serial number only and searches the front cards, then the back cards, on each
 * Get. The document's card-contents notice calls the owner's callback only while a part is bound.
 */
#include "app/document/BoundPart.h"

#include "app/document/Kadri7Doc.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"

BoundPart::BoundPart(CKadri7Doc& document, std::function<void()> changed)
    : m_doc(document), m_changed(std::move(changed))
{
    // The subscription is a member, so the listener is removed when the BoundPart is destroyed. A
    // serial of 0 means unbound, and an unbound holder is never called.
    m_subscription = m_doc.CardContents().Listen([this](const CardContentsChange&) {
        if (m_serial != 0 && m_changed)
            m_changed();
    });
}

// Binding null sets the serial to 0, which is the same as Unbind.
void BoundPart::Bind(const CVxParts* part) { m_serial = part ? part->GetSerial() : 0; }

CVxParts* BoundPart::Get() const { return m_serial != 0 ? Find(m_doc, m_serial) : nullptr; }

CVxParts* BoundPart::Find(CKadri7Doc& document, uint32_t serial)
{
    // A linear search over every part; the first match wins, with front cards searched before back
    // cards.
    for (const CardList* cards : {&document.FrontCards(), &document.BackCards()})
        for (const auto& card : *cards)
            for (CVxParts* part : card->GetPartList())
                if (part->GetSerial() == serial)
                    return part;
    return nullptr;
}
