#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

class Archive;

// Lets GoogleTest print QString values.
void PrintTo(const QString& text, std::ostream* os);

namespace test_support {
// How long a wait for an event (a window shown, a server answering, a tip
// shown after its delay) may last before the test calls it a hang: far
// beyond what the busiest machine takes, so that only a hang reaches it.
inline constexpr int kHangGuardMs = 120000;

// Bytes from a string of hex pairs; spaces are ignored ("FF FF 09 00").
std::vector<uint8_t> Hex(const std::string& hex);
// Hex text of bytes, for readable failures.
std::string ToHex(const std::vector<uint8_t>& bytes);
// The bytes an archive stores through fn.
std::vector<uint8_t> StoreToBytes(const std::function<void(Archive&)>& fn, int32_t fileVersion = 0x7500);
// Loads bytes through fn with an archive named "test.kd5".
void LoadFromBytes(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& fn,
                   int32_t fileVersion = 0x7500);

// Runs work in a forked child process and reports how far the child's peak
// resident memory rose above what it had at the start, with the text work
// returned. A child that dies gives a growth of -1 and an outcome naming the
// signal or exit status. Nothing work changes reaches this process.
struct ChildRun {
    int64_t peakGrowthBytes = -1;
    std::string outcome;
};
ChildRun RunInChild(const std::function<std::string()>& work);
// RunInChild for work that must not wait for ever: a child still at work
// after the hang guard is ended, and its outcome says that it hung.
ChildRun RunInChildUnlessHung(const std::function<std::string()>& work);
// For work in a child: from now on the system call of that number kills the
// process (signal 31). False when the filter could not be installed.
bool ForbidSystemCall(long number);
// For work in a child: no file may grow past bytes, and a write beyond
// fails instead of ending the process. False when the limit cannot be set.
bool LimitFileSize(uint64_t bytes);

// A fresh empty folder under the test output folder.
std::filesystem::path FreshFolder(const std::string& name);
// The output folder for pictures the tests write for people to look at.
std::filesystem::path OutputFolder();
// For work in a child: a private mount of a 64 KiB tmpfs on folder (own
// user and mount namespaces, so no privileges are needed). False when the
// namespace cannot be made.
bool MountSmallTmpfs(const std::filesystem::path& folder);
// Runs body in a child process with a private mount of a 64 KiB tmpfs on
// folder (MountSmallTmpfs). Returns the child's exit code, or -1 when the
// namespace cannot be made.
int RunOnSmallTmpfs(const std::filesystem::path& folder, const std::function<int()>& body);
// How a program run to its end ended, with what it wrote.
struct ProgramRun {
    QString program;
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    // Started, and ended by itself with exit code 0.
    bool Succeeded() const { return started && !crashed && exitCode == 0; }
    // Started, and ended by itself with any exit code.
    bool Ended() const { return started && !crashed; }
    // How it ended, with the end of what it wrote: for failure messages.
    std::string Account() const;
};
// Starts a program and waits until it ends, however long it takes: the
// test's own time limit (CTest's) is the only one.
ProgramRun RunToEnd(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
// RunToEnd for a program that must succeed: a run that does not start,
// crashes or ends with an exit code other than 0 fails the test, saying so.
ProgramRun RunChecked(const QString& program, const QStringList& arguments);
// What a program that must succeed wrote to its output (RunChecked).
QString RunTool(const QString& program, const QStringList& arguments);
// RunTool's output as bytes, for comparing with UTF-8 strings.
std::string ToolOutput(const QString& program, const QStringList& arguments);
} // namespace test_support
