#include "entry/FrequencyText.h"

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
    if (digits.size() <= 7)
        return {};
    const int n = int(digits.size());
    return digits.left(n - 6) + QLatin1Char('.') + digits.mid(n - 6, 3) + QLatin1Char('.') + digits.right(3);
}
