// Text records of metafiles: byte text decoded by the character set of the
// selected font, spacing arrays, and fonts with absurd escapements. Byte
// text is compared with the same text written as UTF-16 into an EMF.
#include "framework/metafile/WMF.h"
#include "tests/metafile/Probe.h"
#include "tools/uemf/UemfWriters.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <climits>
#include <stdexcept>

using namespace metafile_probe;
using namespace uemf_write;

namespace {

// UTF-8 text in a code page, by glibc iconv.
std::string Encode(const char* codePage, const std::string& utf8)
{
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(codePage);
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* at = out.data();
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (rc == std::size_t(-1))
        throw std::runtime_error("not encodable");
    out.resize(out.size() - outLeft);
    return out;
}

// Pictures of 240 x 80 logical units played 1:1 into pixels; text at (20,
// 20) in IPAGothic 40 pixels high, four characters of 40 units each.
constexpr int kWidth = 240, kHeight = 80, kLeft = 20, kTop = 20, kAdvance = 40;

QImage PlayFile(const std::filesystem::path& path, int width, int height, const std::string& png)
{
    CWMF metafile;
    EXPECT_EQ(metafile.ReadFile(path), PictureIoResult::ok) << path;
    return Play(metafile, width, height, png.c_str());
}

QImage EmfUtf16Text(const std::string& name, const std::string& utf8, int characters)
{
    const auto path = test_support::FreshFolder("metafile_text_" + name + "_reference") / "reference.emf";
    {
        EmfWriter w(path, kWidth, kHeight);
        w.Select(w.Font(-40, "IPAGothic"));
        w.Text(kLeft, kTop, utf8.c_str(), std::vector<uint32_t>(std::size_t(characters), kAdvance));
        w.Finish();
    }
    return PlayFile(path, kWidth, kHeight, "metafile_text_" + name + "_emfw.png");
}

// The advances of byte text whose characters are all two bytes: split
// between lead and trail byte, as some writers do.
std::vector<int16_t> DoubleByteSpacing(std::size_t bytes)
{
    std::vector<int16_t> dx;
    for (std::size_t i = 0; i < bytes; i += 2)
        dx.insert(dx.end(), {kAdvance - 10, 10});
    return dx;
}

TEST(MetafileText, ByteTextDecodesByTheFontsCharacterSet)
{
    enum class Record { wmfExtTextOut, wmfTextOut, emfExtTextOutA };
    struct Case {
        const char* name;
        uint8_t charset;
        const char* codePage;
        const char* text;
        Record record;
    };
    // Four characters each, all of them two bytes in the code pages of the
    // Far East character sets.
    const Case cases[] = {
        {"gbk", 134, "GBK", "東京都鷹", Record::wmfExtTextOut},
        {"cp932", 128, "CP932", "東京都鷹", Record::wmfExtTextOut},
        {"default", 1, "CP932", "東京都鷹", Record::wmfExtTextOut},
        {"gbk_textout", 134, "GBK", "東京都鷹", Record::wmfTextOut},
        {"cp932_textout", 128, "CP932", "東京都鷹", Record::wmfTextOut},
        {"big5", 136, "CP950", "東京都鷹", Record::wmfExtTextOut},
        {"hangul", 129, "CP949", "東京都鷹", Record::wmfExtTextOut},
        {"johab", 130, "JOHAB", "東京都鷹", Record::wmfExtTextOut},
        {"russian", 204, "CP1251", "Мыши", Record::wmfExtTextOut},
        {"greek", 161, "CP1253", "Ωμέγ", Record::wmfExtTextOut},
        {"emfa_gbk", 134, "GBK", "東京都鷹", Record::emfExtTextOutA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Encode(c.codePage, c.text);
        const bool doubleByte = bytes.size() == 8;
        const auto folder = test_support::FreshFolder(std::string("metafile_text_") + c.name);
        std::filesystem::path path;
        if (c.record == Record::emfExtTextOutA) {
            path = folder / "text.emf";
            EmfWriter w(path, kWidth, kHeight);
            w.Select(w.Font(-40, "IPAGothic", 0, c.charset));
            std::vector<uint32_t> dx;
            for (int16_t d : DoubleByteSpacing(bytes.size()))
                dx.push_back(uint32_t(d));
            w.TextA(kLeft, kTop, bytes, dx);
            w.Finish();
        } else {
            path = folder / "text.wmf";
            WmfWriter w(path, kWidth, kHeight, 100);
            w.Select(w.Font(-40, "IPAGothic", c.charset));
            if (c.record == Record::wmfTextOut) {
                std::string text = bytes;
                w.Add(U_WMRTEXTOUT_set(Pt16(kLeft, kTop), text.data()));
            } else {
                w.ExtText(kLeft, kTop, bytes,
                          doubleByte ? DoubleByteSpacing(bytes.size()) : std::vector<int16_t>(bytes.size(), kAdvance));
            }
            w.Finish();
        }
        const QImage text = PlayFile(path, kWidth, kHeight, std::string("metafile_text_") + c.name + ".png");
        const QImage reference = EmfUtf16Text(c.name, c.text, 4);
        // Each character's ink where the same character drawn from UTF-16 has it.
        for (int i = 0; i < 4; ++i) {
            const QRect cell(kLeft + kAdvance * i, 0, kAdvance, kHeight);
            const QRect box = InkBox(text, cell), expected = InkBox(reference, cell);
            ASSERT_FALSE(expected.isNull()) << "character " << i;
            EXPECT_LE(std::abs(box.left() - expected.left()), 1) << "character " << i;
            EXPECT_LE(std::abs(box.right() - expected.right()), 1) << "character " << i;
            EXPECT_LE(std::abs(box.top() - expected.top()), 1) << "character " << i;
            EXPECT_LE(std::abs(box.bottom() - expected.bottom()), 1) << "character " << i;
            const int ink = InkCount(text, cell), expectedInk = InkCount(reference, cell);
            EXPECT_NEAR(ink, expectedInk, expectedInk / 10) << "character " << i;
        }
        EXPECT_EQ(InkCount(text, QRect(kLeft + 4 * kAdvance, 0, kWidth - kLeft - 4 * kAdvance, kHeight)), 0);
    }
}

TEST(MetafileText, SpacingArraysPlaceTheCharacters)
{
    // "鷹I": the full-width character 40 pixels wide, then "I" placed by the
    // spacing array 90 units on, or by the font's width 40 on without one.
    // Byte records give one advance per byte; the two of a double-byte
    // character add up.
    enum class Record { wmfExtTextOut, emfExtTextOutA, emfExtTextOutW };
    struct Case {
        const char* name;
        Record record;
        std::vector<int32_t> dx;
        int secondStart;
    };
    const Case cases[] = {
        {"wmf", Record::wmfExtTextOut, {60, 30, 40}, 90},
        {"wmf_trail_zero", Record::wmfExtTextOut, {90, 0, 40}, 90},
        {"wmf_narrow", Record::wmfExtTextOut, {20, 5, 40}, 25},
        {"wmf_without", Record::wmfExtTextOut, {}, 40},
        {"emfa", Record::emfExtTextOutA, {60, 30, 40}, 90},
        {"emfw", Record::emfExtTextOutW, {90, 40}, 90},
    };
    const std::string bytes = Encode("CP932", "鷹I");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = test_support::FreshFolder(std::string("metafile_spacing_") + c.name);
        std::filesystem::path path;
        if (c.record == Record::wmfExtTextOut) {
            path = folder / "spacing.wmf";
            WmfWriter w(path, kWidth, kHeight, 100);
            w.Select(w.Font(-40, "IPAGothic"));
            w.ExtText(kLeft, kTop, bytes, std::vector<int16_t>(c.dx.begin(), c.dx.end()));
            w.Finish();
        } else {
            path = folder / "spacing.emf";
            EmfWriter w(path, kWidth, kHeight);
            w.Select(w.Font(-40, "IPAGothic"));
            const std::vector<uint32_t> dx(c.dx.begin(), c.dx.end());
            if (c.record == Record::emfExtTextOutA)
                w.TextA(kLeft, kTop, bytes, dx);
            else
                w.Text(kLeft, kTop, "鷹I", dx);
            w.Finish();
        }
        const QImage image = PlayFile(path, kWidth, kHeight, std::string("metafile_spacing_") + c.name + ".png");
        const int second = kLeft + c.secondStart;
        // "鷹" starts in its em; the ink ends with the stem of "I" in the
        // middle of the half em from where it is placed.
        const QRect all = InkBox(image, image.rect());
        ASSERT_FALSE(all.isNull());
        EXPECT_GE(all.left(), kLeft);
        EXPECT_LT(all.left(), kLeft + 10);
        EXPECT_GT(all.right(), second + 5);
        EXPECT_LT(all.right(), second + kAdvance / 2);
        // Nothing between the two.
        if (c.secondStart > kAdvance) {
            EXPECT_EQ(InkCount(image, QRect(kLeft + kAdvance, 0, c.secondStart - kAdvance, kHeight)), 0);
        }
    }
}

TEST(MetafileText, EscapementOfTheLeastIntegerIsAWholeNumberOfTurnsAway)
{
    // An escapement of INT_MIN tenths of a degree is -848 after whole turns:
    // text running 84.8 degrees clockwise, that is down the picture. The
    // rectangle after it shows that playback goes on.
    const auto path = test_support::FreshFolder("metafile_escapement") / "escapement.emf";
    {
        EmfWriter w(path, 200, 200);
        w.Select(w.Font(-30, "IPAGothic", INT_MIN));
        w.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
        w.Text(100, 20, "IIII", {30, 30, 30, 30});
        w.Select(w.Brush(U_BS_SOLID, 0xFF0000));
        w.Add(U_EMRRECTANGLE_set(RectL(10, 180, 30, 195)));
        w.Finish();
    }
    const QImage image = PlayFile(path, 200, 200, "metafile_escapement.png");
    const QRect ink = InkBox(image, QRect(40, 0, 160, 170));
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.height(), 80);
    EXPECT_LT(ink.width(), 50);
    EXPECT_EQ(Px(image, 20, 187), 0xFF0000u);
}

} // namespace
