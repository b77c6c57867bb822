/*
 * Builds the text of an EDI log from a header and a list of QSOs, and its bytes in Windows-1252.
 * write() first has totals() add up the claim, then writes the header lines, one recordLine() for
 * each QSO and the end line, and passes the whole text through sevenBit(). Both totals() and
 * recordLine() read each QSO's duplicate flag, so markDuplicates() has to run before them where
 * the flags are not yet set. The order of the QSOs is kept as given.
 */
#include "edi/EdiWriter.h"

#include "adif/Cp1252.h"
#include "contest/Duplicates.h"
#include "core/TextForms.h"

#include <QHash>
#include <cmath>

namespace {

const QString kEol = QStringLiteral("\r\n");

// Strips leading spaces only; trailing ones and other white space stay.
QString ltrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// A stored distance or bonus as the file counts it: 0 for what no contact can have.
double usable(double stored)
{
    // Testing isfinite() keeps a NaN or an infinity out of the sums, where a single one would
    // spoil the total. Negative values within the limit pass, so callers test the sign themselves.
    return std::isfinite(stored) && std::fabs(stored) <= EdiWriter::kLargestKm ? stored : 0.0;
}

// Whole numbers in the file: the integer part, no blanks.
QString whole(double value)
{
    return QString::number(TextForms::integerPart(usable(value)));
}

// A serial as the format writes it: at least three digits, leading zeros ("001"). Anything else
// (a letter, a blank) stays as typed, for the check to name.
QString serial(const QString& value)
{
    const QString v = ltrim(value);
    // Text of three or more characters is already long enough and is returned without a look at
    // its content.
    if (v.isEmpty() || v.size() >= 3)
        return v;
    // isDigit() also accepts digits of other scripts, hence the second test. "7" becomes "007",
    // while "7A" and "7 " come back unchanged.
    for (const QChar c : v)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return v;
    return QString(3 - v.size(), QLatin1Char('0')) + v;
}

} // namespace

QString EdiWriter::sevenBit(const QString& text)
{
    // These characters have no canonical decomposition into a plain letter and marks, so the
    // normalisation below could not resolve them. Some become longer, so the result can outgrow
    // the input.
    static const QHash<char16_t, QString> spelled{
        {u'\u00DF', QStringLiteral("ss")}, {u'\u00E6', QStringLiteral("ae")},
        {u'\u00C6', QStringLiteral("AE")}, {u'\u00F8', QStringLiteral("o")},
        {u'\u00D8', QStringLiteral("O")},  {u'\u0153', QStringLiteral("oe")},
        {u'\u0152', QStringLiteral("OE")}, {u'\u0142', QStringLiteral("l")},
        {u'\u0141', QStringLiteral("L")},  {u'\u0111', QStringLiteral("d")},
        {u'\u0110', QStringLiteral("D")},  {u'\u00F0', QStringLiteral("d")},
        {u'\u00D0', QStringLiteral("D")},  {u'\u00FE', QStringLiteral("th")},
        {u'\u00DE', QStringLiteral("TH")}, {u'\u2018', QStringLiteral("'")},
        {u'\u2019', QStringLiteral("'")},  {u'\u201C', QStringLiteral("\"")},
        {u'\u201D', QStringLiteral("\"")}, {u'\u2013', QStringLiteral("-")},
        {u'\u2014', QStringLiteral("-")},  {u'\u2026', QStringLiteral("...")},
        {u'\u00A0', QStringLiteral(" ")},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        if (const auto it = spelled.constFind(c.unicode()); it != spelled.constEnd()) {
            out += *it;
            continue;
        }
        // An accented letter is its plain letter and marks above or below it: keep the letter.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        // An e with an acute accent splits into "e" and one non-spacing mark, and "e" is kept. A
        // letter whose base is not ASCII, such as an accented Greek one, fails the test and goes
        // on unchanged.
        if (parts.size() > 1 && parts.at(0).unicode() < 0x80 &&
            std::all_of(parts.begin() + 1, parts.end(),
                        [](QChar m) { return m.category() == QChar::Mark_NonSpacing; })) {
            out += parts.at(0);
            continue;
        }
        out += c; // no plain spelling: Windows-1252 holds it, or "?" stands for it
    }
    return out;
}

// The keys are lower case, matching the lowered and trimmed argument. A band that is not listed
// gives an empty text. EdiReader::logbookBand() searches through this function, so a changed
// spelling also changes which files are read back.
QString EdiWriter::bandName(const QString& logbookBand)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("6m"), QStringLiteral("50 MHz")},
        {QStringLiteral("4m"), QStringLiteral("70 MHz")},
        {QStringLiteral("2m"), QStringLiteral("144 MHz")},
        {QStringLiteral("70cm"), QStringLiteral("432 MHz")},
        {QStringLiteral("23cm"), QStringLiteral("1,3 GHz")},
        {QStringLiteral("13cm"), QStringLiteral("2,3 GHz")},
        {QStringLiteral("9cm"), QStringLiteral("3,4 GHz")},
        {QStringLiteral("6cm"), QStringLiteral("5,7 GHz")},
        {QStringLiteral("3cm"), QStringLiteral("10 GHz")},
        {QStringLiteral("1.25cm"), QStringLiteral("24 GHz")},
        {QStringLiteral("6mm"), QStringLiteral("47 GHz")},
        {QStringLiteral("4mm"), QStringLiteral("76 GHz")},
        {QStringLiteral("2.5mm"), QStringLiteral("122 GHz")},
        {QStringLiteral("2mm"), QStringLiteral("134 GHz")},
        {QStringLiteral("1mm"), QStringLiteral("241 GHz")},
    };
    return names.value(logbookBand.trimmed().toLower());
}

EdiWriter::EdiWriter(EdiHeader header, bool contestExport, bool iac2018)
    : m_header(std::move(header)), m_contestExport(contestExport), m_iac2018(iac2018)
{
}

int EdiWriter::modeCode(const QString& mode)
{
    static const QHash<QString, int> codes{
        {QStringLiteral("SSB"), 1}, {QStringLiteral("CW"), 2},   {QStringLiteral("AM"), 5},
        {QStringLiteral("FM"), 6},  {QStringLiteral("RTTY"), 7}, {QStringLiteral("SSTV"), 8},
        {QStringLiteral("ATV"), 9},
    };
    // 0 stands for a mode without a code; the QSO is still written, with 0 in its mode field.
    return codes.value(mode.trimmed().toUpper(), 0);
}

// The first date comes from the start times and the last from the end times, so a QSO from 23:58
// to 00:02 stretches the contest into the next day. A QSO without an end time counts with its
// start. Without any valid date the result is a lone ";".
QString EdiWriter::contestDates(const QVector<EdiQso>& qsos)
{
    QDate first;
    QDate last;
    for (const EdiQso& q : qsos) {
        const QDate on = q.timeOn.date();
        const QDate off = q.timeOff.isValid() ? q.timeOff.date() : on;
        if (on.isValid() && (!first.isValid() || on < first))
            first = on;
        const QDate end = off.isValid() ? off : on;
        if (end.isValid() && (!last.isValid() || end > last))
            last = end;
    }
    const auto ymd = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
    };
    return ymd(first) + QLatin1Char(';') + ymd(last);
}

// Keeps a value from breaking the file's structure: "A;B" would add a field and becomes "A,B", and
// a line break would start a new line and becomes blanks. Characters are replaced one for one, so
// the length stays the same.
QString EdiWriter::field(const QString& value)
{
    QString out = value;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == u';')
            c = QLatin1Char(',');
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return out;
}

EdiTotals EdiWriter::totals(const QVector<EdiQso>& qsos) const
{
    EdiTotals t;
    // The claimed score is the one the contest's own tally has always given: single-precision
    // totals, each QSO's stored value added and the total rounded to single precision again.
    float points = 0;
    // The fractions are summed and cut off once at the end, while the record lines cut each QSO:
    // two contacts of 100.6 km claim 201 points although each line shows 100.
    float bonus = 0;
    for (const EdiQso& q : qsos) {
        ++t.qsos;
        const double distance = usable(q.distance);
        if (q.duplicate) {
            // Worked before on the band: no points, no bonus, not claimed.
            ++t.duplicates;
            // In a contest export a duplicate without a distance is still listed, although it
            // earns nothing either way.
            if (m_contestExport && distance == 0)
                t.zeroDistanceCalls << q.call;
            continue;
        }
        const double qsoBonus = usable(q.bonus);
        if (m_contestExport) {
            // A distance that usable() turned into 0 is listed here as well. A negative one is
            // neither listed nor added.
            if (distance == 0)
                t.zeroDistanceCalls << q.call;
            else if (distance > 0)
                points += distance;
            if (qsoBonus > 0)
                ++t.bonusQsos;
        }
        // The two bonus figures have separate conditions: bonusQsos counts in any contest export,
        // the bonus sum grows only under the iac2018 rule.
        if (m_iac2018 && qsoBonus > 0)
            bonus += qsoBonus;
    }
    t.points = TextForms::integerPart(points);
    t.bonus = TextForms::integerPart(bonus);
    return t;
}

// The line has 15 fields, and EdiReader::read() takes them by position: locator at index 9, points
// at 10, "N" at 13 and "D" at 14. The empty strings hold the unused places, so removing one would
// shift all that follow. The start time is printed without a time zone conversion.
QString EdiWriter::recordLine(const EdiQso& q)
{
    QStringList f;
    f << q.timeOn.toString(QStringLiteral("yyMMdd")) << q.timeOn.toString(QStringLiteral("hhmm"))
      << field(ltrim(q.call)) << QString::number(modeCode(q.mode)) << field(ltrim(q.rstSent))
      << field(serial(q.stx)) << field(ltrim(q.rstRcvd)) << field(serial(q.srx)) << QString()
      << field(q.locator) << (q.duplicate ? QStringLiteral("0") : whole(q.distance)) << QString() << QString()
      << (!q.duplicate && usable(q.bonus) > 0 ? QStringLiteral("N") : QString())
      << (q.duplicate ? QStringLiteral("D") : QString());
    return f.join(QLatin1Char(';'));
}

// Each flag belongs to the QSO at the same index, so the contacts are built in the order of
// `qsos`. Flags set earlier are overwritten, true or false.
void EdiWriter::markDuplicates(QVector<EdiQso>& qsos)
{
    QVector<Duplicates::Contact> contacts;
    contacts.reserve(qsos.size());
    for (const EdiQso& q : std::as_const(qsos))
        contacts.append({q.contest, q.call, q.band, q.timeOn});
    const QVector<bool> flags = Duplicates::flags(contacts);
    for (qsizetype i = 0; i < qsos.size(); ++i)
        qsos[i].duplicate = flags.at(i);
}

// write() has already spelled what it can in plain letters; representable() then deals with the
// characters left over before they are encoded.
QByteArray EdiWriter::fileBytes(const QVector<EdiQso>& qsos) const
{
    return Cp1252::encode(Cp1252::representable(write(qsos)));
}

QString EdiWriter::write(const QVector<EdiQso>& qsos) const
{
    const EdiHeader& h = m_header;
    const EdiTotals t = totals(qsos);
    const QString score = QString::number(t.score());
    QString out;
    // The reserve is a rough size, about 2000 characters for the header and 64 a record; a longer
    // text simply grows.
    out.reserve(2000 + qsos.size() * 64);
    const auto line = [&out](const QString& key, const QString& value = {}) {
        out += key;
        out += value;
        out += kEol;
    };

    line(QStringLiteral("[REG1TEST;1]"));
    line(QStringLiteral("TName="), field(h.contestName));
    line(QStringLiteral("TDate="), contestDates(qsos));
    line(QStringLiteral("PCall="), field(h.myCall));
    line(QStringLiteral("PWWLo="), field(h.myLocator));
    line(QStringLiteral("PExch="));
    line(QStringLiteral("PAdr1="), field(h.city));
    line(QStringLiteral("PAdr2="));
    line(QStringLiteral("PSect="), field(h.section));
    // The band is written as the header holds it; bandName() is not applied here.
    line(QStringLiteral("PBand="), field(h.band));
    line(QStringLiteral("PClub="), field(h.clubCode));
    line(QStringLiteral("RName="), field(h.responsible));
    line(QStringLiteral("RCall="), field(h.myCall));
    line(QStringLiteral("RAdr1="), field(h.street));
    line(QStringLiteral("RAdr2="), field(h.city));
    line(QStringLiteral("RPoCo="), field(h.postCode));
    line(QStringLiteral("RCity="), field(h.city));
    line(QStringLiteral("RCoun="), field(h.country));
    line(QStringLiteral("RPhon="));
    line(QStringLiteral("RHBBS="));
    line(QStringLiteral("MOpe1="), field(h.operatorCall));
    line(QStringLiteral("MOpe2="));
    line(QStringLiteral("STXEq="), field(h.radio));
    line(QStringLiteral("SPowe="), field(h.power));
    line(QStringLiteral("SRXEq="), field(h.radio));
    line(QStringLiteral("SAnte="), field(h.antenna));
    // The two heights are cleaned one by one, because the ';' between them is a real separator
    // that field() would turn into a comma.
    line(QStringLiteral("SAntH="), field(h.heightGround) + QLatin1Char(';') + field(h.heightSea));
    line(QStringLiteral("CQSOs="), QString::number(t.claimed()) + QStringLiteral(";1"));
    line(QStringLiteral("CQSOP="), QString::number(t.points));
    line(QStringLiteral("CWWLs="), QStringLiteral("0;0;0"));
    line(QStringLiteral("CWWLB="), QStringLiteral("0"));
    line(QStringLiteral("CExcs="), QString::number(t.claimed()) + QLatin1Char(';') + score +
                                       QLatin1Char(';') + QString::number(t.bonusQsos));
    line(QStringLiteral("CExcB="), QString::number(t.bonus));
    line(QStringLiteral("CDXCs="), QStringLiteral("1;0;0"));
    line(QStringLiteral("CDXCB="), QStringLiteral("0"));
    line(QStringLiteral("CToSc="), score);
    if (qsos.isEmpty()) {
        line(QStringLiteral("CODXC="));
    } else {
        const EdiQso& far = qsos.first();
        line(QStringLiteral("CODXC="), field(far.call) + QLatin1Char(';') + field(far.locator) +
                                           QLatin1Char(';') + whole(far.distance));
    }
    line(QStringLiteral("[Remarks]"));
    // The count includes duplicates, as they are written too, and so equals the number of record
    // lines that follow.
    line(QStringLiteral("[QSORecords;"), QString::number(t.qsos) + QLatin1Char(']'));
    for (const EdiQso& q : qsos)
        line(recordLine(q));
    line(QStringLiteral("[END;"),
         field(h.title + QStringLiteral(" by QQ0ORV - Ver.") + h.version) + QLatin1Char(']'));
    // Robots read 8-bit text as garbage: an accented letter goes as its plain letter.
    return sevenBit(out);
}
