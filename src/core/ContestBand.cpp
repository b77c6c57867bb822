/*
 * Takes the first frequency written in a contest's name, turns it into Hz and leaves the choice of
 * band to BandOfFrequency. A separate test recognises one set of rules by its name.
 */
#include "core/ContestBand.h"

#include "core/AmateurBands.h"

#include <QRegularExpression>
#include <cmath>

QString BandOfContest(const QString& contest)
{
    // A number (a decimal point or comma allowed) and its unit, as a word of its own.
    static const QRegularExpression frequency(
        QStringLiteral("(?:^|[^\\d.,])(\\d{1,6}(?:[.,]\\d{1,4})?)\\s*([MG])Hz\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = frequency.match(contest);
    if (!m.hasMatch())
        return QString();
    bool ok = false;
    const double value = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || value <= 0)
        return QString();
    const bool giga = m.captured(2).compare(QLatin1String("G"), Qt::CaseInsensitive) == 0;
    // Rounded, since a product a fraction below a band's lower edge would otherwise be cut to a Hz
    // outside it. "1,3 GHz" gives 1300000000, the upper edge of 23cm.
    return BandOfFrequency(qint64(std::llround(value * (giga ? 1e9 : 1e6))));
}

bool IsIAC2018(const QString& contest)
{
    return contest.contains(QStringLiteral("IAC")) && contest.contains(QStringLiteral("2018"));
}
