#include "digital/WsjtxContact.h"

#include "adif/AdifReader.h"
#include "core/AmateurBands.h"
#include "core/ContestBand.h"
#include "core/TextForms.h"
#include "entry/ContactRow.h"
#include "geo/Locator.h"

#include <QRegularExpression>

namespace WsjtxContacts {

namespace {

// The free texts follow the entry form's rules: its fields never take a comma; an apostrophe stays.
QString freeText(QString text)
{
    text.remove(QLatin1Char(','));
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
    c.band = BandOfFrequency(qint64(q.txFrequencyHz));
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
    c.band = c.frequencyHz ? BandOfFrequency(qint64(c.frequencyHz)) : r.band.trimmed().toLower();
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

QString contestFor(const QString& contestBox, bool typing, const QString& band)
{
    // A contest remembered from earlier, or the one of a stored contact shown in the box, is no
    // choice for a contact made now.
    const QString contest = contestBox.trimmed();
    if (!typing || contest.isEmpty())
        return QString();
    const QString contestBand = BandOfContest(contest);
    if (!contestBand.isEmpty() && contestBand.compare(band.trimmed(), Qt::CaseInsensitive) != 0)
        return QString();
    return contestBox;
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
