#pragma once
// Fetches the map's tiles from the tile server and keeps them on disk, by the tile server's rules:
// every request names the program, its version and the operator's contact address; a tile is kept at
// least 7 days (longer when the server says so) and served from the disk without any request while
// it is fresh; a request never asks the server to bypass caches; only the tiles the page asks for are
// fetched, one request each.

#include "seams/Platform.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

class TileFetcher : public QObject, public TileSource {
    Q_OBJECT
public:
    /// Tiles are kept in `cacheFolder` (made when missing).
    TileFetcher(const QString& cacheFolder, QObject* parent = nullptr);
    ~TileFetcher() override;

    /// The tile address template (TileAddress); a template that cannot be used makes every tile fail.
    void setTemplate(const QString& tmpl);
    QString tileTemplate() const { return m_template; }
    void setUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }
    QByteArray userAgent() const { return m_userAgent; }

    void fetchTile(int zoom, int x, int y, QObject* context, std::function<void(const Tile&)> done) override;

    /// How long a tile stays fresh on disk at the least.
    static constexpr int kMinimumFreshDays = 7;
    /// Requests sent to the tile server so far (a tile served from the disk sends none).
    int requestsSent() const { return m_requests; }
    /// At most this many requests at a time; the others wait their turn, and are dropped unsent when
    /// the page no longer wants their tile.
    static constexpr int kMaxRequests = 2;

private:
    struct Waiting {
        QUrl url;
        QPointer<QObject> context;
        std::function<void(const Tile&)> done;
    };
    bool serveFresh(const QUrl& url, const std::function<void(const Tile&)>& done);
    void sendWaiting();
    void finished(QNetworkReply* reply, const Waiting& w);
    QList<Waiting> m_waiting;
    int m_inFlight = 0;
    QString m_template;
    QByteArray m_userAgent;
    QNetworkAccessManager* m_net;
    QNetworkDiskCache* m_cache;
    int m_requests = 0;
};
