#include "digital/WsjtxContact.h"

#include "adif/AdifReader.h"
#include "core/TextForms.h"
#include "entry/ContactRow.h"
#include "geo/Locator.h"

#include <QRegularExpression>
#include <array>

namespace WsjtxContacts {

namespace {

// The free texts follow the entry form's rules: its fields never take a comma, and an apostrophe
// is saved as a blank.
QString freeText(QString text)
{
    text.remove(QLatin1Char(','));
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    return text.trimmed();
}

bool isSquare(const QString& text)
{
    static const QRegularExpression square(QStringLiteral("^[A-Ra-r]{2}[0-9]{2}$"));
    return square.match(text).hasMatch();
}

/// The position of a locator (six characters: its subsquare's centre) or of a four-character
/// square (its centre, as FT8 exchanges only the square). False when it is neither.
bool positionOf(const QString& text, double& lat, double& lon)
{
    if (Locator_Valid(text)) {
        Locator_LatLon(text.left(6).toUpper(), lat, lon);
        return true;
    }
    if (!isSquare(text))
        return false;
    const QString t = text.toUpper();
    lon = (t.at(0).unicode() - 'A') * 20.0 - 180.0 + (t.at(2).unicode() - '0') * 2.0 + 1.0;
    lat = (t.at(1).unicode() - 'A') * 10.0 - 90.0 + (t.at(3).unicode() - '0') + 0.5;
    return true;
}

/// The serial number of an exchange in the EU VHF contest form: the report and the serial
/// written together ("570012" for 57 and 12), "0" when the exchange holds none.
QString serialOf(const QString& exchange)
{
    static const QRegularExpression euVhf(QStringLiteral("(?:^|\\s)[1-5][1-9](\\d{4})(?:\\s|$)"));
    const QRegularExpressionMatch m = euVhf.match(exchange);
    return m.hasMatch() ? QString::number(m.captured(1).toInt()) : QStringLiteral("0");
}

void listMode(WsjtxContact& c, const QString& mode, const QString& submode)
{
    QString m = mode.trimmed().toUpper();
    const QString s = submode.trimmed().toUpper();
    // ADIF files FT4 and Q65 under MFSK; the mode list carries them by their own names.
    if (m == QLatin1String("MFSK") && !s.isEmpty())
        m = s;
    if (m.startsWith(QLatin1String("Q65")))
        m = QStringLiteral("Q65");
    c.mode = m;
    if (m == QLatin1String("FT4") || m == QLatin1String("Q65"))
        c.submode = m;
}

} // namespace

QString minuteText(const QDateTime& utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString bandOf(quint64 hertz)
{
    struct Band {
        quint64 low;
        quint64 high;
        const char* name;
    };
    // The amateur bands as ADIF bounds them, named in the band list's lower-case way.
    static constexpr std::array<Band, 29> kBands{{
        {135700, 137800, "2190m"},
        {472000, 479000, "630m"},
        {501000, 504000, "560m"},
        {1800000, 2000000, "160m"},
        {3500000, 4000000, "80m"},
        {5060000, 5450000, "60m"},
        {7000000, 7300000, "40m"},
        {10100000, 10150000, "30m"},
        {14000000, 14350000, "20m"},
        {18068000, 18168000, "17m"},
        {21000000, 21450000, "15m"},
        {24890000, 24990000, "12m"},
        {28000000, 29700000, "10m"},
        {40000000, 45000000, "8m"},
        {50000000, 54000000, "6m"},
        {54000001, 69900000, "5m"},
        {70000000, 71000000, "4m"},
        {144000000, 148000000, "2m"},
        {222000000, 225000000, "1.25m"},
        {420000000, 450000000, "70cm"},
        {902000000, 928000000, "33cm"},
        {1240000000, 1300000000, "23cm"},
        {2300000000, 2450000000, "13cm"},
        {3300000000, 3500000000, "9cm"},
        {5650000000, 5925000000, "6cm"},
        {10000000000, 10500000000, "3cm"},
        {24000000000, 24250000000, "1.25cm"},
        {47000000000, 47200000000, "6mm"},
        {75500000000, 81000000000, "4mm"},
    }};
    for (const Band& b : kBands)
        if (hertz >= b.low && hertz <= b.high)
            return QString::fromLatin1(b.name);
    return QString();
}

std::optional<WsjtxContact> fromQsoLogged(const Wsjtx::QsoLogged& q)
{
    WsjtxContact c;
    c.call = q.dxCall.trimmed().toUpper();
    if (c.call.isEmpty())
        return std::nullopt;
    c.timeOff = q.timeOff.toUTC();
    // A sender that leaves the start unset logged the contact at its end.
    c.timeOn = q.timeOn.isValid() ? q.timeOn.toUTC() : c.timeOff;
    c.frequencyHz = q.txFrequencyHz;
    c.band = bandOf(q.txFrequencyHz);
    listMode(c, q.mode, QString());
    c.rstSent = q.reportSent.trimmed();
    c.rstRcvd = q.reportReceived.trimmed();
    c.locator = q.dxGrid.trimmed().toUpper();
    c.name = freeText(q.name);
    c.comment = freeText(q.comments);
    c.myLocator = q.myGrid.trimmed().toUpper();
    c.exchangeSent = q.exchangeSent.trimmed();
    c.exchangeReceived = q.exchangeReceived.trimmed();
    c.operatorCall = q.operatorCall.trimmed().toUpper();
    c.myCall = q.myCall.trimmed().toUpper();
    c.txPower = q.txPower.trimmed();
    return c;
}

std::optional<WsjtxContact> fromLoggedAdif(const QString& adif)
{
    // The one record goes through the program's own ADIF reader, as an imported file would.
    const QList<AdifRecord> records = AdifReader::readAll(adif, true);
    if (records.isEmpty())
        return std::nullopt;
    const AdifRecord& r = records.first();
    const QString dayFirst = QStringLiteral("dd/MM/yyyy hh:mm");
    WsjtxContact c;
    c.call = r.call.trimmed().toUpper();
    c.timeOn = QDateTime::fromString(r.timeOn, dayFirst);
    if (c.call.isEmpty() || !c.timeOn.isValid())
        return std::nullopt;
    c.timeOn.setTimeSpec(Qt::UTC);
    c.timeOff = QDateTime::fromString(r.timeOff, dayFirst);
    if (c.timeOff.isValid())
        c.timeOff.setTimeSpec(Qt::UTC);
    else
        c.timeOff = c.timeOn;
    const std::optional<qint64> hertz = AdifReader::frequencyHertz(r.freq, r.band);
    c.frequencyHz = hertz && *hertz > 0 ? quint64(*hertz) : 0;
    c.band = c.frequencyHz ? bandOf(c.frequencyHz) : r.band.trimmed().toLower();
    listMode(c, r.mode, r.submode);
    c.rstSent = r.rstSent.trimmed();
    c.rstRcvd = r.rstRcvd.trimmed();
    c.locator = r.gridsquare.trimmed().toUpper();
    c.name = freeText(r.name);
    c.comment = freeText(r.comment);
    c.qth = freeText(r.qth);
    c.country = freeText(r.country);
    c.myLocator = r.myGridsquare.trimmed().toUpper();
    c.exchangeSent = r.stxString.trimmed();
    c.exchangeReceived = r.srxString.trimmed();
    c.operatorCall = r.operatorCall.trimmed().toUpper();
    c.myCall = r.stationCallsign.trimmed().toUpper();
    c.txPower = r.txPower.trimmed();
    return c;
}

QList<ColumnValue> rowValues(const WsjtxContact& c, const QString& ownLocator, const QString& contest,
                             const QString& bonus)
{
    // The own position: the sender's locator, or the session's when the sender gave none or gave
    // only the square that the session's locator names more closely.
    QString mine = c.myLocator;
    if (mine.isEmpty() || (mine.size() == 4 && ownLocator.startsWith(mine, Qt::CaseInsensitive)))
        mine = ownLocator.trimmed().toUpper();

    NewContactRow row;
    row.bonusPoints = bonus;
    row.qslSentDate = QStringLiteral("00:00:00");
    row.qslRcvdDate = QStringLiteral("00:00:00");
    row.qslRcvdFlag = QStringLiteral("N");
    row.myLocator = mine;
    row.locator = c.locator;
    row.contest = contest;
    row.srx = serialOf(c.exchangeReceived);
    row.stx = serialOf(c.exchangeSent);
    row.timeOn = minuteText(c.timeOn);
    row.timeOff = minuteText(c.timeOff);
    row.call = c.call;
    row.freqDigits = c.frequencyHz ? QString::number(c.frequencyHz) : QString();
    row.mode = c.mode;
    row.band = c.band;
    row.rstSent = c.rstSent;
    row.rstRcvd = c.rstRcvd;
    row.qth = c.qth;
    row.name = c.name;
    row.comment = c.comment;
    row.country = c.country;

    QString bearing;
    double lat[2], lon[2];
    if (positionOf(mine, lat[0], lon[0]) && positionOf(c.locator, lat[1], lon[1])) {
        const QrbResult qrb = QRB_Bearing(lat, lon);
        // Whole kilometres as the distance label shows them, so both ways of logging score alike.
        row.distance = QString::number(qint64(TextForms::leadingNumber(DistanceText(qrb.distanceKm))));
        bearing = QString::number(qrb.bearing);
    }

    QList<ColumnValue> values = newContactValues(row);
    const auto add = [&values](const char* column, const QString& value) {
        if (!value.isEmpty())
            values.append({QLatin1String(column), value});
    };
    add("COL_SUBMODE", c.submode);
    add("COL_STX_STRING", c.exchangeSent);
    add("COL_SRX_STRING", c.exchangeReceived);
    add("COL_ANT_AZ", bearing);
    add("COL_OPERATOR", c.operatorCall);
    add("COL_STATION_CALLSIGN", c.myCall);
    static const QRegularExpression watts(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*[wW]?\\s*$"));
    const QRegularExpressionMatch power = watts.match(c.txPower);
    if (power.hasMatch())
        add("COL_TX_PWR", power.captured(1));
    return values;
}

} // namespace WsjtxContacts
