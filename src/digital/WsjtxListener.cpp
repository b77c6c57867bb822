#include "digital/WsjtxListener.h"

#include "digital/LoggingChoices.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <utility>

namespace {

// What the system may keep for the socket while a sync runs (it caps the size itself).
constexpr int kReceiveBuffer = 4 << 20;

QHostAddress plain(const QHostAddress& a)
{
    bool v4 = false;
    const quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip) : a;
}

/// The interface a group is joined on: the one named, else the loopback.
bool interfaceFor(const QString& name, QNetworkInterface* found)
{
    if (!name.isEmpty()) {
        *found = QNetworkInterface::interfaceFromName(name);
        return found->isValid();
    }
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.flags() & QNetworkInterface::IsLoopBack) {
            *found = i;
            return true;
        }
    return false;
}

} // namespace

/// The socket and the spool's connection, in the listener's thread.
class WsjtxListener::Receiver : public QObject {
public:
    Receiver(WsjtxListener& owner, LoggingChoices& choices) : m_owner(owner), m_choices(choices) {}

    bool bind(const Options& options, QString* error)
    {
        unbind();
        auto socket = std::make_unique<QUdpSocket>();
        const bool multicast = options.address.isMulticast();
        // The group's own address: datagrams to the port but to another address (or another
        // group) are not heard. Shared with the other programs that listen to the same group.
        const QAbstractSocket::BindMode mode =
            multicast ? QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint
                      : QAbstractSocket::DontShareAddress;
        if (!socket->bind(options.address, options.port, mode)) {
            *error = socket->errorString();
            return false;
        }
        if (multicast) {
            QNetworkInterface where;
            if (!interfaceFor(options.interfaceName, &where)) {
                *error = options.interfaceName.isEmpty()
                             ? tr("this computer has no loopback interface")
                             : tr("there is no interface named \"%1\"").arg(options.interfaceName);
                return false;
            }
            if (!socket->joinMulticastGroup(options.address, where)) {
                *error = socket->errorString();
                return false;
            }
        }
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBuffer);
        connect(socket.get(), &QUdpSocket::readyRead, this, &Receiver::readPending);
        m_allowed = options.sender;
        m_socket = std::move(socket);
        m_owner.m_port = m_socket->localPort();
        m_owner.m_listening = true;
        return true;
    }

    void unbind()
    {
        m_owner.m_listening = false;
        m_owner.m_port = 0;
        m_socket.reset();
    }

private:
    void readPending()
    {
        // Everything pending is read at once: the socket tells of new datagrams only once all are read.
        QList<SpooledContact> entries;
        while (m_socket && m_socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket->receiveDatagram();
            if (!senderAllowed(datagram.senderAddress(), m_allowed)) {
                ++m_owner.m_ignored;
                continue;
            }
            take(datagram.data(), entries);
        }
        if (!entries.isEmpty())
            m_owner.hand(entries);
    }

    void take(const QByteArray& datagram, QList<SpooledContact>& entries)
    {
        const Wsjtx::Message message = Wsjtx::decode(datagram);
        if (!message.ok()) {
            dropped(message.fault);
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
            dropped(Wsjtx::Fault::BadValue);
            return;
        }
        // The contest and the locator are those of the moment the contact arrives.
        const LoggingChoices::Values now = m_choices.values();
        SpooledContact e;
        e.contact = *contact;
        e.contest = WsjtxContacts::contestFor(now.contestBox, now.typing, contact->band);
        e.ownLocator = now.ownLocator;
        entries << e;
    }

    void dropped(Wsjtx::Fault fault)
    {
        ++m_owner.m_dropped;
        m_owner.m_lastFault = int(fault);
        Q_EMIT m_owner.datagramDropped(fault);
    }

    WsjtxListener& m_owner;
    LoggingChoices& m_choices;
    std::unique_ptr<QUdpSocket> m_socket;
    QHostAddress m_allowed;
};

/// The spool's connection, in a thread of its own: it syncs to the disk while the listener reads on.
class WsjtxListener::Spooler : public QObject {
public:
    Spooler(WsjtxListener& owner, QString spoolPath) : m_owner(owner), m_spool(std::move(spoolPath)) {}

    /// Writes everything handed over until none is left.
    void drain()
    {
        for (;;) {
            QList<SpooledContact> entries;
            {
                const QMutexLocker lock(&m_owner.m_handMutex);
                entries.swap(m_owner.m_handed);
            }
            if (entries.isEmpty())
                return;
            if (m_spool.add(entries))
                Q_EMIT m_owner.contactsSpooled(int(entries.size()));
            else // not on the disk: the contacts are stored all the same, from memory
                Q_EMIT m_owner.contactsNotSpooled(entries, m_spool.error());
        }
    }

private:
    WsjtxListener& m_owner;
    ContactSpool m_spool;
};

WsjtxListener::WsjtxListener(LoggingChoices& choices, QString spoolPath, QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QList<SpooledContact>>();
    qRegisterMetaType<Wsjtx::Fault>();
    m_receiver = new Receiver(*this, choices);
    m_receiver->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_receiver, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("WSJT-X listener"));
    m_spooler = new Spooler(*this, std::move(spoolPath));
    m_spooler->moveToThread(&m_spoolThread);
    connect(&m_spoolThread, &QThread::finished, m_spooler, &QObject::deleteLater);
    m_spoolThread.setObjectName(QStringLiteral("WSJT-X spool"));
}

WsjtxListener::~WsjtxListener()
{
    if (m_thread.isRunning()) {
        stop();
        m_thread.quit();
        m_thread.wait();
    } else {
        delete m_receiver;
    }
    if (m_spoolThread.isRunning()) {
        // What was read goes to the disk before the end.
        QMetaObject::invokeMethod(
            m_spooler, [this] { m_spooler->drain(); }, Qt::BlockingQueuedConnection);
        m_spoolThread.quit();
        m_spoolThread.wait();
    } else {
        delete m_spooler;
    }
}

void WsjtxListener::hand(QList<SpooledContact>& entries)
{
    bool wake = false;
    {
        const QMutexLocker lock(&m_handMutex);
        wake = m_handed.isEmpty();
        m_handed += entries;
    }
    if (wake)
        QMetaObject::invokeMethod(
            m_spooler, [this] { m_spooler->drain(); }, Qt::QueuedConnection);
}

bool WsjtxListener::listen(const Options& options, QString* error)
{
    if (!m_thread.isRunning()) {
        m_spoolThread.start();
        m_thread.start();
    }
    bool ok = false;
    QString why;
    // Binding is quick; the window waits for it alone, never for a datagram.
    QMetaObject::invokeMethod(
        m_receiver,
        [&] {
            ok = m_receiver->bind(options, &why);
            if (!ok)
                m_receiver->unbind();
        },
        Qt::BlockingQueuedConnection);
    if (!ok && error)
        *error = why;
    return ok;
}

void WsjtxListener::stop()
{
    if (!m_thread.isRunning())
        return;
    QMetaObject::invokeMethod(
        m_receiver, [this] { m_receiver->unbind(); }, Qt::BlockingQueuedConnection);
}

bool WsjtxListener::senderAllowed(const QHostAddress& sender, const QHostAddress& allowed)
{
    const QHostAddress from = plain(sender);
    if (allowed.isNull())
        return from == QHostAddress(QHostAddress::LocalHost) ||
               from == QHostAddress(QHostAddress::LocalHostIPv6);
    return from == plain(allowed);
}
