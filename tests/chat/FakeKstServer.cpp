/*
 * Plays the server side of a chat login over TCP on the loopback address and keeps what the
 * clients send. Each accepted connection gets a Peer, and its bytes are cut into CR LF lines that
 * move it from login through password and room into the chat. Its lines go into the list in
 * received with the same index. Only peers in the room get broadcasts, and only lines read there
 * are timed. The port is known once listen() has succeeded.
 */
#include "FakeKstServer.h"

#include <QDateTime>
#include <QTcpSocket>

FakeKstServer::FakeKstServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeKstServer::onNewConnection);
    m_started = QDateTime::currentMSecsSinceEpoch();
}

FakeKstServer::~FakeKstServer()
{
    // Signals are cut first: the disconnected handler would change m_peers and delete the peer
    // during this loop.
    for (Peer* p : std::as_const(m_peers)) {
        p->socket->disconnect(this);
        delete p->socket;
        delete p;
    }
}

bool FakeKstServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void FakeKstServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The index is taken before the append. Lists in received are not removed, so it holds
        // after other peers leave.
        auto* peer = new Peer{socket, {}, 0, int(received.size())};
        received.append(QStringList());
        m_peers.append(peer);
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, peer] { onReadyRead(peer); });
        connect(socket, &QTcpSocket::disconnected, this, [this, peer] {
            m_peers.removeOne(peer);
            peer->socket->deleteLater();
            delete peer;
        });
        socket->write("Welcome to the test chat\r\nLogin:");
    }
}

void FakeKstServer::onReadyRead(Peer* peer)
{
    peer->pending += peer->socket->readAll();
    qsizetype end;
    while ((end = peer->pending.indexOf("\r\n")) >= 0) {
        const QString line = QString::fromLatin1(peer->pending.left(end));
        peer->pending.remove(0, end + 2);
        received[peer->index].append(line);
        switch (peer->step) {
        case 0:
            peer->socket->write("Password:");
            peer->step = 1;
            break;
        case 1:
            if (received[peer->index].value(0) != user || line != password) {
                peer->socket->write("Wrong login or password\r\n");
                if (askAgain) {
                    peer->socket->write("Login:");
                    received[peer->index].clear();
                    peer->step = 0;
                    break;
                }
                peer->socket->disconnectFromHost();
                // The disconnect may already have deleted the peer, so the loop must not test it
                // again.
                return;
            }
            peer->socket->write("1 - 50/70 MHz\r\n2 - 144/432 MHz\r\n3 - Microwave\r\nYour choice :");
            peer->step = 2;
            break;
        case 2:
            peer->step = 3;
            for (const QByteArray& w : welcome)
                peer->socket->write(w + "\r\n");
            break;
        default:
            commandTimes.append(QDateTime::currentMSecsSinceEpoch() - m_started);
            if (line == QLatin1String("/sh us")) {
                peer->socket->write("Users in the room:\r\n");
                for (const QByteArray& u : userList)
                    peer->socket->write(u + "\r\n");
                peer->socket->write("End of the user list\r\n");
            }
            break;
        }
    }
}

void FakeKstServer::dropAll()
{
    // Works on a copy, since a disconnect can remove its peer from m_peers at once.
    const QList<Peer*> peers = m_peers;
    for (Peer* p : peers)
        p->socket->disconnectFromHost();
}

void FakeKstServer::broadcast(const QByteArray& line)
{
    for (Peer* p : m_peers)
        if (p->step == 3)
            p->socket->write(line + "\r\n");
}
