#pragma once
// Listens for WSJT-X's datagrams on one UDP address and port, in a thread of its own that does
// nothing else (a window busy with other work, a disk slow to sync, never make the system drop a
// datagram), and writes every logged contact to the spool (ContactSpool) from a second thread, all
// that came meanwhile in one synced transaction, before it counts as taken.
//
// Only datagrams from the allowed sender are read (by default this computer's loopback address, from
// which a WSJT-X on the same computer sends); the others are ignored and counted. A multicast group
// is bound as the group's own address and joined on one interface (the loopback unless set), so
// the socket hears that group alone, not every datagram to the port.

#include "digital/ContactSpool.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

class LoggingChoices;

class WsjtxListener : public QObject {
    Q_OBJECT
public:
    struct Options {
        QHostAddress address;
        quint16 port = 0;
        /// The one sender taken; null: this computer's loopback (127.0.0.1 or ::1).
        QHostAddress sender;
        /// The interface a multicast group is joined on, by name ("eth0"); "" for the loopback.
        QString interfaceName;
    };

    /// Contacts go to the spool at `spoolPath`, with the contest and locator `choices` give when
    /// they arrive.
    WsjtxListener(LoggingChoices& choices, QString spoolPath, QObject* parent = nullptr);
    ~WsjtxListener() override;

    /// Starts listening (again) as `options` say. False with `error` (the system's words) when the
    /// socket cannot be bound or the group joined; the listener is then stopped.
    bool listen(const Options& options, QString* error);
    void stop();
    bool isListening() const { return m_listening.load(); }
    /// The port actually bound (the one asked for, or the one the system chose for port 0).
    quint16 port() const { return quint16(m_port.load()); }

    /// Datagrams dropped because they could not be read, since the listener was made.
    int droppedCount() const { return m_dropped.load(); }
    /// Datagrams ignored because they came from another sender than the allowed one.
    int ignoredCount() const { return m_ignored.load(); }
    Wsjtx::Fault lastFault() const { return Wsjtx::Fault(m_lastFault.load()); }

    /// Whether a datagram from `sender` is read; `allowed` as Options::sender.
    static bool senderAllowed(const QHostAddress& sender, const QHostAddress& allowed);

Q_SIGNALS:
    /// Contacts written to the spool (from the listener's thread).
    void contactsSpooled(int count);
    /// Contacts the spool could not take (its file cannot be written): they travel in memory.
    void contactsNotSpooled(const QList<SpooledContact>& entries, const QString& why);
    void datagramDropped(Wsjtx::Fault fault);

private:
    class Receiver;
    class Spooler;
    friend class Receiver;
    friend class Spooler;
    /// Hands contacts read to the spooler; wakes it when it was idle.
    void hand(QList<SpooledContact>& entries);
    QThread m_thread;
    QThread m_spoolThread;
    Receiver* m_receiver = nullptr; // lives in m_thread
    Spooler* m_spooler = nullptr;   // lives in m_spoolThread
    QMutex m_handMutex;
    QList<SpooledContact> m_handed; // read, not yet in the spool
    std::atomic<bool> m_listening{false};
    std::atomic<int> m_port{0};
    std::atomic<int> m_dropped{0};
    std::atomic<int> m_ignored{0};
    std::atomic<int> m_lastFault{0};
};
