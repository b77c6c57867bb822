#pragma once
// The EDI (REG1TEST) contest log: header values and QSO rows in, the file's text out.
// Pure: no logbook, no widgets, no files. Lines end with CR LF. The file is 7-bit text where the
// text has a plain spelling, Windows-1252 for the rest; fileBytes() gives it so.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

/// The station and contest values the header carries, as the export dialog collects them.
struct EdiHeader {
    QString contestName;  // TName, also the IAC 2018 test
    QString myCall;       // PCall, RCall
    QString myLocator;    // PWWLo
    QString section;      // PSect (empty in a date-range export)
    QString band;         // PBand (empty in a date-range export)
    QString clubCode;     // PClub (ARI section code)
    QString responsible;  // RName
    QString street;       // RAdr1
    QString postCode;     // RPoCo
    QString city;         // PAdr1, RAdr2, RCity
    QString country;      // RCoun
    QString operatorCall; // MOpe1
    QString radio;        // STXEq, SRXEq
    QString power;        // SPowe
    QString antenna;      // SAnte
    QString heightGround; // SAntH, first value
    QString heightSea;    // SAntH, second value
    /// The end line: "[END;" + title + " by QQ0ORV - Ver." + version + "]".
    QString title;
    QString version;
};

/// One QSO as read from the logbook. Numbers that were NULL or empty are 0.
struct EdiQso {
    QDateTime timeOn;
    QDateTime timeOff; // invalid when the logbook holds none
    QString call;
    QString mode;
    QString rstSent;
    QString stx;
    QString rstRcvd;
    QString srx;
    QString locator;
    double distance = 0;
    double bonus = 0;
    QString band;
    QString contest;
    /// The same call was worked before on the same band in the same contest (Duplicates.h): the
    /// line says so in its last field and the QSO scores 0.
    bool duplicate = false;
    /// For the Cabrillo log, which names the frequency and the province received.
    qint64 frequencyHz = 0;
    QString province;
};

/// The claimed totals, as the summary message shows them.
struct EdiTotals {
    int qsos = 0;       // QSO lines written
    int duplicates = 0; // of them, duplicates: they score nothing and are not claimed
    qint64 points = 0;
    qint64 bonus = 0;
    int bonusQsos = 0;
    /// The callsigns of the QSOs without a distance, in file order (contest export only).
    QStringList zeroDistanceCalls;
    qint64 score() const { return points + bonus; }
    /// The QSOs claimed: all but the duplicates.
    int claimed() const { return qsos - duplicates; }
};

class EdiWriter {
public:
    /// A contest export sums distances, counts bonus QSOs and warns of zero distances; a date-range
    /// export scores 0. `iac2018` adds the stored bonuses (IAC 2018 rules).
    EdiWriter(EdiHeader header, bool contestExport, bool iac2018);

    /// The largest distance, in km, that two stations on the earth can be apart (half the equator).
    /// A stored distance or bonus beyond it (or not a number) is none: the QSO is written with 0
    /// and its value adds nothing to the totals.
    static constexpr double kLargestKm = 20037.5;

    /// The whole file for `qsos`, in the order given (the first QSO fills CODXC).
    QString write(const QVector<EdiQso>& qsos) const;
    /// The same as the file holds it: Windows-1252, with "?" for what the code page cannot hold.
    QByteArray fileBytes(const QVector<EdiQso>& qsos) const;
    /// The totals `write` puts into the header. Points and bonus are summed in single precision
    /// (each stored value added to a single-precision total), then cut to their integer parts.
    EdiTotals totals(const QVector<EdiQso>& qsos) const;

    /// A value as one EDI field: ";" (the field separator) becomes "," and line breaks and other
    /// control characters become blanks, so no value can split a line or start another.
    static QString field(const QString& value);

    /// A text in 7-bit characters where it has a plain spelling: accented letters lose their accents
    /// ("Forlì": "Forli"), a few letters and signs are spelled out ("ß": "ss", "’": "'"). What has no
    /// plain spelling stays as it is.
    static QString sevenBit(const QString& text);
    /// The PBand name of a band as the logbook names it ("2m": "144 MHz", "23cm": "1,3 GHz"); "" for
    /// a band the format has no name for.
    static QString bandName(const QString& logbookBand);

    /// One QSO record line, without the line end. A duplicate has 0 points and "D" in field 15.
    /// Serials of one or two digits get leading zeros ("001").
    static QString recordLine(const EdiQso& qso);
    /// Marks the duplicates among `qsos` (given in any order: the earliest of a station on a band
    /// in a contest counts).
    static void markDuplicates(QVector<EdiQso>& qsos);
    /// The REG1TEST mode code of a logbook mode: SSB 1, CW 2, AM 5, FM 6, RTTY 7, SSTV 8, ATV 9, else 0.
    static int modeCode(const QString& mode);
    /// "YYYYMMDD;YYYYMMDD": the day of the earliest start and the day of the latest end (the start
    /// where a QSO has no end), so the date line spans the whole contest.
    static QString contestDates(const QVector<EdiQso>& qsos);

private:
    EdiHeader m_header;
    bool m_contestExport;
    bool m_iac2018;
};
