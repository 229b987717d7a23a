// A card with a frame of every content kind (company, name, vertical
// address, phone, e-mail, picture, CODE 39, phone-book QR) merged for three
// persons, drawn to PNG and to a three-page PDF; the PDF's text is read back
// with pdftotext and its codes with zbarimg from a raster of it.
#include "codes/QrData.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "tests/framedraw/FrameCardSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

using frame_card::Frame;
using frame_card::PersonHost;

// One person's merge strings; name and address go through Sjis before reaching the host, while
// mail, phone and id are handed over as they are.
struct Person {
    const char* company;
    const char* name;
    const char* address;
    const char* phone;
    const char* mail;
    const char* id;
};

// Three persons, one per PNG and per PDF page; the company is the same for all, and the card fixes
// it from the first entry.
const Person kPersons[] = {
    {"株式会社サンプル商事", "佐藤 太郎", "東京都千代田区丸の内1-1-1", "03-1001-0001", "user1@example.com", "P000001"},
    {"株式会社サンプル商事", "鈴木 花子", "大阪府大阪市北区梅田2-2-2", "03-1002-0002", "user2@example.com", "P000002"},
    {"株式会社サンプル商事", "高橋 一郎", "愛知県名古屋市中区栄3-3-3", "03-1003-0003", "user3@example.com", "P000003"},
};

// Item indexes of the bound frames.
constexpr int32_t kName = 0, kPicture = 2, kAddress = 1, kPhone = 3, kMail = 6, kId = 8, kPhoneBook = 15;

// The frames are built once and drawn for every person, on screen and on paper; only the host
// built in Draw changes between drawings.
class Card {
public:
    // Boxes are in 0.1 mm units of a 910 × 550 card (91 × 55 mm); the address box is the tall,
    // narrow one and the only one with direction 0.
    explicit Card(const std::filesystem::path& picture) : m_picture(picture)
    {
        // Item -1 with text set directly: this frame is not merged, so every person shows the
        // first person's company.
        m_frames.push_back(Frame({40, 30, 600, 90}, frameFreeText, -1, 1));
        m_frames.back()->SetFreeText(Sjis(kPersons[0].company));
        m_frames.push_back(Frame({40, 150, 480, 250}, frameNameJapanese, kName, 1));
        m_frames.push_back(Frame({830, 30, 880, 520}, framePersonalJapanese, kAddress, 0));
        m_frames.push_back(Frame({40, 300, 480, 350}, framePersonalJapanese, kPhone, 1));
        m_frames.push_back(Frame({40, 360, 480, 410}, framePersonalJapanese, kMail, 1));
        m_frames.push_back(Frame({620, 30, 800, 200}, frameNameJapanese, kPicture, 1));
        m_frames.back()->SetContent(contentPicture, "", 1, 0);
        m_frames.push_back(Frame({40, 430, 480, 530}, framePersonalJapanese, kId, 1));
        // The symbology is set and its linear defaults applied before the content kind
        // contentFirstBarcode + 2 is chosen; the PDF check later expects a CODE-39 symbol holding
        // the id.
        m_frames.back()->Barcode().symbology = 2;
        m_frames.back()->Barcode().ApplyLinearDefaults();
        m_frames.back()->SetContent(contentFirstBarcode + 2, "", 1, 0);
        m_frames.push_back(Frame({560, 260, 800, 530}, framePersonalJapanese, kPhoneBook, 1));
        m_frames.back()->SetContent(contentQr, "", 1, 0);
    }

    void Draw(GdiDC& dc, const Person& person)
    {
        PersonHost host;
        host.m_displayMode = 0;
        // Keys are group × 100 + item, the form PersonHost::GetMergeText looks up.
        host.texts[1 * 100 + kName] = Sjis(person.name);
        // The portrait's path, merged as a picture because it is item 2 of group 1.
        host.texts[1 * 100 + kPicture] = m_picture.string();
        host.texts[3 * 100 + kAddress] = Sjis(person.address);
        host.texts[3 * 100 + kPhone] = Sjis(person.phone);
        host.texts[3 * 100 + kMail] = person.mail;
        host.texts[3 * 100 + kId] = person.id;
        // Only fields 0, 2 and 3 are filled; the zbarimg check looks for a MECARD symbol that
        // carries the mail.
        QR_DATA qr;
        qr.fields[0] = Sjis(person.name);
        qr.fields[2] = person.phone;
        qr.fields[3] = person.mail;
        host.texts[3 * 100 + kPhoneBook] = BuildContactQr(0, qr);
        for (auto& frame : m_frames)
            frame->Draw(dc, &host);
    }

private:
    std::filesystem::path m_picture;
    std::vector<std::unique_ptr<CVxFrameParts>> m_frames;
};

// 254 window units to dpi viewport pixels makes one unit 0.1 mm: at 300 dpi a unit is 300 / 254 ≈
// 1.18 pixels.
void MapDocument(GdiDC& dc, int dpi)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
}

} // namespace

TEST(FrameCard, EveryContentKindForThreePersonsToPngAndPdf)
{
    // One missing tool skips the whole test rather than failing it.
    for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (poppler-utils, zbar-tools: scripts/install-deps.sh)";
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_card";
    std::filesystem::create_directories(folder);
    // The portrait is written before the card is built, so the picture frame finds the file when
    // it draws.
    const std::filesystem::path picture = folder / "portrait.png";
    {
        QImage portrait(120, 120, QImage::Format_RGB32);
        portrait.fill(qRgb(80, 140, 200));
        QPainter p(&portrait);
        p.setBrush(QColor(240, 200, 160));
        p.drawEllipse(30, 15, 60, 60);
        p.drawRect(20, 80, 80, 40);
        portrait.save(QString::fromStdString(picture.string()));
    }
    Card card(picture);
    constexpr int kDpi = 300;
    for (int i = 0; i < 3; ++i) {
        // Integer sizes: 910 × 300 / 254 = 1074 and 550 × 300 / 254 = 649 pixels.
        QImage image(910 * kDpi / 254, 550 * kDpi / 254, QImage::Format_RGB32);
        // 300 / 0.0254 ≈ 11811 dots per metre, so the image carries its 300 dpi.
        image.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
        image.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
        image.fill(Qt::white);
        {
            GdiDC dc(image);
            MapDocument(dc, kDpi);
            card.Draw(dc, kPersons[i]);
        }
        // Drawn: the picture's blue shows in its frame.
        const QRgb sky = image.pixel(int(630 * kDpi / 254.0), int(40 * kDpi / 254.0));
        EXPECT_EQ(sky & 0xFFFFFF, qRgb(80, 140, 200) & 0xFFFFFF) << "person " << i;
        ASSERT_TRUE(image.save(QString::fromStdString((folder / ("card-" + std::to_string(i + 1) + ".png")).string())));
    }

    const std::filesystem::path pdf = folder / "cards.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(kDpi);
        // 91 × 55 mm with no margins matches the 910 × 550 units of the PNGs.
        writer.setPageSize(QPageSize(QSizeF(91, 55), QPageSize::Millimeter));
        writer.setPageMargins({0, 0, 0, 0});
        QPainter painter(&writer);
        // A page is added before each person but the first; each page gets its own DC with
        // printing caps on the one painter.
        for (int i = 0; i < 3; ++i) {
            if (i)
                writer.newPage();
            GdiDeviceCaps caps;
            caps.printing = true;
            caps.dpiX = caps.dpiY = kDpi;
            GdiDC dc(painter, caps);
            MapDocument(dc, kDpi);
            card.Draw(dc, kPersons[i]);
        }
    }
    // With "-", pdftotext writes to standard output, and the UTF-8 strings are searched for in
    // that text.
    const std::string text = test_support::ToolOutput("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    for (const Person& person : kPersons) {
        EXPECT_NE(text.find(person.name), std::string::npos) << person.name;
        EXPECT_NE(text.find(person.address), std::string::npos) << person.address;
        EXPECT_NE(text.find(person.phone), std::string::npos) << person.phone;
        EXPECT_NE(text.find(person.mail), std::string::npos) << person.mail;
    }
    EXPECT_NE(text.find(kPersons[0].company), std::string::npos);

    for (int i = 0; i < 3; ++i) {
        // Each page is first rasterised at 300 dpi and checked to be non-empty; zbarimg then reads
        // that page's raster file.
        ASSERT_FALSE(test_support::RasterisePdfPage(pdf, 300, i + 1).isNull()) << i;
        const std::string page = test_support::RasterPath(pdf, i + 1).string();
        const std::string codes = test_support::ToolOutput("zbarimg", {"-q", QString::fromStdString(page)});
        // With -q, zbarimg prints one "symbology:data" line per code it finds.
        EXPECT_NE(codes.find(std::string("CODE-39:") + kPersons[i].id), std::string::npos) << codes;
        EXPECT_NE(codes.find("QR-Code:MECARD:"), std::string::npos) << codes;
        EXPECT_NE(codes.find(kPersons[i].mail), std::string::npos) << codes;
    }
}
