#pragma once
// The connection to the ON4KST chat: a QTcpSocket on the main thread's event loop (nothing here
// waits), the login with the user and password of the settings, the room, the user list kept
// up to date, a reconnect after a delay when the server drops the line, and a cap on how fast lines
// go out (a server that sees a flood of lines shuts the user out).
#include "chat/KstProtocol.h"

#include "core/ProgramSettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

class SettingsStore;

Q_DECLARE_METATYPE(KstProtocol::Event)

/// A user of the room, as the last user list gave it.
struct KstUser {
    QString call;
    QString locator; // "" when the list gives none
    QString name;
};

class KstClient : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString host = QStringLiteral("www.on4kst.org");
        quint16 port = quint16(Setting::KstPort.absent);
        QString user;     // the login, the operator's call
        QString password; // kept protected in the settings store
        // 1 = 50/70 MHz, 2 = 144/432 MHz, 3 = microwave, 4 = EME/JT65, ...
        int room = Setting::KstRoom.absent;
        QString locator; // the own station's, sent with "/set qra" after the login
    };
    /// From the settings store: "KST_server", "KST_port", "KST_user", "KST_password", "KST_room";
    /// missing or unreadable values keep the defaults above. The locator is not read here.
    static Settings readSettings(const SettingsStore& store);
    /// False, with the store's error, when a value is not kept.
    static bool writeSettings(SettingsStore& store, const Settings& settings);

    enum class State { Disconnected, Connecting, LoggingIn, InRoom, WaitingToReconnect };
    Q_ENUM(State)

    explicit KstClient(QObject* parent = nullptr);
    ~KstClient() override;

    void setSettings(const Settings& settings) { m_settings = settings; }
    const Settings& settings() const { return m_settings; }
    /// How long after a drop the client connects again (30 s).
    void setReconnectDelay(int ms) { m_reconnect.setInterval(ms); }
    /// The least time between two lines sent by the operator (1.5 s); the login answers go at once.
    void setSendInterval(int ms) { m_sendTimer.setInterval(ms); }
    /// How many lines may wait for their turn (20); a line beyond that is refused.
    static constexpr int kMaxQueued = 20;

    void connectToServer();
    /// Closes the connection and stays off (no reconnect).
    void disconnectFromServer();
    State state() const { return m_state; }

    /// Queues a line of the operator's ("/..." commands pass as they are). False when the client is
    /// not in the room or the queue is full.
    bool sendText(const QString& text);
    bool sendPrivate(const QString& call, const QString& text);
    /// Asks the server for the room's users again.
    bool requestUsers();

    const QList<KstUser>& users() const { return m_users; }
    /// The number of lines waiting to go out.
    int queued() const { return int(m_queue.size()); }

signals:
    void stateChanged(KstClient::State state);
    /// A chat line of the room (or one addressed to the own call, KstProtocol::Event::toOwnCall).
    void chatMessage(const KstProtocol::Event& event);
    /// A line the client does not read itself (server notices), for the window to show.
    void serverLine(const QString& text);
    void usersChanged();
    /// Something the operator should know: the connection failed or dropped, a line refused.
    void problem(const QString& text);

private:
    void setState(State s);
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void handle(const KstProtocol::Event& e);
    bool enqueue(const QByteArray& bytes);
    void sendNext();
    void finishUserList();

    Settings m_settings;
    QTcpSocket m_socket;
    KstProtocol::LineSplitter m_splitter;
    QTimer m_reconnect;
    QTimer m_sendTimer;
    QTimer m_userListEnd; // a list with no line after it ends when no user line comes for a while
    QList<QByteArray> m_queue;
    QList<KstUser> m_users;
    QList<KstUser> m_incoming; // the user list being read
    bool m_readingUsers = false;
    bool m_wanted = false;  // the operator asked to be connected
    int m_loginPrompts = 0; // on this connection: a second one means the login was refused
    State m_state = State::Disconnected;
};
