/*
 * Sorts modes by name into digital, CW or RTTY, and the rest, and derives both reports from that.
 */
#include "entry/ModeRules.h"

#include <QStringList>

bool IsDigitalMode(const QString& mode)
{
    static const QStringList digital{
        QStringLiteral("FT8"),    QStringLiteral("FT4"),   QStringLiteral("MSK144"), QStringLiteral("Q65"),
        QStringLiteral("JT65"),   QStringLiteral("JT4"),   QStringLiteral("JT9"),    QStringLiteral("FST4"),
        QStringLiteral("FSK441"), QStringLiteral("ISCAT"), QStringLiteral("PSK31"),  QStringLiteral("PSK63"),
    };
    // The whole name must match: " ft8 " is digital, "FT8x" is not.
    return digital.contains(mode.trimmed(), Qt::CaseInsensitive);
}

QString ProposedReport(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m == QLatin1String("CW") || m == QLatin1String("RTTY"))
        return QStringLiteral("599");
    if (IsDigitalMode(m))
        return QString();
    return QStringLiteral("59");
}

QString QuickReport(const QString& mode)
{
    // Only digital modes differ from the proposal, which is empty for them.
    return IsDigitalMode(mode) ? QStringLiteral("-10") : ProposedReport(mode);
}
