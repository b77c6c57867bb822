/*
 * Speaks just enough HTTP/1.1 over loopback to feed a map with drawn tiles. A new connection is
 * tied to answer(), which gathers the arriving bytes, cuts complete requests out of them, records
 * them and writes back a PNG or an empty body. listen() has to succeed before tileTemplate() gives
 * a usable address, as the port is known only then. Signals and timers drive the work, so an event
 * loop must run.
 */
#include "support/FakeTileServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

FakeTileServer::FakeTileServer(QObject* parent) : QObject(parent)
{
    // One newConnection may stand for several waiting clients, so the queue is drained.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool FakeTileServer::listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void FakeTileServer::close()
{
    // Closing the listener leaves accepted connections open; they are children of m_server, so
    // they can be found and aborted here.
    m_server.close();
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->abort();
}

QString FakeTileServer::tileTemplate() const
{
    return QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(m_port);
}

QByteArray FakeTileServer::tileImage(int z, int x, int y)
{
    // The hue depends on x and y alone: x=10, y=5 gives (370 + 455) % 360 = 105.
    QImage image(256, 256, QImage::Format_RGB32);
    // A pale tint per tile, so that the tiles are told apart on a screenshot.
    image.fill(QColor::fromHsv((x * 37 + y * 91) % 360, 40, 250));
    QPainter p(&image);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(0, 0, 255, 255);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("tile %1/%2/%3").arg(z).arg(x).arg(y));
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

void FakeTileServer::answer(QTcpSocket* socket)
{
    // A request may arrive in pieces over several readyRead signals, so unread bytes wait in a
    // QBuffer owned by the socket and go away with it.
    QByteArray& pending = *[socket]() -> QByteArray* {
        auto* buffer = socket->findChild<QBuffer*>(QStringLiteral("request"));
        if (!buffer) {
            buffer = new QBuffer(socket);
            buffer->setObjectName(QStringLiteral("request"));
        }
        return &buffer->buffer();
    }();
    pending += socket->readAll();
    while (true) {
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Splitting at '\n' leaves a '\r' that trimmed() drops. A malformed first line gives an
        // empty path, hence a 404.
        const QList<QByteArray> lines = pending.left(end).split('\n');
        pending.remove(0, end + 4);
        Request r;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        requests.append(r);
        static const QRegularExpression tile(QStringLiteral("^/tiles/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        const QRegularExpressionMatch m = tile.match(QString::fromLatin1(r.path));
        QByteArray body;
        int code = status;
        if (!m.hasMatch())
            code = 404;
        else if (code == 200)
            body = tileImage(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + (code == 200 ? " OK" : " Error") + "\r\n";
        head += "Content-Type: " + QByteArray(code == 200 ? "image/png" : "text/plain") + "\r\n";
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        for (const QByteArray& h : answerHeaders)
            head += h + "\r\n";
        head += "\r\n";
        if (delayMs <= 0) {
            socket->write(head + body);
            continue;
        }
        // Counted before the wait begins: three requests within one delay make mostAtOnce 3.
        mostAtOnce = std::max(mostAtOnce, ++m_waiting);
        QTimer::singleShot(delayMs, socket, [this, socket, answer = head + body] {
            --m_waiting;
            socket->write(answer);
        });
    }
}
