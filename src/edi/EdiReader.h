#pragma once
// Reads an EDI (REG1TEST) contest log back into contacts: the contest from TName, the band from
// PBand, and per QSO line its date, time, call, mode, reports, serials, locator and points. Pure:
// bytes in, values out; the import stores them.

#include "core/LogbookRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct EdiReadQso {
    int line = 0; // of the file, from 1
    QDateTime timeOn;
    QString call;
    QString mode; // as the logbook names it; "" for a mode code without one
    QString rstSent;
    QString stx;
    QString rstRcvd;
    QString srx;
    QString locator;
    int points = 0;
    bool bonus = false;     // "N" in field 14: a new square that earned the contest's bonus
    bool duplicate = false; // "D" in field 15
};

struct EdiLog {
    bool isEdi = false;             // false: no [REG1TEST line and no QSO records, nothing to import
    QHash<QString, QString> header; // keyword -> value, the first of each
    QString contest;                // TName
    QString band;                   // the logbook's name of PBand's band ("2m"), "" when unknown
    QVector<EdiReadQso> qsos;
    QStringList skipped; // "line 12 QQ1AB: why", one a QSO line that cannot be a contact
};

namespace EdiReader {

/// The log of a file's bytes (UTF-8 or Windows-1252, CR LF or LF line ends).
EdiLog read(const QByteArray& bytes);

/// The logbook's band name of a PBand text ("144 MHz": "2m"); "" for one of no band.
QString logbookBand(const QString& pband);
/// The logbook's mode of a mode code: 1 SSB, 2 CW, 5 AM, 6 FM, 7 RTTY, 8 SSTV, 9 ATV; "" else.
QString modeOfCode(int code);

/// The columns of the contact a QSO line becomes. `iac2018`: a bonus QSO gets its square's bonus.
QList<ColumnValue> contactValues(const EdiLog& log, const EdiReadQso& qso, bool iac2018);

} // namespace EdiReader
