#include "support/Rigctld.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

Rigctld::Rigctld()
{
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
}

Rigctld::~Rigctld()
{
    kill();
}

QString Rigctld::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool Rigctld::start()
{
    kill();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test program that crashes must not leave the daemon behind: it would hold CTest's output
    // pipe open, and CTest would wait for it forever.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral("rigctld"),
                    {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                     QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)});
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("rigctld did not start: ") + m_process.errorString();
        return false;
    }
    // The daemon listens a moment after it starts.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (connectControl())
            return true;
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("rigctld ended at start");
            return false;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("rigctld does not answer on ") + address();
    return false;
}

bool Rigctld::connectControl()
{
    m_control.abort();
    m_control.connectToHost(QHostAddress::LocalHost, m_port);
    return m_control.waitForConnected(1000);
}

void Rigctld::kill()
{
    m_control.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool Rigctld::command(const QString& line)
{
    if (m_control.state() != QAbstractSocket::ConnectedState && !connectControl()) {
        m_error = QStringLiteral("no connection to rigctld");
        return false;
    }
    m_control.write(line.toLatin1() + '\n');
    m_control.flush();
    QByteArray answer;
    const QDeadlineTimer deadline(10000);
    while (!answer.contains("RPRT") || !answer.endsWith('\n')) {
        if (deadline.hasExpired() || !m_control.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = QStringLiteral("rigctld gave no answer to ") + line;
            return false;
        }
        answer += m_control.readAll();
    }
    m_error = QString::fromLatin1(answer).trimmed();
    return answer.contains("RPRT 0");
}
