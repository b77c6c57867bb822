#pragma once
// Fetches the map's tiles from the tile server and keeps them on disk, by the tile server's rules:
// every request names the program, its version and the operator's contact address; a tile is kept at
// least 7 days (longer when the server says so) and served from the disk without any request while
// it is fresh; a request never asks the server to bypass caches; only the tiles the page asks for are
// fetched, one request each.

#include "app/Platform.h"

#include <QObject>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkDiskCache;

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

private:
    QString m_template;
    QByteArray m_userAgent;
    QNetworkAccessManager* m_net;
    QNetworkDiskCache* m_cache;
    int m_requests = 0;
};
