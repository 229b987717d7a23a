/*
 * Builds a business-card document for the print tests and adds pictures and persons to it.
 * MakeDocument picks the default paper, resets the cards and lays the same design on the front
 * card and the back card. AddBackground and AddPhoto then add a picture to both of those cards,
 * and ImportPersons fills a profile store from a CSV file. Each part is made with new and handed
 * to a card through AddPart or SetBackGround. Each function returns false at the first card or
 * file that fails, which may leave the front card already changed.
 */
#include "tests/support/BusinessCard.h"

#include "app/document/Kadri7Doc.h"
#include "codes/BarcodeParam.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "persons/ImportColumns.h"
#include "persons/PersonTransfer.h"
#include "persons/ProfileStore.h"
#include "pictures/ImageParts.h"
#include "pictures/PictureLoaders.h"
#include "shapes/FigParts.h"
#include "tests/support/MakePersons.h"
#include "text/FrameParts.h"

namespace business_card {

namespace {

// Makes a text frame over box showing item index item of item group group at font size size.
// RecalcPoints follows SetRectPoints so the points derived from the rectangle match it. The caller
// owns the frame until a card takes it.
CVxFrameParts* Frame(const DRect& box, int32_t group, int32_t item, int16_t size)
{
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->SetItemGroup(group);
    frame->SetItemIndex(item);
    frame->Style().sizeMode = 2;
    frame->Style().size = size;
    return frame;
}

void AddDesign(CVxPartsPage& card)
{
    auto* bar = new CVxFigParts;
    // Coordinates are tenths of a millimetre about the card's centre: -455..455 spans the card's
    // full 910 (91 mm) width, and -275..-235 is a 40 (4 mm) band at the edge y = -275.
    bar->SetRectPoints(DRect{-455, -275, 455, -235});
    bar->RecalcPoints();
    bar->SetKind(figRect);
    LINE_PARAM line;
    // With no outline, only the solid fill draws; the arrow and shape blocks stay at their
    // defaults.
    line.style = lineNone;
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = 0x7A3A10;
    bar->SetBlocks(line, ARROW_PARAM{}, fill, FIGSHAPE_PARAM{});
    card.AddPart(bar);

    // Each frame shows one item of its group; the text frames stack down the card's left side from
    // x = -420.
    card.AddPart(Frame({-420, -215, 300, -165}, frameCompanyJapanese, 0, 110));
    card.AddPart(Frame({-420, -160, 300, -125}, frameCompanyJapanese, 2, 80));
    CVxFrameParts* name = Frame({-420, -110, 220, -20}, frameNameJapanese, 0, 200);
    name->Style().fontJapanese.style |= 1; // bold
    card.AddPart(name);
    card.AddPart(Frame({-420, -15, 220, 15}, frameNameJapanese, 1, 70));
    card.AddPart(Frame({-420, 60, -200, 90}, frameCompanyJapanese, 5, 75));
    card.AddPart(Frame({-420, 95, 420, 130}, frameCompanyJapanese, 6, 75));
    card.AddPart(Frame({-420, 140, 80, 170}, frameCompanyJapanese, 8, 75));
    card.AddPart(Frame({-420, 175, 80, 205}, frameCompanyJapanese, 11, 75));

    // Shows the same company item as the frame just above it, but set to QR content, so it draws
    // as a code in the 150 × 150 square at the right.
    CVxFrameParts* qr = Frame({270, -120, 420, 30}, frameCompanyJapanese, 11, 75);
    qr->SetContent(contentQr, "", 1, 0);
    card.AddPart(qr);
    CVxFrameParts* code39 = Frame({-420, 215, 80, 265}, framePersonalJapanese, 8, 75);
    code39->Barcode().symbology = barcodeCode39;
    // The symbology is set before ApplyLinearDefaults; the content code is contentFirstBarcode
    // offset by that symbology, so the two must name the same one.
    code39->Barcode().ApplyLinearDefaults();
    code39->SetContent(contentFirstBarcode + int32_t(barcodeCode39), "", 1, 0);
    card.AddPart(code39);
}

} // namespace

bool MakeDocument(CKadri7Doc& doc)
{
    // ChooseDefaultPaper also writes an orientation; it is not used here.
    int32_t orientation = 0;
    if (!ChooseDefaultPaper(doc.Paper(), orientation))
        return false;
    doc.ResetCards(0);
    // BOOL(1) is the front card, BOOL(0) the back; both get the same design.
    for (const BOOL front : {BOOL(1), BOOL(0)}) {
        CVxPartsPage* card = doc.GetCard(front, 0);
        if (!card)
            return false;
        AddDesign(*card);
    }
    doc.Merge().severalPersons = 1;
    return true;
}

// For each side, loads the picture into a new background that the unique_ptr frees if anything
// fails; release hands it to the card only once it is fully set up.
bool AddBackground(CKadri7Doc& doc, const std::filesystem::path& picture)
{
    for (const BOOL front : {BOOL(1), BOOL(0)}) {
        CVxPartsPage* card = doc.GetCard(front, 0);
        auto background = std::make_unique<CVxBackGround>();
        int32_t sizeCode = 3, colourCode = 11;
        if (!card || !background->LoadPictureOrMetafile(picture, sizeCode, colourCode))
            return false;
        // Unpacking the existing block and packing it back keeps the effect's other fields; only
        // the flags and the first of the four transparent-colour slots change.
        ImageEffect effect = ImageEffect::Unpack(background->GetPictureBlock());
        effect.flags = kEffectTransparent;
        effect.transparentColors = {0xFEFEFE, kNoColor, kNoColor, kNoColor};
        background->SetPictureBlock(effect.Pack());
        FILL_PARAM fill = background->GetFill();
        fill.mode = fillPicture;
        background->SetFill(fill);
        background->SetFitMode(CVxBackGround::fitStretch);
        // The rectangle is the card's size centred on the origin, the same frame the parts use, so
        // the stretched picture covers the whole card.
        background->SetRect(CentredRect(doc.GetCardSize(card)));
        card->SetBackGround(background.release());
    }
    return true;
}

// Loads the picture by its content rather than its extension; SetPictureDib takes the block by
// move and reports success as 1.
bool AddPhoto(CKadri7Doc& doc, const std::filesystem::path& picture)
{
    for (const BOOL front : {BOOL(1), BOOL(0)}) {
        CVxPartsPage* card = doc.GetCard(front, 0);
        DibBlock block;
        auto photo = std::make_unique<CVxImageParts>();
        if (!card || LoadPictureFile(picture, image_reader::Format::byContent, block) != PictureIoResult::ok ||
            photo->SetPictureDib(std::move(block)) != 1)
            return false;
        // 400 × 300 tenths of a millimetre, the 40 × 30 mm the header names, from x 40 to 440.
        photo->SetRectPoints(DRect{40, -20, 440, 280});
        photo->RecalcPoints();
        card->AddPart(photo.release());
    }
    return true;
}

// Opens the CSV, guesses its separator, and maps its nine columns to import items before importing
// into store.
bool ImportPersons(const std::filesystem::path& csv, CProfileStore& store)
{
    CImportLogic logic;
    if (!logic.Source().Open(csv))
        return false;
    logic.DetectFileSeparator();
    for (int32_t column = 0; column < 9; ++column)
        logic.Map()[std::size_t(test_support::kMakePersonsImportItems[std::size_t(column)])] = column;
    // The count before the import is the index the first imported record, the header line, will
    // get.
    const int32_t persons = store.GetCount();
    // Fewer than 2 records means the file held at most its header and no person.
    if (::ImportPersons(logic, store) < 2)
        return false;
    // The header line came in as a person; every other is chosen for printing.
    store.RemoveRecord(persons);
    store.SetSelected(-1, 1, 0);
    return true;
}

} // namespace business_card
