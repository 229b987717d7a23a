/*
 * Reads the first worksheet of an .xls file by running the helper program on a descriptor of the
 * file already opened here. The helper's standard output is collected inside a local Qt event
 * loop. A size check, a time limit or a cancel poll can end that loop early by killing the helper.
 * The collected bytes are then decoded into rows by xls_rows::Decode.
 */
#include "platform/outside/XlsReader.h"

#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/outside/XlsRows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <fcntl.h>

namespace {
constexpr const char* kHelperName = "kadri-xls";
constexpr int kCancelPollMs = 50;
} // namespace

std::filesystem::path XlsHelperPath()
{
    const std::filesystem::path beside =
        path_text::FromQt(QCoreApplication::applicationDirPath()) / kHelperName;
    std::error_code error;
    // The error_code form keeps a missing or unreadable folder from throwing; any failure falls
    // back to the build folder.
    if (std::filesystem::is_regular_file(beside, error))
        return beside;
    return std::filesystem::path(KADRI_HELPER_DIR) / kHelperName;
}

XlsReadOutcome ReadXlsFirstSheet(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows,
                                 const XlsReadOptions& options)
{
    rows.clear();
    // Only a regular file is read, refused at once otherwise (a FIFO would
    // hold the helper until the time limit). The helper reads the file this
    // program opened, by a name that holds no bytes of the path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFileForReading(workbook), &std::fclose);
    if (!file)
        return XlsReadOutcome::unreadable;
    const int fd = ::fileno(file.get());
    const std::filesystem::path helper = options.helper.empty() ? XlsHelperPath() : options.helper;
    QProcess process;
    // Null input and null error output keep the helper from waiting on input or filling a pipe
    // that nothing reads.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    std::string received;
    bool tooLarge = false, timedOut = false, cancelled = false;

    QEventLoop loop;
    QTimer limit, poll;
    limit.setSingleShot(true);
    const auto stop = [&] {
        process.kill();
        loop.quit();
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        received += process.readAllStandardOutput().toStdString();
        // Checked as data arrives, so a runaway helper is killed once it passes kMaxBytes rather
        // than filling memory.
        if (received.size() > xls_rows::kMaxBytes) {
            tooLarge = true;
            stop();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a failed start quits here; a crash is followed by finished, which quits the loop.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        stop();
    });
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (options.cancelled && options.cancelled()) {
            cancelled = true;
            stop();
        }
    });

    // Runs in the child before exec: clearing close-on-exec keeps the descriptor open in the
    // helper, which opens it as /dev/fd/N.
    process.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
    process.start(path_text::ForQt(helper), {QStringLiteral("/dev/fd/%1").arg(fd)});
    if (!process.waitForStarted(10000))
        return XlsReadOutcome::noHelper;
    limit.start(options.timeLimitMs);
    poll.start(kCancelPollMs);
    // If the helper had already finished, the loop would wait for nothing until the time limit.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    // Output still buffered when the loop ended is gathered before decoding.
    received += process.readAllStandardOutput().toStdString();
    // A cancel outranks a time-out, and both outrank a read that failed.
    if (cancelled)
        return XlsReadOutcome::cancelled;
    if (timedOut)
        return XlsReadOutcome::timedOut;
    if (tooLarge || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !xls_rows::Decode(received, rows)) {
        rows.clear();
        return XlsReadOutcome::unreadable;
    }
    return XlsReadOutcome::read;
}
