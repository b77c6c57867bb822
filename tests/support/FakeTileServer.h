#pragma once
// A tile server on 127.0.0.1 for the map's tests and its screenshots: GET /tiles/Z/X/Y.png answers a
// drawn 256x256 PNG naming the tile; each request is recorded with its headers.
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class FakeTileServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit FakeTileServer(QObject* parent = nullptr);
    /// Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    /// Stops listening and drops the open connections: later requests fail, as on a server that is down.
    void close();
    quint16 port() const { return m_port; }
    /// "http://127.0.0.1:PORT/tiles/{z}/{x}/{y}.png"
    QString tileTemplate() const;

    /// Extra header lines of every answer ("Cache-Control: max-age=60").
    QList<QByteArray> answerHeaders;
    /// The status of every answer; 200 gives the tile.
    int status = 200;
    /// Each answer waits this long; the most requests waiting for their answer at one time so far.
    int delayMs = 0;
    int mostAtOnce = 0;
    QList<Request> requests;

    /// The PNG of tile (z, x, y).
    static QByteArray tileImage(int z, int x, int y);

private:
    void answer(class QTcpSocket* socket);
    QTcpServer m_server;
    quint16 m_port = 0;
    int m_waiting = 0;
};
