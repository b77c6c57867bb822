#pragma once
// A local HTTP server on 127.0.0.1 that answers like the callsign service: the XML login and lookup
// under "/xml/current/" (";"-separated parameters), the detail page "/db/(CALL)", the login and logout
// pages, and a drawn stand-in for the static map. Used by the tests and by the fake-qrz-server tool,
// so that the program can be tried without the internet.
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class FakeQrzServer : public QObject {
    Q_OBJECT
public:
    /// What the detail page of a station shows.
    enum class Detail { GridSquare, LoginRequired, Nothing };

    struct Station {
        QString fname;
        QString name;
        QString addr2;
        QString country;
        QString grid;       // the XML answer's <grid>
        QString detailGrid; // the detail page's "Grid Square" value (may differ in case)
        Detail detail = Detail::GridSquare;
    };

    /// One request as it arrived: the path and query still percent-encoded, the parameters decoded.
    struct Request {
        QString path;
        QString query;
        QMap<QString, QString> params;
    };

    explicit FakeQrzServer(QObject* parent = nullptr);
    ~FakeQrzServer() override;

    /// Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    /// "http://127.0.0.1:PORT", the base address of both the XML service and the web site.
    QString baseAddress() const;

    // The account the login accepts.
    QString user = QStringLiteral("QQ0ORV");
    QString password = QStringLiteral("secret");
    QHash<QString, Station> stations; // by callsign

    /// Makes every key issued so far unusable; lookups with one are answered with `errorText`
    /// ("Invalid session key" or "Session Timeout").
    void expireSessions(const QString& errorText = QStringLiteral("Invalid session key"));
    /// A broken service: every lookup is answered with the session error, even with a fresh key.
    bool rejectEveryKey = false;
    /// Accepts connections and never answers (a service that hangs).
    bool silent = false;
    /// Answers every request this many milliseconds late (a slow service).
    int answerDelayMs = 0;
    /// Keeps every request unanswered until releaseHeld() (a slow service).
    bool holdAnswers = false;
    /// Answers the requests held so far, in their order, and holds no more.
    void releaseHeld();
    /// Requests held and not yet answered.
    int heldCount() const { return int(m_held.size()); }
    /// A service gone wrong, for every request: an answer in chunks that never ends, a small gzip
    /// answer that unpacks to `bombBytes` zero bytes, or "503 Service Unavailable".
    enum class Hostile { None, EndlessChunks, GzipBomb, Unavailable };
    Hostile hostile = Hostile::None;
    qint64 bombBytes = 64 * 1024 * 1024;
    /// Bytes of hostile answers written so far.
    qint64 hostileBytesSent() const { return m_hostileSent; }
    /// The gzip form (RFC 1952) of `size` zero bytes.
    static QByteArray gzipOfZeros(qint64 size);
    /// Marks a key as issued earlier (a key already stored by an earlier run).
    void acceptKey(const QString& key) { m_validKeys.insert(key); }
    QString lastIssuedKey() const { return m_lastKey; }

    QList<Request> requests;
    int count(const QString& kind) const; // "login", "lookup", "detail", "login page", "logout page", "map"

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    QByteArray answer(const Request& request, QByteArray* contentType, int* status);
    QByteArray login(const Request& request);
    QByteArray lookup(const Request& request);
    QByteArray detail(const QString& call);
    QByteArray map(const Request& request);
    static QString kindOf(const Request& request);
    void respond(QTcpSocket* socket, const Request& request);
    void answerHostile(QTcpSocket* socket);
    void writeHostile(QTcpSocket* socket, const QByteArray& bytes);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QPair<QPointer<QTcpSocket>, Request>> m_held;
    QSet<QString> m_validKeys;
    QString m_sessionError = QStringLiteral("Invalid session key");
    QString m_lastKey;
    int m_keysIssued = 0;
    qint64 m_hostileSent = 0;
    QByteArray m_bomb;
};
