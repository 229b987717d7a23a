// The whole sheet: every label with its card, the person merge per label,
// off-screen bands on printers, header and footer, crop marks and the
// drawing counters.
#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/render/BandLayout.h"
#include "app/render/DocumentRenderer.h"
#include "framework/dc/FontFaceList.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QImage>
#include <exception>
#include <stdexcept>

namespace {
constexpr int32_t kHighlightWidth = 3;     // device pixels
constexpr int32_t kBandBytesPerPixel = 4;  // band images are 32-bit
constexpr uint32_t kSheetDrawFailedString = own_string::kSheetDrawFailed;

// Restores what a sheet drawing changes in the document for its duration.
class SheetDrawScope {
public:
    // Copies the whole merge settings, the print flags and usePrintFlags, but the destructor
    // writes back only four merge fields, so any other merge field changed during a drawing stays
    // changed.
    explicit SheetDrawScope(CKadri7Doc& doc)
        : m_doc(doc), m_merge(doc.Merge()), m_flags(doc.PrintFlags()), m_usePrintFlags(doc.Print().usePrintFlags)
    {
    }
    ~SheetDrawScope()
    {
        MergeSettings& merge = m_doc.Merge();
        merge.dataMerge = m_merge.dataMerge;
        merge.selectedOnly = m_merge.selectedOnly;
        merge.countPerPerson = m_merge.countPerPerson;
        merge.cardsPerPerson = m_merge.cardsPerPerson;
        m_doc.PrintFlags() = m_flags;
        m_doc.Print().usePrintFlags = m_usePrintFlags;
    }
    SheetDrawScope(const SheetDrawScope&) = delete;
    SheetDrawScope& operator=(const SheetDrawScope&) = delete;

private:
    CKadri7Doc& m_doc;
    MergeSettings m_merge;
    std::vector<uint32_t> m_flags;
    int32_t m_usePrintFlags;
};
} // namespace

void SheetDrawCounters::Advance(bool printing, int32_t printed, const NumberingSettings& numbering)
{
    std::array<int32_t, 3>& block = Block(printing);
    ++block[1];
    // Every call in this file passes printed 1, so here only numberPrinted decides whether the
    // running number advances.
    if ((printed == 1 && numbering.numberPrinted) ||
        (printed == 0 && numbering.numberPrinted && numbering.numberSkipped))
        ++block[2];
}

int32_t SheetDrawCounters::SheetIndex(bool printImage, bool printing, int32_t printSide)
{
    const int32_t sheet = Block(printing)[0];
    // The printSheet override applies only while printing; a print image with both sides
    // (printSide 2) and sheet index 5 gives sheet 2, since front and back pages alternate.
    if (printing && printSide == 2 && printSheet >= 0)
        return printSheet;
    return (printing || printImage) && printSide == 2 ? sheet / 2 : sheet;
}

DocumentRenderer::DocumentRenderer(CKadri7Doc& document, SheetDrawView* view) : m_doc(document), m_view(view) {}

bool DocumentRenderer::BandsAllowed(GdiDC& dc)
{
    // Bands only ever go to a printing DC, and only when the user profile's Config/PrintDirect is
    // 0; a missing value reads as 1, so direct printing is the default.
    return dc.IsPrinting() && Profile::User().GetInt("Config", "PrintDirect", 1) == 0;
}

int32_t DocumentRenderer::UseBandedPrinting(bool bandsAllowed, CVxPartsPage* card)
{
    if (!bandsAllowed || !card)
        return 0;
    // A null or empty card (no background, no parts) is drawn directly, which lets callers rely on
    // card being non-null whenever this answers 1.
    return card->HasBackGround() || card->GetPartCount() > 0 ? 1 : 0;
}

const CFontFaceList* DocumentRenderer::Faces() const
{
    return m_faces ? m_faces : &InstalledFaceList();
}

int32_t DocumentRenderer::DrawHeaderFooter(GdiDC& dc, int32_t page, int32_t count)
{
    const FORMDATA& paper = m_doc.Paper();
    const int32_t w = TruncToInt(paper.Width), h = TruncToInt(paper.Height);
    // The sheet is centred on the origin; an odd width of 2101 spans -1050 to 1051.
    const RECT sheet{-(w / 2), -(h / 2), w - w / 2, h - h / 2};
    RECT printable = sheet;
    // Without metrics the printable area is the whole sheet; with them it is placed from the
    // sheet's top-left corner, and then both cases are shifted back by the document's print
    // offset, the amount PrintSheets moves the sheet on the page.
    if (m_metrics)
        printable = RECT{m_metrics->offsetX - w / 2, m_metrics->offsetY - h / 2,
                         m_metrics->offsetX - w / 2 + m_metrics->width, m_metrics->offsetY - h / 2 + m_metrics->height};
    const int32_t ox = m_doc.Print().offsetX, oy = m_doc.Print().offsetY;
    printable = RECT{printable.left - ox, printable.top - oy, printable.right - ox, printable.bottom - oy};

    const HeaderFooterSettings& settings = m_doc.HeaderFooter();
    CHeaderFooter& hf = m_headerFooter;
    hf.headerAlign = settings.headerAlign;
    hf.headerMargin = settings.headerMargin;
    hf.headerFront = settings.headerTexts[0];
    hf.headerBack = settings.headerTexts[1];
    hf.footerAlign = settings.footerAlign;
    hf.footerMargin = settings.footerMargin;
    hf.footerFront = settings.footerTexts[0];
    hf.footerBack = settings.footerTexts[1];
    hf.face = settings.face;
    hf.size = settings.size;
    hf.colour = settings.colour;
    hf.faces = Faces();
    // A page count of 0 is passed on as 1.
    return hf.Draw(dc, sheet, printable, page, count == 0 ? 1 : count, m_doc.Print().printSide);
}

void DocumentRenderer::DrawSheetHeaderFooter(GdiDC& dc)
{
    if (!m_view)
        return;
    // The page number is element [0] of whichever counter block matches the DC, screen or print.
    DrawHeaderFooter(dc, m_view->DrawCounters().Block(dc.IsPrinting())[0], m_view->CountPrintPages());
}

void DocumentRenderer::DrawBandedLabel(GdiDC& dc, CVxPartsPage* card, const LabelPlace& place,
                                       const FormLabelBase* record, int32_t index, bool content, int32_t highlight)
{
    const bool plain = record == nullptr;
    // A plain sheet (no record) gets no bleed and no clip.
    const int32_t bleed = plain ? 0 : GetBleed(dc);
    const DRect sheet = m_doc.GetSheetRect();
    const double w = place.w + 2 * bleed, h = place.h + 2 * bleed;
    SIZE size{TruncToInt(w), TruncToInt(h)};
    dc.LPtoDP(size);
    const BandResolution res = ReduceBandResolution(size.cx, size.cy, dc.GetDeviceCaps(LOGPIXELSX),
                                                    dc.GetDeviceCaps(LOGPIXELSY), GetPrintResolutionLimit());
    // On a plain sheet the reduced band resolution replaces the device resolution DrawSheet
    // recorded in the document.
    if (plain && dc.IsPrinting())
        m_doc.SetPrintResolution(POINT{res.dpiX, res.dpiY});
    const int32_t left = TruncToInt(place.x + sheet.left) - bleed, top = TruncToInt(place.y + sheet.top) - bleed;
    RECT box{left, top, left + TruncToInt(w), top + TruncToInt(h)};
    dc.LPtoDP(box);
    // The sheet mapping may invert an axis in device space; the box is normalised so that band
    // rows count down from its top edge.
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);

    CVxEventDefine* host = Host();
    const bool printing = dc.IsPrinting();
    // Bands are strips of the reduced-resolution label image, sized by ComputeImageBands; an image
    // that cannot be allocated throws bad_alloc, which DrawSheetSafely catches and reports.
    for (const ImageBand& band : ComputeImageBands(res.width, res.height, kBandBytesPerPixel, box.bottom - box.top)) {
        QImage image(res.width, band.rows, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::white);
        GdiDeviceCaps caps;
        caps.dpiX = res.dpiX;
        caps.dpiY = res.dpiY;
        caps.width = caps.physicalWidth = res.width;
        caps.height = caps.physicalHeight = band.rows;
        caps.printing = printing;
        caps.rasterOps = true;
        {
            GdiDC memory(image, caps);
            memory.SetMapMode(MM_ANISOTROPIC);
            // The label's logical box, bleed included, maps onto the whole reduced image; shifting
            // the viewport up by band.top leaves only this band's rows inside the memory image.
            memory.SetViewportOrg(0, -band.top);
            memory.SetViewportExt(res.width, res.height);
            memory.SetWindowExt(2 * TruncToInt(w / 2), 2 * TruncToInt(h / 2));
            memory.SetWindowOrg(left, top);
            if (record)
                ClipToLabelWithBleed(memory, -1, place, *record);
            // With content, phone-book parts are filtered out of the bands and drawn straight onto
            // the printer below; without content only the outline is drawn.
            RenderCard(memory, card, content ? kCardContent : kCardOutlineOnly, host, plain ? nullptr : &place,
                       highlight, content ? kFilterNoPhoneBook : kFilterAll, content ? 1 : 0);
        }
        // The band goes onto its rows of the label's device box, clipped to
        // the label so that its white corners never cover a neighbour.
        dc.SaveDC();
        if (record)
            ClipToLabelWithBleed(dc, index, place, *record);
        dc.SetMapMode(MM_TEXT);
        // In MM_TEXT the window origin places the image's top-left at this band's device rows
        // within the label's box.
        dc.SetWindowOrg(-box.left, -(box.top + band.deviceTop));
        dc.SetViewportOrg(0, 0);
        dc.StretchImage(0, 0, box.right - box.left, band.deviceRows, image, QRect(0, 0, res.width, band.rows),
                        SRCCOPY);
        dc.RestoreDC(-1);
    }
    if (printing && content) {
        // What bands cannot hold (the phone-book QR frames) goes straight
        // onto the printer, on a plain sheet as on a label.
        dc.SaveDC();
        if (record)
            ClipToLabelWithBleed(dc, index, place, *record);
        RenderCard(dc, card, kCardContent, host, plain ? nullptr : &place, highlight, kFilterPhoneBookOnly, 0);
        dc.RestoreDC(-1);
    }
    // On a printer the card's frame line is drawn last, over the bands, around the label's centre.
    if (printing) {
        dc.SaveDC();
        SetOriginToLabelCentre(dc, dc.GetWindowOrg(), sheet, place);
        DrawCardShape(dc, card, 0, GetFrameLineKind(dc), nullptr);
        dc.RestoreDC(-1);
    }
}

void DocumentRenderer::DrawWholeSheet(GdiDC& dc, bool printing, bool outlineOnly, int32_t previous)
{
    SheetDrawCounters& counters = m_view->DrawCounters();
    CVxEventDefine* host = Host();
    const bool printImage = PrintImage();
    // Only the print block's label count restarts for each sheet; the screen block's [1] keeps
    // counting.
    if (printing)
        counters.print[1] = 0;
    // On the screen every label shows: all print flags become 1 and usePrintFlags is cleared, and
    // SheetDrawScope puts both back afterwards.
    if (!printing && !printImage) {
        m_doc.Print().usePrintFlags = 0;
        std::fill(m_doc.PrintFlags().begin(), m_doc.PrintFlags().end(), 1u);
    }
    const CardList& cards = m_doc.CurrentCards();
    const FORMDATA& paper = m_doc.Paper();
    const bool bandsAllowed = BandsAllowed(dc);
    if (paper.IsPlain()) {
        // A plain sheet is a single label covering the whole paper, using the first card or none.
        CVxPartsPage* card = cards.empty() ? nullptr : cards.front().get();
        if (UseBandedPrinting(bandsAllowed, card)) {
            DrawBandedLabel(dc, card, LabelPlace{0, 0, paper.Width, paper.Height}, nullptr, 0, true, 0);
            // card is non-null here, because UseBandedPrinting answers 0 for a null card.
            card->FlushRenderCaches();
        } else {
            RenderCard(dc, card, kCardContent, host, nullptr, 0, kFilterAll, 0);
        }
        if ((printing || printImage) && GetPrintGuides(dc))
            DrawLabelGuides(dc, card, DPoint{paper.Width, paper.Height}, nullptr);
        DrawSheetHeaderFooter(dc);
        // A plain sheet counts as one drawn label.
        counters.Advance(printing, 1, m_doc.Numbering());
        return;
    }

    // The highlight is drawn only on an ordinary screen sheet, never on plain or print images.
    const int32_t highlightWidth = PlainImage() || printImage ? 0 : kHighlightWidth;
    const int32_t current = m_view->GetCurrentLabelIndex();
    DocumentAppServices* app = m_doc.GetAppServices();
    const int32_t persons = app ? app->GetPersonCount() : 0;
    // The document's preview leaves the labels that no person fills empty,
    // as the sheet view does.
    const bool merging = m_doc.Merge().dataMerge && persons >= 1;
    // With one card per block, all labels of a block share the block's card; otherwise each label
    // has its own.
    const bool perBlock = paper.IsFixed() && m_doc.GetOneCardPerBlock();
    const std::vector<SheetLabel> labels = SheetLabels(FrontShown());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const SheetLabel& label = labels[i];
        const int32_t cardIndex = perBlock ? label.block : label.index;
        // The throw is caught by DrawSheetSafely, which reports it once and stops the sheet.
        if (cardIndex < 0 || std::size_t(cardIndex) >= cards.size())
            throw std::invalid_argument("a label without a card");
        CVxPartsPage* card = cards[cardIndex].get();
        // The current label gets a positive highlight width; in an outline-only redraw after a
        // change, the previous label gets the negative width.
        const int32_t highlight = label.index == current                  ? highlightWidth
                                  : outlineOnly && label.index == previous ? -highlightWidth
                                                                           : 0;
        bool personAvailable = true;
        // While merging, a label with no valid person for its sheet gets only its outline.
        if (merging) {
            const int32_t sheetIndex = counters.SheetIndex(printImage, printing, m_doc.Print().printSide);
            const int32_t person = m_view->GetPersonIndexForLabel(sheetIndex, label.index);
            personAvailable = person >= 0 && person < persons;
        }
        const bool content = personAvailable && !outlineOnly;
        if (UseBandedPrinting(bandsAllowed, card)) {
            DrawBandedLabel(dc, card, label.place, label.record, label.index, content, highlight);
            // The caches of a printed card go as soon as its labels are done.
            if (!perBlock || i + 1 == labels.size() || labels[i + 1].block != label.block)
                card->FlushRenderCaches();
        } else if (content) {
            dc.SaveDC();
            // CollectSheetLabels sets record on every label it returns, so the dereference holds;
            // only content drawing is clipped to the label and its bleed.
            ClipToLabelWithBleed(dc, label.index, label.place, *label.record);
            RenderCard(dc, card, kCardContent, host, &label.place, highlight, kFilterAll, 0);
            dc.RestoreDC(-1);
        } else {
            RenderCard(dc, card, kCardOutlineOnly, host, &label.place, highlight, kFilterAll, 0);
        }
        counters.Advance(printing, 1, m_doc.Numbering());
    }
    DrawSheetHeaderFooter(dc);
}

void DocumentRenderer::DrawSheet(GdiDC& dc)
{
    if (!m_view)
        return;
    const bool printing = dc.IsPrinting();
    int32_t previous = -1;
    // The one-shot flag is taken even when printing, so a print consumes a pending change; only on
    // screen does it reduce the sheet to outlines.
    const bool outlineOnly = m_view->TakeCurrentLabelChanged(previous) != 0 && !printing;
    {
        // Merge and print flag changes made below last until the end of this block, before the
        // sheet counter advances and the status text is updated.
        const SheetDrawScope scope(m_doc);
        if (!m_doc.Merge().severalPersons)
            m_doc.Merge().cardsPerPerson = int16_t(m_doc.Paper().GetLabelCount());
        if (printing)
            m_doc.SetPrintResolution(POINT{dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)});
        // Neither printing nor a sheet view: only the current card is drawn, with no crop marks.
        if (!(printing || m_view->IsSheetView())) {
            RenderCard(dc, m_view->GetCurrentCard(), kCardCurrent, Host(), nullptr, 0, kFilterAll, 0);
        } else {
            m_inSheetWalk = true;
            // The guard clears m_inSheetWalk when the block ends, also when drawing throws.
            struct WalkEnd {
                bool& flag;
                ~WalkEnd() { flag = false; }
            } walkEnd{m_inSheetWalk};
            DrawWholeSheet(dc, printing, outlineOnly, previous);
            if (GetCropMarks(dc)) {
                dc.SaveDC();
                ClipToSheetOutsideLabels(dc);
                DrawCropMarks(dc);
                dc.RestoreDC(-1);
            }
        }
    }
    if (printing)
        m_doc.SetSheetCounter(m_doc.GetSheetCounter() + 1);
    m_view->UpdateModeStatusText();
}

bool DocumentRenderer::DrawSheetSafely(GdiDC& dc)
{
    // Whether drawing succeeds or throws, the DC goes back to its state before the sheet.
    const int32_t level = dc.SaveDC();
    try {
        DrawSheet(dc);
        dc.RestoreDC(level);
        m_failed = false;
        return true;
    } catch (...) {
        dc.RestoreDC(level);
        // Only the first failure in a row is shown; a successful sheet clears m_failed, so a later
        // failure is reported again.
        if (!m_failed)
            message_box::Show(string_table::Load(kSheetDrawFailedString), message_box::ok | message_box::iconExclamation);
        m_failed = true;
        return false;
    }
}

QImage DocumentRenderer::RenderSheetImage(int32_t dpi)
{
    const FORMDATA& paper = m_doc.Paper();
    // 0.1 mm becomes pixels as dpi / 254; a 2100-wide sheet at 300 dpi gives 2480 pixels. Sizes of
    // zero and images over 2^28 pixels give an empty image.
    const int32_t width = MulDiv(TruncToInt(paper.Width), dpi, 254), height = MulDiv(TruncToInt(paper.Height), dpi, 254);
    if (width <= 0 || height <= 0 || int64_t(width) * height > (int64_t(1) << 28))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // dpi / 0.0254 is dots per metre; 300 dpi gives 11811.
    image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    image.fill(Qt::white);
    GdiDC dc(image);
    SetSheetMapping(dc, paper.Width, paper.Height);
    // This DC does not print, so the view alone decides between the current card and the whole
    // sheet.
    DrawSheet(dc);
    return image;
}
