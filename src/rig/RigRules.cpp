#include "rig/RigRules.h"

#include "core/SettingsStore.h"

#include <QFileInfo>
#include <QStringList>

#include <array>

namespace {

const QString kEnabled = QStringLiteral("rig_enabled");
const QString kModel = QStringLiteral("rig_model");
const QString kPort = QStringLiteral("rig_port");
const QString kSpeed = QStringLiteral("rig_speed");
const QString kPollMs = QStringLiteral("rig_poll_ms");

struct Band {
    qint64 low;
    qint64 high;
    const char* name;
};

// The amateur bands of the three IARU regions together, edges in Hz.
constexpr std::array<Band, 26> kBands{{
    {135700, 137800, "2190m"},         {472000, 479000, "630m"},
    {1800000, 2000000, "160m"},        {3500000, 4000000, "80m"},
    {5060000, 5450000, "60m"},         {7000000, 7300000, "40m"},
    {10100000, 10150000, "30m"},       {14000000, 14350000, "20m"},
    {18068000, 18168000, "17m"},       {21000000, 21450000, "15m"},
    {24890000, 24990000, "12m"},       {28000000, 29700000, "10m"},
    {40000000, 45000000, "8m"},        {50000000, 54000000, "6m"},
    {54000001, 69900000, "5m"},        {70000000, 71000000, "4m"},
    {144000000, 148000000, "2m"},      {222000000, 225000000, "1.25m"},
    {420000000, 450000000, "70cm"},    {902000000, 928000000, "33cm"},
    {1240000000, 1300000000, "23cm"},  {2300000000, 2450000000, "13cm"},
    {3300000000, 3500000000, "9cm"},   {5650000000, 5925000000, "6cm"},
    {10000000000, 10500000000, "3cm"}, {24000000000, 24250000000, "1.25cm"},
}};

bool isDigital(const QString& mode)
{
    static const QStringList digital{QStringLiteral("FSK441"), QStringLiteral("ISCAT"),
                                     QStringLiteral("JT65"), QStringLiteral("PSK31"),
                                     QStringLiteral("PSK63")};
    return digital.contains(mode);
}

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

QString BandOfFrequency(qint64 hz)
{
    for (const Band& b : kBands)
        if (hz >= b.low && hz <= b.high)
            return QLatin1String(b.name);
    return {};
}

QString FormModeOfHamlib(const QString& hamlibMode, const QString& shownMode)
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
    if (m == QLatin1String("PKTUSB") || m == QLatin1String("PKTLSB") || m == QLatin1String("PKTFM")) {
        // The radio's data mode carries any of the digital modes; the WSJT family is what runs on
        // VHF, so JT65 stands in until the operator picks another.
        return isDigital(shownMode) ? shownMode : QStringLiteral("JT65");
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
            return QStringLiteral("Give the serial port of the radio, for example /dev/ttyUSB0.");
        if (!QFileInfo::exists(port))
            return QStringLiteral("The serial port %1 does not exist.").arg(port);
        return {};
    case RigPortKind::Network: {
        const int colon = int(port.lastIndexOf(QLatin1Char(':')));
        bool ok = false;
        const int number = colon > 0 ? port.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || number < 1 || number > 65535)
            return QStringLiteral("Give the rigctld address as host:port, for example localhost:4532.");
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
