#include "rig/RigRules.h"

#include "core/SettingsStore.h"
#include "entry/ModeRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kEnabled = QStringLiteral("rig_enabled");
const QString kModel = QStringLiteral("rig_model");
const QString kPort = QStringLiteral("rig_port");
const QString kSpeed = QStringLiteral("rig_speed");
const QString kPollMs = QStringLiteral("rig_poll_ms");

} // namespace

QString RigFrequencyText(qint64 hz)
{
    if (hz < 0)
        hz = 0;
    return QStringLiteral("%1.%2.%3")
        .arg(hz / 1000000)
        .arg((hz / 1000) % 1000, 3, 10, QLatin1Char('0'))
        .arg(hz % 1000, 3, 10, QLatin1Char('0'));
}

QString FormModeOfHamlib(const QString& hamlibMode, const QString& shownMode, const QString& lastDigitalMode)
{
    const QString m = hamlibMode.toUpper();
    if (m == QLatin1String("USB") || m == QLatin1String("LSB"))
        return QStringLiteral("SSB");
    if (m == QLatin1String("CW") || m == QLatin1String("CWR"))
        return QStringLiteral("CW");
    if (m == QLatin1String("FM") || m == QLatin1String("FMN") || m == QLatin1String("WFM"))
        return QStringLiteral("FM");
    if (m == QLatin1String("AM") || m == QLatin1String("AMN") || m == QLatin1String("SAM"))
        return QStringLiteral("AM");
    if (m == QLatin1String("RTTY") || m == QLatin1String("RTTYR"))
        return QStringLiteral("RTTY");
    if (m.startsWith(QLatin1String("PKT"))) {
        // The radio's data mode carries any of the digital modes and cannot tell which: the one the
        // operator runs stays, and after a while in voice the last one run comes back. JT65 stands in
        // until the operator has picked one.
        if (IsDigitalMode(shownMode))
            return shownMode;
        return IsDigitalMode(lastDigitalMode) ? lastDigitalMode : QStringLiteral("JT65");
    }
    return {};
}

QString RigPortProblem(RigPortKind kind, const QString& port)
{
    switch (kind) {
    case RigPortKind::None:
    case RigPortKind::Other:
        return {};
    case RigPortKind::Serial:
        if (port.isEmpty())
            return QCoreApplication::translate(
                "RigRules", "Give the serial port of the radio, for example /dev/ttyUSB0.");
        if (!QFileInfo::exists(port))
            return QCoreApplication::translate("RigRules", "The serial port %1 does not exist.").arg(port);
        return {};
    case RigPortKind::Network: {
        const int colon = int(port.lastIndexOf(QLatin1Char(':')));
        bool ok = false;
        const int number = colon > 0 ? port.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || number < 1 || number > 65535)
            return QCoreApplication::translate(
                "RigRules", "Give the rigctld address as host:port, for example localhost:4532.");
        return {};
    }
    }
    return {};
}

RigSettings RigSettings::read(const SettingsStore& settings)
{
    RigSettings s;
    s.enabled = settings.read(kEnabled) == QLatin1String("1");
    s.model = settings.read(kModel).toInt();
    s.port = settings.read(kPort);
    s.speed = settings.read(kSpeed).toInt();
    bool ok = false;
    const int poll = settings.read(kPollMs).toInt(&ok);
    // Below 50 ms a serial radio cannot answer; a missing or broken value takes the usual second.
    s.pollMs = ok && poll >= 50 ? poll : 1000;
    return s;
}

void RigSettings::write(SettingsStore& settings) const
{
    settings.write(kEnabled, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    settings.write(kModel, QString::number(model));
    settings.write(kPort, port);
    settings.write(kSpeed, QString::number(speed));
    settings.write(kPollMs, QString::number(pollMs));
}
