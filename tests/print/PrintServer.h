#pragma once
// A print server of the test's own: cupsd with its configuration, spool and
// state in a temporary folder, listening on a free local port, with one
// queue ("kadri-test") made from the fixture PPD that writes into
// /dev/null. The process's CUPS client is pointed at it while it runs.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrintServer {
public:
    PrintServer() = default;
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Starts the server and adds the queue; false (with the reason) when
    // cupsd cannot run here.
    bool Start(QString& reason);
    // Stops the server; the client then finds no server at that address.
    void Stop();
    // Removes the queue.
    bool RemoveQueue();
    QString Address() const;

    static constexpr const char* kQueue = "kadri-test";

private:
    bool RunAdmin(const QStringList& arguments, QString& output);

    QTemporaryDir m_dir;
    QProcess m_daemon;
    quint16 m_port = 0;
};

// A local port where nothing listens at the moment.
quint16 FreeLocalPort();

// Points the process's CUPS client at an address (host:port or a path).
void UsePrintServer(const QString& address);
