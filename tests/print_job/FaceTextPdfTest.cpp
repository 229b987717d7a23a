// Text copied out of the PDF is the text that was typed, in every face the
// text pane offers: a name and an address whose ideographs share their
// glyphs with radicals in some faces (山 and ⼭, 田 and ⽥) come out as the
// ideographs, not as the radicals the fonts list first.
#include "framework/dc/FontFaceList.h"
#include "platform/core/Cp932.h"
#include "tests/print_job/DefaultPaperCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>

namespace {

TEST(FaceTextPdf, EveryOfferedFaceCopiesOutTheTypedText)
{
    if (const std::string missing = test_support::MissingProgram({"pdftotext"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    DefaultPaperCard sheet;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(DRect{-400, -200, 400, 200});
    frame->RecalcPoints();
    frame->SetFreeText(Sjis("山田太郎\r\n東京都港区"));
    frame->Style().charSpacing = 0;
    card->AddPart(frame);
    const std::filesystem::path folder = test_support::FreshFolder("face_text_pdf");
    const CFontFaceList& faces = InstalledFaceList();
    ASSERT_GT(faces.GetCount(), 0);
    for (int32_t i = 0; i < faces.GetCount(); ++i) {
        const std::string face = FaceNameOf(*faces.GetAt(i));
        SCOPED_TRACE(cp932::ToUtf8(face));
        frame->Style().fontJapanese.face = face;
        frame->Style().fontAlpha.face = face;
        const std::filesystem::path pdf = folder / ("face-" + std::to_string(i) + ".pdf");
        ASSERT_GE(test_support::PrintToPdf(sheet.doc, *sheet.view, pdf), 1);
        const std::string text =
            test_support::ToolOutput("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(pdf.string()), "-"});
        EXPECT_NE(text.find("山田太郎"), std::string::npos) << text;
        EXPECT_NE(text.find("東京都港区"), std::string::npos) << text;
    }
}

} // namespace
