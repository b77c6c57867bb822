#include "edi/EdiWriter.h"

#include "adif/Cp1252.h"
#include "contest/Duplicates.h"
#include "core/TextForms.h"

#include <QHash>
#include <cmath>

namespace {

const QString kEol = QStringLiteral("\r\n");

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
    return std::isfinite(stored) && std::fabs(stored) <= EdiWriter::kLargestKm ? stored : 0.0;
}

// Whole numbers in the file: the integer part, no blanks.
QString whole(double value)
{
    return QString::number(TextForms::integerPart(usable(value)));
}

} // namespace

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
    return codes.value(mode.trimmed().toUpper(), 0);
}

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
    float bonus = 0;
    for (const EdiQso& q : qsos) {
        ++t.qsos;
        const double distance = usable(q.distance);
        if (q.duplicate) {
            // Worked before on the band: no points, no bonus, not claimed.
            ++t.duplicates;
            if (m_contestExport && distance == 0)
                t.zeroDistanceCalls << q.call;
            continue;
        }
        const double qsoBonus = usable(q.bonus);
        if (m_contestExport) {
            if (distance == 0)
                t.zeroDistanceCalls << q.call;
            else if (distance > 0)
                points += distance;
            if (qsoBonus > 0)
                ++t.bonusQsos;
        }
        if (m_iac2018 && qsoBonus > 0)
            bonus += qsoBonus;
    }
    t.points = TextForms::integerPart(points);
    t.bonus = TextForms::integerPart(bonus);
    return t;
}

QString EdiWriter::recordLine(const EdiQso& q)
{
    QStringList f;
    f << q.timeOn.toString(QStringLiteral("yyMMdd")) << q.timeOn.toString(QStringLiteral("hhmm"))
      << field(ltrim(q.call)) << QString::number(modeCode(q.mode)) << field(ltrim(q.rstSent))
      << field(ltrim(q.stx)) << field(ltrim(q.rstRcvd)) << field(ltrim(q.srx)) << QString()
      << field(q.locator) << (q.duplicate ? QStringLiteral("0") : whole(q.distance)) << QString() << QString()
      << (!q.duplicate && usable(q.bonus) > 0 ? QStringLiteral("N") : QString())
      << (q.duplicate ? QStringLiteral("D") : QString());
    return f.join(QLatin1Char(';'));
}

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
    line(QStringLiteral("[QSORecords;"), QString::number(t.qsos) + QLatin1Char(']'));
    for (const EdiQso& q : qsos)
        line(recordLine(q));
    line(QStringLiteral("[END;"),
         field(h.title + QStringLiteral(" by QQ0ORV - Ver.") + h.version) + QLatin1Char(']'));
    return out;
}
