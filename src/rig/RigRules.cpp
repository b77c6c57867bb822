/*
 * Translates between the radio, the entry form and the settings store. Frequency and mode
 * functions turn a reading into the form's text, RigPortProblem() judges a port text by how the
 * model is reached, and RigSettings moves its fields to and from the store. None of them keeps
 * state.
 */
#include "rig/RigRules.h"

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "entry/ModeRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString RigFrequencyText(qint64 hz)
{
    // A negative frequency is shown as "0.000.000".
    if (hz < 0)
        hz = 0;
    // The lower groups are padded to three digits, or the value would change: 7074000 splits into
    // 7, 74 and 0 and becomes "7.074.000".
    return QStringLiteral("%1.%2.%3")
        .arg(hz / 1000000)
        .arg((hz / 1000) % 1000, 3, 10, QLatin1Char('0'))
        .arg(hz % 1000, 3, 10, QLatin1Char('0'));
}

QString FormModeOfHamlib(const QString& hamlibMode, const QString& shownMode, const QString& lastDigitalMode)
{
    // Upper case first, so the comparisons below ignore the case of the reported name.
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
    // An unlisted mode gives an empty string, which tells the caller there is no mode to offer.
    return {};
}

// Expects trimmed text, as both dialogs pass it. Only the form of the address or the presence of
// the device is checked; nothing is opened or contacted here.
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
        // The last colon separates the port, so a host that itself contains colons keeps them. In
        // "localhost:4532" it is at 9 and the number is 4532; ":4532" has it at 0, leaves ok false
        // and is refused for lack of a host.
        const int colon = int(port.lastIndexOf(QLatin1Char(':')));
        bool ok = false;
        const int number = colon > 0 ? port.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || number < 1 || number > 65535)
            return QCoreApplication::translate(
                "RigRules", "Give the rigctld address as host:port, for example localhost:4532.");
        return {};
    }
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

// Must name the same keys as write(); a field added to one belongs in the other too, or it is lost
// between sessions.
RigSettings RigSettings::read(const SettingsStore& settings)
{
    RigSettings s;
    s.enabled = settings.get(Setting::RigEnabled);
    s.model = settings.get(Setting::RigModel);
    s.port = settings.get(Setting::RigPort);
    s.speed = settings.get(Setting::RigSpeed);
    s.pollMs = settings.get(Setting::RigPollMs);
    return s;
}

void RigSettings::write(SettingsStore& settings) const
{
    settings.set(Setting::RigEnabled, enabled);
    settings.set(Setting::RigModel, model);
    settings.set(Setting::RigPort, port);
    settings.set(Setting::RigSpeed, speed);
    settings.set(Setting::RigPollMs, pollMs);
}
