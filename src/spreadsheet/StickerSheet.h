#pragma once
// The QSL sticker text and the place of each sticker on the sheet. Pure: no logbook, no workbook.

#include <QDateTime>
#include <QString>
#include <QVariant>

/// The values of one pending contact that a sticker shows (NULL columns read as empty texts).
struct StickerContact {
    QString call;
    QString locator;
    QDateTime timeOn;
    QVariant frequencyHz; // COL_FREQ; null or empty for none
    QString mode;
    QString rstSent;
    QString contest;
    QString stx;
    QString srx;
};

/// The operator's own station, from the session.
struct StickerStation {
    QString myCall;
    QString myName;
    QString myLocator;
};

namespace StickerSheet {

/// Where line 1 puts the other station's callsign: the prefix "   confirmed QSO with " is 22 characters.
inline constexpr int kCallStart = 22;

/// The seven lines of a sticker, each ended by CR LF, with every "," turned into ".".
QString text(const StickerContact& contact, const StickerStation& station);

/// The frequency as the sticker writes it: kHz, with a "." before the last three digits above 999
/// (144300000 Hz gives "144.300"); "" when there is none.
QString frequencyText(const QVariant& hertz);

/// The cell of the sticker with index `index` (0 = A1, 1 = B1, 2 = A2, ...): two stickers a row.
inline QString column(int index)
{
    return index % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B");
}
inline int row(int index)
{
    return index / 2 + 1;
}

} // namespace StickerSheet
