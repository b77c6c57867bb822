#include "app/RealSeams.h"

#include "config.h"
#include "seams/ProgramModules.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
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

QByteArray NetworkHttpGet::get(const QUrl& address)
{
    m_failure.clear();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    // Qt unpacks a gzip or deflate answer before we count it; its own check of the unpacked size
    // then stops a small answer that unpacks to far more than the limit.
    request.setDecompressedSafetyCheckThreshold(m_maxBytes);

    QPointer<QNetworkReply> reply = m_manager->get(request);
    // What is not yet read stays small: the network stops reading ahead of us, so a runaway answer
    // is never held in memory beyond the limit, however it arrives.
    reply->setReadBufferSize(kReadAheadBytes);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body;
    auto stopTooLarge = [&] {
        tooLarge = true;
        body.clear();
        reply->abort();
        loop.quit();
    };
    // Counted as it arrives, after Qt has undone any compression: a small compressed answer can
    // unpack to any size, and one sent in chunks announces no length.
    auto take = [&] {
        if (tooLarge || !reply)
            return;
        body += reply->read(std::max<qint64>(0, m_maxBytes + 1 - body.size()));
        if (body.size() > m_maxBytes)
            stopTooLarge();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An announced length past the limit: no need to read on.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (reply && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxBytes &&
            reply->rawHeader("Content-Encoding").isEmpty())
            stopTooLarge();
    });
    timer.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply && !tooLarge && !timedOut)
        take();

    // Qt's own check of a packed answer's unpacked size (see above) fails without words of its own.
    if (reply && reply->error() != QNetworkReply::NoError &&
        !reply->rawHeader("Content-Encoding").isEmpty()) {
        const QString said = reply->errorString();
        const QString detail = said.mid(said.indexOf(QLatin1Char(':')) + 1).trimmed();
        if (said.startsWith(QLatin1String("Decompression failed")) &&
            (detail.isEmpty() || detail.contains(QLatin1String("decompressedSafetyCheckThreshold"))))
            tooLarge = true;
    }
    const int status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (!reply) {
        m_failure = QCoreApplication::translate("HttpGet", "the connection was lost");
    } else if (tooLarge) {
        constexpr qint64 mib = 1024 * 1024;
        m_failure = m_maxBytes % mib == 0
                        ? QCoreApplication::translate("HttpGet", "the answer is larger than %1 MiB")
                              .arg(m_maxBytes / mib)
                        : QCoreApplication::translate("HttpGet", "the answer is larger than %1 bytes")
                              .arg(m_maxBytes);
    } else if (timedOut) {
        m_failure = QCoreApplication::translate("HttpGet", "no answer within %1 s").arg(m_timeoutMs / 1000.0);
    } else if (status >= 400) {
        // The server is there but does not serve (busy, down for maintenance, refusing us): its
        // status and words, not an answer to read.
        const QString reason =
            QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        m_failure = QCoreApplication::translate("HttpGet", "the server answered %1 %2")
                        .arg(status)
                        .arg(reason)
                        .trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        // The connection itself failed (refused, host unknown, certificate refused, proxy, an answer
        // that cannot be unpacked).
        m_failure = reply->errorString();
    }
    if (!m_failure.isEmpty())
        body.clear();
    if (reply) {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
    return body;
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
