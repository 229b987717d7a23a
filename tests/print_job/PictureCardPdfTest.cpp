// Pictures on a merged card reach the PDF once per document: the business
// card over a background picture, with a photo larger than the device
// gives it, printed for 40 persons through the document's print path. The
// PDF holds one image of each picture, shared by every label and page: the
// background at its own size (never enlarged), the photo reduced to the
// device's resolution. The fonts are those of the card without pictures,
// and the first page looks as the screen draws the sheet.
#include "app/document/Kadri7Doc.h"
#include "persons/ProfileStore.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Profile.h"
#include "tests/support/BusinessCard.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
namespace fs = std::filesystem;

constexpr int kPersons = 40;

// A picture of width x height: a gradient with a disc, saved as format.
fs::path WritePicture(const fs::path& file, int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 120));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(200, 60, 40));
    painter.drawEllipse(QRect(width / 5, height / 4, width / 3, height / 2));
    painter.end();
    // Written by the name's own bytes, which Qt cannot take as a name.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format) && WriteFileAtomically(file, std::vector<uint8_t>(bytes.begin(), bytes.end()))
               ? file
               : fs::path();
}

// The fonts pdffonts lists, without their subset tags.
std::set<std::string> FontNames(const fs::path& pdf)
{
    const QStringList lines = test_support::RunTool("pdffonts", {QString::fromStdString(pdf.string())}).split('\n');
    std::set<std::string> names;
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            names.insert(lines[i].section(' ', 0, 0).section('+', 1).toStdString());
    return names;
}

class PictureCardPdf : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = test_support::FreshFolder("picture_card_pdf");
        const fs::path csv = folder / "persons.csv";
        {
            std::ofstream out(csv);
            out << "ID,Company,Title,Name,Kana,Zip,Address,Tel,Email\n";
            for (int i = 1; i <= kPersons; ++i)
                out << "P" << i << ",有限会社テスト,営業部,青木 名" << i << ",あおき,100-000" << i % 10
                    << ",東京都千代田区" << i << ",03-0000-" << 1000 + i << ",p" << i << "@example.org\n";
        }
        store = new CProfileStore;
        ASSERT_TRUE(business_card::ImportPersons(csv, *store));
        // The photo's name is CP932 bytes, as a Japanese desktop's files may be.
        const fs::path background = WritePicture(folder / "background.jpg", 1075, 650, "JPEG");
        const fs::path photo = WritePicture(folder / "\x8e\xca\x90\x5e.png", 1600, 1200, "PNG"); // 写真
        ASSERT_FALSE(background.empty() || photo.empty());
        plainPdf = folder / "plain.pdf";
        picturesPdf = folder / "pictures.pdf";
        for (const bool pictures : {false, true}) {
            CKadri7Doc doc;
            ASSERT_TRUE(business_card::MakeDocument(doc));
            if (pictures) {
                ASSERT_TRUE(business_card::AddBackground(doc, background));
                ASSERT_TRUE(business_card::AddPhoto(doc, photo));
            }
            CKadri7View view(doc, nullptr, Profile::User());
            ProfileStoreFields fields(*store);
            view.SetPersonFields(&fields);
            view.ResetToFirstCard(0);
            ASSERT_EQ(test_support::PrintToPdf(doc, view, pictures ? picturesPdf : plainPdf), kPersons / 10);
            if (pictures)
                screen = new QImage((view.ResetToFirstCard(0), test_support::PrintLookSheetImage(view, 100)));
        }
    }
    static void TearDownTestSuite()
    {
        delete screen;
        delete store;
    }
    void SetUp() override
    {
        if (const std::string missing = test_support::MissingProgram({"pdfimages", "pdffonts", "pdftoppm"});
            !missing.empty())
            GTEST_SKIP() << missing << " is not installed (poppler-utils: scripts/install-deps.sh)";
    }

    static inline fs::path folder, plainPdf, picturesPdf;
    static inline CProfileStore* store = nullptr;
    static inline QImage* screen = nullptr;
};

TEST_F(PictureCardPdf, EachPictureIsStoredOnceAtTheResolutionItIsPrintedAt)
{
    // "page num type width height ... object ID ...": one row per use.
    const QStringList rows =
        test_support::RunTool("pdfimages", {"-list", QString::fromStdString(picturesPdf.string())}).split('\n');
    std::map<int, std::pair<int, int>> sizeOfObject;
    int uses = 0;
    for (const QString& row : rows) {
        const QStringList cells = row.simplified().split(' ');
        if (cells.size() < 12 || cells[2] != "image")
            continue;
        ++uses;
        sizeOfObject[cells[10].toInt()] = {cells[3].toInt(), cells[4].toInt()};
    }
    EXPECT_EQ(uses, 2 * kPersons);
    ASSERT_EQ(sizeOfObject.size(), 2u) << rows.join('\n').toStdString();
    std::set<std::pair<int, int>> sizes;
    for (const auto& [object, size] : sizeOfObject)
        sizes.insert(size);
    // The background is printed larger than its pixels and keeps them; the
    // 40 x 30 mm photo gets the 945 x 709 pixels of 600 dpi (in steps of 8).
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{1075, 650}, {944, 704}}));
}

TEST_F(PictureCardPdf, TheFontsAreThoseOfTheCardWithoutPictures)
{
    const std::set<std::string> fonts = FontNames(picturesPdf);
    EXPECT_FALSE(fonts.empty());
    EXPECT_EQ(fonts, FontNames(plainPdf));
}

TEST_F(PictureCardPdf, FirstPageLooksAsTheScreenDrawsTheSheet)
{
    const QImage page = test_support::RasterisePdfPage(picturesPdf, 100);
    ASSERT_FALSE(page.isNull() || screen->isNull());
    // The tolerance of the card without pictures (BusinessCardPdf).
    constexpr int kCell = 4, kTolerance = 64;
    constexpr double kBound = 0.002;
    EXPECT_LT(test_support::ShareOfDifferingCells(page, *screen, kCell, kTolerance), kBound);
}

} // namespace
