// Decorated text: 16 characters in IPA Gothic drawn by each engine (an arch
// and an envelope), flat and solid, on a screen at 100 % (96 dpi) and on a
// 600 dpi page, in document units of 0.1 mm; and the size of a PDF page
// holding the text, flat and solid.
#include "arttext/ArtGlyphSource.h"
#include "arttext/Henkei.h"
#include "arttext/TypeAlign.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>

#include <cstring>

namespace {

constexpr double kScale = 254.0;

ARTTEXT_ATTR SixteenCharacters(uint8_t engine, bool solid)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    const char face[] = "IPAGothic";
    std::memset(attr.style.faceName, 0, sizeof attr.style.faceName);
    std::memcpy(attr.style.faceName, face, sizeof face - 1);
    attr.engine = engine;
    attr.shape = engine == artEngineEnvelope ? 9 : 0;
    attr.style.size = 120;
    attr.style.outline = 1;
    attr.threeD = solid ? 1 : 0;
    attr.depth = 40;
    attr.angleX = 20;
    attr.angleY = -30;
    SetArtText(attr, Sjis("株式会社カドリ名刺印刷営業本部長"));
    CArtShared(kScale).Measure(attr);
    return attr;
}

// The text laid out by one engine, ready to draw.
struct LaidOutText {
    LaidOutText(uint8_t engineKind, bool solid)
        : engine(engineKind), attr(SixteenCharacters(engineKind, solid)),
          glyphs(*CArtShared(kScale).CreateArtFont(attr.style, 0.0))
    {
        envelope.SetAttr(attr, kScale);
        curve.SetAttr(attr, kScale);
    }
    DPoint Size() const { return engine == artEngineEnvelope ? envelope.OverallSize() : curve.OverallSize(); }
    bool Draw(GdiDC& dc, int dpi) const
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(dpi, dpi);
        const DPoint size = Size(), centre{size.x / 2, size.y / 2};
        return engine == artEngineEnvelope ? envelope.Draw(dc, glyphs, 0, 0, 0, 0, centre)
                                           : curve.Draw(dc, glyphs, 0, 0, 0, 0, centre);
    }

    uint8_t engine;
    ARTTEXT_ATTR attr;
    FontGlyphSource glyphs;
    mutable CHenkei envelope;
    mutable CTypeAlign curve;
};

// state.range(0): 0 the curve engine, 1 the envelope engine; range(1): 3-D;
// range(2): dots per inch.
void DrawDecoratedText(benchmark::State& state)
{
    const auto engineKind = uint8_t(state.range(0));
    const bool solid = state.range(1) != 0;
    const int dpi = int(state.range(2));
    const LaidOutText text(engineKind, solid);
    const DPoint size = text.Size();
    QImage image(int(size.x * dpi / 254) + 8, int(size.y * dpi / 254) + 8, QImage::Format_RGB32);
    GdiDeviceCaps caps;
    caps.printing = dpi > 96;
    caps.dpiX = caps.dpiY = dpi;
    caps.width = image.width();
    caps.height = image.height();
    bool drawn = false;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        GdiDC dc(painter, caps);
        drawn = text.Draw(dc, dpi);
        benchmark::DoNotOptimize(drawn);
    }
    state.SetLabel(std::string(engineKind == artEngineEnvelope ? "envelope" : "curve") + (solid ? " 3-D" : " 2-D") +
                   (drawn ? "" : " (drawn flat)") + ", " + std::to_string(dpi) + " dpi");
}
BENCHMARK(DrawDecoratedText)
    ->ArgsProduct({{artEngineCurve, artEngineEnvelope}, {0, 1}, {96, 600}})
    ->Unit(benchmark::kMillisecond);

// The PDF of one page holding the text at 600 dpi, as printing writes it.
// Counter "pdf_bytes": the file's size; the text's page content is what
// changes between the flat and the solid row.
void DecoratedTextPdfPage(benchmark::State& state)
{
    const auto engineKind = uint8_t(state.range(0));
    const bool solid = state.range(1) != 0;
    constexpr int kDpi = 600;
    const LaidOutText text(engineKind, solid);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setResolution(kDpi);
        QPainter painter(&writer);
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.dpiX = caps.dpiY = kDpi;
        caps.width = writer.width();
        caps.height = writer.height();
        GdiDC dc(painter, caps);
        benchmark::DoNotOptimize(text.Draw(dc, kDpi));
        painter.end();
        bytes = file.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
    state.SetLabel(std::string(engineKind == artEngineEnvelope ? "envelope" : "curve") + (solid ? " 3-D" : " 2-D"));
}
BENCHMARK(DecoratedTextPdfPage)->ArgsProduct({{artEngineCurve, artEngineEnvelope}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
