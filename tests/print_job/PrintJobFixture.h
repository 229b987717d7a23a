/*
 * Each test gets a fresh document on the default ten-label paper, with a name frame above an
 * address frame on both cards, and 23 selected persons merged one card each, so a full job spans
 * three sheets. SetUp fills the store and the merge settings, then makes the view and hands it the
 * store's fields. Print drives that view into an A4 PDF, and PdfPages and PersonName read the
 * results back.
 */
#pragma once
// A document with name and address frames on both sides and 23 merged
// persons, all marked, with its editing view: what the print-job, print
// pane and print settings sheet tests print and edit.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"
#include "view/Kadri7View.h"
#include "persons/PersonFields.h"
#include "view/PersonFieldSource.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace print_test {

using test_support::RunTool;

// Reads the Pages line that pdfinfo prints, and gives -1 when there is no such line, as when the
// tool is missing or the file is not a PDF.
inline int32_t PdfPages(const std::filesystem::path& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {QString::fromStdString(pdf.string())}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The offset of 100 gives every name three digits, from Person100 to Person122, so no name is a
// prefix of another and counting one name in the text never counts a neighbour.
inline std::string PersonName(int32_t i) { return "Person" + std::to_string(100 + i); }

class PrintJob : public testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::FreshFolder("print_job");
        profile = std::make_unique<Profile>(folder / "user.ini", false);
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        // The page counts in the tests rest on ten labels a sheet: 23 persons fill three sheets.
        ASSERT_EQ(doc.Paper().GetLabelCount(), 10);
        // The tests treat card (1, 0) as the front and card (0, 0) as the back.
        for (CVxPartsPage* card : {doc.GetCard(1, 0), doc.GetCard(0, 0)}) {
            AddFrame(*card, DRect{-400, -200, 400, -50}, frameNameJapanese);
            AddFrame(*card, DRect{-400, 0, 400, 150}, framePersonalJapanese);
        }
        for (int32_t i = 0; i < 23; ++i) {
            auto record = std::make_unique<PROFILE_RECORD>();
            record->SetName(0, 0, PersonName(i));
            record->SetField(0, 0, 0, cp932::FromUtf8("Street " + std::to_string(i)));
            record->flags = PROFILE_RECORD::kSelected;
            store.AddRecord(std::move(record));
        }
        MergeSettings& merge = doc.Merge();
        merge.dataMerge = 1;
        merge.severalPersons = 1;
        merge.selectedOnly = 1;
        merge.countPerPerson = 1;
        merge.cardsPerPerson = 1;
        app.persons = 23;
        doc.SetAppServices(&app);
        view = std::make_unique<CKadri7View>(doc, nullptr, *profile);
        view->ResetToFirstCard(1);
        view->SetPersonFields(&persons);
    }

    static void AddFrame(CVxPartsPage& card, const DRect& box, int32_t group)
    {
        auto* frame = new CVxFrameParts;
        frame->SetRectPoints(box);
        frame->RecalcPoints();
        frame->SetItemGroup(group);
        frame->SetItemIndex(0);
        card.AddPart(frame);
    }

    int32_t Print(const std::filesystem::path& pdf, int32_t copies = 1)
    {
        PrintOutput output;
        // Gives -1 when the output cannot be opened or finished. Otherwise it gives the pages the
        // view drew, with no callback to cancel the job.
        if (!output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 300, "print_job"}))
            return -1;
        const int32_t drawn = view->PrintDocument(output, copies, {});
        return output.End() ? drawn : -1;
    }

    std::filesystem::path folder;
    std::unique_ptr<Profile> profile;
    render_test::FakeApp app;
    CKadri7Doc doc;
    CProfileStore store;
    // Declared after store, so the store is built before these fields are made from it.
    ProfileStoreFields persons{store};
    // Declared last, so it is destroyed first, before the document and the fields it was given.
    std::unique_ptr<CKadri7View> view;
};

} // namespace print_test
