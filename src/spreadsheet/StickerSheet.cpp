/*
 * Builds the text of a QSL sticker out of one contact and the operator's station. text() lays out
 * seven fixed lines and calls frequencyText() for the number before "MHz" on the third; neither
 * function keeps any state. A field that may be missing shortens its line but does not remove it,
 * so the line count stays the same for every contact.
 */
#include "spreadsheet/StickerSheet.h"

#include <QStringList>
#include <cmath>

namespace StickerSheet {

// The value goes through its text form, so a number and a text column are read alike; a text that
// is no number gives an empty result. The split into whole kilohertz and left-over hertz is done
// on integers: 7050000 gives 7050, then "7.050".
QString frequencyText(const QVariant& hertz)
{
    if (hertz.isNull() || !hertz.isValid() || hertz.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const double hz = hertz.toString().trimmed().toDouble(&ok);
    if (!ok)
        return {};
    const qint64 wholeHz = std::llround(hz);
    const qint64 kHz = wholeHz / 1000;
    QString text = QString::number(kHz);
    if (kHz > 999)
        text.insert(text.size() - 3, QLatin1Char('.'));
    // A frequency off the whole kilohertz keeps its hertz as further decimals of the same number
    // (144300500 Hz reads 144.3005 MHz) instead of a second point.
    QString hertzPart = QStringLiteral("%1").arg(std::abs(wholeHz % 1000), 3, 10, QLatin1Char('0'));
    // Whole kilohertz leave "000", which is chopped away to nothing, so no decimals are added;
    // 137500 Hz leaves "5" and reads "137.5".
    while (hertzPart.endsWith(QLatin1Char('0')))
        hertzPart.chop(1);
    if (!hertzPart.isEmpty())
        text += (kHz > 999 ? QString() : QStringLiteral(".")) + hertzPart;
    return text;
}

QString text(const StickerContact& c, const StickerStation& s)
{
    const bool contest = !c.contest.isEmpty();
    const QString report = (c.mode == QLatin1String("SSB") || c.mode == QLatin1String("FM"))
                               ? QStringLiteral(" - RS ") + c.rstSent
                               : QString();
    QStringList lines;
    lines << QStringLiteral("   confirmed QSO with ") + c.call +
                 (contest ? QStringLiteral(" - ") : QStringLiteral("  - ")) + c.locator
          << QString()
          << QStringLiteral("   ") + c.timeOn.toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                 QStringLiteral(" - ") + frequencyText(c.frequencyHz) + QStringLiteral(" MHz - 2way ") +
                 c.mode + report
          << (contest ? QStringLiteral("   ") + c.contest + QStringLiteral(" // stx=") + c.stx +
                            QStringLiteral(" - srx=") + c.srx
                      : QStringLiteral("   "))
          << QString()
          << QStringLiteral("   PSE QSL ---73 de ") + s.myCall + QLatin1Char(' ') + s.myName +
                 QStringLiteral(" in ") + s.myLocator
          << QStringLiteral("   I hope to meet you on the air again.");
    QString out = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Runs over the finished text, so commas inside the name, the contest or the callsign change
    // too.
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

} // namespace StickerSheet
