/*
 * Sends one line over the control connection and gathers the reply until a complete line with RPRT
 * is in, within ten seconds overall.
 */
#include "support/Rigctld.h"

#include <QDeadlineTimer>

bool Rigctld::command(const QString& line)
{
    if (!controlReady())
        return false;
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
    // Holds the daemon's reply after a success too.
    m_error = QString::fromLatin1(answer).trimmed();
    return answer.contains("RPRT 0");
}
