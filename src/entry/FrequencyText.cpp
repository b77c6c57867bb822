#include "entry/FrequencyText.h"

#include "core/AmateurBands.h"

#include <QCoreApplication>

QString FrequencyFieldText(const QString& typed)
{
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".000");
    return text;
}

QString FrequencyDigits(const QString& fieldText)
{
    QString f = FrequencyFieldText(fieldText);
    const int point = int(f.indexOf(QLatin1Char('.')));
    // Six decimals after the first point make the text MHz in Hz; a text already in
    // MHz.kHz.Hz groups is long enough and is left alone.
    for (int round = 0; round < 8 && f.size() - point < 7; ++round)
        f += QLatin1Char('0');
    f.remove(QLatin1Char('.'));
    return f;
}

QString FrequencyFromDigits(const QString& digits)
{
    if (digits.isEmpty())
        return {};
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // Short waves have a single MHz digit (7050000) and long waves none (136000): zeros in front
    // make the MHz group, so the field reads back as the same Hz.
    QString d = digits;
    if (d.size() < 7)
        d = QString(7 - d.size(), QLatin1Char('0')) + d;
    const int n = int(d.size());
    return d.left(n - 6) + QLatin1Char('.') + d.mid(n - 6, 3) + QLatin1Char('.') + d.right(3);
}

std::optional<qint64> FrequencyHertz(const QString& fieldText)
{
    const QString digits = FrequencyDigits(fieldText.trimmed());
    // 13 digits of Hz reach 9.9 THz, beyond the highest band; more overflow the logbook's number.
    if (digits.isEmpty() || digits.size() > 13)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toLongLong();
}

QString FrequencyProblem(const QString& fieldText)
{
    const std::optional<qint64> hz = FrequencyHertz(fieldText);
    if (!hz)
        return QCoreApplication::translate(
                   "FrequencyText",
                   "The frequency \"%1\" is not a frequency in MHz: type it as 144.300 or 144.300.000.")
            .arg(fieldText);
    if (BandOfFrequency(*hz).isEmpty())
        return QCoreApplication::translate("FrequencyText", "The frequency \"%1\" is in no amateur band.")
            .arg(fieldText);
    return QString();
}
