// Reads a document file from arbitrary bytes: the first byte chooses whether
// the file is named as a document or as a design (whose banner is not
// checked); the rest is the file. Whether read or refused, the document is
// used as the editing view and the printing use it: its first cards of each
// side are drawn on the screen and on a printer; then it is written again.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    EnsureFuzzProgram();
    CKadri7Doc doc;
    MemoryStream stream(data + 1, size - 1);
    Archive ar(stream, Archive::Mode::load, data[0] & 1 ? "fuzz.DSF" : "fuzz.kd5");
    SetPartsDocument(ar, &doc);
    try {
        doc.Serialize(ar);
    } catch (const std::exception&) {
    }
    // Whether read or refused, the document holds a card per card position
    // and a print flag per label of the side with more labels.
    if (doc.FrontCards().size() != std::size_t(doc.GetCardPositionCount()) ||
        doc.BackCards().size() != doc.FrontCards().size() ||
        doc.PrintFlags().size() != std::size_t(doc.Paper().GetLargerSideLabelCount()))
        __builtin_trap();
    for (int32_t label = 0; label < doc.Paper().GetLabelCount() && label < 64; ++label) {
        DRect box;
        if (doc.Paper().GetLabelRect(label, box)) {
            const DPoint centre{box.CenterPoint().x - doc.Paper().Width / 2, box.CenterPoint().y - doc.Paper().Height / 2};
            int32_t index = 0;
            doc.HitTestCard(&centre, &index);
        }
        if (CVxPartsPage* card = doc.GetCardAt(label))
            doc.GetCardSize(card);
    }
    doc.RefitBackgrounds();
    DocumentRenderer renderer(doc);
    for (const auto* side : {&doc.FrontCards(), &doc.BackCards()}) {
        if (side->empty())
            continue;
        CVxPartsPage* card = side->front().get();
        const DPoint cardSize = doc.GetCardSize(card);
        fuzz_draw::OnScreenAndPrinter(std::max(cardSize.x, cardSize.y), [&](GdiDC& dc) {
            renderer.RenderCard(dc, card, kCardContent, &fuzz_draw::Host(), nullptr, 0, kFilterAll, 0);
        });
    }
    MemoryStream out;
    Archive writer(out, Archive::Mode::store, "fuzz.kd5");
    SetPartsDocument(writer, &doc);
    doc.Serialize(writer);
    return 0;
}
