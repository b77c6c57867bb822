/*
 * Runs a daemon as a child process and keeps a TCP connection to it. The port is chosen once, at
 * construction, so a restart keeps the address. start() launches the program and tries to connect
 * until that works or time runs out; the connection that succeeds stays open as m_control.
 * Failures leave their reason in m_error.
 */
#include "support/HamlibDaemon.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <utility>

HamlibDaemon::HamlibDaemon(QString program, QStringList extraArgs)
    : m_program(std::move(program)), m_extraArgs(std::move(extraArgs))
{
    // Listening on port 0 makes the system pick a free port; the probe releases it when the
    // constructor ends, so the daemon can bind it.
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
}

HamlibDaemon::~HamlibDaemon()
{
    kill();
}

QString HamlibDaemon::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool HamlibDaemon::start()
{
    // A daemon still running from an earlier start() would hold the port.
    kill();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test program that crashes must not leave the daemon behind: it would hold CTest's output
    // pipe open, and CTest would wait for it forever.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(m_program,
                    QStringList{QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                                QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)} +
                        m_extraArgs);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_program + QStringLiteral(" did not start: ") + m_process.errorString();
        return false;
    }
    // The daemon listens a moment after it starts.
    const QDeadlineTimer deadline(15000);
    // A refused attempt is normal while the daemon is still opening its port, so it is tried again
    // after 50 ms.
    while (!deadline.hasExpired()) {
        if (connectControl())
            return true;
        if (m_process.state() != QProcess::Running) {
            m_error = m_program + QStringLiteral(" ended at start");
            return false;
        }
        QThread::msleep(50);
    }
    m_error = m_program + QStringLiteral(" does not answer on ") + address();
    return false;
}

bool HamlibDaemon::connectControl()
{
    // Returns the socket to the unconnected state, which connectToHost() needs.
    m_control.abort();
    m_control.connectToHost(QHostAddress::LocalHost, m_port);
    return m_control.waitForConnected(1000);
}

bool HamlibDaemon::controlReady()
{
    if (m_control.state() == QAbstractSocket::ConnectedState || connectControl())
        return true;
    m_error = QStringLiteral("no connection to ") + m_program;
    return false;
}

void HamlibDaemon::kill()
{
    m_control.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waits for the process to be gone, so that start() can launch it again at once.
        m_process.waitForFinished(5000);
    }
}
