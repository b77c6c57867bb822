#include "edi/EdiWriter.h"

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

// Whole numbers in the file: the integer part, no blanks.
QString whole(double value)
{
    return QString::number(qint64(std::trunc(value)));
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

EdiTotals EdiWriter::totals(const QVector<EdiQso>& qsos) const
{
    EdiTotals t;
    double points = 0;
    double bonus = 0;
    for (const EdiQso& q : qsos) {
        if (m_contestExport) {
            if (q.distance == 0)
                t.zeroDistanceCalls << q.call;
            else if (q.distance > 0)
                points += q.distance;
            if (q.bonus > 0)
                ++t.bonusQsos;
        }
        if (m_iac2018 && q.bonus > 0)
            bonus += q.bonus;
        ++t.qsos;
    }
    t.points = int(std::trunc(points));
    t.bonus = int(std::trunc(bonus));
    return t;
}

QString EdiWriter::recordLine(const EdiQso& q)
{
    QStringList f;
    f << q.timeOn.toString(QStringLiteral("yyMMdd")) << q.timeOn.toString(QStringLiteral("hhmm"))
      << ltrim(q.call) << QString::number(modeCode(q.mode)) << ltrim(q.rstSent) << ltrim(q.stx)
      << ltrim(q.rstRcvd) << ltrim(q.srx) << QString() << q.locator << whole(q.distance) << QString()
      << QString() << (q.bonus > 0 ? QStringLiteral("N") : QString()) << QString();
    return f.join(QLatin1Char(';'));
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
    line(QStringLiteral("TName="), h.contestName);
    line(QStringLiteral("TDate="), contestDates(qsos));
    line(QStringLiteral("PCall="), h.myCall);
    line(QStringLiteral("PWWLo="), h.myLocator);
    line(QStringLiteral("PExch="));
    line(QStringLiteral("PAdr1="), h.city);
    line(QStringLiteral("PAdr2="));
    line(QStringLiteral("PSect="), h.section);
    line(QStringLiteral("PBand="), h.band);
    line(QStringLiteral("PClub="), h.clubCode);
    line(QStringLiteral("RName="), h.responsible);
    line(QStringLiteral("RCall="), h.myCall);
    line(QStringLiteral("RAdr1="), h.street);
    line(QStringLiteral("RAdr2="), h.city);
    line(QStringLiteral("RPoCo="), h.postCode);
    line(QStringLiteral("RCity="), h.city);
    line(QStringLiteral("RCoun="), h.country);
    line(QStringLiteral("RPhon="));
    line(QStringLiteral("RHBBS="));
    line(QStringLiteral("MOpe1="), h.operatorCall);
    line(QStringLiteral("MOpe2="));
    line(QStringLiteral("STXEq="), h.radio);
    line(QStringLiteral("SPowe="), h.power);
    line(QStringLiteral("SRXEq="), h.radio);
    line(QStringLiteral("SAnte="), h.antenna);
    line(QStringLiteral("SAntH="), h.heightGround + QLatin1Char(';') + h.heightSea);
    line(QStringLiteral("CQSOs="), QString::number(t.qsos) + QStringLiteral(";1"));
    line(QStringLiteral("CQSOP="), QString::number(t.points));
    line(QStringLiteral("CWWLs="), QStringLiteral("0;0;0"));
    line(QStringLiteral("CWWLB="), QStringLiteral("0"));
    line(QStringLiteral("CExcs="), QString::number(t.qsos) + QLatin1Char(';') + score + QLatin1Char(';') +
                                       QString::number(t.bonusQsos));
    line(QStringLiteral("CExcB="), QString::number(t.bonus));
    line(QStringLiteral("CDXCs="), QStringLiteral("1;0;0"));
    line(QStringLiteral("CDXCB="), QStringLiteral("0"));
    line(QStringLiteral("CToSc="), score);
    if (qsos.isEmpty()) {
        line(QStringLiteral("CODXC="));
    } else {
        const EdiQso& far = qsos.first();
        line(QStringLiteral("CODXC="),
             far.call + QLatin1Char(';') + far.locator + QLatin1Char(';') + whole(far.distance));
    }
    line(QStringLiteral("[Remarks]"));
    line(QStringLiteral("[QSORecords;"), QString::number(t.qsos) + QLatin1Char(']'));
    for (const EdiQso& q : qsos)
        line(recordLine(q));
    line(QStringLiteral("[END;"),
         h.title + QStringLiteral(" by QQ0ORV - Ver.") + h.version + QLatin1Char(']'));
    return out;
}
