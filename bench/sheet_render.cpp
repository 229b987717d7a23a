// Rendering of the shipped default paper (10 business cards) with a sample
// card of every object kind: 100 sheets into one PDF, through off-screen
// bands and drawn directly; and one card into a screen image at 100 % and
// 400 % zoom. Counters: milliseconds per sheet, the resident memory after
// the 10th and after the last sheet, and the peak of the process (MiB).
#include "app/render/DocumentRenderer.h"
#include "app/render/SheetPrinter.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "tests/render_sheet/RenderTestSupport.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace render_test;

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0.0;
}

struct SampleSheet {
    SampleSheet()
    {
        int32_t orientation = 0;
        FORMDATA paper;
        if (!ChooseDefaultPaper(paper, orientation))
            throw std::runtime_error("the default paper is not in the catalogue");
        app.persons = 1000;
        doc.SetAppServices(&app);
        UsePaper(doc, paper);
        doc.Merge().dataMerge = 1;
        doc.Merge().severalPersons = 1;
        for (auto& card : doc.FrontCards())
            BuildSampleCard(*card, doc.GetCardSize(card.get()), 0xE0C8F0);
        view.host.persons.assign(1000, "A");
        view.frame = FramePrintSettings{kFrameSolid, 1, 0, 1};
    }
    CKadri7Doc doc;
    FakeApp app;
    FakeView view{doc};
    DocumentRenderer renderer{doc, &view};
};

void SheetsToPdf(benchmark::State& state, int32_t printDirect)
{
    Profile::User().WriteInt("Config", "PrintDirect", printDirect);
    SampleSheet sample;
    const int32_t sheets = int32_t(state.range(0));
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "kadri-bench-sheets.pdf";
    double afterTenth = 0.0, afterLast = 0.0, bytes = 0.0, seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PrintOutput output;
        if (!output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "bench"})) {
            state.SkipWithError("cannot open the PDF");
            return;
        }
        // The first ten sheets, then the rest: resident memory after each.
        PrintSheets(sample.renderer, sample.doc, sample.view, output, 10, 1);
        afterTenth = StatusMiB("VmRSS");
        output.NewPage();
        PrintSheets(sample.renderer, sample.doc, sample.view, output, sheets - 10, 1);
        afterLast = StatusMiB("VmRSS");
        output.End();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes = double(std::filesystem::file_size(pdf));
    }
    std::filesystem::remove(pdf);
    state.counters["ms_per_sheet"] = seconds * 1000.0 / (double(state.iterations()) * sheets);
    state.counters["rss_after_10_MiB"] = afterTenth;
    state.counters["rss_after_last_MiB"] = afterLast;
    state.counters["peak_MiB"] = StatusMiB("VmHWM");
    state.counters["pdf_MiB"] = bytes / (1 << 20);
}

void BM_SheetsToPdfBanded(benchmark::State& state) { SheetsToPdf(state, 0); }
void BM_SheetsToPdfDirect(benchmark::State& state) { SheetsToPdf(state, 1); }
BENCHMARK(BM_SheetsToPdfDirect)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SheetsToPdfBanded)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// The current card in card view, as the editing view draws it at a zoom.
void BM_CardToScreen(benchmark::State& state)
{
    SampleSheet sample;
    sample.view.sheetView = 0;
    sample.view.currentCard = sample.doc.FrontCards().front().get();
    const DPoint size = sample.doc.GetCardSize(sample.view.currentCard);
    const int32_t dpi = int32_t(96 * state.range(0) / 100);
    QImage image(MulDiv(TruncToInt(size.x), dpi, 254), MulDiv(TruncToInt(size.y), dpi, 254), QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        GdiDC dc(image);
        SetSheetMapping(dc, size.x, size.y);
        sample.renderer.DrawCardBackground(dc, sample.view.currentCard, sample.view.GetHost());
        sample.renderer.DrawSheet(dc);
    }
    state.counters["pixels"] = double(image.width()) * image.height();
    state.counters["peak_MiB"] = StatusMiB("VmHWM");
}
BENCHMARK(BM_CardToScreen)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

