#pragma once
// A chat server on 127.0.0.1 that speaks like ON4KST's: the prompts "Login:", "Password:" and
// "Your choice :" (each without a line end), a welcome and the room's last messages, the user list
// at "/sh us", and every line it reads kept for the test to look at.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

class FakeKstServer : public QObject {
    Q_OBJECT
public:
    explicit FakeKstServer(QObject* parent = nullptr);
    ~FakeKstServer() override;
    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    QString user = QStringLiteral("QQ9ZZ");
    QString password = QStringLiteral("s3cr&t");
    /// A wrong login is answered with "Login:" again rather than a closed connection.
    bool askAgain = false;
    /// Lines sent once the room is chosen (the room's last messages).
    QList<QByteArray> welcome;
    /// The answer to "/sh us", one line a user.
    QList<QByteArray> userList;

    /// Every line read, by connection: login, password, room, then the commands.
    QList<QStringList> received;
    /// When each line after the room was read (ms since the server started).
    QList<qint64> commandTimes;
    int connections() const { return int(received.size()); }

    /// Stops listening (a server gone).
    void close() { m_server.close(); }
    /// Closes every connection (the server drops the line).
    void dropAll();
    /// Sends a line to every client in the room.
    void broadcast(const QByteArray& line);

private:
    struct Peer {
        QTcpSocket* socket;
        QByteArray pending;
        int step = 0;  // 0 login, 1 password, 2 room, 3 in the room
        int index = 0; // in received
    };
    void onNewConnection();
    void onReadyRead(Peer* peer);

    QTcpServer m_server;
    QList<Peer*> m_peers;
    qint64 m_started = 0;
};
