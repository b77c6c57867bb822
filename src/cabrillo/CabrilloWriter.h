#pragma once
// The Cabrillo 3.0 contest log: header tags and QSO rows in, the file's text out. Pure: no logbook,
// no widgets, no files. Lines end with CR LF; the text is 7-bit where it has a plain spelling.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

/// What a contest exchanges, kept as data: which columns follow each call of a QSO line.
struct CabrilloExchange {
    enum class Kind {
        RstSerial,        // 59 001
        RstProvince,      // 59 MI
        RstSerialLocator, // 59 001 JN45AB
    };
    Kind kind = Kind::RstSerial;
    /// The columns each side of a QSO line has after its call.
    int columns() const { return kind == Kind::RstSerialLocator ? 3 : 2; }
    /// The exchange of a contest, by the table of the Italian calendar: RST and province where the
    /// sections meet, RST, serial and locator in the VHF and higher contests, RST and serial else.
    static CabrilloExchange ofContest(const QString& contest);
};

struct CabrilloHeader {
    QString contest;          // CONTEST
    QString callsign;         // CALLSIGN
    QString location;         // LOCATION (the ARI section or province)
    QString categoryOperator; // SINGLE-OP, MULTI-OP, CHECKLOG
    QString categoryPower;    // HIGH, LOW, QRP; "" to leave it out
    QString categoryTime;     // 6-HOURS ...; "" to leave it out
    QString club;
    QString name;
    QString address;
    QString city;
    QString postCode;
    QString country;
    QString operators;
    QString gridLocator;
    QString createdBy; // program and version
    CabrilloExchange exchange;
};

struct CabrilloQso {
    QDateTime timeOn;
    qint64 frequencyHz = 0;
    QString band; // as the logbook names it ("2m"), for the designator when no frequency is known
    QString mode;
    QString call;
    QString rstSent;
    QString stx;
    QString rstRcvd;
    QString srx;
    QString locator;  // theirs
    QString province; // theirs, "MI - Milano" or "MI"
    bool duplicate = false;
    double distance = 0;
    double bonus = 0;
};

namespace CabrilloWriter {

/// The whole file, QSO lines in time order.
QString write(const CabrilloHeader& header, QVector<CabrilloQso> qsos);
QByteArray fileBytes(const CabrilloHeader& header, const QVector<CabrilloQso>& qsos);

/// One QSO line without its line end.
QString qsoLine(const CabrilloHeader& header, const CabrilloQso& qso);
/// The frequency column: kHz below 50 MHz, the band designator from 50 MHz up ("144", "1.2G").
QString frequency(qint64 hz, const QString& band);
/// CW, PH, FM, RY or DG.
QString modeOf(const QString& mode);
/// The CATEGORY-BAND of QSOs all on one band ("2M", "432", "1.2G"), "ALL" for several.
QString categoryBand(const QVector<CabrilloQso>& qsos);
/// The CATEGORY-MODE: CW, SSB, FM, RTTY, DIGI, or MIXED.
QString categoryMode(const QVector<CabrilloQso>& qsos);
/// The CATEGORY-POWER of a power text ("50 Watt": LOW); "" when it gives no number.
QString categoryPower(const QString& power);
/// The claimed score: one point a kilometre plus the bonuses, duplicates left out.
qint64 claimedScore(const QVector<CabrilloQso>& qsos);

} // namespace CabrilloWriter
