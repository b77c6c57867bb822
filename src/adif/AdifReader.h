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
#include <QStringDecoder>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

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

/// How the bytes of a file are read as text.
enum class AdifEncoding { Utf8, Windows1252, Utf16 };

/// Chooses the encoding of a file read a piece at a time, as AdifReader::decode() chooses it for the
/// whole file at once.
class AdifEncodingCheck {
public:
    void feed(QByteArrayView piece);
    /// True once no later byte can change the choice: a file with UTF-16's byte-order mark, or one
    /// with a byte that cannot be UTF-8.
    bool decided() const;
    /// The encoding of the bytes fed so far, taken as the whole file.
    AdifEncoding encoding() const;

private:
    QByteArray m_head; // the first two bytes, for UTF-16's byte-order mark
    QByteArray m_tail; // a character begun at the end of the last piece
    bool m_notUtf8 = false;
};

/// The lines of a file read a piece at a time: decoded as AdifReader::decode() decodes the whole file,
/// and split as AdifReader::forEachLine() splits its text, so that a file of any size needs no text
/// of its own size.
class AdifLineDecoder {
public:
    using LineHandler = std::function<void(QStringView, int)>;
    explicit AdifLineDecoder(AdifEncoding encoding);
    /// Decodes the next piece of the file and hands out every line it completes, with its 1-based number.
    void feed(QByteArrayView piece, const LineHandler& line);
    /// At the end of the file: hands out the last line when no line end follows it.
    void finish(const LineHandler& line);
    /// Lines handed out so far.
    int lineCount() const { return m_number; }

private:
    AdifEncoding m_encoding;
    QStringDecoder m_decoder;     // UTF-8 and UTF-16; it keeps a character split between pieces
    std::vector<char16_t> m_text; // the line begun in the pieces before, then the new piece
    qsizetype m_carried = 0;      // characters of that begun line
    bool m_atStart = true;        // nothing decoded yet (a UTF-8 byte-order mark is dropped)
    bool m_afterCr = false;       // the last line ended in CR: a LF next is part of its line end
    int m_number = 0;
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
