// Tagging the subset fonts' names of a PDF of 1,000 pages as Qt's writer
// makes it (about 10 MiB: Japanese text in two faces and a small picture of
// noise a page, written once through QPdfWriter, the writer behind
// PrintOutput's PDF destination). InMemory: the bytes in, the mended bytes
// out. File: the file read, mended, written whole beside itself (with its
// sync) and renamed over it, as PrintOutput::End does. Counters: the PDF's
// size (MiB).
//
// Measured here (shared machine, load 1-2): InMemory 3.3-4.2 ms, File
// 19-24 ms (10-13 ms of it CPU; the rest the write reaching the disc). The
// file is written from the bytes read and a new table, never a whole copy:
// a 10,000-person business-card print (DocumentPrint of
// business_card_print.cpp, 1,000 sheets, 10 MiB) peaks 3 MiB above the
// same print without the mend, where a mended copy in memory made it 12.
#include "bench/support/PeakMemory.h"
#include "platform/core/ByteStream.h"
#include "platform/core/WholeFile.h"
#include "platform/print/PdfSubsetNames.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

constexpr int32_t kPages = 1000;
// The files read are the benchmark's own, whatever their size.
constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

std::filesystem::path PdfPath(const char* what)
{
    return std::filesystem::temp_directory_path() /
           ("kadri-bench-subset-names-" + std::to_string(getpid()) + "-" + what + ".pdf");
}

// The PDF as Qt writes it; empty when it could not be written.
const std::vector<uint8_t>& QtPdf()
{
    static const std::vector<uint8_t> bytes = [] {
        const std::filesystem::path pdf = PdfPath("qt");
        {
            QPdfWriter writer(QString::fromStdString(pdf.string()));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            QImage noise(84, 84, QImage::Format_RGB32);
            QRandomGenerator random(5);
            for (int32_t page = 0; page < kPages; ++page) {
                if (page > 0)
                    writer.newPage();
                int32_t y = 200;
                for (const char* family : {"IPAMincho", "IPAGothic"}) {
                    QFont font(family);
                    font.setPixelSize(50);
                    painter.setFont(font);
                    painter.drawText(QPoint(100, y += 100), QStringLiteral("株式会社見本 第%1頁 東京都千代田区").arg(page));
                }
                for (int32_t row = 0; row < noise.height(); ++row)
                    for (int32_t x = 0; x < noise.width(); ++x)
                        noise.setPixel(x, row, random.generate() | 0xFF000000u);
                painter.drawImage(QRect(100, 500, 400, 400), noise);
            }
        }
        std::vector<uint8_t> written;
        try {
            written = ReadWholeFile(pdf, kAnySize);
        } catch (const std::exception&) {
        }
        std::filesystem::remove(pdf);
        return written;
    }();
    return bytes;
}

void InMemory(benchmark::State& state)
{
    const std::vector<uint8_t>& pdf = QtPdf();
    if (!MendSubsetFonts(pdf)) {
        state.SkipWithError("the PDF has no names to tag");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MendSubsetFonts(pdf));
    state.counters["pdf_MiB"] = double(pdf.size()) / (1024.0 * 1024.0);
}

void File(benchmark::State& state)
{
    const std::vector<uint8_t>& pdf = QtPdf();
    const std::filesystem::path path = PdfPath("file");
    for (auto _ : state) {
        state.PauseTiming();
        const bool written = WriteFileAtomically(path, pdf);
        state.ResumeTiming();
        if (!written || !MendSubsetFontsInFile(path)) {
            state.SkipWithError("the PDF could not be mended");
            break;
        }
    }
    std::filesystem::remove(path);
    state.counters["pdf_MiB"] = double(pdf.size()) / (1024.0 * 1024.0);
}

// A PDF of pictures as a photo card makes one (60 pages, each with its own
// 1500 x 1500 picture of noise, about 140 MiB), written straight to its
// file, then mended by mend. Counters: its size and how far the mend raised
// the process's resident memory (MiB).
void MendLargeFile(benchmark::State& state, const std::function<bool(const std::filesystem::path&)>& mend)
{
    const std::filesystem::path path = PdfPath("large");
    {
        QPdfWriter writer(QString::fromStdString(path.string()));
        writer.setResolution(300);
        QPainter painter(&writer);
        QFont font("IPAMincho");
        font.setPixelSize(50);
        painter.setFont(font);
        QImage noise(1500, 1500, QImage::Format_RGB32);
        QRandomGenerator random(5);
        for (int32_t page = 0; page < 60; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPoint(100, 200), QStringLiteral("写真の名刺 第%1頁").arg(page));
            for (int32_t row = 0; row < noise.height(); ++row)
                for (int32_t x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, row, random.generate() | 0xFF000000u);
            painter.drawImage(QRect(100, 300, 1500, 1500), noise);
        }
    }
    double raised = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const double before = PeakMiB();
        state.ResumeTiming();
        if (!mend(path)) {
            state.SkipWithError("the PDF could not be mended");
            break;
        }
        raised = std::max(raised, PeakMiB() - before);
    }
    state.counters["pdf_MiB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["raised_MiB"] = raised;
    std::filesystem::remove(path);
}

// The file mended through, a window at a time.
void LargeFile(benchmark::State& state) { MendLargeFile(state, [](const std::filesystem::path& path) { return MendSubsetFontsInFile(path); }); }

// For comparison, the file read whole, mended in memory and written whole,
// as the mend of a file once did.
void LargeFileReadWhole(benchmark::State& state)
{
    MendLargeFile(state, [](const std::filesystem::path& path) {
        const std::optional<std::vector<uint8_t>> mended = MendSubsetFonts(ReadWholeFile(path, kAnySize));
        return mended && WriteFileAtomically(path, *mended);
    });
}

} // namespace

BENCHMARK(InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(File)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeFileReadWhole)->Iterations(1)->Unit(benchmark::kMillisecond);
