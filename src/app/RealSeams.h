#pragma once
// The real clocks, HTTP requests, desktop launcher and tones behind the Platform seams.

#include "app/Platform.h"

#include <QAudioFormat>
#include <QIODevice>
#include <memory>

class QNetworkAccessManager;
class QAudioSink;

class SystemClock : public Clock {
public:
    QDateTime utcNow() const override;
    QDateTime localNow() const override;
};

/// A blocking GET over QNetworkAccessManager: no cache, redirects followed, the program's own agent
/// name. The operator's input waits until the answer is read; a time-out or an unreachable server
/// gives an empty body.
/// An answer larger than `maxBytes` is cut off and counts as a failure: no answer of the callsign
/// service comes near it, and a runaway one must not fill the memory.
class NetworkHttpGet : public HttpGet {
public:
    static constexpr qint64 kDefaultMaxBytes = 4 * 1024 * 1024;
    explicit NetworkHttpGet(int timeoutMs = 15000, QString agent = {}, qint64 maxBytes = kDefaultMaxBytes);
    ~NetworkHttpGet() override;
    QByteArray get(const QUrl& address) override;
    QString lastFailure() const override { return m_failure; }

private:
    int m_timeoutMs;
    QString m_agent;
    qint64 m_maxBytes;
    QString m_failure;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

/// Opens files in the desktop's own applications (xdg-open's choice), never through a shell.
class DesktopLauncher : public Launcher {
public:
    bool openTextFile(const QString& path) override;
    bool openWorkbook(const QString& path) override;
};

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
