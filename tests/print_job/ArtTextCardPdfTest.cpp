// A card with three decorated texts (a curve, an envelope with a gradient,
// an envelope in 3-D seen through a block effect) printed to PDF through the
// document's print path, and the same card drawn on a screen image at one
// pixel a tenth of a millimetre: within each text's box the inked pixels of
// the two agree in number and place.
#include "app/render/SheetLabels.h"
#include "arttext/ArtTextParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "tests/print_job/DefaultPaperCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

CVxArtTextParts* NewText(uint8_t engine, uint16_t shape, const DPoint& at, void (*style)(ARTTEXT_ATTR&))
{
    auto* art = new CVxArtTextParts;
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = engine;
    attr.shape = shape;
    attr.style.size = 160;
    attr.style.faceColor = 0x0000FF;
    style(attr);
    art->SetAttr(attr);
    art->SetUnitsPerInch(254.0);
    const std::string text = cp932::FromUtf8("カドリ名刺");
    EXPECT_EQ(art->SetText(&text), 1);
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{at.x, at.y, at.x + 1, at.y + 1});
    art->FitNaturalSize(nullptr, nullptr);
    return art;
}

bool Inked(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) < 600; }

TEST(ArtTextCardPdf, ThreeDecoratedTextsPrintWhereTheScreenShowsThem)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils: scripts/install-deps.sh)";
    DefaultPaperCard sheet;
    CKadri7Doc& doc = sheet.doc;
    CKadri7View& view = *sheet.view;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);

    std::vector<CVxArtTextParts*> texts = {
        NewText(artEngineCurve, 0, {-420, -250}, [](ARTTEXT_ATTR&) {}),
        NewText(artEngineEnvelope, 12, {-420, -20}, [](ARTTEXT_ATTR& a) {
            a.style.fillKind = fillGradient;
            a.style.outline = 1;
            a.style.outlineWidth = 1;
        }),
        NewText(artEngineEnvelope, 0, {40, -100}, [](ARTTEXT_ATTR& a) {
            a.threeD = 1;
            a.angleX = 20;
            a.angleY = 30;
        }),
    };
    texts[2]->SetBlockEffect(BLOCK_EFFECT_PARAM{30, 0, edgeAll});
    for (CVxArtTextParts* art : texts)
        card->AddPart(art);

    // The screen image: one pixel a tenth of a millimetre, the card's centre
    // in the middle.
    const int32_t w = 1000, h = 640;
    QImage screen(w, h, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        GdiDC dc(screen);
        dc.SetViewportOrg(w / 2, h / 2);
        for (CVxArtTextParts* art : texts)
            art->Draw(dc, nullptr);
    }

    const std::filesystem::path folder = test_support::FreshFolder("art_text_card_pdf");
    screen.save(QString::fromStdString((folder / "screen.png").string()));
    const std::filesystem::path pdf = folder / "texts.pdf";
    ASSERT_GE(test_support::PrintToPdf(doc, view, pdf), 1);
    const QImage page = test_support::RasterisePdfPage(pdf, 254);
    ASSERT_FALSE(page.isNull());
    const std::vector<SheetLabel> labels = CollectSheetLabels(doc.Paper(), 1);
    ASSERT_FALSE(labels.empty());
    const LabelPlace& place = labels[0].place;

    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        Corners corners;
        texts[i]->GetExtentCorners(corners, 5);
        const DRect box = BoundingBox(corners.data(), 4);
        int32_t onScreen = 0, onPaper = 0, both = 0;
        for (int y = int(box.top); y < int(box.bottom); ++y)
            for (int x = int(box.left); x < int(box.right); ++x) {
                const bool s = Inked(screen.pixel(x + w / 2, y + h / 2));
                // A pixel of either image may lie one off the other.
                bool p = false, near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const bool ink = Inked(page.pixel(int(place.x + place.w / 2 + x + dx), int(place.y + place.h / 2 + y + dy)));
                        near = near || ink;
                        if (dx == 0 && dy == 0)
                            p = ink;
                    }
                onScreen += s;
                onPaper += p;
                both += s && near;
            }
        EXPECT_GT(onScreen, 2000);
        EXPECT_NEAR(double(onPaper) / onScreen, 1.0, 0.15);
        EXPECT_GT(double(both) / onScreen, 0.95);
    }
}

} // namespace
