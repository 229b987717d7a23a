/*
 * Runs a private cupsd for tests and points this process's CUPS client at it. Start checks that
 * both programs exist, takes a free loopback port, builds the folder layout and two configuration
 * files in the temporary folder, and launches the daemon. It then polls the port until the server
 * answers, adds the queue with lpadmin and sets it as the default. RemoveQueue and the lpadmin
 * calls inside Start need the server to be running, since lpadmin reaches it through Address.
 * Stop, also run by the destructor, ends the daemon.
 */
#include "tests/print/PrintServer.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cups/cups.h>
#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* kDaemon = "/usr/sbin/cupsd";
constexpr const char* kAdmin = "/usr/sbin/lpadmin";

// True only when the file opens and every byte is written; a short write counts as failure.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Builds an IPv4 loopback address in network byte order; a port of 0 lets bind pick one.
sockaddr_in LocalAddress(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

// Binds to port 0 and reads back the port the kernel chose, then closes the socket, so the port is
// only known to be free at that moment. Returns 0 on any failure.
quint16 FreeLocalPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address = LocalAddress(0);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

namespace {

// A successful connect means something is listening on the port; the socket is closed straight
// away.
bool Answers(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in address = LocalAddress(port);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

} // namespace

// Sets both the environment variable, which child processes inherit, and cupsSetServer, which
// affects this process's later CUPS calls.
void UsePrintServer(const QString& address)
{
    const QByteArray text = address.toUtf8();
    setenv("CUPS_SERVER", text.constData(), 1);
    cupsSetServer(text.constData());
}

// Stops the daemon so that no cupsd outlives the object.
PrintServer::~PrintServer() { Stop(); }

QString PrintServer::Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

bool PrintServer::Start(QString& reason)
{
    if (!QFile::exists(kDaemon) || !QFile::exists(kAdmin)) {
        reason = "cupsd or lpadmin is not installed (scripts/install-deps.sh installs cups and cups-client)";
        return false;
    }
    // m_port is assigned inside the condition; a 0 from FreeLocalPort fails the start.
    if (!m_dir.isValid() || (m_port = FreeLocalPort()) == 0) {
        reason = "no temporary folder or free port";
        return false;
    }
    const QString root = m_dir.path();
    for (const char* sub : {"conf/ppd", "spool", "cache", "state", "tmp", "log"})
        QDir().mkpath(root + "/" + sub);
    // Listens only on loopback at the chosen port, with no authentication and every location
    // allowed, so lpadmin can add the queue without credentials.
    const QByteArray conf = QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                           "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                           "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                           "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           "  </Limit>\n</Policy>\n")
                                .arg(m_port)
                                .toUtf8();
    const QByteArray files = QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                            "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                                            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nFileDevice Yes\n")
                                 .arg(root)
                                 .toUtf8();
    if (!WriteText(root + "/conf/cupsd.conf", conf) || !WriteText(root + "/conf/cups-files.conf", files)) {
        reason = "cannot write the server's configuration";
        return false;
    }
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground so QProcess can track it and read its output.
    m_daemon.start(kDaemon, {"-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"});
    if (!m_daemon.waitForStarted(-1)) {
        reason = "cupsd does not start: " + m_daemon.errorString();
        return false;
    }
    // The server answers once it has read its configuration, or ends when
    // it cannot run here; only a hung server meets the guard.
    QElapsedTimer waited;
    waited.start();
    bool up = false;
    while (!up && m_daemon.state() == QProcess::Running && waited.elapsed() < test_support::kHangGuardMs) {
        up = Answers(m_port);
        if (!up)
            QThread::msleep(100);
    }
    if (!up) {
        // The reason depends on whether the daemon hung or exited; its merged output is appended.
        reason = m_daemon.state() == QProcess::Running ? "cupsd does not answer: " : "cupsd ended: ";
        reason += QString::fromUtf8(m_daemon.readAll());
        Stop();
        return false;
    }
    QString output;
    // -E enables the queue so it accepts jobs; the second call with -d makes it the default.
    if (!RunAdmin({"-p", kQueue, "-E", "-v", "file:///dev/null", "-P",
                   QStringLiteral(KADRI_FIXTURES_DIR "/print/test-queue.ppd")},
                  output) ||
        !RunAdmin({"-d", kQueue}, output)) {
        reason = "lpadmin cannot add the queue: " + output;
        Stop();
        return false;
    }
    UsePrintServer(Address());
    return true;
}

bool PrintServer::RunAdmin(const QStringList& arguments, QString& output)
{
    // -h directs lpadmin at this server instead of the default one.
    const test_support::ProgramRun admin = test_support::RunToEnd(kAdmin, QStringList{"-h", Address()} + arguments);
    output = QString::fromStdString(admin.Account());
    return admin.Succeeded();
}

bool PrintServer::RemoveQueue()
{
    QString output;
    return RunAdmin({"-x", kQueue}, output);
}

void PrintServer::Stop()
{
    // Does nothing if the daemon is not running, so a Stop followed by the destructor ends it only
    // once.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    // Escalates to kill only when the daemon ignores terminate for the whole guard time.
    if (!m_daemon.waitForFinished(test_support::kHangGuardMs)) {
        m_daemon.kill();
        m_daemon.waitForFinished(-1);
    }
}
