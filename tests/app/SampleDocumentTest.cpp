// The sample document of the fixtures: the default paper with a coloured
// front and back card, saved with real previews of both sheets. The test
// writes it again into the test output each run (copy it over the fixture
// when the file format changes) and checks that the fixture still opens.
#include "AppTestSupport.h"

#include "app/files/DocumentPreview.h"
#include "app/render/DocumentRenderer.h"
#include "app/render/WholeSheetView.h"
#include "app/startup/Kadri7App.h"
#include "paper/FormLoader.h"
#include "tests/render_sheet/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace app_test;

namespace {
class ThumbnailView : public doc_test::FakeView {
public:
    explicit ThumbnailView(CKadri7Doc& doc) : m_doc(doc) {}
    std::unique_ptr<CDIB> RenderThumbnail(int32_t maxSize, int32_t front) override
    {
        m_doc.SwitchSide(front, nullptr);
        WholeSheetView side(front);
        DocumentRenderer renderer(m_doc, &side);
        const QImage sheet = renderer.RenderSheetImage(48);
        m_doc.SwitchSide(1, nullptr);
        auto picture = std::make_unique<CDIB>();
        picture->Attach(DibFromQImage(sheet.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        return picture;
    }

private:
    CKadri7Doc& m_doc;
};

} // namespace

TEST(SampleDocumentTest, WrittenWithPreviewsOfBothSides)
{
    doc_test::FakeApp app;
    CKadri7Doc doc;
    doc.SetAppServices(&app);
    NewDocumentRecord record;
    ASSERT_EQ(ChooseDefaultPaper(record.paper, record.horizontal), 1);
    app.record = record;
    app.withoutPersonData = 1;
    ASSERT_EQ(doc.OnNewDocument(), 1);
    doc.FrontCards()[0]->SetBackGround(render_test::SolidBackground(doc.GetCardSize(doc.FrontCards()[0].get()), 0xC08020));
    doc.BackCards()[0]->SetBackGround(render_test::SolidBackground(doc.GetCardSize(doc.BackCards()[0].get()), 0x2080E0));
    ThumbnailView view(doc);
    doc.SetEditView(&view);
    const auto file = test_support::OutputFolder() / "app" / "sample-card.kd5";
    ASSERT_EQ(doc.DoSave(file), 1);
    const DocumentPreview preview = DocumentPreview::Read(file);
    ASSERT_TRUE(preview.HasPreview());
    ASSERT_NE(preview.back, nullptr);
}

TEST(SampleDocumentTest, FixtureOpensWithItsPaperAndPreviews)
{
    const std::filesystem::path file = std::filesystem::path(KADRI_FIXTURES_DIR) / "documents" / "sample-card.kd5";
    const DocumentPreview preview = DocumentPreview::Read(file);
    ASSERT_TRUE(preview.HasPreview());
    ASSERT_NE(preview.back, nullptr);
    // Blue-ish front cards, orange back cards in the middle of the first label.
    const COLORREF frontColour = preview.front->GetPixelColor(preview.front->Width() / 4, preview.front->Height() / 8);
    EXPECT_GT(frontColour >> 16 & 0xFF, frontColour & 0xFF);
    const COLORREF backColour = preview.back->GetPixelColor(preview.back->Width() / 4, preview.back->Height() / 8);
    EXPECT_GT(backColour & 0xFF, backColour >> 16 & 0xFF);

    FakeShell shell;
    CKadri7App app(shell, std::make_unique<FakePersons>());
    ASSERT_EQ(app.InitInstance(ShellCommand::Parse({file.string()})), 1);
    EXPECT_EQ(cp932::ToUtf8(app.GetDocument()->Paper().CompanyName), "ヒサゴ");
    EXPECT_NE(app.GetDocument()->FrontCards()[0]->GetBackGround(), nullptr);
}
