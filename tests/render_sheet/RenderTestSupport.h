#pragma once
// A document on a small paper, a fake editing view and application, and
// pixel helpers shared by the card and sheet rendering tests.
#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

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
    CFontFaceList* GetInstalledFaces() override { return nullptr; }
    std::filesystem::path GetDocumentsFolder() override { return {}; }
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path&, const std::string&,
                                                        const std::string&, const std::filesystem::path&) override
    {
        return std::nullopt;
    }
    void SetToolButtonChecked(int32_t, int32_t) override {}
    int32_t GetPersonCount() override { return persons; }
    int32_t AnyPersonSelected() override { return persons > 0; }
    int32_t HasCurrentPerson() override { return persons > 0; }
    int32_t GetBackEndKind() override { return kBackEndPlain; }
    int32_t IsRollPaper(const FORMDATA&) override { return 0; }
    int32_t IsPhotoPaper(const FORMDATA&) override { return 0; }
    int32_t ExtensionPrintsRoll() override { return 0; }
    int32_t ExtensionPhotoPaper(const FORMDATA&) override { return 0; }

    int32_t persons = 0;
};

// A fixed grid on an A4 sheet in 0.1 mm: one block of labels w x h at the
// column and row positions.
FORMDATA GridPaper(std::vector<double> columns, std::vector<double> rows, double w, double h,
                   int32_t shape = kFormShapeRect, double hole = 0);

// Sets the paper (one card per block as asked) and rebuilds the cards.
void UsePaper(CKadri7Doc& doc, const FORMDATA& paper, int32_t oneCardPerBlock = 1);

// A solid background over the card's label box (centred on the origin).
CVxBackGround* SolidBackground(const DPoint& size, COLORREF colour);

// An image of the whole sheet at dpi with the DC mapped in 0.1 mm.
struct SheetImage {
    QImage image;
    int32_t dpi = 0;
    DPoint sheet;
    // The pixel at a point in sheet coordinates from the top-left corner, 0.1 mm.
    COLORREF At(double x, double y) const;
};
SheetImage DrawToImage(const DPoint& sheet, int32_t dpi, const std::function<void(GdiDC&)>& draw);

// Counts the pixels of a colour in a rectangle of sheet coordinates.
int32_t CountColour(const SheetImage& sheet, const DRect& area, COLORREF colour);

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

} // namespace render_test
