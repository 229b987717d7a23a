#pragma once
// A document on a small paper, a fake editing view and application, and
// pixel helpers shared by the card and sheet rendering tests.
#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"
#include "tests/document/DocumentTestSupport.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "platform/gdi/GdiDC.h"

#include "platform/core/WinMath.h"

#include <QImage>
#include <algorithm>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

class FakeView;

// The view's host: merge frames ask it for their person's field; the person
// is the one of the label being drawn (the view's label counter).
class FakeHost : public CVxEventDefine {
public:
    explicit FakeHost(FakeView& view) : m_view(view) {}
    int32_t GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t group,
                         int32_t option) override;
    std::vector<std::string> persons;

private:
    FakeView& m_view;
};

// A merge frame as the tests need one: it fills its box with the colour of
// the person's field it gets from the host (grey without a person).
class MergeProbePart : public CVxRectParts {
public:
    explicit MergeProbePart(const DRect& rect) : CVxRectParts(rect) {}
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    static COLORREF ColourOf(const std::string& field);
};

// A part whose drawing fails.
class ThrowingPart : public CVxRectParts {
public:
    explicit ThrowingPart(const DRect& rect) : CVxRectParts(rect) {}
    void Draw(GdiDC&, CVxEventDefine*) override;
};

// The editing view as the sheet drawing reads it. The person mapping fills
// labels in order across sheets, skipping labels whose print flag is 0.
class FakeView : public SheetDrawView {
public:
    explicit FakeView(CKadri7Doc& doc) : m_doc(doc) {}

    int32_t IsSheetView() override { return sheetView; }
    int32_t IsFrontSideShown() override { return front; }
    CVxPartsPage* GetCurrentCard() override { return currentCard; }
    int32_t GetCurrentLabelIndex() override { return currentLabel; }
    int32_t TakeCurrentLabelChanged(int32_t& previous) override
    {
        previous = previousLabel;
        const int32_t changed = labelChanged;
        labelChanged = 0;
        return changed;
    }
    FramePrintSettings GetFramePrintSettings() override { return frame; }
    CVxEventDefine* GetHost() override { return withHost ? &host : nullptr; }
    RECT GetPrintableArea() override { return printable; }
    SheetDrawCounters& DrawCounters() override { return counters; }
    int32_t GetPersonIndexForLabel(int32_t sheet, int32_t label) override
    {
        cardsPerPersonSeen = m_doc.Merge().cardsPerPerson;
        const std::vector<uint32_t>& flags = m_doc.PrintFlags();
        if (std::size_t(label) < flags.size() && flags[label] == 0)
            return -1;
        return sheet * int32_t(flags.size()) + label;
    }
    int32_t CountPrintPages() override { return pages; }
    void UpdateModeStatusText() override { ++statusUpdates; }
    CKadri7Doc& Document() { return m_doc; }

    int32_t sheetView = 1;
    int32_t front = 1;
    CVxPartsPage* currentCard = nullptr;
    int32_t currentLabel = -1;
    int32_t labelChanged = 0;
    int32_t previousLabel = -1;
    FramePrintSettings frame{1, 1, 0, 0};
    int32_t withHost = 1;
    FakeHost host{*this};
    RECT printable{-1050, -1485, 1050, 1485};
    SheetDrawCounters counters;
    int32_t pages = 1;
    int32_t statusUpdates = 0;
    int32_t cardsPerPersonSeen = 0;

private:
    CKadri7Doc& m_doc;
};

// The application as the document sees it: only the person count matters here.
class FakeApp : public DocumentAppServices {
public:
    const NewDocumentRecord* GetNewDocumentRecord() override { return nullptr; }
    int32_t GetSeveralPersonsSetting() override { return 0; }
    int32_t GetWithoutPersonDataSetting() override { return 0; }
    int32_t GetPhotoModeSetting() override { return 0; }
    void SetupPrinterForDocument(CKadri7Doc&) override {}
    const CFontFaceList* GetInstalledFaces() override { return nullptr; }
    std::filesystem::path GetDocumentsFolder() override { return {}; }
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path&, const std::string&,
                                                        const std::string&, const std::filesystem::path&) override
    {
        return std::nullopt;
    }
    void DocumentSaved(CKadri7Doc&) override {}
    void SetToolButtonChecked(int32_t, int32_t) override {}
    int32_t GetPersonCount() override { return persons; }
    int32_t AnyPersonSelected() override { return persons > 0 && anyChosen; }
    int32_t HasCurrentPerson() override { return persons > 0; }
    int32_t SelectPersonRecord() override { return 0; }
    int32_t GetBackEndKind() override { return kBackEndPlain; }
    int32_t IsRollPaper(const FORMDATA&) override { return 0; }
    int32_t IsPhotoPaper(const FORMDATA&) override { return 0; }
    int32_t ExtensionPrintsRoll() override { return 0; }
    int32_t ExtensionPhotoPaper(const FORMDATA&) override { return 0; }

    int32_t persons = 0;
    bool anyChosen = true; // whether any of the persons is chosen for printing
};

// An image of the whole sheet at dpi.
struct SheetImage {
    QImage image;
    int32_t dpi = 0;
    DPoint sheet;
    // The pixel at a point in sheet coordinates from the top-left corner, 0.1 mm.
    COLORREF At(double x, double y) const;
};



inline int32_t FakeHost::GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t, int32_t)
{
    SheetDrawCounters& counters = m_view.DrawCounters();
    const int32_t labels = std::max<int32_t>(1, int32_t(m_view.Document().PrintFlags().size()));
    const int32_t person = counters.SheetIndex(m_printImage != 0, request.printing != 0, m_view.Document().Print().printSide) * labels +
                           counters.Block(request.printing != 0)[1];
    if (person < 0 || std::size_t(person) >= persons.size())
        return 0;
    out = persons[person];
    kind = 0;
    return 1;
}

inline COLORREF MergeProbePart::ColourOf(const std::string& field)
{
    if (field == "A")
        return 0xC04000;
    if (field == "B")
        return 0x00A000;
    if (field == "C")
        return 0x00C0E0;
    return 0x808080;
}

inline void MergeProbePart::Draw(GdiDC& dc, CVxEventDefine* event)
{
    std::string field;
    int32_t kind = 0;
    MergeTextRequest request;
    request.item = 1;
    request.printing = dc.IsPrinting() ? 1 : 0;
    if (event)
        event->GetMergeText(field, request, kind, 1, 0);
    Corners c;
    GetBoundCorners(c, 0);
    const DRect box = BoundingBox(c.data(), 4);
    dc.FillSolidRect(box.ToRect(), ColourOf(field));
}

inline void ThrowingPart::Draw(GdiDC&, CVxEventDefine*) { throw std::runtime_error("cannot draw"); }

// A fixed grid on an A4 sheet in 0.1 mm: one block of labels w x h at the
// column and row positions.
inline FORMDATA GridPaper(std::vector<double> columns, std::vector<double> rows, double w, double h,
                          int32_t shape = kFormShapeRect, double hole = 0)
{
    FORMDATA_FIXED block = doc_test::Block(std::move(columns), std::move(rows), w, h, shape);
    block.innerDiameter = hole;
    return doc_test::FixedPaper({block});
}

// Sets the paper (one card per block as asked) and rebuilds the cards.
inline void UsePaper(CKadri7Doc& doc, const FORMDATA& paper, int32_t oneCardPerBlock = 1)
{
    doc.Paper() = paper;
    doc.SetOneCardPerBlock(oneCardPerBlock);
    doc.ResetCards(0);
}

// A solid background over the card's label box (centred on the origin).
inline CVxBackGround* SolidBackground(const DPoint& size, COLORREF colour)
{
    auto* background = new CVxBackGround;
    background->SetRect(DRect{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2});
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = colour;
    background->SetFill(fill);
    return background;
}

inline COLORREF SheetImage::At(double x, double y) const
{
    const int px = int(x * dpi / 254.0), py = int(y * dpi / 254.0);
    if (!image.valid(px, py))
        return kNoColor;
    const QRgb rgb = image.pixel(px, py);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// An image of the whole sheet at dpi drawn by draw on a DC mapped in 0.1 mm.
inline SheetImage DrawToImage(const DPoint& sheet, int32_t dpi, const std::function<void(GdiDC&)>& draw)
{
    SheetImage result;
    result.dpi = dpi;
    result.sheet = sheet;
    result.image = QImage(MulDiv(TruncToInt(sheet.x), dpi, 254), MulDiv(TruncToInt(sheet.y), dpi, 254),
                          QImage::Format_RGB32);
    result.image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    result.image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    result.image.fill(Qt::white);
    GdiDC dc(result.image);
    SetSheetMapping(dc, sheet.x, sheet.y);
    draw(dc);
    return result;
}

// Counts the pixels of a colour in a rectangle of sheet coordinates.
inline int32_t CountColour(const SheetImage& sheet, const DRect& area, COLORREF colour)
{
    int32_t count = 0;
    const int x0 = int(area.left * sheet.dpi / 254.0), x1 = int(area.right * sheet.dpi / 254.0);
    const int y0 = int(area.top * sheet.dpi / 254.0), y1 = int(area.bottom * sheet.dpi / 254.0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (sheet.image.valid(x, y)) {
                const QRgb rgb = sheet.image.pixel(x, y);
                count += RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)) == colour;
            }
    return count;
}

// A card of every kind of object there is: background, plain polyline part,
// rectangle part, group, embedded-object placeholder, and a merge frame.
inline void BuildSampleCard(CVxPartsPage& card, const DPoint& size, COLORREF backgroundColour)
{
    card.SetBackGround(SolidBackground(size, backgroundColour));
    auto* line = new CVxParts;
    line->AddPoint(-400, 220);
    line->AddPoint(-250, 150);
    line->AddPoint(-100, 220);
    card.AddPart(line);
    card.AddPart(new CVxRectParts(DRect{-420, -250, -120, -60}));
    auto* first = new CVxRectParts(DRect{-60, -250, 100, -120});
    auto* second = new CVxRectParts(DRect{140, -250, 300, -120});
    card.AddPart(first);
    card.AddPart(second);
    card.Deselect(nullptr);
    card.Select(first, 0);
    card.Select(second, 0);
    auto* group = new CVxGroupParts;
    card.InsertPartBelow(group, group->GroupSelection(&card));
    card.AddPart(new CVxOLEParts(DRect{150, 60, 400, 240}));
    card.AddPart(new MergeProbePart(DRect{-60, 0, 100, 150}));
    card.Deselect(nullptr);
}

} // namespace render_test
