// Three of the program's own company designs applied to a business card and
// merge-printed for three persons to PDF: the PDF's text holds each person's
// name, reading, company, postal code, address, phone and e-mail.
#include "app/document/Kadri7Doc.h"
#include "app/files/DesignTemplates.h"
#include "paper/FormLoader.h"
#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "tests/support/BusinessCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <QStandardPaths>
#include <fstream>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
namespace dt = design_templates;

// Each field is written unquoted into the CSV, so none may contain a comma; the title is written
// but never looked for in the PDF text.
struct Person {
    const char *id, *company, *title, *name, *kana, *zip, *address, *tel, *mail;
};
// Three persons, matching the count asserted after the import.
const Person kPersons[] = {
    {"A1", "北斗工業株式会社", "主任", "佐藤 花子", "さとう はなこ", "060-0001", "北海道札幌市中央区北一条西1", "011-222-3333",
     "hanako@hokuto.example.jp"},
    {"A2", "南風商事", "部長", "鈴木 一郎", "すずき いちろう", "900-0001", "沖縄県那覇市港町2-3", "098-444-5555",
     "ichiro@haebaru.example.jp"},
    {"A3", "東雲設計事務所", "所長", "高橋 誠", "たかはし まこと", "980-0011", "宮城県仙台市青葉区上杉4-5", "022-666-7777",
     "makoto@shinonome.example.jp"},
};

TEST(OwnDesignsPdf, MergePrintedCardsHoldEachPersonsFields)
{
    // The PDF's text is read by running pdftotext, so without it the test is skipped rather than
    // failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const fs::path folder = test_support::FreshFolder("own-designs-pdf");
    const fs::path csv = folder / "persons.csv";
    {
        // The inner scope closes the stream, flushing the file before ImportPersons reads it.
        std::ofstream out(csv);
        out << "ID,Company,Title,Name,Kana,Zip,Address,Tel,Email\n";
        for (const Person& p : kPersons)
            out << p.id << ',' << p.company << ',' << p.title << ',' << p.name << ',' << p.kana << ',' << p.zip << ','
                << p.address << ',' << p.tel << ',' << p.mail << '\n';
    }
    CProfileStore store;
    ASSERT_TRUE(business_card::ImportPersons(csv, store));
    ASSERT_EQ(store.GetCount(), 3);

    const fs::path root = fs::path(KADRI_TEST_PROGRAM_DATA) / "Template";
    const auto designs = dt::ListTemplates(dt::BuildFolder(root, "/nowhere", dt::company, dt::landscape, 4));
    // The loop below reads indexes 0, 4 and 8, and this check asks for at least 12 designs.
    ASSERT_GE(designs.size(), 12u);
    // One of the 1_デザイナーズ, 2_シンプル and 3_バラエティ folders each.
    for (const std::size_t index : {std::size_t(0), std::size_t(4), std::size_t(8)}) {
        const fs::path design(designs[index]->Path());
        // Names the design in every failure message from this iteration.
        SCOPED_TRACE(design.string());
        CKadri7Doc doc;
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        doc.Merge().dataMerge = 1;
        doc.Merge().severalPersons = 1;
        CKadri7View view(doc, nullptr, Profile::User());
        // The view keeps the address of fields, which stays alive until printing in this iteration
        // ends.
        ProfileStoreFields fields(store);
        view.SetPersonFields(&fields);
        view.ResetToFirstCard(0);
        // The design goes onto the first front card; success is reported as 1.
        ASSERT_EQ(doc.ApplyDesignFile(design, doc.FrontCards()[0].get(), 1), 1);

        // One PDF per design, named after the design file's stem.
        const fs::path pdf = folder / (design.stem().string() + ".pdf");
        ASSERT_EQ(test_support::PrintToPdf(doc, view, pdf), 1);
        // The "-" argument makes pdftotext write to standard output, which ToolOutput returns as
        // text.
        const std::string text = test_support::ToolOutput("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        // Every checked field of every person must appear somewhere in the text; on a miss, the
        // whole text is printed.
        for (const Person& p : kPersons)
            for (const char* field : {p.company, p.name, p.kana, p.zip, p.address, p.tel, p.mail})
                EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    }
}

} // namespace
