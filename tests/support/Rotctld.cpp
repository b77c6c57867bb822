#include "support/Rotctld.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

Rotctld::Rotctld(QString conf) : m_conf(std::move(conf))
{
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
}

Rotctld::~Rotctld()
{
    kill();
}

QString Rotctld::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool Rotctld::start()
{
    kill();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test program that crashes must not leave the daemon behind (CTest would wait on its pipe).
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList args{QStringLiteral("-m"),        QStringLiteral("1"),  QStringLiteral("-T"),
                     QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)};
    if (!m_conf.isEmpty())
        args << QStringLiteral("-C") << m_conf;
    m_process.start(QStringLiteral("rotctld"), args);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("rotctld did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (connectControl())
            return true;
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("rotctld ended at start");
            return false;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("rotctld does not answer on ") + address();
    return false;
}

bool Rotctld::connectControl()
{
    m_control.abort();
    m_control.connectToHost(QHostAddress::LocalHost, m_port);
    return m_control.waitForConnected(1000);
}

void Rotctld::kill()
{
    m_control.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<double> Rotctld::azimuth()
{
    if (m_control.state() != QAbstractSocket::ConnectedState && !connectControl()) {
        m_error = QStringLiteral("no connection to rotctld");
        return std::nullopt;
    }
    m_control.readAll();
    m_control.write("p\n");
    m_control.flush();
    QByteArray answer;
    const QDeadlineTimer deadline(10000);
    // The answer is two lines: azimuth and elevation.
    while (answer.count('\n') < 2) {
        if (deadline.hasExpired() || !m_control.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = QStringLiteral("rotctld gave no position");
            return std::nullopt;
        }
        answer += m_control.readAll();
    }
    bool ok = false;
    const double az = answer.split('\n').first().trimmed().toDouble(&ok);
    if (!ok) {
        m_error = QString::fromLatin1(answer).trimmed();
        return std::nullopt;
    }
    return az;
}
