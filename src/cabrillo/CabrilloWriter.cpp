/*
 * Turns a contest header and its QSOs into the text of a log. write() sorts its own copy of the
 * QSOs by time, puts out the header tags, with band, mode and claimed score worked out from the
 * QSOs, then one qsoLine() for each QSO and the end tag. qsoLine() passes the text values through
 * column(), so that a blank inside one cannot shift those after it. fileBytes() encodes the same
 * text for a file. Apart from constant tables nothing is kept between calls.
 */
#include "cabrillo/CabrilloWriter.h"

#include "adif/Cp1252.h"
#include "core/AmateurBands.h"
#include "core/ContestBand.h"
#include "core/TextForms.h"
#include "edi/EdiWriter.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The replacement of the end tag in write() spells out the same two characters, so both must
// change together.
const QString kEol = QStringLiteral("\r\n");

// Band designators of the format from 50 MHz up, by the logbook's band names.
const QHash<QString, QString>& designators()
{
    // The keys are in lower case, and callers lower a typed band name before the look-up. A band
    // below 50 MHz has no entry and gives an empty text.
    static const QHash<QString, QString> d{
        {QStringLiteral("6m"), QStringLiteral("50")},      {QStringLiteral("4m"), QStringLiteral("70")},
        {QStringLiteral("2m"), QStringLiteral("144")},     {QStringLiteral("1.25m"), QStringLiteral("222")},
        {QStringLiteral("70cm"), QStringLiteral("432")},   {QStringLiteral("33cm"), QStringLiteral("902")},
        {QStringLiteral("23cm"), QStringLiteral("1.2G")},  {QStringLiteral("13cm"), QStringLiteral("2.3G")},
        {QStringLiteral("9cm"), QStringLiteral("3.4G")},   {QStringLiteral("6cm"), QStringLiteral("5.7G")},
        {QStringLiteral("3cm"), QStringLiteral("10G")},    {QStringLiteral("1.25cm"), QStringLiteral("24G")},
        {QStringLiteral("6mm"), QStringLiteral("47G")},    {QStringLiteral("4mm"), QStringLiteral("75G")},
        {QStringLiteral("2.5mm"), QStringLiteral("123G")}, {QStringLiteral("2mm"), QStringLiteral("134G")},
        {QStringLiteral("1mm"), QStringLiteral("241G")},
    };
    return d;
}

// The frequency decides when it falls in a known band; the band name of the QSO is used only when
// it does not.
QString bandOf(const CabrilloQso& q)
{
    const QString fromFrequency = BandOfFrequency(q.frequencyHz);
    return fromFrequency.isEmpty() ? q.band.trimmed().toLower() : fromFrequency;
}

// Pads a number of one or two digits to three: "7" becomes "007", "42" becomes "042". Longer
// numbers, other text and an empty value come back only trimmed.
QString serial(const QString& value)
{
    const QString v = value.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    return digits.match(v).hasMatch() ? QString(3 - v.size(), QLatin1Char('0')) + v : v;
}

// A column holds no blank: a blank would make two columns of it.
QString column(const QString& value)
{
    // Converted here, before qsoLine() pads, so that the widths are counted on the converted text.
    // An empty value stays empty and leaves only padding, which CabrilloCheck sees as a missing
    // column.
    QString v = EdiWriter::sevenBit(value.trimmed());
    for (QChar& c : v)
        if (c.isSpace() || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return v;
}

// Keeps the first two characters, so both "MI - Milano" and "mi" give "MI".
QString province(const QString& stored)
{
    return stored.trimmed().left(2).toUpper();
}

// Infinite, undefined or impossibly large values count as 0, because a single one would swamp the
// whole score.
double usable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= EdiWriter::kLargestKm ? v : 0.0;
}

} // namespace

CabrilloExchange CabrilloExchange::ofContest(const QString& contest)
{
    // Contest name text -> exchange; the first that the name holds counts.
    static const QList<QPair<QString, Kind>> table{
        {QStringLiteral("Sezioni"), Kind::RstProvince},
        {QStringLiteral("Province"), Kind::RstProvince},
        {QStringLiteral("IAC"), Kind::RstSerialLocator},
        {QStringLiteral("Alpe Adria"), Kind::RstSerialLocator},
        {QStringLiteral("IARU reg. 1 144"), Kind::RstSerialLocator},
        {QStringLiteral("Field Day"), Kind::RstSerialLocator},
        {QStringLiteral("Vecchiacchi"), Kind::RstSerialLocator},
        {QStringLiteral("Lario"), Kind::RstSerialLocator},
        {QStringLiteral("Romagna"), Kind::RstSerialLocator},
        {QStringLiteral("Veneto"), Kind::RstSerialLocator},
    };
    // The table is searched in order and without regard to case, so a name holding two of the
    // texts takes the exchange of the upper entry.
    CabrilloExchange e;
    for (const auto& [text, kind] : table) {
        if (contest.contains(text, Qt::CaseInsensitive)) {
            e.kind = kind;
            return e;
        }
    }
    // A contest named after a VHF or higher band exchanges locators.
    const AmateurBand* band = FindAmateurBand(BandOfContest(contest));
    // A band starting exactly at 50 MHz counts as VHF. A name from which no band is found falls
    // back to RST and serial.
    e.kind = band && band->lowHz >= 50000000 ? Kind::RstSerialLocator : Kind::RstSerial;
    return e;
}

namespace CabrilloWriter {

// Whole kHz, cut and not rounded: 14025900 Hz gives "14025". With no frequency only the band name
// is left, and a band below 50 MHz then gives an empty text, as it has no designator.
QString frequency(qint64 hz, const QString& band)
{
    if (hz > 0 && hz < 50000000)
        return QString::number(hz / 1000);
    const QString name = hz > 0 ? BandOfFrequency(hz) : band.trimmed().toLower();
    return designators().value(name);
}

QString modeOf(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m == QLatin1String("CW"))
        return QStringLiteral("CW");
    if (m == QLatin1String("SSB") || m == QLatin1String("AM") || m == QLatin1String("USB") ||
        m == QLatin1String("LSB"))
        return QStringLiteral("PH");
    if (m == QLatin1String("FM"))
        return QStringLiteral("FM");
    if (m == QLatin1String("RTTY"))
        return QStringLiteral("RY");
    // Whatever is not named above counts as digital, an empty mode included.
    return QStringLiteral("DG");
}

// Compares each QSO with the band found so far and stops at the first that differs. A log without
// QSOs gives "ALL".
QString categoryBand(const QVector<CabrilloQso>& qsos)
{
    QString band;
    for (const CabrilloQso& q : qsos) {
        const QString b = bandOf(q);
        if (!band.isEmpty() && b != band)
            return QStringLiteral("ALL");
        band = b;
    }
    // Bands without a designator are those below 50 MHz or unknown ones, written by their own
    // name: "20m" gives "20M". With one, "70cm" gives "432" and "2m" gives "2M".
    const QString d = designators().value(band);
    if (d.isEmpty())
        return band.isEmpty() ? QStringLiteral("ALL") : band.toUpper();
    // The category names the metre bands by metres, the others as the QSO lines do.
    if (band == QLatin1String("6m") || band == QLatin1String("4m") || band == QLatin1String("2m"))
        return band.toUpper();
    return d;
}

// modeOf() never returns an empty text, so an empty mode means that no QSO has been seen; a log
// without QSOs ends as "MIXED".
QString categoryMode(const QVector<CabrilloQso>& qsos)
{
    QString mode;
    for (const CabrilloQso& q : qsos) {
        const QString m = modeOf(q.mode);
        if (!mode.isEmpty() && m != mode)
            return QStringLiteral("MIXED");
        mode = m;
    }
    // The category uses other words than the QSO lines: PH there is SSB here, RY is RTTY and DG is
    // DIGI.
    static const QHash<QString, QString> names{{QStringLiteral("CW"), QStringLiteral("CW")},
                                               {QStringLiteral("PH"), QStringLiteral("SSB")},
                                               {QStringLiteral("FM"), QStringLiteral("FM")},
                                               {QStringLiteral("RY"), QStringLiteral("RTTY")},
                                               {QStringLiteral("DG"), QStringLiteral("DIGI")}};
    return names.value(mode, QStringLiteral("MIXED"));
}

QString categoryPower(const QString& power)
{
    static const QRegularExpression number(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch m = number.match(power);
    if (!m.hasMatch())
        return {};
    const double watts = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return watts <= 5 ? QStringLiteral("QRP") : watts <= 100 ? QStringLiteral("LOW") : QStringLiteral("HIGH");
}

qint64 claimedScore(const QVector<CabrilloQso>& qsos)
{
    // Summed in single precision, each term converted before it is added. Summing in double could
    // change the last digits of a large score. Negative distances and bonuses count as 0.
    float points = 0;
    for (const CabrilloQso& q : qsos)
        if (!q.duplicate)
            points += float(std::max(0.0, usable(q.distance))) + float(std::max(0.0, usable(q.bonus)));
    return TextForms::integerPart(points);
}

QString qsoLine(const CabrilloHeader& h, const CabrilloQso& q)
{
    // Both sides start with the report and must grow by the same number of columns in each case,
    // in step with CabrilloExchange::columns(), from which CabrilloCheck works out the length of a
    // line.
    QStringList sent{column(q.rstSent)};
    QStringList rcvd{column(q.rstRcvd)};
    switch (h.exchange.kind) {
    case CabrilloExchange::Kind::RstSerial:
        sent << column(serial(q.stx));
        rcvd << column(serial(q.srx));
        break;
    case CabrilloExchange::Kind::RstProvince:
        // The sent side is the log's own location, the same on each line; only the received side
        // comes from the QSO.
        sent << column(h.location.toUpper());
        rcvd << column(province(q.province));
        break;
    case CabrilloExchange::Kind::RstSerialLocator:
        sent << column(serial(q.stx)) << column(h.gridLocator.toUpper());
        rcvd << column(serial(q.srx)) << column(q.locator.toUpper());
        break;
    }
    // Pads but never cuts: a longer text pushes the rest of the line to the right, and the blank
    // before each column still keeps them apart.
    const auto pad = [](const QString& text, int width) { return text.leftJustified(width); };
    QString line = QStringLiteral("QSO: ") + frequency(q.frequencyHz, q.band).rightJustified(5) +
                   QLatin1Char(' ') + modeOf(q.mode) + QLatin1Char(' ') +
                   q.timeOn.toString(QStringLiteral("yyyy-MM-dd hhmm")) + QLatin1Char(' ') +
                   pad(column(h.callsign), 13);
    for (const QString& s : std::as_const(sent))
        line += QLatin1Char(' ') + pad(s, 6);
    line += QLatin1Char(' ') + pad(column(q.call), 13);
    for (const QString& r : std::as_const(rcvd))
        line += QLatin1Char(' ') + pad(r, 6);
    // Robots split at blanks: the padding of the last column would only be trailing blanks.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

QString write(const CabrilloHeader& h, QVector<CabrilloQso> qsos)
{
    // Works on the copy passed by value, so the caller's order is untouched. QSOs of the same time
    // keep the order they came in.
    std::stable_sort(qsos.begin(), qsos.end(),
                     [](const CabrilloQso& a, const CabrilloQso& b) { return a.timeOn < b.timeOn; });
    QString out;
    // Writes the tag even when the value is empty; the variant below leaves such a tag out.
    const auto tag = [&out](const char* name, const QString& value) {
        QString v = value.trimmed();
        for (QChar& c : v)
            if (c.unicode() < 0x20)
                c = QLatin1Char(' '); // no value can split a line
        out += QLatin1String(name) + QStringLiteral(": ") + v + kEol;
    };
    const auto optional = [&tag](const char* name, const QString& value) {
        if (!value.trimmed().isEmpty())
            tag(name, value);
    };
    tag("START-OF-LOG", QStringLiteral("3.0"));
    optional("LOCATION", h.location.toUpper());
    tag("CALLSIGN", h.callsign.toUpper());
    tag("CONTEST", h.contest);
    tag("CATEGORY-OPERATOR", h.categoryOperator);
    // This tag, CATEGORY-STATION and CATEGORY-TRANSMITTER are the same in each log, as the header
    // has no field for them.
    tag("CATEGORY-ASSISTED", QStringLiteral("NON-ASSISTED"));
    // Band and mode are judged over all QSOs, duplicates included, unlike the score.
    tag("CATEGORY-BAND", categoryBand(qsos));
    tag("CATEGORY-MODE", categoryMode(qsos));
    optional("CATEGORY-POWER", h.categoryPower);
    tag("CATEGORY-STATION", QStringLiteral("FIXED"));
    optional("CATEGORY-TIME", h.categoryTime);
    tag("CATEGORY-TRANSMITTER", QStringLiteral("ONE"));
    tag("CLAIMED-SCORE", QString::number(claimedScore(qsos)));
    optional("CLUB", h.club);
    tag("CREATED-BY", h.createdBy);
    optional("NAME", h.name);
    optional("ADDRESS", h.address);
    optional("ADDRESS-CITY", h.city);
    optional("ADDRESS-POSTALCODE", h.postCode);
    optional("ADDRESS-COUNTRY", h.country);
    optional("OPERATORS", h.operators.toUpper());
    optional("GRID-LOCATOR", h.gridLocator.toUpper());
    // Duplicates stay in the log, as robots ask: they score nothing in the claimed score.
    for (const CabrilloQso& q : std::as_const(qsos))
        out += qsoLine(h, q) + kEol;
    tag("END-OF-LOG", QString());
    // "END-OF-LOG: " ends with the blank of its tag: robots read the tag alone.
    out.replace(QStringLiteral("END-OF-LOG: \r\n"), QStringLiteral("END-OF-LOG:\r\n"));
    return EdiWriter::sevenBit(out);
}

// The text passes through representable() before it is encoded, so encode() gets only what that
// step leaves.
QByteArray fileBytes(const CabrilloHeader& header, const QVector<CabrilloQso>& qsos)
{
    return Cp1252::encode(Cp1252::representable(write(header, qsos)));
}

} // namespace CabrilloWriter
