// A PDF job writes beside its file and gives it the name only when the PDF
// is whole: a job that runs out of room (a file-size limit, a full disk), is
// thrown away or must not replace a file there fails and leaves the file of
// that name as it was, with no other file left behind.
#include "platform/core/ByteStream.h"
#include "platform/print/PrintOutput.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

int32_t PdfPages(const fs::path& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)")
                                          .match(test_support::RunTool("pdfinfo", {QString::fromStdString(pdf.string())}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::size_t FilesIn(const fs::path& folder)
{
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

enum class Ending { end, abort };

// Prints pages of noise (about 100 KB each, which no compression shrinks)
// into pdf; the job's answer.
bool PrintNoise(const fs::path& pdf, int32_t pages, bool replace = true, Ending ending = Ending::end)
{
    PrintOutputOptions options{{}, pdf, QPageSize(QPageSize::A6), false, 150, "noise"};
    options.replacePdf = replace;
    PrintOutput output;
    if (!output.Begin(options))
        return false;
    QImage noise(180, 180, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int32_t page = 0; page < pages; ++page) {
        if (page > 0 && !output.NewPage())
            return false;
        for (int32_t y = 0; y < noise.height(); ++y)
            for (int32_t x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        output.DC().Painter().drawImage(QRect(0, 0, 500, 500), noise);
    }
    if (ending == Ending::abort) {
        output.Abort();
        return false;
    }
    return output.End();
}

TEST(PdfOutput, ReplacesAnOldFileOnlyWithAWholePdf)
{
    const fs::path folder = test_support::FreshFolder("pdf-output");
    const fs::path pdf = folder / "cards.pdf";
    ASSERT_TRUE(PrintNoise(pdf, 1));
    const std::vector<uint8_t> old = test_support::ReadFile(pdf);

    EXPECT_FALSE(PrintNoise(pdf, 2, true, Ending::abort));
    EXPECT_EQ(test_support::ReadFile(pdf), old) << "a job thrown away";
    EXPECT_FALSE(PrintNoise(pdf, 2, false));
    EXPECT_EQ(test_support::ReadFile(pdf), old) << "a job that must not replace";
    EXPECT_EQ(FilesIn(folder), 1u);

    const std::string outcome = test_support::RunInChild([&] {
        if (!test_support::LimitFileSize(20000))
            return std::string("no limit");
        return std::string(PrintNoise(pdf, 3) ? "printed" : "failed");
    }).outcome;
    EXPECT_EQ(outcome, "failed");
    EXPECT_EQ(test_support::ReadFile(pdf), old) << "under a file-size limit";
    EXPECT_EQ(FilesIn(folder), 1u);

    ASSERT_TRUE(PrintNoise(pdf, 3));
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_TRUE(PrintNoise(folder / "new.pdf", 1, false));
    EXPECT_EQ(PdfPages(folder / "new.pdf"), 1);
}

TEST(PdfOutput, AJobShowsNoFileWhileItWritesAndClearsWorkFilesOfEndedProcesses)
{
    const std::string running = ".kadri-print-" + std::to_string(::getppid()) + "-0";
    const std::string ended = ".kadri-print-" + std::to_string(test_support::EndedProcessId()) + "-4";
    for (const char* name : {"cards.pdf", "\x96\xbc\x8e\x68.pdf"}) {
        SCOPED_TRACE(name);
        const fs::path folder = test_support::FreshFolder("pdf-output-work");
        std::ofstream(folder / running) << "w";
        std::ofstream(folder / ended) << "w";
        PrintOutput output;
        ASSERT_TRUE(output.Begin({{}, folder / name, QPageSize(QPageSize::A6), false, 150, "work"}));
        output.DC().Painter().drawRect(QRect(10, 10, 200, 200));
        EXPECT_EQ(test_support::NamesIn(folder), std::set<std::string>{running}) << "while the job writes";
        ASSERT_TRUE(output.End());
        EXPECT_EQ(test_support::NamesIn(folder), (std::set<std::string>{running, name}));
        const std::vector<uint8_t> pdf = test_support::ReadFile(folder / name);
        EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + std::min<std::size_t>(pdf.size(), 5)), "%PDF-");
    }
}

TEST(PdfOutput, AFullDiskFailsTheJobAndKeepsTheOldFile)
{
    const fs::path folder = test_support::FreshFolder("pdf-output-full");
    const fs::path pdf = folder / "cards.pdf";
    // 0 the old file is intact, 1 the job reported success, 2 the old file
    // changed or another was left, 3 setting up failed.
    const int code = test_support::RunOnSmallTmpfs(folder, [&] {
        const std::vector<uint8_t> old{'o', 'l', 'd'};
        if (!WriteFileAtomically(pdf, old))
            return 3;
        if (PrintNoise(pdf, 3))
            return 1;
        return test_support::ReadFile(pdf) == old && FilesIn(folder) == 1 ? 0 : 2;
    });
    if (code < 0)
        GTEST_SKIP() << "no user namespaces here";
    EXPECT_EQ(code, 0);
}

} // namespace
