// The EDI (REG1TEST) writer on any QSO values: each input line is one QSO,
//   call;mode;rst sent;serial sent;rst received;serial received;locator;distance;bonus;start;end
// and the file, the totals and every record line are made in the three kinds of export. Distances
// and bonuses are any double at all, as a damaged logbook or another program's can hold them: a
// number's text ("1e308", "nan", "-inf"), or "#" and sixteen hex digits for the bits of a double
// (every NaN, the infinities, denormals). What no contact can have counts 0 and is written as 0:
// the file never holds "nan" or "inf", and no total leaves the range of the contacts' distances.
#include "edi/EdiWriter.h"

#include <QString>
#include <QStringList>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

double rawKm(const QString& text)
{
    if (text.size() == 17 && text.front() == QLatin1Char('#')) {
        bool ok = false;
        const quint64 bits = text.mid(1).toULongLong(&ok, 16);
        if (ok)
            return std::bit_cast<double>(bits);
    }
    return text.toDouble();
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool showsNoNumberNonsense(const QString& text)
{
    return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QVector<EdiQso> qsos;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(';'));
        EdiQso q;
        q.call = f.value(0);
        q.mode = f.value(1);
        q.rstSent = f.value(2);
        q.stx = f.value(3);
        q.rstRcvd = f.value(4);
        q.srx = f.value(5);
        q.locator = f.value(6);
        q.distance = rawKm(f.value(7));
        q.bonus = rawKm(f.value(8));
        q.timeOn = QDateTime::fromString(f.value(9), Qt::ISODate);
        q.timeOff = QDateTime::fromString(f.value(10), Qt::ISODate);
        qsos << q;
        const QString record = EdiWriter::recordLine(q);
        // Only the distance field can show a number the QSO's texts did not hold.
        if (showsNoNumberNonsense(line))
            check(showsNoNumberNonsense(record));
        (void)EdiWriter::modeCode(q.mode);
    }
    EdiHeader header;
    header.myCall = lines.value(0).left(12);
    header.myLocator = lines.value(1).left(8);
    for (const auto& [contest, iac] :
         {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}}) {
        const EdiWriter writer(header, contest, iac);
        const QString file = writer.write(qsos);
        if (showsNoNumberNonsense(text))
            check(showsNoNumberNonsense(file));
        const EdiTotals totals = writer.totals(qsos);
        // Each QSO adds at most the largest distance a contact can have (in single precision).
        const double most = (double(EdiWriter::kLargestKm) + 1) * double(qsos.size()) * 1.001 + 1;
        check(totals.points >= 0 && double(totals.points) <= most);
        check(totals.bonus >= 0 && double(totals.bonus) <= most);
    }
    (void)EdiWriter::contestDates(qsos);
    return 0;
}
