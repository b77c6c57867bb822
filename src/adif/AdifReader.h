#pragma once
// The ADIF import's reader: a tag scanner that follows ADIF's own rules, so that files written by
// other loggers in their own habits import whole. Pure: text in, records out; the logbook stays with
// AdifTransfer.
//
// Field names, "<EOR>" and "<EOH>" are matched without regard to case; a record may stand on any
// number of lines and a line may hold any number of records; the data of a field is the declared
// number of characters after its tag, not scanned for tags. A declared length that would run into a
// following well-formed tag is cut there (the record says so in `repairs`). "QSO_DATE" applies to the
// record's times wherever it stands in the record. Every record is handed out, with or without a
// callsign, so that the import can name each one it does not store.

#include "adif/AdifFields.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

/// The fields of one record as collected from the file, all texts, exactly as read.
struct AdifRecord {
    int line = 0; // 1-based line of the record's first field
    QString call;
    QString date;    // yyyymmdd as read
    QString timeOn;  // dd/mm/yyyy hh:mm, composed from the date and the time at the record's end
    QString timeOff; // the same for the end time
    QString freq;    // MHz as read
    QString mode;
    QString band;
    QString rstSent;
    QString rstRcvd;
    QString stx;
    QString srx;
    QString gridsquare;
    QString myGridsquare;
    QString cnty;
    QString qth;
    QString name;
    QString comment;
    QString country;
    QString qslSent;
    QString qslRcvd;
    QString distance;
    QString contest;
    // Read for the contacts WSJT-X logs; the import has no column for them.
    QString submode;
    QString stxString;
    QString srxString;
    QString operatorCall;
    QString stationCallsign;
    QString txPower;
    QString dateOff; // QSO_DATE_OFF, yyyymmdd as read: the end time's date when it is another day
    /// The further columns' fields (AdifFields), each with its data as read.
    QList<std::pair<const AdifColumn*, QString>> further;
    QString timeOnData;  // the TIME_ON data as read
    QString timeOffData; // the TIME_OFF data as read
    /// A time field was read and the record has no date.
    bool timeOnWithoutDate = false;
    bool timeOffWithoutDate = false;
    /// False when the file ended before the record's "<EOR>".
    bool ended = true;
    /// What was mended while reading ("NAME: its length ran into the next tag").
    QStringList repairs;

    /// Stores the data of the field `name` (any case); false for a name the import does not read.
    bool setField(QStringView name, QString data);
    /// Composes the date-times from the date and the time data, once the whole record is read.
    void compose();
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
    /// The line end of the line being handed out ("\r\n", "\n", "\r", or "" for a last line
    /// without one); good during the handler's call.
    QStringView lineEnd() const { return m_lineEnd; }

private:
    AdifEncoding m_encoding;
    QStringDecoder m_decoder;     // UTF-8 and UTF-16; it keeps a character split between pieces
    std::vector<char16_t> m_text; // the line begun in the pieces before, then the new piece
    qsizetype m_carried = 0;      // characters of that begun line
    bool m_atStart = true;        // nothing decoded yet (a UTF-8 byte-order mark is dropped)
    bool m_afterCr = false;       // the last line ended in CR: a LF next is part of its line end
    int m_number = 0;
    QStringView m_lineEnd;
};

class AdifReader {
public:
    using RecordHandler = std::function<void(AdifRecord&&)>;

    /// A file that is valid UTF-8 (a byte-order mark allowed) is read as UTF-8, any other as
    /// Windows-1252. A UTF-16 file with its byte-order mark is read as UTF-16.
    static AdifText decode(const QByteArray& bytes);
    /// Whether the first bytes of a file show it as the program's own export (`title` is the
    /// program's title): those are Windows-1252 whatever their bytes look like.
    static bool isOwnExport(QByteArrayView head, const QString& title);

    /// `utf8`: the text came from a UTF-8 file. Lengths count characters; in such a file a length that
    /// plainly counts bytes (the data counted in characters would run into the next tag) is taken as a
    /// byte count instead.
    explicit AdifReader(bool utf8 = false) : m_utf8(utf8) {}

    /// Reads one line: its text, its line end ("\r\n", "\n", "\r" or "" at the end of the file)
    /// and its 1-based number. Hands out every record that ends in what has been read so far.
    void feed(QStringView line, QStringView lineEnd, int lineNumber, const RecordHandler& record);
    /// At the end of the file: hands out a record begun and never ended.
    void finish(const RecordHandler& record);

    /// Every record of a whole text.
    static QList<AdifRecord> readAll(QStringView text, bool utf8 = false);
    /// Hands each line of a text: its text, its line end (CR LF, LF, CR, or "" at the end of the text)
    /// and its 1-based number.
    static void forEachLine(QStringView text, const std::function<void(QStringView, QStringView, int)>& line);

    /// The field name of an element of ADIF's XML form: its own, or for an application field
    /// (<APP PROGRAMID="P" FIELDNAME="F">) the text form's APP_P_F.
    static QString xmlFieldName(QStringView element, QStringView programId, QStringView fieldName);

    /// Every record of ADIF's XML form (ADX) read from `device`. False with the parser's words in
    /// `error` (and its line) when the XML is not well formed; the records before are handed out.
    static bool readXml(QIODevice& device, const RecordHandler& record, QString* error);

    /// Hertz of the frequency data (megahertz with "." or "," as the decimal separator). An empty
    /// frequency gives 144300000 on band "2M" exactly and 0 on any other; nullopt when it is no number.
    static std::optional<qint64> frequencyHertz(const QString& freq, const QString& band);

    /// The day-first date-time of a date yyyymmdd and a time hhmm or hhmmss: "dd/mm/yyyy hh:mm".
    static QString composeDateTime(const QString& date, const QString& time);
    /// True when a composed "dd/mm/yyyy hh:mm" text names a real day and time.
    static bool isDateTime(const QString& dayFirst);

private:
    /// Reads tags from the text held; `atEnd`: no more text will come.
    void parse(bool atEnd, const RecordHandler& record);
    int lineAt(qsizetype offset) const;
    void endRecord(const RecordHandler& record, bool ended);

    bool m_utf8 = false;
    QString m_text;                                      // text not read yet
    qsizetype m_pos = 0;                                 // where reading goes on in m_text
    std::vector<std::pair<qsizetype, int>> m_lineStarts; // offsets in m_text of the lines it holds
    AdifRecord m_record;
    bool m_started = false; // a field of the current record has been read
};
