#include "digital/WsjtxListener.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

WsjtxListener::WsjtxListener(QObject* parent) : QObject(parent) {}

WsjtxListener::~WsjtxListener() = default;

bool WsjtxListener::listen(const QHostAddress& address, quint16 port, QString* error)
{
    stop();
    auto socket = std::make_unique<QUdpSocket>();
    const bool multicast = address.isMulticast();
    // A group is received on the wildcard address of its family, shared with the other programs
    // that listen to the same group. A plain address is not shared: with another program on the
    // same port only one of the two would get each contact, so the operator is told instead.
    const QHostAddress bound = multicast ? (address.protocol() == QAbstractSocket::IPv6Protocol
                                                ? QHostAddress(QHostAddress::AnyIPv6)
                                                : QHostAddress(QHostAddress::AnyIPv4))
                                         : address;
    const QAbstractSocket::BindMode mode =
        multicast ? QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint
                  : QAbstractSocket::DontShareAddress;
    if (!socket->bind(bound, port, mode)) {
        if (error)
            *error = socket->errorString();
        return false;
    }
    if (multicast) {
        bool joined = false;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            const auto flags = i.flags();
            if (!(flags & QNetworkInterface::IsUp) ||
                !(flags & (QNetworkInterface::CanMulticast | QNetworkInterface::IsLoopBack)))
                continue;
            joined = socket->joinMulticastGroup(address, i) || joined;
        }
        if (!joined && !socket->joinMulticastGroup(address)) {
            if (error)
                *error = socket->errorString();
            return false;
        }
    }
    connect(socket.get(), &QUdpSocket::readyRead, this, &WsjtxListener::readPending);
    m_socket = std::move(socket);
    return true;
}

void WsjtxListener::stop()
{
    m_socket.reset();
}

bool WsjtxListener::isListening() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 WsjtxListener::port() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void WsjtxListener::readPending()
{
    // The socket may be stopped by a handler of the contact just read.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        take(datagram.data());
    }
}

void WsjtxListener::take(const QByteArray& datagram)
{
    const Wsjtx::Message message = Wsjtx::decode(datagram);
    if (!message.ok()) {
        ++m_dropped;
        m_lastFault = message.fault;
        Q_EMIT datagramDropped(message.fault);
        return;
    }
    std::optional<WsjtxContact> contact;
    if (message.qsoLogged)
        contact = WsjtxContacts::fromQsoLogged(*message.qsoLogged);
    else if (message.loggedAdif)
        contact = WsjtxContacts::fromLoggedAdif(message.loggedAdif->adif);
    else
        return; // heartbeats, status and decodes: nothing to log
    if (!contact) {
        ++m_dropped;
        m_lastFault = Wsjtx::Fault::BadValue;
        Q_EMIT datagramDropped(Wsjtx::Fault::BadValue);
        return;
    }
    Q_EMIT contactLogged(*contact);
}
