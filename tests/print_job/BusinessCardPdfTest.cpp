// A thousand persons merged into the business card and printed to PDF
// through the document's print path, as the command line prints: the PDF's
// text holds each field of persons 1, 500 and 1,000 whole in their labels,
// its codes decode from a 300-dpi raster, the font is embedded, and the
// first page looks as the screen draws the sheet.
#include "app/document/Kadri7Doc.h"
#include "app/render/SheetLabels.h"
#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "platform/gdi/FontFaces.h"
#include "tests/support/BusinessCard.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr int kPersons = 1000;

struct Person {
    std::string id, company, title, name, kana, zip, address, tel, mail;
};

Person PersonNumber(int i)
{
    static const char* const kSurnames[] = {"青木", "石田", "上野", "江口", "大野", "加藤", "木村"};
    static const char* const kTitles[] = {"営業部", "開発部 主任", "総務部 課長"};
    char id[16], zip[16], tel[32];
    std::snprintf(id, sizeof id, "K%05d", i);
    std::snprintf(zip, sizeof zip, "%03d-%04d", 100 + i % 900, i);
    std::snprintf(tel, sizeof tel, "06-%04d-%04d", 2000 + i % 7000, i);
    return {id,
            "有限会社テスト印刷",
            kTitles[i % 3],
            std::string(kSurnames[i % 7]) + " 名" + std::to_string(i),
            "よみ" + std::to_string(i),
            zip,
            "京都府京都市中京区" + std::to_string(i) + "番地",
            tel,
            "person" + std::to_string(i) + "@example.org"};
}

class BusinessCardPdf : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = test_support::OutputFolder() / "business_card_pdf";
        std::filesystem::create_directories(folder);
        const std::filesystem::path csv = folder / "persons.csv";
        {
            std::ofstream out(csv);
            out << "ID,Company,Title,Name,Kana,Zip,Address,Tel,Email\n";
            for (int i = 1; i <= kPersons; ++i) {
                const Person p = PersonNumber(i);
                out << p.id << ',' << p.company << ',' << p.title << ',' << p.name << ',' << p.kana << ',' << p.zip
                    << ',' << p.address << ',' << p.tel << ',' << p.mail << '\n';
            }
        }
        store = new CProfileStore;
        doc = new CKadri7Doc;
        ASSERT_TRUE(business_card::ImportPersons(csv, *store));
        ASSERT_EQ(store->GetCount(), kPersons);
        ASSERT_TRUE(business_card::MakeDocument(*doc));
        pdf = folder / "cards.pdf";
        view = new CKadri7View(*doc, nullptr, Profile::User());
        fields = new ProfileStoreFields(*store);
        view->SetPersonFields(fields);
        view->ResetToFirstCard(0);
        ASSERT_EQ(test_support::PrintToPdf(*doc, *view, pdf), kPersons / 10);
    }
    static void TearDownTestSuite()
    {
        delete view;
        delete fields;
        delete doc;
        delete store;
    }
    void SetUp() override
    {
        for (const char* tool : {"pdftotext", "pdftoppm", "pdffonts", "zbarimg"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (poppler-utils, zbar-tools: scripts/install-deps.sh)";
    }

    static inline std::filesystem::path folder, pdf;
    static inline CProfileStore* store = nullptr;
    static inline CKadri7Doc* doc = nullptr;
    static inline CKadri7View* view = nullptr;
    static inline ProfileStoreFields* fields = nullptr;
};

TEST_F(BusinessCardPdf, EveryFieldIsWholeTextInItsLabel)
{
    const std::vector<SheetLabel> labels = CollectSheetLabels(doc->Paper(), 1);
    ASSERT_EQ(labels.size(), 10u);
    constexpr double kPointsPerTenthMm = 72.0 / 254.0;
    for (const int i : {1, 500, 1000}) {
        const Person p = PersonNumber(i);
        const int page = (i - 1) / 10 + 1;
        const LabelPlace& place = labels[std::size_t((i - 1) % 10)].place;
        const QString pageText = QString::number(page);
        const std::string text =
            test_support::ToolOutput("pdftotext", {"-f", pageText, "-l", pageText, "-r", "72", "-x",
                              QString::number(int(place.x * kPointsPerTenthMm)), "-y",
                              QString::number(int(place.y * kPointsPerTenthMm)), "-W",
                              QString::number(int(place.w * kPointsPerTenthMm)), "-H",
                              QString::number(int(place.h * kPointsPerTenthMm)), QString::fromStdString(pdf.string()),
                              "-"});
        for (const std::string& field : {p.company, p.title, p.name, p.kana, p.zip, p.address, p.tel, p.mail})
            EXPECT_NE(text.find(field), std::string::npos) << "person " << i << ": " << field << "\n" << text;
    }
}

TEST_F(BusinessCardPdf, CodesDecodeAt300Dpi)
{
    for (const int page : {1, 50, 100}) {
        ASSERT_FALSE(test_support::RasterisePdfPage(pdf, 300, page).isNull()) << page;
        const std::string codes =
            test_support::ToolOutput("zbarimg", {"-q", QString::fromStdString(test_support::RasterPath(pdf, page).string())});
        for (int i = (page - 1) * 10 + 1; i <= page * 10; ++i) {
            const Person p = PersonNumber(i);
            EXPECT_NE(codes.find(p.mail + "\n"), std::string::npos) << "QR of person " << i << "\n" << codes;
            EXPECT_NE(codes.find("CODE-39:" + p.id), std::string::npos) << "CODE 39 of person " << i << "\n" << codes;
        }
    }
}

TEST_F(BusinessCardPdf, FontsAreEmbeddedSubsetsAndTheFileSmall)
{
    // Every font embedded as a subset: the "emb" and "sub" columns, fifth
    // and fourth from the end of a row.
    const QStringList rows = QString::fromStdString(test_support::ToolOutput("pdffonts", {QString::fromStdString(pdf.string())}))
                                 .split('\n', Qt::SkipEmptyParts)
                                 .mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
        const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns[columns.size() - 5], "yes") << row.toStdString();
        EXPECT_EQ(columns[columns.size() - 4], "yes") << row.toStdString();
    }
    // The faces written with widened widths stay out of the font lists.
    RefreshInstalledFaces();
    for (const InstalledFace& face : InstalledFaces())
        EXPECT_FALSE(face.family.contains(QStringLiteral("-Spaced"))) << face.family.toStdString();
    // A hundred sheets of text, codes and a bar: far below a megabyte and a
    // half (outlines of every glyph took three times that).
    EXPECT_LT(std::filesystem::file_size(pdf), 1'500'000u);
}

TEST_F(BusinessCardPdf, FirstPageLooksAsTheScreenDrawsTheSheet)
{
    const QImage page = test_support::RasterisePdfPage(pdf, 100);
    ASSERT_FALSE(page.isNull());

    view->ResetToFirstCard(0);
    const QImage screen = test_support::PrintLookSheetImage(*view, 100);
    ASSERT_FALSE(screen.isNull());
    screen.save(QString::fromStdString((folder / "screen-100dpi.png").string()));
    // pdftoppm rounds the page up to whole pixels, the screen image down.
    EXPECT_LE(std::abs(page.width() - screen.width()), 1);
    EXPECT_LE(std::abs(page.height() - screen.height()), 1);
    // At 100 dpi a QR module is under two pixels, so the two rasterisers
    // place module and stem edges differently: pixels may differ, the grey
    // of each 4 x 4 cell may not, but for one cell in a thousand.
    constexpr int kCell = 4, kTolerance = 64;
    constexpr double kBound = 0.002;
    EXPECT_LT(test_support::ShareOfDifferingCells(page, screen, kCell, kTolerance), kBound);
    // The bound sees a sheet shifted by one pixel (a quarter of a
    // millimetre) and one label's QR code missing.
    const QImage shifted = screen.copy(1, 0, screen.width() - 1, screen.height());
    EXPECT_GT(test_support::ShareOfDifferingCells(page, shifted, kCell, kTolerance), kBound);
    QImage withoutCode = screen.copy();
    QPainter(&withoutCode).fillRect(QRect(340, 90, 60, 60), Qt::white); // the first label's QR code
    EXPECT_GT(test_support::ShareOfDifferingCells(page, withoutCode, kCell, kTolerance), kBound);
}

} // namespace
