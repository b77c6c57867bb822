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
#include <algorithm>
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
    /// Why the record cannot be stored as read ("COMMENT: longer than ..."); empty when it can.
    QString refused;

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

/// The text of a file read a piece at a time, decoded as AdifReader::decode() decodes the whole file:
/// a character split between two pieces comes out whole with the second, and a UTF-8 byte-order
/// mark at the start goes. A piece's text needs room of the piece's size only.
class AdifTextDecoder {
public:
    using TextHandler = std::function<void(QStringView)>;
    explicit AdifTextDecoder(AdifEncoding encoding);
    /// Decodes the next piece of the file and hands out its text.
    void feed(QByteArrayView piece, const TextHandler& text);

private:
    AdifEncoding m_encoding;
    QStringDecoder m_decoder; // UTF-8 and UTF-16; it keeps a character split between pieces
    std::vector<char16_t> m_text;
    bool m_atStart = true; // nothing decoded yet (a UTF-8 byte-order mark is dropped)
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

    /// The most characters of one value the reader holds: a longer value of a field the import reads
    /// makes its record refused (AdifRecord::refused), and its text is passed over, never held.
    static constexpr qsizetype kLongestValue = 1 << 20;
    /// The deepest elements may stand inside one field of an ADX record: a deeper file is refused.
    static constexpr int kDeepestXml = 32;

    /// `utf8`: the text came from a UTF-8 file. Lengths count characters; in such a file a length that
    /// plainly counts bytes (the data counted in characters would run into the next tag) is taken as a
    /// byte count instead. `longestValue`: see kLongestValue (smaller in tests).
    explicit AdifReader(bool utf8 = false, qsizetype longestValue = kLongestValue)
        : m_utf8(utf8), m_longestValue(std::max<qsizetype>(longestValue, 1))
    {
    }

    /// From now on a record holds only the fields that name its contact (CALL, QSO_DATE, TIME_ON,
    /// BAND, MODE; see AdifTransfer::contactKey), each as a whole reading gives it; the others are
    /// read past as a whole reading reads them, their data never made into text. For a first reading
    /// of a file that wants its contacts and nothing else.
    void readKeysOnly() { m_keysOnly = true; }

    /// Reads the next piece of the text, of any size, cut anywhere. Hands out every record that ends
    /// in what has been read so far. The reader holds only what it has not read yet: a tag begun, or
    /// one value, never more than longestValue and a piece.
    void feed(QStringView text, const RecordHandler& record);
    /// At the end of the file: hands out a record begun and never ended.
    void finish(const RecordHandler& record);
    /// The 1-based line the reading has come to (where the text read so far ends).
    int lineReached();
    /// Characters of the text held now, and the most held at any time (read so far and not yet
    /// passed by, plus the piece given).
    qsizetype held() const { return m_text.size(); }
    qsizetype mostHeld() const { return m_mostHeld; }

    /// Every record of a whole text.
    static QList<AdifRecord> readAll(QStringView text, bool utf8 = false);

    /// The field name of an element of ADIF's XML form: its own, or for an application field
    /// (<APP PROGRAMID="P" FIELDNAME="F">) the text form's APP_P_F.
    static QString xmlFieldName(QStringView element, QStringView programId, QStringView fieldName);

    /// Every record of ADIF's XML form (ADX) read from `device`. False with the parser's words in
    /// `error` (and its line) when the XML is not well formed, or when elements inside a field are
    /// nested deeper than kDeepestXml; the records before are handed out. The text of a field is read
    /// token by token, its child elements' text included, and held up to `longestValue`. Reading
    /// stops after a record when `goOn` says no.
    static bool readXml(QIODevice& device, const RecordHandler& record, QString* error,
                        qsizetype longestValue = kLongestValue, const std::function<bool()>& goOn = {});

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
    /// Passes over the data of a value too long to hold; false while it goes on past the text held.
    bool passOver(bool atEnd);
    /// The 1-based line of the character at `offset` of the text held (at or after the last asked).
    int lineAt(qsizetype offset);
    void endRecord(const RecordHandler& record, bool ended);

    bool m_utf8 = false;
    bool m_keysOnly = false;
    qsizetype m_longestValue;
    QString m_text;      // text not read yet
    qsizetype m_pos = 0; // where reading goes on in m_text
    // Line ends counted so far: up to m_counted in m_text, at line m_line.
    qsizetype m_counted = 0;
    int m_line = 1;
    bool m_afterCr = false; // the last character counted was a CR: a LF next ends no line of its own
    qsizetype m_mostHeld = 0;
    // A field whose declared length is past longestValue: how far its data has been looked through
    // for a following tag (characters after its ">"), while m_pos stays at its "<".
    qsizetype m_looked = 0;
    // Characters still to pass over of a value too long to hold (-1: none).
    qint64 m_passing = -1;
    AdifRecord m_record;
    bool m_started = false; // a field of the current record has been read
};
