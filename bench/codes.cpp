// The code engines: a QR code of 100 Kanji and a CODE 128 of 20 characters,
// encoded and drawn at 300 dpi.
#include "codes/BarcodeLibrary.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "platform/outside/QrEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Each round of the loop takes the next two bytes of the sample, one two-byte Shift-JIS character,
// wrapping at the sample's end, and stops at 200 bytes, which is 100 characters; the sample's 16
// characters make 32 bytes, so the 17th slice starts again at offset 32 % 32 = 0.
std::string HundredKanji()
{
    const std::string sample = Sjis("漢字氏名住所電話番号会社部署役職");
    std::string text;
    while (text.size() < 200)
        text += sample.substr(text.size() % sample.size(), 2);
    return text;
}

void QrHundredKanji(benchmark::State& state)
{
    const std::string text = HundredKanji();
    // A version 10 symbol is 57 modules; with a 4-module quiet zone on each side that is 65 × 8 =
    // 520 dots, within the 600 × 600 image.
    QImage image(600, 600, QImage::Format_RGB32);
    QrEngine engine;
    engine.SetLevel(1);
    engine.SetVersion(10);
    engine.SetModuleDots(8);
    engine.SetQuietZone(4);
    // 198 bytes are the first 99 characters; adding one two-byte character keeps both strings at
    // 200 bytes, differing only in the last character.
    const std::string other = text.substr(0, 198) + Sjis("様");
    // Holds the last round's Draw result, which picks the label.
    int16_t status = 0;
    bool odd = false;
    for (auto _ : state) {
        image.fill(Qt::white);
        // A fresh DC each round, on an image cleared to white, so DC setup is inside the timing.
        GdiDC dc(image);
        // A different last character each round so that every round encodes.
        odd = !odd;
        engine.SetData(odd ? text : other);
        status = engine.Draw(dc, 0, 0);
        benchmark::DoNotOptimize(status);
    }
    state.SetLabel(status == 0 ? "version 10-M, 8 dots a module" : "did not fit");
}
BENCHMARK(QrHundredKanji)->Unit(benchmark::kMillisecond);

// Alternates the same two texts but only encodes, so the gap to QrHundredKanji is roughly the
// drawing cost.
void QrHundredKanjiEncodeOnly(benchmark::State& state)
{
    const std::string text = HundredKanji();
    QrEngine engine;
    engine.SetLevel(1);
    engine.SetVersion(10);
    const std::string other = text.substr(0, 198) + Sjis("様");
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        engine.SetData(odd ? text : other);
        benchmark::DoNotOptimize(engine.Encode());
    }
}
BENCHMARK(QrHundredKanjiEncodeOnly)->Unit(benchmark::kMillisecond);

void Code128TwentyCharacters(benchmark::State& state)
{
    BARCODE_PARAM param;
    param.type = barcodeCode128;
    param.data = "KADRI-0123456789abcd";
    param.heightCm = 1.27;
    param.narrowMm = 0.2;
    param.checkDigit = 1;
    param.margins = 1;
    param.showText = int32_t(state.range(0));
    param.textSize = 100;
    param.faceName = Sjis("ＭＳ 明朝");
    // Packed once, outside the loop, so the rounds time only BarcodeDraw.
    const BARCODE_PARAM::Block block = param.Pack();
    QImage image(800, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        // 254 logical units map to 300 pixels, so one unit is 300 / 254 ≈ 1.18 pixels and 254
        // units make one inch at 300 dpi.
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        benchmark::DoNotOptimize(BarcodeDraw(dc, 0, block, 10, 10, 0, 0, 0, 0));
    }
    state.SetLabel(state.range(0) ? "0.2 mm module, 300 dpi, text" : "0.2 mm module, 300 dpi, no text");
}
// Run once without (0) and once with (1) the text under the bars.
BENCHMARK(Code128TwentyCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
