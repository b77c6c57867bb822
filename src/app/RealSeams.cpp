#include "app/RealSeams.h"

#include "config.h"
#include "seams/ProgramModules.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>

QDateTime SystemClock::utcNow() const
{
    return QDateTime::currentDateTimeUtc();
}

QDateTime SystemClock::localNow() const
{
    return QDateTime::currentDateTime();
}

NetworkHttpGet::NetworkHttpGet(int timeoutMs, QString agent, qint64 maxBytes)
    : m_timeoutMs(timeoutMs), m_agent(std::move(agent)), m_maxBytes(maxBytes),
      m_manager(std::make_unique<QNetworkAccessManager>())
{
    if (m_agent.isEmpty())
        m_agent = QStringLiteral("Orvalog/") + Deployment::fromBuild().version;
}

NetworkHttpGet::~NetworkHttpGet() = default;

namespace {

/// One request under way: counts the answer as it arrives, stops it at the size limit or the time
/// limit, and hands the result to the caller's continuation once. Lives until then, or until the
/// caller's context goes away, which abandons the request.
class PendingGet : public QObject {
public:
    PendingGet(QNetworkReply* reply, QObject* context, int timeoutMs, qint64 maxBytes,
               std::function<void(const HttpGet::Answer&)> done)
        : QObject(reply->manager()), m_reply(reply), m_context(context), m_timeoutMs(timeoutMs),
          m_maxBytes(maxBytes), m_done(std::move(done))
    {
        connect(context, &QObject::destroyed, this, &PendingGet::abandon);
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            take();
            if (m_tooLarge)
                finish();
        });
        connect(reply, &QNetworkReply::finished, this, &PendingGet::finish);
        // An announced length past the limit: no need to read on.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (m_reply && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxBytes &&
                m_reply->rawHeader("Content-Encoding").isEmpty()) {
                m_tooLarge = true;
                finish();
            }
        });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            finish();
        });
        m_timer.start(timeoutMs);
    }

private:
    // Counted as it arrives, after Qt has undone any compression: a small compressed answer can
    // unpack to any size, and one sent in chunks announces no length.
    void take()
    {
        if (m_tooLarge || !m_reply)
            return;
        m_body += m_reply->read(std::max<qint64>(0, m_maxBytes + 1 - m_body.size()));
        if (m_body.size() > m_maxBytes)
            m_tooLarge = true;
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        if (m_reply && !m_tooLarge && !m_timedOut)
            take();
        HttpGet::Answer answer;
        answer.failure = failure();
        if (answer.failure.isEmpty())
            answer.body = std::move(m_body);
        release();
        // The continuation may start the next request, or end the caller: nothing of this one is
        // touched after it.
        auto done = std::move(m_done);
        const QPointer<QObject> context = m_context;
        deleteLater();
        if (context && done)
            done(answer);
    }

    QString failure() const
    {
        bool tooLarge = m_tooLarge;
        // Qt's own check of a packed answer's unpacked size (see get()) fails without words of its own.
        if (m_reply && m_reply->error() != QNetworkReply::NoError &&
            !m_reply->rawHeader("Content-Encoding").isEmpty()) {
            const QString said = m_reply->errorString();
            const QString detail = said.mid(said.indexOf(QLatin1Char(':')) + 1).trimmed();
            if (said.startsWith(QLatin1String("Decompression failed")) &&
                (detail.isEmpty() || detail.contains(QLatin1String("decompressedSafetyCheckThreshold"))))
                tooLarge = true;
        }
        const int status = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        if (!m_reply)
            return QCoreApplication::translate("HttpGet", "the connection was lost");
        if (tooLarge) {
            constexpr qint64 mib = 1024 * 1024;
            return m_maxBytes % mib == 0
                       ? QCoreApplication::translate("HttpGet", "the answer is larger than %1 MiB")
                             .arg(m_maxBytes / mib)
                       : QCoreApplication::translate("HttpGet", "the answer is larger than %1 bytes")
                             .arg(m_maxBytes);
        }
        if (m_timedOut)
            return QCoreApplication::translate("HttpGet", "no answer within %1 s").arg(m_timeoutMs / 1000.0);
        if (status >= 400) {
            // The server is there but does not serve (busy, down for maintenance, refusing us): its
            // status and words, not an answer to read.
            const QString reason = QString::fromUtf8(
                m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
            return QCoreApplication::translate("HttpGet", "the server answered %1 %2")
                .arg(status)
                .arg(reason)
                .trimmed();
        }
        if (m_reply->error() != QNetworkReply::NoError) {
            // The connection itself failed (refused, host unknown, certificate refused, proxy, an
            // answer that cannot be unpacked).
            return m_reply->errorString();
        }
        return {};
    }

    void release()
    {
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
        m_reply = nullptr;
    }

    void abandon()
    {
        m_finished = true;
        m_done = nullptr;
        release();
        deleteLater();
    }

    QPointer<QNetworkReply> m_reply;
    QPointer<QObject> m_context;
    int m_timeoutMs;
    qint64 m_maxBytes;
    std::function<void(const HttpGet::Answer&)> m_done;
    QTimer m_timer;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_finished = false;
};

} // namespace

void NetworkHttpGet::get(const QUrl& address, QObject* context, std::function<void(const Answer&)> done)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    // Qt unpacks a gzip or deflate answer before we count it; its own check of the unpacked size
    // then stops a small answer that unpacks to far more than the limit.
    request.setDecompressedSafetyCheckThreshold(m_maxBytes);

    QNetworkReply* reply = m_manager->get(request);
    // What is not yet read stays small: the network stops reading ahead of us, so a runaway answer
    // is never held in memory beyond the limit, however it arrives.
    reply->setReadBufferSize(kReadAheadBytes);
    new PendingGet(reply, context, m_timeoutMs, m_maxBytes, std::move(done));
}

bool DesktopLauncher::openTextFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopLauncher::openWorkbook(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

AudioModuleBeeper::AudioModuleBeeper() = default;
AudioModuleBeeper::~AudioModuleBeeper() = default;

void AudioModuleBeeper::beep(int hertz, int milliseconds)
{
    if (hertz <= 0 || milliseconds <= 0)
        return;
    if (!m_tried) {
        m_tried = true;
        using MakeBeeper = Beeper* (*)();
        if (auto make = reinterpret_cast<MakeBeeper>(
                resolveProgramModule(QStringLiteral(ORVALOG_AUDIO_MODULE), "orvalog_make_audio_beeper",
                                     QCoreApplication::translate("Beeper", "the tones are not played"))))
            m_beeper.reset(make());
    }
    if (m_beeper)
        m_beeper->beep(hertz, milliseconds);
}
