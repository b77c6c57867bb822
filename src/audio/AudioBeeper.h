#pragma once
// Tones over Qt Multimedia. Built into a module of its own (orvalog_audio.so) that the program loads at
// its first tone (app/RealSeams.h, AudioModuleBeeper), so that starting the program never loads Qt
// Multimedia and the sound libraries under it.

#include "seams/Platform.h"

#include <QAudioFormat>
#include <QIODevice>
#include <memory>

class QAudioSink;

/// The samples still to be played, handed to the audio sink as it asks for them.
class ToneSource : public QIODevice {
    Q_OBJECT
public:
    explicit ToneSource(QObject* parent = nullptr);
    void append(const QByteArray& samples);
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
};

/// Beep(frequency, ms) as a sine tone on the default audio output. Tones asked in a row play one
/// after the other. Without an audio device it stays silent.
class AudioBeeper : public Beeper {
public:
    AudioBeeper();
    ~AudioBeeper() override;
    void beep(int hertz, int milliseconds) override;

    /// 16-bit signed samples of a sine of `hertz` for `milliseconds`, in every channel of `format`.
    static QByteArray sine(const QAudioFormat& format, int hertz, int milliseconds);

private:
    bool open();
    bool m_tried = false;
    QAudioFormat m_format;
    std::unique_ptr<ToneSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};

/// The module's entry: a new AudioBeeper, owned by the caller.
extern "C" Q_DECL_EXPORT Beeper* orvalog_make_audio_beeper();
