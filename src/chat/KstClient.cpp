/*
 * Runs one chat session over a TCP socket. Received bytes are split into lines and parsed into
 * events, and handle answers the login prompts and passes the rest on as signals. Login answers
 * are written straight to the socket; everything sent from the room goes through enqueue and
 * sendNext, which space the lines out. m_wanted records whether a connection is desired, and so
 * decides whether a lost one is tried again.
 */
#include "chat/KstClient.h"

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"

KstClient::Settings KstClient::readSettings(const SettingsStore& store)
{
    Settings s;
    // An empty stored host leaves the default of Settings in place.
    if (const QString host = store.get(Setting::KstServer).trimmed(); !host.isEmpty())
        s.host = host;
    s.port = quint16(store.get(Setting::KstPort));
    s.user = store.get(Setting::KstUser).trimmed();
    s.password = store.get(Setting::KstPassword);
    s.room = store.get(Setting::KstRoom);
    return s;
}

// Stops at the first value that cannot be set and returns false; the values before it have already
// been set.
bool KstClient::writeSettings(SettingsStore& store, const Settings& s)
{
    return store.set(Setting::KstServer, s.host) && store.set(Setting::KstPort, s.port) &&
           store.set(Setting::KstUser, s.user) && store.set(Setting::KstPassword, s.password) &&
           store.set(Setting::KstRoom, s.room);
}

KstClient::KstClient(QObject* parent) : QObject(parent)
{
    // One attempt 30 seconds after a loss. A further failure starts the timer again from onError
    // or onDisconnected.
    m_reconnect.setSingleShot(true);
    m_reconnect.setInterval(30000);
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(1500);
    connect(&m_reconnect, &QTimer::timeout, this, [this] {
        if (m_wanted)
            connectToServer();
    });
    connect(&m_sendTimer, &QTimer::timeout, this, &KstClient::sendNext);
    // Half a second without another user line ends the list, since each user line restarts this
    // timer.
    m_userListEnd.setSingleShot(true);
    m_userListEnd.setInterval(500);
    connect(&m_userListEnd, &QTimer::timeout, this, [this] {
        if (m_readingUsers)
            finishUserList();
    });
    connect(&m_socket, &QTcpSocket::connected, this, &KstClient::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &KstClient::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &KstClient::onDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &KstClient::onError);
}

KstClient::~KstClient()
{
    m_wanted = false;
    // Cuts the socket's signals before the abort, which could otherwise call onDisconnected on an
    // object being destroyed.
    m_socket.disconnect(this);
    m_socket.abort();
}

void KstClient::setState(State s)
{
    if (s == m_state)
        return;
    // Stored before the signal, so a receiver that asks for the state gets the new one.
    m_state = s;
    emit stateChanged(s);
}

void KstClient::connectToServer()
{
    m_wanted = true;
    m_reconnect.stop();
    // A connection in use or under way is left alone; changed settings need disconnectFromServer
    // first.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    // Drops whatever an earlier connection left behind, so it cannot mix with the new session.
    m_splitter.clear();
    m_queue.clear();
    setState(State::Connecting);
    m_socket.connectToHost(m_settings.host, m_settings.port);
}

void KstClient::disconnectFromServer()
{
    // Must come before the abort: that can emit disconnected() at once, and onDisconnected would
    // start a reconnect if m_wanted were still true.
    m_wanted = false;
    m_reconnect.stop();
    m_sendTimer.stop();
    m_queue.clear();
    m_socket.abort();
    setState(State::Disconnected);
}

void KstClient::onConnected()
{
    // Counts per connection. Without the reset, the first prompt after a reconnect would look like
    // a refused login.
    m_loginPrompts = 0;
    setState(State::LoggingIn);
}

void KstClient::onReadyRead()
{
    for (const QByteArray& line : m_splitter.feed(m_socket.readAll()))
        handle(KstProtocol::parseLine(KstProtocol::decodeLine(line), m_settings.user));
}

void KstClient::handle(const KstProtocol::Event& e)
{
    using K = KstProtocol::EventKind;
    // Any other kind of line also ends a running list, and usersChanged goes out before that line
    // is dealt with.
    if (e.kind != K::User && m_readingUsers)
        finishUserList();
    switch (e.kind) {
    case K::LoginPrompt:
        // Asked again: user or password refused. Trying again would only be refused again.
        if (++m_loginPrompts > 1) {
            emit problem(tr("The chat server refused the login of %1: check the user name and password.")
                             .arg(m_settings.user));
            disconnectFromServer();
            return;
        }
        m_socket.write(KstProtocol::textLine(m_settings.user));
        break;
    case K::PasswordPrompt:
        m_socket.write(KstProtocol::textLine(m_settings.password));
        break;
    case K::RoomPrompt:
        m_socket.write(KstProtocol::textLine(QString::number(m_settings.room)));
        // Must precede the two lines below, because enqueue refuses everything outside the room.
        // With a locator set and the send timer idle, it goes out at once and the user request 1.5
        // seconds later.
        setState(State::InRoom);
        if (!m_settings.locator.isEmpty())
            enqueue(KstProtocol::setLocator(m_settings.locator));
        enqueue(KstProtocol::showUsers());
        break;
    case K::Chat:
        emit chatMessage(e);
        break;
    case K::User:
        // The first user line starts a fresh list. m_users keeps the previous one until
        // finishUserList replaces it whole, so readers do not see a half-filled list.
        if (!m_readingUsers) {
            m_readingUsers = true;
            m_incoming.clear();
        }
        m_incoming.append({e.call, e.locator, e.name});
        m_userListEnd.start();
        break;
    case K::Other:
        if (!e.text.trimmed().isEmpty())
            emit serverLine(e.text);
        break;
    }
}

void KstClient::finishUserList()
{
    m_readingUsers = false;
    m_userListEnd.stop();
    m_users = m_incoming;
    m_incoming.clear();
    emit usersChanged();
}

void KstClient::onDisconnected()
{
    // Hands over the users received so far, so that the reading flag does not carry into the next
    // session.
    if (m_readingUsers)
        finishUserList();
    m_sendTimer.stop();
    m_queue.clear();
    if (!m_wanted) {
        setState(State::Disconnected);
        return;
    }
    // The interval is rounded up to whole seconds: (30000 + 999) / 1000 gives 30, and 30500 would
    // give 31.
    emit problem(tr("The chat server %1 closed the connection; connecting again in %2 s.")
                     .arg(m_settings.host)
                     .arg((m_reconnect.interval() + 999) / 1000));
    setState(State::WaitingToReconnect);
    m_reconnect.start();
}

void KstClient::onError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return; // onDisconnected says it
    // After a wanted disconnect an error is of no interest and must not start a new attempt.
    if (!m_wanted)
        return;
    emit problem(tr("The chat server %1:%2 cannot be reached: %3.")
                     .arg(m_settings.host)
                     .arg(m_settings.port)
                     .arg(m_socket.errorString()));
    // A refused or failed connection never gives disconnected(): wait and try again from here.
    if (m_socket.state() == QAbstractSocket::UnconnectedState && m_state != State::WaitingToReconnect) {
        setState(State::WaitingToReconnect);
        m_reconnect.start();
    }
}

// True means the line was taken, not that it has been sent. It is refused outside the room or when
// kMaxQueued lines already wait.
bool KstClient::enqueue(const QByteArray& bytes)
{
    if (m_state != State::InRoom)
        return false;
    if (m_queue.size() >= kMaxQueued) {
        emit problem(tr("Too many lines waiting to go to the chat; the line was not sent."));
        return false;
    }
    m_queue.append(bytes);
    // An idle timer means no gap is running, so the line goes out now. Three lines queued together
    // leave at 0, 1.5 and 3 seconds.
    if (!m_sendTimer.isActive())
        sendNext();
    return true;
}

void KstClient::sendNext()
{
    // With nothing to send the timer is not restarted, which lets the next enqueue send at once.
    if (m_queue.isEmpty() || m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    m_socket.write(m_queue.takeFirst());
    // The next line waits its turn even when it comes later: the gap is kept after every line.
    m_sendTimer.start();
}

bool KstClient::sendText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    return enqueue(KstProtocol::textLine(text));
}

// Returns false without queueing anything when the call does not look like one.
bool KstClient::sendPrivate(const QString& call, const QString& text)
{
    if (!KstProtocol::looksLikeCall(call.trimmed()))
        return false;
    return enqueue(KstProtocol::privateMessage(call, text));
}

// The answer comes later as user lines and ends in usersChanged.
bool KstClient::requestUsers()
{
    return enqueue(KstProtocol::showUsers());
}
