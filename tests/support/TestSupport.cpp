/*
 * Shared test helpers: hex conversion, archive round trips in memory, and work run in a forked
 * child that reports its outcome and memory growth through a pipe. It also installs a one-call
 * seccomp filter and mounts a tiny tmpfs in private namespaces. Other helpers make scratch folders
 * and run external programs through QProcess with a readable account of failures.
 */
#include "tests/support/TestSupport.h"

#include "platform/core/Archive.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Lets gtest print QString values, in quotes, in failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace test_support {

// Reads pairs of hex digits, skipping whitespace anywhere; "0a 1F" gives {0x0A, 0x1F}. Throws on
// any other character or an odd digit count.
std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    int nibble = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::invalid_argument("not a hex digit");
        // toupper makes 'a'..'f' count the same as 'A'..'F'.
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (nibble < 0) {
            nibble = value;
        } else {
            bytes.push_back(uint8_t(nibble * 16 + value));
            nibble = -1;
        }
    }
    if (nibble >= 0)
        throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char buffer[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Four bytes hold two digits and the terminator; {0x0A, 0x1F} gives "0A 1F".
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
        if (i)
            text += ' ';
        text += buffer;
    }
    return text;
}

std::vector<uint8_t> StoreToBytes(const std::function<void(Archive&)>& fn, int32_t fileVersion)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test.kd5");
    // The version is set before fn runs, so fn stores or loads as that file version would.
    ar.SetFileVersion(fileVersion);
    fn(ar);
    return stream.TakeBytes();
}

void LoadFromBytes(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& fn, int32_t fileVersion)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    ar.SetFileVersion(fileVersion);
    fn(ar);
}

namespace {
int64_t PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kilobytes.
    return int64_t(usage.ru_maxrss) * 1024;
}

void WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // Loops over partial writes; an error or a zero-byte write ends it silently.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0)
            return;
        bytes += n;
        size -= std::size_t(n);
    }
}
} // namespace

bool LimitFileSize(uint64_t bytes)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // process. Setting the soft and hard limits equal keeps an unprivileged process from raising
    // it again.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

ChildRun RunInChild(const std::function<std::string()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {-1, "no pipe"};
    // Flushing before fork keeps buffered stdio output from being written by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // A new process starts its peak at what it has.
        const int64_t start = PeakResidentBytes();
        std::string outcome;
        try {
            // Exceptions become the outcome text, so the child always reaches its report and
            // _exit(0).
            outcome = work();
        } catch (const std::exception& e) {
            outcome = std::string("exception: ") + e.what();
        } catch (...) {
            outcome = "unknown exception";
        }
        const int64_t growth = PeakResidentBytes() - start;
        // The pipe carries the eight bytes of growth first, then the outcome text until the pipe
        // closes.
        WriteAll(fds[1], &growth, sizeof growth);
        WriteAll(fds[1], outcome.data(), outcome.size());
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return {-1, "no fork"};
    }
    std::string reply;
    char buffer[4096];
    // Reads until end of file, which comes once the child closes its write end, since the parent
    // closed its own copy above.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        reply.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal, a nonzero status or a reply shorter than the growth field fails the run with
    // growth -1; a child killed by SIGKILL reports "signal 9".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.size() < sizeof(int64_t))
        return {-1, WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit status " + std::to_string(WEXITSTATUS(status))};
    ChildRun run;
    // memcpy reads the growth without assuming the string's buffer is aligned for int64_t.
    std::memcpy(&run.peakGrowthBytes, reply.data(), sizeof run.peakGrowthBytes);
    run.outcome = reply.substr(sizeof run.peakGrowthBytes);
    return run;
}

ChildRun RunInChildUnlessHung(const std::function<std::string()>& work)
{
    ChildRun run = RunInChild([&] {
        ::alarm(unsigned(kHangGuardMs / 1000));
        return work();
    });
    if (run.peakGrowthBytes < 0 && run.outcome == "signal " + std::to_string(SIGALRM))
        run.outcome = "hung: still at work after " + std::to_string(kHangGuardMs / 1000) + " s";
    return run;
}

bool ForbidSystemCall(long number)
{
    // Loads the architecture; anything other than x86-64 is allowed. Otherwise it loads the call
    // number and kills the process when it equals number, allowing every other call.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{uint16_t(sizeof program / sizeof program[0]), program};
    // An unprivileged process may install a seccomp filter only with no-new-privileges set; the
    // filter cannot be removed and is inherited by children.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

std::filesystem::path OutputFolder()
{
    std::filesystem::path folder = KADRI_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path FreshFolder(const std::string& name)
{
    const auto folder = OutputFolder() / "scratch" / name;
    // Removing the folder first drops whatever an earlier run left in it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

bool MountSmallTmpfs(const std::filesystem::path& folder)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    // A new user namespace lets an unprivileged process mount; its own uid and gid are then mapped
    // to root inside it.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    auto write = [](const char* path, const std::string& text) {
        const int fd = open(path, O_WRONLY);
        const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (fd >= 0)
            close(fd);
        return ok;
    };
    // Writing "deny" to setgroups must come before an unprivileged gid_map write; its result is
    // not checked.
    write("/proc/self/setgroups", "deny");
    return write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

int RunOnSmallTmpfs(const std::filesystem::path& folder, const std::function<int()>& body)
{
    // The namespace change happens in a forked child, so the test program itself keeps its mounts.
    const pid_t pid = fork();
    if (pid == 0) {
        if (!MountSmallTmpfs(folder))
            _exit(100);
        int code = 99; // an exception: nothing else of the test program may run here
        try {
            code = body();
        } catch (...) {
        }
        // Exit codes 100 and above are taken: 100 means the mount failed. Only the low eight bits
        // of body's result reach the parent.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal, a failed mount or any code from 100 up gives -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) >= 100)
        return -1;
    return WEXITSTATUS(status);
}

namespace {
// The last lines of a program's output, enough to see why it failed.
std::string Tail(const QByteArray& text)
{
    // Keeps the last 4000 bytes, marked with an ellipsis when cut.
    constexpr qsizetype kShown = 4000;
    return text.size() <= kShown ? text.toStdString() : "…" + text.right(kShown).toStdString();
}
} // namespace

// Names the program, then how it ended, then whatever it wrote to its output and its errors.
std::string ProgramRun::Account() const
{
    std::string account = program.toStdString();
    if (!started)
        account += " did not start";
    else if (crashed)
        account += " crashed";
    else
        account += " ended with exit code " + std::to_string(exitCode);
    if (!output.isEmpty())
        account += "\n--- its output:\n" + Tail(output);
    if (!errors.isEmpty())
        account += "\n--- its errors:\n" + Tail(errors);
    return account;
}

ProgramRun RunToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run{program};
    // Waits with no timeout; a program that cannot start leaves QProcess's error text in errors.
    run.started = process.waitForStarted(-1);
    if (!run.started) {
        run.errors = process.errorString().toUtf8();
        return run;
    }
    // Both streams are read only after the program ends, each as a whole.
    process.waitForFinished(-1);
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

ProgramRun RunChecked(const QString& program, const QStringList& arguments)
{
    ProgramRun run = RunToEnd(program, arguments);
    // The failure is non-fatal; the run is returned so the caller can still look at it.
    if (!run.Succeeded())
        ADD_FAILURE() << run.Account();
    return run;
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    // Output is decoded as UTF-8.
    return QString::fromUtf8(RunChecked(program, arguments).output);
}

std::string ToolOutput(const QString& program, const QStringList& arguments)
{
    // Output is returned as raw bytes, with no decoding.
    return RunChecked(program, arguments).output.toStdString();
}

} // namespace test_support
