/*
 * Describes each side's cards as text: DescribeSide walks one side's cards and skips those with no
 * objects. For each object it prints the runtime class, its box to one decimal and the first 12
 * hex digits of the SHA-1 of the bytes the part clipboard stores for that part alone. A frame
 * holding a picture also gets its fit mode. Front cards come before back cards.
 */
#include "tests/drive/CardProbe.h"

#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "text/FrameParts.h"
#include "view/PartClipboard.h"

#include <QCryptographicHash>
#include <QTextStream>

namespace {

void DescribeSide(QTextStream& out, const char* side, const CardList& cards, CKadri7Doc& document)
{
    // Card numbers count empty cards too, so a card keeps its number whether or not earlier cards
    // hold objects.
    for (size_t card = 0; card < cards.size(); ++card) {
        const std::vector<CVxParts*> parts = cards[card]->GetPartList();
        if (parts.empty())
            continue;
        out << side << " card " << card << ": " << parts.size() << " objects\n";
        for (CVxParts* part : parts) {
            const DRect box = part->GetRectPoints();
            // The checksum follows everything the part stores, not only its box.
            const QByteArray bytes = part_clipboard::StoreParts({part}, &document);
            out << "  " << part->GetRuntimeClass()->name << QStringLiteral(" (%1, %2)-(%3, %4) ")
                           .arg(box.left, 0, 'f', 1).arg(box.top, 0, 'f', 1).arg(box.right, 0, 'f', 1).arg(box.bottom, 0, 'f', 1)
                << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
            if (const auto* frame = dynamic_cast<const CVxFrameParts*>(part); frame && frame->IsPictureContent())
                out << " fit " << frame->GetFitMode();
            out << '\n';
        }
    }
}

} // namespace

namespace card_probe {

QString Describe(CKadri7Doc& document)
{
    QString text;
    QTextStream out(&text);
    DescribeSide(out, "front", document.FrontCards(), document);
    DescribeSide(out, "back", document.BackCards(), document);
    return text;
}

} // namespace card_probe
