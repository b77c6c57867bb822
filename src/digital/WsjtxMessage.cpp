#include "digital/WsjtxMessage.h"

#include <QDataStream>
#include <QIODevice>
#include <limits>

namespace Wsjtx {

namespace {

// No UDP datagram is larger; a text claiming more is no text.
constexpr quint32 kLargestDatagram = 65535;
constexpr quint32 kNullText = 0xffffffff;
constexpr quint32 kNullTime = 0xffffffff;
constexpr quint32 kDayMs = 24 * 60 * 60 * 1000;

/// Reads the fields of one datagram, stopping at the first fault: every read after it is refused,
/// so a caller can read a whole message and look at the fault once.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& bytes) : m_bytes(bytes), m_in(bytes)
    {
        m_in.setByteOrder(QDataStream::BigEndian);
    }

    void setVersion(int version) { m_in.setVersion(version); }
    Fault fault() const { return m_fault; }
    bool atEnd() const { return m_fault == Fault::None && m_in.atEnd(); }

    template <typename T> T number()
    {
        T value{};
        if (m_fault != Fault::None)
            return value;
        if (left() < qint64(sizeof(T))) {
            m_fault = Fault::Truncated;
            return value;
        }
        m_in >> value;
        return value;
    }

    QString text()
    {
        const quint32 length = number<quint32>();
        if (m_fault != Fault::None || length == kNullText)
            return QString();
        if (length > kLargestDatagram) {
            m_fault = Fault::AbsurdLength;
            return QString();
        }
        if (qint64(length) > left()) {
            m_fault = Fault::Truncated;
            return QString();
        }
        QByteArray raw(qsizetype(length), Qt::Uninitialized);
        m_in.readRawData(raw.data(), int(length));
        return QString::fromUtf8(raw);
    }

    /// A date-time as the stream writes it: the Julian day, milliseconds since midnight and the
    /// kind of time (local, UTC, or an offset in seconds). Given in UTC; a null date-time stays null.
    QDateTime dateTime()
    {
        const qint64 julianDay = number<qint64>();
        const quint32 ms = number<quint32>();
        const quint8 kind = number<quint8>();
        qint32 offset = 0;
        if (kind == 2)
            offset = number<qint32>();
        if (m_fault != Fault::None)
            return QDateTime();
        if (julianDay == std::numeric_limits<qint64>::min() && ms == kNullTime)
            return QDateTime();
        // Years 1900 to 2999: anything else is no contact's time.
        constexpr qint64 kFirstDay = 2415021; // 1900-01-01
        constexpr qint64 kLastDay = 2816788;  // 2999-12-31
        // A time zone by name is not sent by any known sender: it is refused rather than guessed.
        if (julianDay < kFirstDay || julianDay > kLastDay || ms >= kDayMs || kind > 2 || offset <= -86400 ||
            offset >= 86400) {
            m_fault = Fault::BadValue;
            return QDateTime();
        }
        const QDate date = QDate::fromJulianDay(julianDay);
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
        switch (kind) {
        case 0:
            return QDateTime(date, time).toUTC();
        case 1:
            return QDateTime(date, time, Qt::UTC);
        default:
            return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
        }
    }

private:
    qint64 left() const { return m_bytes.size() - m_in.device()->pos(); }

    const QByteArray& m_bytes;
    QDataStream m_in;
    Fault m_fault = Fault::None;
};

} // namespace

Message decode(const QByteArray& datagram)
{
    Message message;
    FieldReader in(datagram);
    const quint32 magic = in.number<quint32>();
    const quint32 schema = in.number<quint32>();
    if (in.fault() != Fault::None) {
        message.fault = Fault::TooShort;
        return message;
    }
    if (magic != kMagic) {
        message.fault = Fault::BadMagic;
        return message;
    }
    // Schema 2 is Qt 5.2's stream, schema 3 Qt 5.4's; schema 1 was never readable.
    if (schema == 2)
        in.setVersion(QDataStream::Qt_5_2);
    else if (schema == 3)
        in.setVersion(QDataStream::Qt_5_4);
    else {
        message.fault = Fault::UnknownSchema;
        return message;
    }
    message.schema = schema;
    const quint32 type = in.number<quint32>();
    if (in.fault() != Fault::None) {
        message.fault = Fault::TooShort;
        return message;
    }
    if (type > quint32(MessageType::Configure)) {
        message.fault = Fault::UnknownType;
        return message;
    }
    message.type = MessageType(type);
    message.id = in.text();

    if (message.type == MessageType::QsoLogged) {
        QsoLogged q;
        q.timeOff = in.dateTime();
        q.dxCall = in.text();
        q.dxGrid = in.text();
        q.txFrequencyHz = in.number<quint64>();
        q.mode = in.text();
        q.reportSent = in.text();
        q.reportReceived = in.text();
        q.txPower = in.text();
        q.comments = in.text();
        q.name = in.text();
        q.timeOn = in.dateTime();
        // Older senders end here; a field begun and cut short is still a fault.
        for (QString* later : {&q.operatorCall, &q.myCall, &q.myGrid, &q.exchangeSent, &q.exchangeReceived}) {
            if (in.atEnd())
                break;
            *later = in.text();
        }
        if (in.fault() == Fault::None && !q.timeOff.isValid())
            message.fault = Fault::BadValue;
        else
            message.fault = in.fault();
        if (message.ok())
            message.qsoLogged = q;
    } else if (message.type == MessageType::LoggedAdif) {
        LoggedAdif a;
        a.adif = in.text();
        message.fault = in.fault();
        if (message.ok())
            message.loggedAdif = a;
    } else {
        message.fault = in.fault();
    }
    return message;
}

QString faultName(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return QStringLiteral("none");
    case Fault::TooShort:
        return QStringLiteral("too short");
    case Fault::BadMagic:
        return QStringLiteral("not a WSJT-X message");
    case Fault::UnknownSchema:
        return QStringLiteral("unknown schema");
    case Fault::UnknownType:
        return QStringLiteral("unknown message type");
    case Fault::Truncated:
        return QStringLiteral("truncated");
    case Fault::AbsurdLength:
        return QStringLiteral("absurd length");
    case Fault::BadValue:
        return QStringLiteral("bad value");
    }
    return QString();
}

} // namespace Wsjtx
