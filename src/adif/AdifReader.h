#pragma once
// The ADIF import's reader: a small tag scanner that works one line at a time, as the program has
// always read ADIF files, so that files written by other loggers in their own habits import the same
// way they always did. Pure: text in, collected records out; the logbook stays with AdifCommands.
//
// The scan looks at every character of a line, data included (it does not jump over the data that
// follows a tag). "<" marks a tag start, ">" a tag end; a tag is taken when both are seen. A record
// ends at "<eor>" or "<EOR>"; a record with a callsign is handed out and the rest of its line is not
// read, so one record a line at most. The collected date is cleared at the start of every line, all
// other fields carry over to the next line until the record ends.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

/// The fields of one record as collected from the file, all texts, exactly as read.
struct AdifRecord {
    int line = 0; // 1-based line of the record's first collected field
    QString call;
    QString date;    // yyyymmdd as read
    QString timeOn;  // dd/mm/yyyy hh:mm, composed when the time field was read
    QString timeOff; // the same for the end time
    QString freq;    // MHz as read
    QString mode;
    QString band;
    QString rstSent;
    QString rstRcvd;
    QString stx;
    QString srx;
    QString gridsquare;
    QString cnty;
    QString qth;
    QString name;
    QString comment;
    QString country;
    QString qslSent;
    QString qslRcvd;
    QString distance;
    QString contest;
    /// A time field was read with no date before it on its line.
    bool timeOnWithoutDate = false;
    bool timeOffWithoutDate = false;
};

/// The text of an ADIF file and how it was decoded.
struct AdifText {
    QString text;
    bool utf8 = false; // read as UTF-8 (lengths may then be byte counts, see AdifReader)
};

class AdifReader {
public:
    /// A file that is valid UTF-8 (a byte-order mark allowed) is read as UTF-8, any other as
    /// Windows-1252. A UTF-16 file with its byte-order mark is read as UTF-16.
    static AdifText decode(const QByteArray& bytes);

    /// `utf8`: the text came from a UTF-8 file. Lengths count characters; in such a file a length that
    /// plainly counts bytes (the data counted in characters would run into the next tag) is taken as a
    /// byte count instead.
    explicit AdifReader(bool utf8 = false) : m_utf8(utf8) {}

    /// Scans one line (without its line end); `lineNumber` is 1-based. Gives the record that ended on
    /// this line with a callsign, if any. Records that end without a callsign are dropped.
    std::optional<AdifRecord> scanLine(QStringView line, int lineNumber);

    /// Every record of a whole text, lines split at CR LF, LF or CR.
    static QList<AdifRecord> readAll(QStringView text, bool utf8 = false);
    /// Hands each line of a text (without its line end, which is CR LF, LF or CR) and its 1-based number.
    static void forEachLine(QStringView text, const std::function<void(QStringView, int)>& line);

    /// Hertz of the frequency data (megahertz with "." or "," as the decimal separator). An empty
    /// frequency gives 144300000 on band "2M" exactly and 0 on any other; nullopt when it is no number.
    static std::optional<qint64> frequencyHertz(const QString& freq, const QString& band);

    /// The day-first date-time of a date yyyymmdd and a time hhmm or hhmmss: "dd/mm/yyyy hh:mm".
    static QString composeDateTime(const QString& date, const QString& time);
    /// True when a composed "dd/mm/yyyy hh:mm" text names a real day and time.
    static bool isDateTime(const QString& dayFirst);

private:
    void takeTag(QStringView line, qsizetype start, qsizetype end, int lineNumber);
    QString dataAfter(QStringView line, qsizetype from, qsizetype length) const;
    void clearRecord();

    bool m_utf8 = false;
    AdifRecord m_record;
    bool m_started = false; // a field of the current record has been collected
};
