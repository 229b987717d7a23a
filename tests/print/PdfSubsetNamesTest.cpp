// The fonts of a printed PDF carry their subset tag in every name, so
// readers see them as embedded subsets; the mend moves the cross-reference
// offsets with the bytes, edits only dictionaries, and leaves any file that
// is not laid out as Qt writes it exactly as it was.
#include "platform/core/ByteStream.h"
#include "platform/gdi/DrawnGlyphTexts.h"
#include "platform/print/PdfSubsetNames.h"
#include "platform/print/PrintOutput.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Objects by number and body, written in the order given.
using Objects = std::vector<std::pair<int32_t, std::string>>;

// A PDF laid out as Qt writes one: the objects, a classic cross-reference
// table in one section with "0000001234 00000 n \n" entries (numbers not
// used are free), the trailer.
std::string MakePdf(const Objects& objects, const std::string& trailerExtra = {})
{
    std::string pdf = "%PDF-1.4\n%\xc3\xa2\xc3\xa3\n";
    int32_t size = 1;
    std::vector<std::size_t> offsets;
    for (const auto& [number, body] : objects) {
        size = std::max(size, number + 1);
        offsets.resize(std::size_t(size), 0);
        offsets[std::size_t(number)] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    char entry[32];
    for (int32_t number = 1; number < size; ++number) {
        const std::size_t offset = offsets[std::size_t(number)];
        std::snprintf(entry, sizeof entry, offset ? "%010zu 00000 n \n" : "%010zu 00001 f \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<<\n/Size " + std::to_string(size) + " \n/Root 1 0 R\n" + trailerExtra + ">>\nstartxref\n" +
           std::to_string(table) + " \n%%EOF\n";
    return pdf;
}

// A composite font and its descendant named base, whose descriptor (object
// descriptor) names the embedded font fontName.
Objects CompositeFont(int32_t first, const std::string& base, const std::string& fontName)
{
    const std::string descriptor = std::to_string(first + 2);
    return {{first, "<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + base + "\n/Encoding /Identity-H\n/DescendantFonts [" +
                        std::to_string(first + 1) + " 0 R]>>"},
            {first + 1, "<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + base + "\n/FontDescriptor " + descriptor +
                            " 0 R\n/CIDToGIDMap /Identity\n>>"},
            {first + 2, "<< /Type /FontDescriptor\n/FontName /" + fontName + "\n/Flags 4 \n>>"}};
}

Objects Join(std::initializer_list<Objects> parts)
{
    Objects all{{1, "<<\n/Type /Catalog\n>>"}};
    for (const Objects& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::optional<std::string> Mend(const std::string& pdf)
{
    const std::optional<std::vector<uint8_t>> mended = MendSubsetFonts(Bytes(pdf));
    if (!mended)
        return std::nullopt;
    return std::string(mended->begin(), mended->end());
}

// Objects whose table entry does not lead to "N G obj", read from the
// file's own startxref and table; "no table" when those cannot be read.
std::vector<std::string> MisplacedObjects(const std::string& pdf)
{
    const QString text = QString::fromLatin1(pdf.data(), qsizetype(pdf.size()));
    const QRegularExpressionMatch start = QRegularExpression("startxref\\s+(\\d+)\\s+%%EOF\\s*$").match(text);
    if (!start.hasMatch())
        return {"no table"};
    qsizetype at = start.captured(1).toLongLong();
    if (text.mid(at, 4) != "xref")
        return {"no table"};
    at += 5;
    std::vector<std::string> misplaced;
    static const QRegularExpression section("\\G(\\d+) (\\d+)\\s+");
    for (QRegularExpressionMatch head; (head = section.match(text, at)).hasMatch();) {
        at = head.capturedEnd();
        const int64_t first = head.captured(1).toLongLong();
        for (int64_t i = 0; i < head.captured(2).toLongLong(); ++i, at += 20) {
            const QString entry = text.mid(at, 20);
            if (entry[17] != 'n')
                continue;
            const QString object = QString("%1 %2 obj").arg(first + i).arg(entry.mid(11, 5).toInt());
            if (text.mid(entry.left(10).toLongLong(), object.size()) != object)
                misplaced.push_back(object.toStdString());
        }
    }
    return misplaced;
}

TEST(PdfSubsetNames, TagsEveryBaseFontOfASubsetAndMovesTheTable)
{
    // Qt writes a font's objects out of number order, and a face made with
    // widened widths whose name begins with another face's name.
    const Objects fonts = Join({CompositeFont(9, "IPAMincho", "QOTAAA+IPAMincho"),
                                CompositeFont(4, "IPAMincho-Spaced10", "QUTAAA+IPAMincho-Spaced10")});
    Objects reordered = fonts;
    std::swap(reordered[1], reordered[5]);
    for (const Objects& objects : {fonts, reordered}) {
        Objects tagged = objects;
        for (auto& [number, body] : tagged)
            for (const auto& [base, tag] : {std::pair{"/BaseFont /IPAMincho\n", "QOTAAA+"},
                                            std::pair{"/BaseFont /IPAMincho-Spaced10\n", "QUTAAA+"}})
                if (const std::size_t at = body.find(base); at != std::string::npos)
                    body.insert(at + std::string_view("/BaseFont /").size(), tag);
        const std::optional<std::string> mended = Mend(MakePdf(objects));
        ASSERT_TRUE(mended);
        // The file a writer of tagged names makes, offsets and all.
        EXPECT_EQ(*mended, MakePdf(tagged));
        EXPECT_EQ(MisplacedObjects(*mended), std::vector<std::string>{});
    }
}

TEST(PdfSubsetNames, EditsOnlyDictionaryNames)
{
    const std::string content = "BT /F1 12 Tf (/BaseFont /IPAMincho) Tj ET % /BaseFont /IPAMincho";
    const std::string stream = "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
    const std::string info = "<< /Title (/BaseFont /IPAMincho \\) /BaseFont /IPAMincho) /Subject <2F42> >>";
    const Objects objects = Join({{{2, stream}, {3, info}}, CompositeFont(4, "IPAMincho", "QOTAAA+IPAMincho")});
    const std::optional<std::string> mended = Mend(MakePdf(objects));
    ASSERT_TRUE(mended);
    const std::string original = MakePdf(objects);
    EXPECT_NE(mended->find(content), std::string::npos);
    EXPECT_NE(mended->find(info), std::string::npos);
    EXPECT_EQ(mended->size(), original.size() + 2 * 7);
    EXPECT_EQ(MisplacedObjects(*mended), std::vector<std::string>{});
}

// Files not laid out as Qt writes them, and what is wrong with each.
std::vector<std::pair<std::string, std::string>> UnknownLayouts()
{
    const Objects fonts = Join({CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho")});
    const std::string good = MakePdf(fonts);
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string pdf = good;
        pdf.replace(pdf.find(from), from.size(), to);
        return pdf;
    };
    const std::size_t table = good.find("\nxref\n") + 1;
    const auto entry = [](std::size_t offset) {
        char text[32];
        std::snprintf(text, sizeof text, "%010zu 00000 n", offset);
        return std::string(text);
    };
    Objects linearised = fonts;
    linearised[0].second = "<< /Linearized 1 /L 999 >>";
    return {
        {"no subset font", MakePdf(Join({CompositeFont(2, "IPAMincho", "IPAMincho")}))},
        {"no font descriptor", MakePdf(Join({{{2, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}}}))},
        {"a BaseFont tagged already", MakePdf(Join({CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho"),
                                                     CompositeFont(5, "QUTAAA+IPAGothic", "QUTAAA+IPAGothic")}))},
        {"a name with two tags", MakePdf(Join({CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho"),
                                                CompositeFont(5, "IPAMincho", "QUTAAA+IPAMincho")}))},
        {"an incremental update", MakePdf(fonts, "/Prev 9 \n")},
        {"a cross-reference stream beside the table", MakePdf(fonts, "/XRefStm 9 \n")},
        {"an offset one byte off", replaced(entry(good.find("3 0 obj")), entry(good.find("3 0 obj") + 1))},
        {"an object of another number", replaced("3 0 obj", "9 0 obj")},
        {"startxref off the table", replaced("startxref\n" + std::to_string(table), "startxref\n" + std::to_string(table - 1))},
        {"startxref past the end", replaced("startxref\n" + std::to_string(table), "startxref\n99999999")},
        {"a short table entry", replaced(" 00000 n \n", " 0000 n \n")},
        {"no end of file mark", good.substr(0, good.size() - 6)},
        {"cut in the table", good.substr(0, table + 30)},
        {"an unclosed string", replaced("/Flags 4", "/Flags (4")},
        {"an object with no end", replaced("\nendobj\n3 0 obj", "\nENDOBJ\n3 0 obj")},
        {"a linearised file", MakePdf(linearised)},
        {"empty", ""},
        {"only the trailer", "startxref\n0\n%%EOF\n"},
    };
}

TEST(PdfSubsetNames, LeavesAFileItDoesNotKnowAsItWas)
{
    ASSERT_TRUE(Mend(MakePdf(Join({CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho")}))));
    for (const auto& [what, pdf] : UnknownLayouts()) {
        const std::optional<std::string> mended = Mend(pdf);
        EXPECT_FALSE(mended) << what << "\n" << mended.value_or("");
    }
}

TEST(PdfSubsetNames, TheFileIsReplacedOnlyByAMendedCopy)
{
    const fs::path folder = test_support::FreshFolder("pdf-subset-names");
    const fs::path pdf = folder / "fonts.pdf";
    const std::string good = MakePdf(Join({CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho")}));
    ASSERT_TRUE(WriteFileAtomically(pdf, Bytes(good)));
    ASSERT_TRUE(MendSubsetFontsInFile(pdf));
    EXPECT_EQ(test_support::ReadFile(pdf), Bytes(*Mend(good)));
    // Mended once, the names are tagged: a second time leaves it.
    const std::vector<uint8_t> mended = test_support::ReadFile(pdf);
    EXPECT_FALSE(MendSubsetFontsInFile(pdf));
    EXPECT_EQ(test_support::ReadFile(pdf), mended);
    EXPECT_FALSE(MendSubsetFontsInFile(folder / "missing.pdf"));

    // A mended copy that cannot be written whole leaves the file and no other.
    ASSERT_TRUE(WriteFileAtomically(pdf, Bytes(good)));
    const std::string outcome = test_support::RunInChild([&] {
        if (!test_support::LimitFileSize(good.size() + 3))
            return std::string("no limit");
        return std::string(MendSubsetFontsInFile(pdf) ? "mended" : "failed");
    }).outcome;
    EXPECT_EQ(outcome, "failed");
    EXPECT_EQ(test_support::ReadFile(pdf), Bytes(good));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The file is read a window at a time and never whole: what it becomes is
// what the bytes in memory become, also where a dictionary, a keyword or
// the end of the file reach past the first window read, and for a PDF of
// Qt's writer with a large picture.
TEST(PdfSubsetNames, TheFileBecomesWhatItsBytesBecome)
{
    const fs::path folder = test_support::FreshFolder("pdf-subset-names-windows");
    const Objects fonts = CompositeFont(2, "IPAMincho", "QOTAAA+IPAMincho");
    const std::string widths = "/W [1 [" + std::string(20000, '5') + "]]\n";
    // "3 0 obj\n<< /Pad (...) >> " puts the end of "stream" of
    // "streamfoo" on the 4096th byte of its object.
    const std::string pad(4096 - std::string_view("3 0 obj\n<< /Pad (").size() - std::string_view(") >> stream").size(), 'x');
    std::string printed;
    {
        const fs::path qt = folder / "qt.pdf";
        {
            QPdfWriter writer(QString::fromStdString(qt.string()));
            QPainter painter(&writer);
            QFont font("IPAMincho");
            font.setPixelSize(60);
            painter.setFont(font);
            painter.drawText(QPoint(80, 200), QStringLiteral("明朝体の名刺"));
            QImage noise(700, 700, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, 0xFF000000u | uint32_t(x * 7919 + y * 104729) * 2654435761u);
            painter.drawImage(QRect(80, 300, 700, 700), noise);
        }
        const std::vector<uint8_t> bytes = test_support::ReadFile(qt);
        printed.assign(bytes.begin(), bytes.end());
    }
    std::vector<std::pair<std::string, std::string>> cases = {
        {"fonts", MakePdf(Join({fonts}))},
        {"a font dictionary longer than a window",
         MakePdf(Join({{{2, "<< /Type /Font\n/Subtype /Type0\n" + widths + "/BaseFont /IPAMincho\n>>"}},
                       {fonts[1], fonts[2]}}))},
        {"a keyword cut at a window's end",
         MakePdf(Join({{{3, "<< /Pad (" + pad + ") >> streamfoo"}}, CompositeFont(4, "IPAMincho", "QOTAAA+IPAMincho")}))},
        {"white space after the end longer than a window", MakePdf(Join({fonts})) + std::string(10000, '\n')},
        {"a PDF of Qt's writer with a picture", printed},
    };
    const auto unknown = UnknownLayouts();
    cases.insert(cases.end(), unknown.begin(), unknown.end());
    int mended = 0;
    for (const auto& [what, pdf] : cases) {
        const fs::path file = folder / "case.pdf";
        ASSERT_TRUE(WriteFileAtomically(file, Bytes(pdf)));
        const std::optional<std::string> expected = Mend(pdf);
        EXPECT_EQ(MendSubsetFontsInFile(file), expected.has_value()) << what;
        EXPECT_EQ(test_support::ReadFile(file), Bytes(expected.value_or(pdf))) << what;
        mended += expected.has_value();
    }
    EXPECT_EQ(mended, 5);
}

// What a program that must succeed wrote to its error output.
QString ToolErrors(const QString& program, const QStringList& arguments)
{
    return QString::fromUtf8(test_support::RunChecked(program, arguments).errors);
}

TEST(PdfSubsetNames, PrintedFontsAreEmbeddedSubsets)
{
    if (const std::string missing = test_support::MissingProgram({"pdffonts", "pdftotext", "pdfinfo", "pdftoppm"});
        !missing.empty())
        GTEST_SKIP() << missing << " is not installed (poppler-utils: scripts/install-deps.sh)";
    const fs::path folder = test_support::FreshFolder("pdf-subset-names-printed");
    const fs::path pdf = folder / "faces.pdf";
    const QString mincho = QStringLiteral("明朝体の名刺 山田太郎"), gothic = QStringLiteral("ゴシック体の宛名 東京都");
    {
        PrintOutput output;
        ASSERT_TRUE(output.Begin({{}, pdf, QPageSize(QPageSize::A6), false, 300, "faces"}));
        const auto write = [&output](const char* family, const QString& text) {
            QFont font(family);
            font.setPixelSize(60);
            output.DC().Painter().setFont(font);
            output.DC().Painter().drawText(QPoint(80, 200), text);
        };
        write("IPAMincho", mincho);
        ASSERT_TRUE(output.NewPage());
        write("IPAGothic", gothic);
        ASSERT_TRUE(output.End());
    }
    const QString file = QString::fromStdString(pdf.string());

    const QStringList rows = test_support::RunTool("pdffonts", {file}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 2) << test_support::ToolOutput("pdffonts", {file});
    for (const QString& row : rows) {
        // name type... emb sub uni object ID: "emb" and "sub" are fifth and fourth from the end.
        const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << row.toStdString();
        EXPECT_TRUE(QRegularExpression("^[A-Z]{6}\\+IPA(Mincho|Gothic)$").match(columns[0]).hasMatch()) << row.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], "yes") << row.toStdString();
        EXPECT_EQ(columns[columns.size() - 4], "yes") << row.toStdString();
    }
    const std::string text = test_support::ToolOutput("pdftotext", {file, "-"});
    for (const QString& written : {mincho, gothic})
        EXPECT_NE(text.find(written.toStdString()), std::string::npos) << text;
    const std::vector<uint8_t> bytes = test_support::ReadFile(pdf);
    EXPECT_EQ(MisplacedObjects(std::string(bytes.begin(), bytes.end())), std::vector<std::string>{});

    EXPECT_TRUE(QRegularExpression("Pages:\\s+2\\n").match(test_support::RunTool("pdfinfo", {file})).hasMatch());
    for (const char* page : {"1", "2"})
        EXPECT_EQ(ToolErrors("pdftoppm", {"-f", page, "-l", page, "-r", "50", file, QString::fromStdString((folder / "page").string())}),
                  "");
    if (!QStandardPaths::findExecutable("qpdf").isEmpty())
        test_support::RunChecked("qpdf", {"--check", file});
}

// Qt's ToUnicode map gives a glyph the first character the font lists for
// it: IPAexGothic draws 山 and the radical ⼭ with one glyph, so the PDF
// copies out the radical. With the record of what was typed each glyph
// copies out as its typed character, radicals typed as radicals; the file
// is otherwise the one the names' mend alone makes (Qt's own where its
// names are tagged already).
TEST(PdfSubsetNames, ToUnicodeMapsGiveTheTypedCharacters)
{
    if (const std::string missing = test_support::MissingProgram({"pdftotext"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    QFont font(QStringLiteral("IPAexGothic"));
    font.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(60);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.glyphIndexesForString(QStringLiteral("山")), raw.glyphIndexesForString(QStringLiteral("⼭")))
        << "the face shares the glyph";
    const fs::path folder = test_support::FreshFolder("pdf_to_unicode");
    const auto withoutMapsAndTable = [](std::string pdf) {
        static const std::regex map("\\d+ 0 obj\n<< /Length \\d+ >>\nstream\n/CIDInit[\\s\\S]*?endobj\n");
        pdf = std::regex_replace(pdf, map, "");
        return pdf.substr(0, pdf.rfind("\nxref\n"));
    };
    for (const QString typed : {QStringLiteral("山田"), QStringLiteral("⼭⽥")}) {
        SCOPED_TRACE(typed.toStdString());
        const fs::path path = folder / (std::to_string(typed.front().unicode()) + ".pdf");
        const QList<quint32> glyphs = raw.glyphIndexesForString(typed);
        {
            QPdfWriter writer(QString::fromStdString(path.string()));
            writer.setResolution(300);
            QPainter painter(&writer);
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions({QPointF(0, 0), QPointF(70, 0)});
            painter.drawGlyphRun(QPointF(100, 200), run);
        }
        const auto copiedOut = [](const fs::path& pdf) {
            return QString::fromStdString(test_support::ToolOutput("pdftotext", {QString::fromStdString(pdf.string()), "-"}))
                .trimmed();
        };
        EXPECT_EQ(copiedOut(path), QStringLiteral("⼭⽥")) << "Qt's own map";
        const std::vector<uint8_t> written = test_support::ReadFile(path);
        DrawnGlyphTexts texts;
        texts.Add(raw, glyphs, typed);
        const std::optional<std::vector<uint8_t>> named = MendSubsetFonts(written);
        const std::optional<std::vector<uint8_t>> mended = MendSubsetFonts(written, &texts);
        ASSERT_TRUE(mended);
        const std::vector<uint8_t>& plain = named ? *named : written;
        ASSERT_TRUE(WriteFileAtomically(path, *mended));
        EXPECT_EQ(copiedOut(path), typed);
        EXPECT_EQ(withoutMapsAndTable({mended->begin(), mended->end()}), withoutMapsAndTable({plain.begin(), plain.end()}));
        EXPECT_TRUE(MendSubsetFonts(*mended, &texts) == std::nullopt) << "nothing left to mend";
    }
}

} // namespace
