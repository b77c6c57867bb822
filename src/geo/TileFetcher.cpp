#include "geo/TileFetcher.h"

#include "geo/TileAddress.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Tiles of a few hundred screens: enough for the places an operator works from and to.
constexpr qint64 kCacheBytes = 256LL * 1024 * 1024;
constexpr int kTimeoutMs = 15000;

/// A disk cache that keeps every tile it is given for at least the minimum days, or until the
/// server's own expiry when that is later; the tile servers ask for the first, HTTP for the second.
class TileCache : public QNetworkDiskCache {
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    static QNetworkCacheMetaData keptLonger(QNetworkCacheMetaData meta)
    {
        // Only tiles: an error page or a refusal is never kept, so the next view asks again.
        if (meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return meta;
        const QDateTime least = QDateTime::currentDateTimeUtc().addDays(TileFetcher::kMinimumFreshDays);
        if (!meta.expirationDate().isValid() || meta.expirationDate() < least)
            meta.setExpirationDate(least);
        // A tile server that says "no-store" or "private" still wants its tiles kept: the program
        // shows them to one operator only.
        meta.setSaveToDisk(true);
        return meta;
    }

    QIODevice* prepare(const QNetworkCacheMetaData& meta) override
    {
        return QNetworkDiskCache::prepare(keptLonger(meta));
    }
    void updateMetaData(const QNetworkCacheMetaData& meta) override
    {
        QNetworkDiskCache::updateMetaData(keptLonger(meta));
    }
};

QByteArray mimeOf(const QByteArray& contentType)
{
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    return mime.startsWith("image/") ? mime : QByteArrayLiteral("image/png");
}

} // namespace

TileFetcher::TileFetcher(const QString& cacheFolder, QObject* parent)
    : QObject(parent), m_template(TileAddress::defaultTemplate()), m_net(new QNetworkAccessManager(this)),
      m_cache(new TileCache(this))
{
    QDir().mkpath(cacheFolder);
    m_cache->setCacheDirectory(cacheFolder);
    m_cache->setMaximumCacheSize(kCacheBytes);
    m_net->setCache(m_cache); // the manager does not own it: the fetcher does
    m_net->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_net->setTransferTimeout(kTimeoutMs);
}

TileFetcher::~TileFetcher() = default;

void TileFetcher::setTemplate(const QString& tmpl)
{
    m_template = tmpl.trimmed();
}

bool TileFetcher::serveFresh(const QUrl& url, const std::function<void(const Tile&)>& done)
{
    const QNetworkCacheMetaData meta = m_cache->metaData(url);
    if (!meta.isValid() || !meta.expirationDate().isValid() ||
        meta.expirationDate() <= QDateTime::currentDateTimeUtc())
        return false;
    const std::unique_ptr<QIODevice> cached{m_cache->data(url)};
    if (!cached)
        return false;
    QByteArray type;
    for (const auto& header : meta.rawHeaders())
        if (header.first.compare("content-type", Qt::CaseInsensitive) == 0)
            type = header.second;
    done({cached->readAll(), mimeOf(type), {}});
    return true;
}

void TileFetcher::fetchTile(int zoom, int x, int y, QObject* context, std::function<void(const Tile&)> done)
{
    const QUrl url = TileAddress::tileUrl(m_template, zoom, x, y);
    if (url.isEmpty()) {
        done({{},
              {},
              TileAddress::isTile(zoom, x, y) ? TileAddress::problem(m_template) : tr("no such tile")});
        return;
    }
    // Fresh on disk: served from there, and the server hears nothing of it.
    if (serveFresh(url, done))
        return;
    m_waiting.append({url, QPointer<QObject>(context), std::move(done)});
    sendWaiting();
}

void TileFetcher::sendWaiting()
{
    while (m_inFlight < kMaxRequests && !m_waiting.isEmpty()) {
        Waiting w = m_waiting.takeFirst();
        // The page has moved on (the tile is no longer wanted): it is not fetched at all.
        if (!w.context)
            continue;
        // The same tile, asked for twice, may have come meanwhile.
        if (serveFresh(w.url, w.done))
            continue;
        QNetworkRequest request(w.url);
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
        // A stale tile on disk is asked for again with its validators (If-None-Match,
        // If-Modified-Since); never with "no-cache", which AlwaysNetwork would send.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        ++m_requests;
        ++m_inFlight;
        QNetworkReply* reply = m_net->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, w = std::move(w)] {
            reply->deleteLater();
            --m_inFlight;
            finished(reply, w);
            sendWaiting();
        });
    }
}

void TileFetcher::finished(QNetworkReply* reply, const Waiting& w)
{
    if (!w.context)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        w.done(
            {reply->readAll(), mimeOf(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()), {}});
        return;
    }
    // Without the server, a tile kept on disk past its days is still better than none.
    if (const std::unique_ptr<QIODevice> stale{m_cache->data(w.url)}) {
        w.done({stale->readAll(), QByteArrayLiteral("image/png"), {}});
        return;
    }
    const QString why = reply->error() != QNetworkReply::NoError
                            ? reply->errorString()
                            : tr("the tile server answered %1").arg(status);
    w.done({{}, {}, why});
}
