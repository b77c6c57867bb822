#pragma once
// Datagrams written the way WSJT-X writes them: a big-endian Qt data stream (Qt 5.4's format for
// schema 3), the magic number, the schema, the type, the sender's id, then the message's fields,
// texts as UTF-8 byte arrays.
#include "digital/WsjtxMessage.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

namespace wsjtxdatagrams {

struct Logged {
    QDateTime timeOff = QDateTime(QDate(2020, 12, 20), QTime(14, 7, 30), Qt::UTC);
    QString dxCall = QStringLiteral("QQ1AB");
    QString dxGrid = QStringLiteral("JN45");
    quint64 txFrequencyHz = 144174000;
    QString mode = QStringLiteral("FT8");
    QString reportSent = QStringLiteral("-12");
    QString reportReceived = QStringLiteral("-08");
    QString txPower = QStringLiteral("100");
    QString comments = QStringLiteral("tnx FT8");
    QString name = QStringLiteral("Ugo");
    QDateTime timeOn = QDateTime(QDate(2020, 12, 20), QTime(14, 6, 0), Qt::UTC);
    QString operatorCall;
    QString myCall = QStringLiteral("QQ0ORV");
    QString myGrid = QStringLiteral("JN44XK");
    QString exchangeSent;
    QString exchangeReceived;
    /// Whether the fields from the operator's call on are written (older senders stop before).
    bool laterFields = true;
};

inline QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

inline void header(QDataStream& out, quint32 type, quint32 schema = 3, quint32 magic = Wsjtx::kMagic)
{
    out.setByteOrder(QDataStream::BigEndian);
    out.setVersion(schema == 2 ? QDataStream::Qt_5_2 : QDataStream::Qt_5_4);
    out << magic << schema << type << utf8(QStringLiteral("WSJT-X"));
}

inline QByteArray qsoLogged(const Logged& q, quint32 schema = 3, quint32 magic = Wsjtx::kMagic)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    header(out, 5, schema, magic);
    out << q.timeOff << utf8(q.dxCall) << utf8(q.dxGrid) << q.txFrequencyHz << utf8(q.mode)
        << utf8(q.reportSent) << utf8(q.reportReceived) << utf8(q.txPower) << utf8(q.comments) << utf8(q.name)
        << q.timeOn;
    if (q.laterFields)
        out << utf8(q.operatorCall) << utf8(q.myCall) << utf8(q.myGrid) << utf8(q.exchangeSent)
            << utf8(q.exchangeReceived);
    return bytes;
}

inline QByteArray loggedAdif(const QString& adif, quint32 schema = 3)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    header(out, 12, schema);
    out << utf8(adif);
    return bytes;
}

inline QByteArray heartbeat()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    header(out, 0);
    out << quint32(3) << utf8(QStringLiteral("2.6.1")) << utf8(QStringLiteral("abc123"));
    return bytes;
}

/// The ADIF text WSJT-X sends with a contact: a header, then the record on one line.
inline QString adifOf(const QString& record)
{
    return QStringLiteral("\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n") + record +
           QStringLiteral(" <EOR>");
}

} // namespace wsjtxdatagrams
