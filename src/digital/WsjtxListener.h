#pragma once
// Listens for WSJT-X's datagrams on one UDP address and port, in the window's thread, and hands
// out every logged contact. A multicast group is joined on the loopback and on every local
// interface that can take it. Datagrams that cannot be read are dropped and counted.

#include "digital/WsjtxContact.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <memory>

class WsjtxListener : public QObject {
    Q_OBJECT
public:
    explicit WsjtxListener(QObject* parent = nullptr);
    ~WsjtxListener() override;

    /// Starts listening (again) on `address`:`port`. False with `error` (the system's words) when
    /// the socket cannot be bound; the listener is then stopped.
    bool listen(const QHostAddress& address, quint16 port, QString* error);
    void stop();
    bool isListening() const;
    /// The port actually bound (the one asked for, or the one the system chose for port 0).
    quint16 port() const;

    /// Datagrams dropped because they could not be read, since the listener was made.
    int droppedCount() const { return m_dropped; }
    Wsjtx::Fault lastFault() const { return m_lastFault; }

    /// Reads one datagram as if it had arrived.
    void take(const QByteArray& datagram);

Q_SIGNALS:
    void contactLogged(const WsjtxContact& contact);
    void datagramDropped(Wsjtx::Fault fault);

private:
    void readPending();
    std::unique_ptr<QUdpSocket> m_socket;
    int m_dropped = 0;
    Wsjtx::Fault m_lastFault = Wsjtx::Fault::None;
};
