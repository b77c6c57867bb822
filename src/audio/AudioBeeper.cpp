/*
 * Plays tones by pull: beep() computes the samples and adds them to a queue device, which the
 * audio sink reads at its own pace. Device and format are settled once, at the first tone, and a
 * failure there keeps all later tones silent. The sink works on a bare pointer to the queue, so
 * the queue must live as long as the sink runs.
 */
#include "audio/AudioBeeper.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <cmath>
#include <numbers>

// AudioModuleBeeper looks this function up by name and casts it, so a change of name or signature
// must be made there too; the compiler cannot notice a mismatch.
Beeper* orvalog_make_audio_beeper()
{
    return new AudioBeeper;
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
    // An empty queue gives 0, which means nothing for the moment, not the end; append() announces
    // new samples.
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
        // sine() writes 16-bit samples only, so the device's preferred rate and channels are kept
        // but its sample type is not.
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
    // An active sink runs on into the appended samples; one that has run dry or was never started
    // is started afresh on the queue.
    if (m_sink->state() != QAudio::ActiveState) {
        m_sink->stop();
        m_sink->start(m_source.get());
    }
}

QByteArray AudioBeeper::sine(const QAudioFormat& format, int hertz, int milliseconds)
{
    const int rate = format.sampleRate() > 0 ? format.sampleRate() : 22050;
    const int channels = std::max(1, format.channelCount());
    // At 22050 Hz, 100 ms gives 2205 frames, or 4410 bytes in mono; the product is taken in 64
    // bits so that long tones do not overflow it.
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
