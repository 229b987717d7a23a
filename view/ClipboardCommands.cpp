// Copy, cut and paste of the current card's parts through the system
// clipboard. A paste of parts from this or another running program, or of
// a picture another program put there, adds them selected and moves them
// by the paste position.
#include "view/Kadri7View.h"

#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "view/Kadri7Event.h"
#include "view/PartClipboard.h"
#include "view/PartKinds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace {

constexpr double kPasteStep = 30.0;   // 3 mm right and up for each paste
constexpr double kUnitsPerInch = 254; // 0.1 mm

bool HasDecoFrame(const CVxPartsPage& card)
{
    const std::vector<CVxParts*> parts = card.GetPartList();
    return std::any_of(parts.begin(), parts.end(), [](CVxParts* part) { return part_kind::IsDecoFrame(part); });
}

// A picture part of the image at its size at the image's resolution
// (96 dpi when it has none), centred on the origin.
std::unique_ptr<CVxParts> PictureFromImage(const QImage& image)
{
    auto picture = std::make_unique<CVxImageParts>();
    if (image.isNull() || !picture->SetPictureDib(DibFromQImage(image)))
        return nullptr;
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    const double width = image.width() * kUnitsPerInch / dpiX;
    const double height = image.height() * kUnitsPerInch / dpiY;
    picture->SetRectPoints(DRect{-width / 2, height / 2, width / 2, -height / 2});
    return picture;
}

} // namespace

bool CKadri7View::RunClipboardCommand(int32_t id)
{
    EnsureCurrentCard();
    CVxPartsPage* card = m_card;
    if (m_sheetView || !card)
        return true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const std::vector<CVxParts*> selection = card->GetSelection();
    if (id == cmd::kCopy || id == cmd::kCut) {
        if (selection.empty())
            return true;
        clipboard->setMimeData(part_clipboard::MakeMimeData(selection, &m_doc));
        m_pasteAnchored = false;
        m_pasteOffset = DPoint{kPasteStep, -kPasteStep};
        if (id == cmd::kCut)
            RunEditCommand(cmd::kDelete);
        return true;
    }
    if (id != cmd::kPaste)
        return false;

    const QMimeData* data = clipboard->mimeData();
    PartList parts;
    if (data && data->hasFormat(part_clipboard::kMimeType))
        parts = part_clipboard::LoadParts(data->data(part_clipboard::kMimeType), &m_doc);
    else if (data && data->hasImage())
        if (std::unique_ptr<CVxParts> picture = PictureFromImage(qvariant_cast<QImage>(data->imageData())))
            parts.push_back(std::move(picture));
    if (parts.empty())
        return true;

    m_host->PushUndo();
    LetGoOfParts();
    card->Deselect(nullptr);
    const bool hasDecoFrame = HasDecoFrame(*card);
    for (std::unique_ptr<CVxParts>& part : parts) {
        if (auto* picture = dynamic_cast<CVxImageParts*>(part.get()); picture && picture->IsDecoFrame() && hasDecoFrame)
            picture->SetDecoFrame(0);
        CVxParts* added = part.get();
        if (card->AddPart(added)) {
            part.release();
            added->SetPage(card);
            // The clipboard's order stays the selection's, so a copy of the
            // pasted parts stacks them as this paste did.
            card->AppendToSelection(added);
        }
    }
    DPoint shift = m_pasteOffset;
    if (m_pasteAnchored) {
        DRect box;
        card->GetSelectionBounds(box);
        shift = DPoint{m_pasteAnchor.x - box.CenterPoint().x, m_pasteAnchor.y - box.CenterPoint().y};
    } else {
        m_pasteOffset = DPoint{m_pasteOffset.x + kPasteStep, m_pasteOffset.y - kPasteStep};
    }
    for (CVxParts* part : card->GetSelection())
        part->Offset(shift.x, shift.y);
    SetDocModified();
    InvalidateAll(true);
    OnSelectionChanged();
    return true;
}
