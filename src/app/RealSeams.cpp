#include "app/RealSeams.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMediaDevices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <numbers>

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
        if (received > m_maxBytes || total > m_maxBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    timer.start(m_timeoutMs);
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
        body = reply->readAll();
    }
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

ToneSource::ToneSource(QObject* parent) : QIODevice(parent)
{
    QIODevice::open(QIODevice::ReadOnly);
}

void ToneSource::append(const QByteArray& samples)
{
    m_pending.append(samples);
    Q_EMIT readyRead();
}

qint64 ToneSource::bytesAvailable() const
{
    return m_pending.size() + QIODevice::bytesAvailable();
}

qint64 ToneSource::readData(char* data, qint64 maxSize)
{
    const qint64 n = std::min<qint64>(maxSize, m_pending.size());
    std::memcpy(data, m_pending.constData(), size_t(n));
    m_pending.remove(0, n);
    return n;
}

AudioBeeper::AudioBeeper() = default;

AudioBeeper::~AudioBeeper()
{
    if (m_sink)
        m_sink->stop();
}

bool AudioBeeper::open()
{
    if (m_tried)
        return bool(m_sink);
    m_tried = true;
    // The audio back end is started at the first tone, not at program start.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
    }
    m_format = format;
    m_source = std::make_unique<ToneSource>();
    m_sink = std::make_unique<QAudioSink>(device, format);
    return true;
}

void AudioBeeper::beep(int hertz, int milliseconds)
{
    if (hertz <= 0 || milliseconds <= 0 || !open())
        return;
    m_source->append(sine(m_format, hertz, milliseconds));
    if (m_sink->state() != QAudio::ActiveState) {
        m_sink->stop();
        m_sink->start(m_source.get());
    }
}

QByteArray AudioBeeper::sine(const QAudioFormat& format, int hertz, int milliseconds)
{
    const int rate = format.sampleRate() > 0 ? format.sampleRate() : 22050;
    const int channels = std::max(1, format.channelCount());
    const qint64 frames = qint64(rate) * milliseconds / 1000;
    QByteArray out(frames * channels * qint64(sizeof(qint16)), Qt::Uninitialized);
    auto* p = reinterpret_cast<qint16*>(out.data());
    // Half of full scale: a clear tone that does not clip on small speakers.
    const double amplitude = 0.5 * 32767;
    for (qint64 i = 0; i < frames; ++i) {
        const auto v =
            qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / rate)));
        for (int c = 0; c < channels; ++c)
            *p++ = v;
    }
    return out;
}
