/*
 * Asks the daemon for its position and returns the first line of the reply as a number, or nothing
 * on failure.
 */
#include "support/Rotctld.h"

#include <QDeadlineTimer>

std::optional<double> Rotctld::azimuth()
{
    if (!controlReady())
        return std::nullopt;
    // Bytes left from an earlier answer would count towards the two lines awaited below.
    m_control.readAll();
    m_control.write("p\n");
    m_control.flush();
    QByteArray answer;
    const QDeadlineTimer deadline(10000);
    // The answer is two lines: azimuth and elevation.
    while (answer.count('\n') < 2) {
        // The limit covers the whole answer, not each read.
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
