/*
 * Turns calls of the Platform seams into Qt calls. An HTTP request waits in a local event loop
 * that ends on completion, time-out or excess size; the caller gets the body, or an empty array
 * with the cause kept for lastFailure(). Files are handed to the desktop, and tones go to a beeper
 * that a module supplies on first use.
 */
#include "app/RealSeams.h"

#include "app/ProgramModules.h"
#include "config.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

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
    // Cleared first, so that lastFailure() speaks only of the latest request; an empty body
    // without a failure is an answer that was empty.
    m_failure.clear();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);

    QPointer<QNetworkReply> reply = m_manager->get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The announced length, or what has arrived so far, past the limit: no need to read on.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, and then only the received count can pass
        // the limit.
        if (received > m_maxBytes || total > m_maxBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    timer.start(m_timeoutMs);
    // A reply that has already finished would not emit finished again, and the loop would wait for
    // the time-out. User input is held back, not dropped, while other events still run.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QByteArray body;
    if (!reply) {
        m_failure = QStringLiteral("the connection was lost");
    } else if (tooLarge || reply->bytesAvailable() > m_maxBytes) {
        constexpr qint64 mib = 1024 * 1024;
        m_failure = m_maxBytes % mib == 0
                        ? QStringLiteral("the answer is larger than %1 MiB").arg(m_maxBytes / mib)
                        : QStringLiteral("the answer is larger than %1 bytes").arg(m_maxBytes);
    } else if (timedOut) {
        m_failure = QStringLiteral("no answer within %1 s").arg(m_timeoutMs / 1000.0);
    } else if (reply->error() > QNetworkReply::NoError &&
               reply->error() < QNetworkReply::ContentAccessDenied) {
        // The connection itself failed (refused, host unknown, certificate refused, proxy); an
        // answer with an error status is still an answer.
        m_failure = reply->errorString();
    } else {
        // A 404 page lands here too: its error code lies above the connection and proxy range, so
        // its text is returned with no failure set.
        body = reply->readAll();
    }
    if (reply) {
        // abort() emits finished for a running reply, so the connections made above are cut first;
        // deleteLater() leaves the deletion to the event loop.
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
        // Set before the module is resolved, so a failed load is not repeated at each tone.
        m_tried = true;
        using MakeBeeper = Beeper* (*)();
        if (auto make = reinterpret_cast<MakeBeeper>(
                resolveProgramModule(QStringLiteral(ORVALOG_AUDIO_MODULE), "orvalog_make_audio_beeper",
                                     QStringLiteral("the tones are not played"))))
            m_beeper.reset(make());
    }
    if (m_beeper)
        m_beeper->beep(hertz, milliseconds);
}
