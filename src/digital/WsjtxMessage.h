#pragma once
// The messages WSJT-X (and JTDX) send over UDP, decoded. Pure: the bytes of one datagram in, a
// typed message out; the socket stays with WsjtxListener.
//
// A datagram is a Qt data stream, big-endian: the magic number 0xadbccbda, the schema number (2 or
// 3), the message type and the sender's id, then the fields of its type. Texts are UTF-8 byte
// strings with a 32-bit length (0xffffffff: a null text). Only the two messages that announce a
// logged contact are read field by field; every other known type is recognised and left alone.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace Wsjtx {

inline constexpr quint32 kMagic = 0xadbccbda;

enum class MessageType : quint32 {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QsoLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    WsprDecode = 10,
    Location = 11,
    LoggedAdif = 12,
    HighlightCallsign = 13,
    SwitchConfiguration = 14,
    Configure = 15,
};

/// "QSO Logged": the operator accepted WSJT-X's "Log QSO" dialog.
struct QsoLogged {
    QDateTime timeOff; // UTC
    QString dxCall;
    QString dxGrid;
    quint64 txFrequencyHz = 0;
    QString mode;
    QString reportSent;
    QString reportReceived;
    QString txPower;
    QString comments;
    QString name;
    QDateTime timeOn; // UTC
    // Added by later versions of the sender; empty when the datagram ends before them.
    QString operatorCall;
    QString myCall;
    QString myGrid;
    QString exchangeSent;
    QString exchangeReceived;
};

/// "Logged ADIF": the same contact as a one-record ADIF file.
struct LoggedAdif {
    QString adif;
};

/// Why a datagram was dropped.
enum class Fault {
    None,
    TooShort,      // shorter than the header
    BadMagic,      // not a WSJT-X message at all
    UnknownSchema, // a stream version this program does not read
    UnknownType,   // a message type no sender defines
    Truncated,     // a field runs past the end of the datagram
    AbsurdLength,  // a text length no datagram can hold
    BadValue,      // a field that cannot be what it claims (a date-time out of range)
};

struct Message {
    Fault fault = Fault::None;
    quint32 schema = 0;
    MessageType type = MessageType::Heartbeat;
    QString id; // the sender's name ("WSJT-X")
    /// Set for type QsoLogged, resp. LoggedAdif, when the datagram was read whole.
    std::optional<QsoLogged> qsoLogged;
    std::optional<LoggedAdif> loggedAdif;

    bool ok() const { return fault == Fault::None; }
};

/// Decodes one datagram. Never throws; a fault leaves every message field unset.
Message decode(const QByteArray& datagram);

/// The fault's name, for the dropped-datagram count shown to the operator.
QString faultName(Fault fault);

} // namespace Wsjtx
