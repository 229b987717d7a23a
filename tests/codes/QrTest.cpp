// QR settings, the QR control over libzint and its driver: exact versions,
// Kanji mode on CP932 bytes, drawing and reading back.
#include "codes/BarcodeParts.h"
#include "codes/QrControl.h"
#include "codes/QrSettings.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/outside/QrEngine.h"
#include "tests/codes/CodeImages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks a fresh record's defaults, then SetQrSizePreset, whose first argument lands in sizeKind
// and second in errorLevel; kinds 0 to 3 also pick a version and module size, while kind 5 leaves
// version 2 as it found it.
TEST(QrSettings, FreshRecordAndPresets)
{
    QR_SETTINGS s = MakeFreshQrSettings();
    EXPECT_EQ(s.version, 6);
    EXPECT_EQ(s.moduleSize, 0.38);
    EXPECT_EQ(s.errorLevel, 1);
    EXPECT_EQ(s.sizeKind, 0);
    // Sides come out as modules × moduleSize × 10, with eight more modules when the quiet zone is
    // counted: version 6 has 41 modules, so 41 × 3.8 = 155.8 without it and 49 × 3.8 = 186.2 with
    // it, rounded to 186.
    EXPECT_EQ(RoundHalfAway(s.GetQrSizeWithQuietZone()), 186);
    EXPECT_NEAR(s.GetQrSize(false), 155.8, 1e-9);
    SetQrSizePreset(s, 3, 2);
    EXPECT_EQ(s.version, 2);
    EXPECT_EQ(s.moduleSize, 0.75);
    EXPECT_EQ(s.errorLevel, 2);
    SetQrSizePreset(s, 5, 0);
    EXPECT_EQ(s.sizeKind, 5);
    EXPECT_EQ(s.errorLevel, 0);
    EXPECT_EQ(s.version, 2);
    const struct {
        int32_t kind, version;
        double side;
    } presets[] = {{0, 6, 186.2}, {1, 7, 243.8}, {2, 8, 296.4}, {3, 2, 247.5}};
    // Each preset fits the same rule: version 2 has 25 modules, and (25 + 8) × 7.5 = 247.5,
    // matching the 0.75 module size seen above.
    for (const auto& p : presets) {
        SetQrSizePreset(s, p.kind, 1);
        EXPECT_EQ(s.version, p.version);
        EXPECT_NEAR(s.GetQrSizeWithQuietZone(), p.side, 1e-9);
    }
    // With symbolForm 2 the side is a fixed 100, whatever the version and module size.
    s.symbolForm = 2;
    EXPECT_EQ(s.GetQrSizeWithQuietZone(), 100.0);
}

TEST(QrSettings, ArchiveFormIs44Bytes)
{
    QR_SETTINGS s = MakeFreshQrSettings();
    s.phoneBookForm = 1;
    s.quietZone = 10;
    s.fillWhite = 1;
    s.moduleSize = 0.5;
    // The stored bytes are little-endian: six 32-bit integers (the fourth is the version 6), then
    // the module size as an 8-byte double (0.5 is 000000000000E03F), then three more integers, 44
    // bytes in all.
    const std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { StoreQrSettings(ar, s); });
    EXPECT_EQ(test_support::ToHex(bytes), test_support::ToHex(test_support::Hex(
                                              "01000000 01000000 01000000 06000000 04000000 00000000"
                                              "000000000000E03F 0A000000 01000000 01000000")));
    QR_SETTINGS back;
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { LoadQrSettings(ar, back); });
    EXPECT_EQ(back, s);
    // A short block raises end of file and leaves the record as it was.
    QR_SETTINGS kept = MakeFreshQrSettings();
    // Thirty bytes stop inside the double that starts at byte 24, so a failed load must leave
    // every field as it was, including those read before the break.
    const std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + 30);
    EXPECT_THROW(test_support::LoadFromBytes(shortBytes, [&](Archive& ar) { LoadQrSettings(ar, kept); }),
                 ArchiveException);
    EXPECT_EQ(kept, MakeFreshQrSettings());
}

TEST(QrSettings, AVersionNoSymbolHasIsKeptAndNeverFits)
{
    const std::string text = "https://example.com/";
    // Versions below 1 and above 40, including the int32 extremes, round-trip through the archive
    // byte for byte, yet can never be drawn.
    for (const int32_t version : {INT32_MIN, -1, 0, 41, INT32_MAX}) {
        QR_SETTINGS s = MakeFreshQrSettings();
        s.version = version;
        const std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { StoreQrSettings(ar, s); });
        QR_SETTINGS back;
        test_support::LoadFromBytes(bytes, [&](Archive& ar) { LoadQrSettings(ar, back); });
        EXPECT_EQ(back, s) << version;
        EXPECT_EQ(test_support::StoreToBytes([&](Archive& ar) { StoreQrSettings(ar, back); }), bytes) << version;
        // The shared control reports kDoesNotFit for such a version rather than choosing a version
        // itself.
        EXPECT_EQ(RenderQrThroughControl(*QrControl(), back, 254, text), QrEngine::kDoesNotFit) << version;
        // The trials of an automatic version start from the first version
        // there is, so a version far below it takes as few as any other:
        // version 2 is the first that holds the text.
        QR_SETTINGS trial = back;
        const int32_t fitted = CVxBarcodeParts::CheckQrFit(trial, 600, text, false);
        // Below the range CheckQrFit returns 1 and leaves the version it searched out in the
        // record; above it, it returns -1 and leaves the version untouched.
        EXPECT_EQ(fitted, version < 1 ? 1 : -1) << version;
        EXPECT_EQ(trial.version, version < 1 ? 2 : version) << version;
    }
}

// With a fixed version the engine fails rather than growing the symbol: 200 bytes exceed the 106
// that version 6-M holds, and nothing is drawn, counted or changed.
TEST(QrEngine, NeverRaisesTheVersion)
{
    QrEngine engine;
    engine.SetLevel(1);
    engine.SetVersion(6);
    engine.SetModuleDots(3);
    engine.SetData(std::string(200, 'a'));
    EXPECT_EQ(engine.Encode(), QrEngine::kDoesNotFit);
    EXPECT_EQ(engine.GetModuleCount(), 0);
    EXPECT_EQ(engine.GetVersion(), 6);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        EXPECT_EQ(engine.Draw(dc, 0, 0), QrEngine::kDoesNotFit);
    }
    EXPECT_EQ(code_images::DarkPixels(image, image.rect()), 0);
    // Draw encodes with the settings in force, so no Encode call is needed after the version
    // changes; version 10 has 17 + 4 × 10 = 57 modules and holds 213 bytes at level M.
    engine.SetVersion(10);
    engine.SetQuietZone(4);
    {
        GdiDC dc(image);
        EXPECT_EQ(engine.Draw(dc, 0, 0), QrEngine::kDrawn);
    }
    EXPECT_EQ(engine.GetModuleCount(), 57);
    const std::string path = code_images::Save(image, "qr-200-bytes-10M");
    EXPECT_EQ(code_images::Decode(path), std::string(200, 'a'));
    // An empty text and form 1 are refused with their own status codes, kept apart from
    // kDoesNotFit.
    engine.SetData("");
    EXPECT_EQ(engine.Encode(), QrEngine::kBadInput);
    engine.SetData("x");
    engine.SetForm(1);
    EXPECT_EQ(engine.Encode(), QrEngine::kBadForm);
}

TEST(QrEngine, KanjiModeOnCp932Bytes)
{
    // Version 1-L holds 10 characters in Kanji mode but only 17 bytes.
    QrEngine engine;
    engine.SetLevel(0);
    engine.SetVersion(1);
    std::string circled;
    for (int i = 0; i < 10; ++i)
        circled += Sjis("①");
    // ① is the CP932 pair 0x8740, which lies in the range QR Kanji mode takes, so ten of them cost
    // ten Kanji characters.
    ASSERT_EQ(circled.substr(0, 2), "\x87\x40");
    engine.SetData(circled);
    EXPECT_EQ(engine.Encode(), QrEngine::kDrawn);
    // An eleventh character passes the ten-character limit.
    engine.SetData(circled + Sjis("①"));
    EXPECT_EQ(engine.Encode(), QrEngine::kDoesNotFit);
    // 髙 is 0xFBFC, outside the Kanji ranges of QR codes: it goes as two
    // bytes, so ten of them do not fit version 1-L, but eight do.
    const std::string taka = Sjis("髙");
    ASSERT_EQ(taka, "\xFB\xFC");
    std::string takas;
    for (int i = 0; i < 8; ++i)
        takas += taka;
    engine.SetData(takas);
    // Eight pairs are 16 bytes, inside the 17-byte limit; ten pairs are 20.
    EXPECT_EQ(engine.Encode(), QrEngine::kDrawn);
    engine.SetData(takas + taka + taka);
    EXPECT_EQ(engine.Encode(), QrEngine::kDoesNotFit);
}

TEST(QrEngine, DrawsEachLevelReadBack)
{
    // The text mixes Kanji, a Kanji-mode symbol, half-width katakana, letters, digits and 髙, so
    // the encoder has to change modes several times at every level.
    const std::string text = Sjis("漢字①ｶﾅABC123髙");
    const char* names[] = {"L", "M", "Q", "H"};
    for (int32_t level = 0; level < 4; ++level) {
        QrEngine engine;
        engine.SetLevel(level);
        engine.SetVersion(3);
        engine.SetModuleDots(6);
        engine.SetQuietZone(4);
        engine.SetData(text);
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        ASSERT_EQ(engine.Draw(dc, 10, 10), QrEngine::kDrawn);
        // Version 3 has 17 + 4 × 3 = 29 modules; the margin is the 4-module quiet zone at 6 dots a
        // module, 48 dots.
        EXPECT_EQ(engine.GetModuleCount(), 29);
        EXPECT_EQ(engine.GetMarginDots(), 48);
        // Nothing inside the quiet zone.
        EXPECT_EQ(code_images::DarkPixels(image, QRect(10, 10, 24, 24)), 0);
        // The symbol begins at 10 + 48 = 58, so this square from 34 to 75 takes in a corner of the
        // finder pattern as well as part of the margin.
        EXPECT_GT(code_images::DarkPixels(image, QRect(34, 34, 42, 42)), 0);
        const std::string path = code_images::Save(image, std::string("qr-level-") + names[level]);
        EXPECT_EQ(code_images::Decode(path, {"-Sbinary"}), text) << path;
    }
}

TEST(QrEngine, QuarterTurns)
{
    QrEngine engine;
    engine.SetVersion(2);
    engine.SetModuleDots(5);
    engine.SetData("turn");
    QImage upright(200, 200, QImage::Format_RGB32);
    upright.fill(Qt::white);
    {
        GdiDC dc(upright);
        engine.Draw(dc, 0, 0);
    }
    for (int32_t turns = 1; turns < 4; ++turns) {
        engine.SetRotation(turns);
        QImage turned(200, 200, QImage::Format_RGB32);
        turned.fill(Qt::white);
        {
            GdiDC dc(turned);
            engine.Draw(dc, 0, 0);
        }
        // Version 2 has 25 modules of 5 dots, a 125-dot square drawn at the origin.
        const int side = 25 * 5;
        // A turned drawing must equal the upright one turned by QTransform's rotate of 90 × turns
        // degrees, pixel for pixel.
        const QImage expected = upright.copy(0, 0, side, side).transformed(QTransform().rotate(90.0 * turns));
        EXPECT_EQ(turned.copy(0, 0, side, side), expected.convertToFormat(QImage::Format_RGB32)) << turns;
        const std::string path = code_images::Save(turned, "qr-turn-" + std::to_string(turns));
        EXPECT_EQ(code_images::Decode(path), "turn");
    }
}

// The driver converts millimetres to dots for the given resolution, returns 0 on success rather
// than kDrawn, and passes kDoesNotFit through.
TEST(QrDriver, PutsTheSettingsAndReportsTheStatus)
{
    QrEngine engine;
    QR_SETTINGS s = MakeFreshQrSettings();
    s.autoVersion = 0;
    s.quietZone = 6;
    EXPECT_EQ(RenderQrThroughControl(engine, s, 254, "abc"), 0);
    EXPECT_EQ(engine.GetModuleDots(), 3); // 0.38 mm at 254 dpi: 3.8
    EXPECT_EQ(engine.GetVersion(), 6);
    EXPECT_EQ(engine.GetMarginDots(), 0); // not filled white: no quiet zone
    s.fillWhite = 1;
    s.moduleSize = 0.05;
    EXPECT_EQ(RenderQrThroughControl(engine, s, 254, "abc"), 0);
    // 0.05 mm at 254 dpi is half a dot, yet the module is drawn one dot wide.
    EXPECT_EQ(engine.GetModuleDots(), 1);
    EXPECT_EQ(engine.GetMarginDots(), 12);
    // With autoVersion off the driver keeps version 6, which is too small for 200 bytes; version
    // 10 holds them.
    EXPECT_EQ(RenderQrThroughControl(engine, s, 254, std::string(200, 'a')), QrEngine::kDoesNotFit);
    s.version = 10;
    EXPECT_EQ(RenderQrThroughControl(engine, s, 254, std::string(200, 'a')), 0);
    // QrControl hands out one engine, the same pointer on each call, which the tests above also
    // draw through.
    EXPECT_NE(QrControl(), nullptr);
    EXPECT_EQ(QrControl(), QrControl());
}

} // namespace
