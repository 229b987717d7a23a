// The barcode object as the editing view uses it: one handle-drag step of a
// CODE 128 of 20 characters (the fit to the dragged box and the redraw on
// the screen at 100 %), and the screen drawing of a QR code of 100 Kanji at
// 100 %, fitting its version and, for data beyond its version, cut to what fits.
#include "codes/BarcodeParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kScreenDpi = 96;

// A screen image of 60 x 40 mm at 100 % and its DC in document units.
struct Screen {
    Screen() : image(60 * kScreenDpi * 10 / 254, 40 * kScreenDpi * 10 / 254, QImage::Format_RGB32), dc(image)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(kScreenDpi, kScreenDpi);
    }
    QImage image;
    GdiDC dc;
};

void Code128HandleDragStep(benchmark::State& state)
{
    CVxBarcodeParts code;
    code.symbology = barcodeCode128;
    code.data = "KADRI-2026-CARD-0001";
    code.heightText = "1.27";
    code.barWidthText = "0.20";
    code.ratioText = "2.5";
    code.StoreNaturalSize(BarcodeScreenDC());
    code.SetRectPoints(DRect{10, 10, 10.0 + code.boxWidth, 10.0 + code.boxHeight});
    code.RecalcPoints();
    Screen screen;
    bool wider = false;
    for (auto _ : state) {
        // The right edge handle dragged 3 mm out and back, one step a round.
        wider = !wider;
        code.MoveHandle(nullptr, 3, wider ? 30 : -30, 0);
        screen.image.fill(Qt::white);
        code.Draw(screen.dc, nullptr);
        benchmark::DoNotOptimize(code.barWidthText);
    }
    state.SetLabel("narrow bar " + code.barWidthText + " mm");
}
BENCHMARK(Code128HandleDragStep)->Unit(benchmark::kMicrosecond);

std::string HundredKanji()
{
    const std::string sample = Sjis("漢字氏名住所電話番号会社部署役職");
    std::string text;
    while (text.size() < 200)
        text += sample.substr(text.size() % sample.size(), 2);
    return text;
}

void QrHundredKanjiOnScreen(benchmark::State& state)
{
    CVxBarcodeParts qr;
    qr.symbology = kBarcodeSymbologyQr;
    qr.data = HundredKanji();
    qr.qr.version = int32_t(state.range(0));
    qr.SetRectPoints(DRect{0, 0, 380, 380});
    qr.RecalcPoints();
    Screen screen;
    for (auto _ : state) {
        screen.image.fill(Qt::white);
        qr.Draw(screen.dc, nullptr);
    }
    state.SetLabel(state.range(0) == 10 ? "version 10: fits" : "version 6: cut to what fits");
}
BENCHMARK(QrHundredKanjiOnScreen)->Arg(10)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
