// Documents holding merge frames: opened, drawn by the sheet renderer and
// saved back byte for byte; damaged frame records refused.
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Profile.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace render_test;

namespace {

const DPoint kA4{2100, 2970};
// The grey that frames use for their outline on screen; the tests count pixels of exactly this
// colour to tell frame outlines apart from other drawing.
constexpr COLORREF kFrameGrey = 0x9E9E9E;

// Creates a frame over box in card coordinates, recomputes its points from that box, then hands
// the pointer to the card, which then holds it.
CVxFrameParts* AddFrame(CVxPartsPage& card, const DRect& box)
{
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    card.AddPart(frame);
    return frame;
}

class FrameDocument : public testing::Test {
protected:
    void SetUp() override
    {
        // Sets Config/PrintDirect to 0 in the user profile before each test builds its document.
        Profile::User().WriteInt("Config", "PrintDirect", 0);
        // Two columns 900 apart by five rows 550 apart gives ten touching 900 x 550 labels; with
        // oneCardPerBlock 0 both FrontCards()[0] and BackCards()[1] exist.
        UsePaper(doc, GridPaper({150, 1050}, {70, 620, 1170, 1720, 2270}, 900, 550), 0);
        doc.SetAppServices(&app);
        CVxPartsPage& card = *doc.FrontCards()[0];
        AddFrame(card, DRect{-400, -250, -100, -150})->SetFreeText(Sjis("株式会社①"));
        CVxFrameParts* name = AddFrame(card, DRect{0, -250, 400, -150});
        name->SetItemGroup(frameNameJapanese);
        name->SetItemIndex(0);
        name->SetContent(contentText, Sjis("髙橋"), 0, 0);
        CVxFrameParts* barcode = AddFrame(card, DRect{-400, 0, 0, 200});
        barcode->SetItemGroup(framePersonalJapanese);
        barcode->SetItemIndex(3);
        barcode->Barcode().symbology = 1;
        barcode->SetContent(3, "4901234567894", 0, 0);
        // The QR frame goes on the second back card and is turned by 90, so the reload test can
        // check both its field text and its angle.
        CVxFrameParts* qr = AddFrame(*doc.BackCards()[1], DRect{50, 0, 250, 200});
        qr->SetItemIndex(15);
        qr->Barcode().symbology = kSymbologyQr;
        qr->SetContent(contentQr, "", 0, 0);
        qr->QrData().kind = qrText;
        qr->QrData().fields[0] = Sjis("テキスト");
        qr->Rotate(90, nullptr);
    }

    CKadri7Doc doc;
    FakeApp app;
};

} // namespace

// Each call builds its own view and renderer, so draw counters from an earlier drawing do not
// carry over; at 127 dpi one pixel is 2 units.
SheetImage DrawSheet(CKadri7Doc& document)
{
    FakeView view{document};
    DocumentRenderer renderer{document, &view};
    return DrawToImage(kA4, 127, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
}

TEST_F(FrameDocument, OpensDrawsAndSavesBackByteExact)
{
    // A drawn frame keeps the box it was drawn in, as a shown document does.
    DrawSheet(doc);
    // The saved bytes are taken after a draw, and every later save must equal them.
    const std::vector<uint8_t> first = doc_test::SaveBytes(doc);
    CKadri7Doc read;
    read.SetAppServices(&app);
    doc_test::LoadBytes(read, first);
    ASSERT_EQ(read.FrontCards()[0]->GetPartCount(), 3);
    ASSERT_EQ(read.BackCards()[1]->GetPartCount(), 1);
    auto* qr = dynamic_cast<CVxFrameParts*>(read.BackCards()[1]->GetPartAt(0));
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->QrData().fields[0], Sjis("テキスト"));
    EXPECT_EQ(qr->GetAngle(), 90);
    const auto* name = dynamic_cast<CVxFrameParts*>(read.FrontCards()[0]->GetPartAt(1));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetItemText(), Sjis("髙橋"));

    EXPECT_EQ(doc_test::SaveBytes(read), first);
    const SheetImage image = DrawSheet(read);
    image.image.save(QString::fromStdString((test_support::OutputFolder() / "frame_document.png").string()));
    // Until the frame renderer draws their content, frames show their grey
    // outline on the screen: label 0 is centred at (600, 345).
    EXPECT_GT(CountColour(image, DRect{190, 90, 510, 110}, kFrameGrey), 0);
    // The name frame spans x 0..400 on the card, which is 600..1000 on the sheet; the band around
    // y 95 takes in its top edge.
    EXPECT_GT(CountColour(image, DRect{590, 90, 1010, 110}, kFrameGrey), 0);
    EXPECT_EQ(CountColour(image, DRect{1060, 80, 1940, 610}, kFrameGrey), 0);
    // Drawing the reloaded document again must leave its saved form unchanged.
    EXPECT_EQ(doc_test::SaveBytes(read), first);
}

TEST_F(FrameDocument, DamagedFrameRecordsGiveTheErrorAndAnEmptyUsableDocument)
{
    const auto folder = test_support::FreshFolder("frame-document-damaged");
    const std::vector<uint8_t> good = doc_test::SaveBytes(doc);
    // The first frame record starts with its class name.
    const std::string name = "CVxFrameParts";
    const auto at = std::search(good.begin(), good.end(), name.begin(), name.end());
    ASSERT_NE(at, good.end());
    // Offsets below count from the first byte after the class name.
    const std::size_t start = std::size_t(at - good.begin()) + name.size();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    // Truncations every 37 bytes over the 1200 bytes after the name give 33 cut files.
    for (std::size_t cut = start; cut < start + 1200; cut += 37)
        cases.emplace_back("cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
    // A huge number count where the frame's list starts.
    std::vector<uint8_t> huge = good;
    const std::size_t countAt = start + 60 + 10 + 16 + 1 + 1 + 2 + 8 + 8 + 64 + 560 + 3;
    // The zero checked here pins the offset: if the record layout moves, the test stops here.
    ASSERT_EQ(ReadLe32(huge.data() + countAt), 0u);
    huge[countAt] = 1;
    huge.insert(huge.begin() + long(countAt) + 4, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    cases.emplace_back("number count", huge);

    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        const auto path = folder / "damaged.kd5";
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        doc_test::MessageLog log;
        CKadri7Doc opened;
        opened.SetAppServices(&app);
        UsePaper(opened, GridPaper({150, 1050}, {70, 620, 1170, 1720, 2270}, 900, 550), 0);
        // A return of 0 means the open failed; the log must then hold exactly one message.
        EXPECT_EQ(opened.OnOpenDocument(path), 0);
        ASSERT_EQ(log.texts.size(), 1u);
        for (const auto& card : opened.FrontCards())
            EXPECT_EQ(card->GetPartCount(), 0);
        CKadri7Doc again;
        // The failed document must still save and reload without throwing.
        EXPECT_NO_THROW(doc_test::LoadBytes(again, doc_test::SaveBytes(opened)));
    }
}
