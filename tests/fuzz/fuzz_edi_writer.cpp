// The EDI (REG1TEST) writer on any QSO values: each input line is one QSO,
//   call;mode;rst sent;serial sent;rst received;serial received;locator;distance;bonus;start;end
// and the file, the totals and every record line are made in the three kinds of export. Distances
// and bonuses are those a logbook can hold: up to half the earth's circumference.
#include "edi/EdiWriter.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {
constexpr double kHalfCircumferenceKm = 20037.5;

double storedKm(const QString& text)
{
    const double v = text.toDouble();
    return std::isfinite(v) && std::fabs(v) <= kHalfCircumferenceKm ? v : 0;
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
        q.distance = storedKm(f.value(7));
        q.bonus = storedKm(f.value(8));
        q.timeOn = QDateTime::fromString(f.value(9), Qt::ISODate);
        q.timeOff = QDateTime::fromString(f.value(10), Qt::ISODate);
        qsos << q;
        (void)EdiWriter::recordLine(q);
        (void)EdiWriter::modeCode(q.mode);
    }
    EdiHeader header;
    header.myCall = lines.value(0).left(12);
    header.myLocator = lines.value(1).left(8);
    for (const auto& [contest, iac] :
         {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}}) {
        const EdiWriter writer(header, contest, iac);
        (void)writer.write(qsos);
        (void)writer.totals(qsos);
    }
    (void)EdiWriter::contestDates(qsos);
    return 0;
}
