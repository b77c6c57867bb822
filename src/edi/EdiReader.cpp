/*
 * Turns the bytes of a contest log into QSO values and then into logbook columns, without touching
 * the logbook. read() walks the lines once, with the last section tag deciding whether a line is a
 * header value, ignored or a QSO record. A record it cannot use is listed in `skipped` and reading
 * goes on. contactValues() needs the finished log, since contest, band and own locator come from
 * the header and not from the QSO line.
 */
#include "edi/EdiReader.h"

#include "contest/ContestCatalogue.h"
#include "core/AmateurBands.h"
#include "edi/EdiCheck.h"
#include "edi/EdiWriter.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace EdiReader {

// Runs the writer's table backwards: each logbook band is spelled by EdiWriter::bandName() and
// compared, so "1,3 GHz" gives "23cm". The spelling must match exactly, case included.
QString logbookBand(const QString& pband)
{
    for (const AmateurBand& b : AmateurBands()) {
        const QString name = QString::fromLatin1(b.name);
        if (!pband.isEmpty() && EdiWriter::bandName(name) == pband.trimmed())
            return name;
    }
    return {};
}

QString modeOfCode(int code)
{
    // The index is the mode code, so the empty entries at 0, 3 and 4 must stay to keep the others
    // in place. This is the inverse of EdiWriter::modeCode().
    static const QStringList modes{QString(),
                                   QStringLiteral("SSB"),
                                   QStringLiteral("CW"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("AM"),
                                   QStringLiteral("FM"),
                                   QStringLiteral("RTTY"),
                                   QStringLiteral("SSTV"),
                                   QStringLiteral("ATV")};
    return code >= 0 && code < modes.size() ? modes.at(code) : QString();
}

EdiLog read(const QByteArray& bytes)
{
    EdiLog log;
    const QStringList lines = EdiCheck::linesOf(bytes);
    static const QRegularExpression dateForm(QStringLiteral("^\\d{6}$"));
    static const QRegularExpression timeForm(QStringLiteral("^\\d{4}$"));
    enum class Part { Header, Remarks, Records, End } part = Part::Header;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Section tags are tested before the current part is looked at, so a tag takes effect
        // wherever it stands.
        if (line.startsWith(QLatin1String("[REG1TEST"), Qt::CaseInsensitive)) {
            log.isEdi = true;
            continue;
        }
        if (line.startsWith(QLatin1String("[Remarks]"), Qt::CaseInsensitive)) {
            part = Part::Remarks;
            continue;
        }
        if (line.startsWith(QLatin1String("[QSORecords"), Qt::CaseInsensitive)) {
            part = Part::Records;
            log.isEdi = true;
            continue;
        }
        if (line.startsWith(QLatin1String("[END;"), Qt::CaseInsensitive)) {
            part = Part::End;
            continue;
        }
        if (part == Part::Header) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The first value of a keyword wins. Only the first '=' splits, so later ones stay in
            // the value, and a line starting with '=' is dropped.
            if (eq > 0 && !log.header.contains(line.left(eq)))
                log.header.insert(line.left(eq), line.mid(eq + 1));
            continue;
        }
        if (part != Part::Records || line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        const QString label = QStringLiteral("line %1 %2").arg(i + 1).arg(f.value(2).trimmed());
        // Eleven fields reach as far as the points at index 10. The flags at 13 and 14 are read
        // with value(), which gives empty text when a line ends sooner.
        if (f.size() < 11) {
            log.skipped << label + QStringLiteral(": %1 fields, not 15").arg(f.size());
            continue;
        }
        EdiReadQso q;
        q.line = i + 1;
        const QString& d = f.at(0);
        const QString& t = f.at(1);
        // The pattern guarantees six digits for toInt(), and QDate then rejects a month 13 or a
        // day 32. The two-digit year counts from 2000, so "24" is 2024.
        const QDate date = dateForm.match(d).hasMatch()
                               ? QDate(2000 + d.left(2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt())
                               : QDate();
        const QTime time =
            timeForm.match(t).hasMatch() ? QTime(t.left(2).toInt(), t.mid(2).toInt()) : QTime();
        if (!date.isValid() || !time.isValid()) {
            log.skipped << label + QCoreApplication::translate("EdiReader", ": \"%1;%2\" is no date and time")
                                       .arg(d, t);
            continue;
        }
        q.timeOn = QDateTime(date, time, Qt::UTC);
        q.call = f.at(2).trimmed();
        if (q.call.isEmpty()) {
            log.skipped << label + QCoreApplication::translate("EdiReader", ": no call");
            continue;
        }
        // toInt() gives 0 for text that is no number, which maps to an empty mode; the QSO is
        // kept.
        q.mode = modeOfCode(f.at(3).toInt());
        q.rstSent = f.at(4);
        q.stx = f.at(5);
        q.rstRcvd = f.at(6);
        q.srx = f.at(7);
        q.locator = f.at(9).trimmed().toUpper();
        q.points = f.at(10).toInt();
        q.bonus = f.value(13).contains(QLatin1Char('N'), Qt::CaseInsensitive);
        q.duplicate = f.value(14).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        log.qsos.append(q);
    }
    // Contest and band are taken after the loop, once the whole header has been collected.
    log.contest = log.header.value(QStringLiteral("TName")).trimmed();
    log.band = logbookBand(log.header.value(QStringLiteral("PBand")));
    return log;
}

QList<ColumnValue> contactValues(const EdiLog& log, const EdiReadQso& q, bool iac2018)
{
    const QString on = q.timeOn.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const AmateurBand* band = FindAmateurBand(log.band);
    const QString square = q.locator.size() >= 4 ? q.locator.left(4) : QString();
    // The bonus needs all three: the contest's rule, the "N" mark and no "D" mark. The square is
    // the locator's first four characters, "JN65" of "JN65AB"; a shorter locator has none.
    const int bonus = iac2018 && q.bonus && !q.duplicate ? BonusForSquare(square) : 0;
    return {
        {QStringLiteral("COL_CALL"), q.call},
        {QStringLiteral("COL_TIME_ON"), on},
        {QStringLiteral("COL_TIME_OFF"), on},
        {QStringLiteral("COL_MODE"), q.mode},
        {QStringLiteral("COL_BAND"), log.band},
        // The file gives the band alone: its lower edge stands for the frequency.
        {QStringLiteral("COL_FREQ"), band ? QString::number(band->lowHz) : QString()},
        {QStringLiteral("COL_RST_SENT"), q.rstSent},
        {QStringLiteral("COL_RST_RCVD"), q.rstRcvd},
        {QStringLiteral("COL_STX"), q.stx},
        {QStringLiteral("COL_SRX"), q.srx},
        {QStringLiteral("COL_GRIDSQUARE"), q.locator},
        {QStringLiteral("COL_MY_GRIDSQUARE"), log.header.value(QStringLiteral("PWWLo")).trimmed().toUpper()},
        {QStringLiteral("COL_DISTANCE"), QString::number(q.points)},
        {QStringLiteral("COL_TEN_TEN"), QString::number(bonus)},
        {QStringLiteral("COL_USER_DEFINED_0"), log.contest},
        {QStringLiteral("COL_USER_DEFINED_2"), square},
    };
}

} // namespace EdiReader
