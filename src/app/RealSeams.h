#pragma once
// The real clocks, HTTP requests, desktop launcher and tones behind the Platform seams.

#include "seams/Platform.h"

#include <QString>
#include <memory>

class QNetworkAccessManager;

class SystemClock : public Clock {
public:
    QDateTime utcNow() const override;
    QDateTime localNow() const override;
};

/// A GET over QNetworkAccessManager on the event loop: no cache, redirects followed, the program's own
/// agent name. The answer comes through the caller's continuation; a time-out or an unreachable server
/// gives an empty body and a failure.
/// An answer larger than `maxBytes` (counted unpacked, as it arrives) is cut off and counts as a
/// failure: no answer of the callsign service comes near it, and a runaway one must not fill the
/// memory. An answer with an error status (4xx, 5xx) is a failure too, in the server's words.
class NetworkHttpGet : public HttpGet {
public:
    static constexpr qint64 kDefaultMaxBytes = 4 * 1024 * 1024;
    explicit NetworkHttpGet(int timeoutMs = 15000, QString agent = {}, qint64 maxBytes = kDefaultMaxBytes);
    ~NetworkHttpGet() override;
    void get(const QUrl& address, QObject* context, std::function<void(const Answer&)> done) override;

private:
    static constexpr qint64 kReadAheadBytes = 64 * 1024;
    int m_timeoutMs;
    QString m_agent;
    qint64 m_maxBytes;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

/// Opens files in the desktop's own applications (xdg-open's choice), never through a shell.
class DesktopLauncher : public Launcher {
public:
    bool openTextFile(const QString& path) override;
    bool openWorkbook(const QString& path) override;
};

/// Beep(frequency, ms) through the audio module (orvalog_audio.so), loaded at the first tone: Qt
/// Multimedia and the sound libraries under it cost every start of the program a noticeable part of its
/// time, and most sessions never beep. Without the module or an audio device the tones are silent.
class AudioModuleBeeper : public Beeper {
public:
    AudioModuleBeeper();
    ~AudioModuleBeeper() override;
    void beep(int hertz, int milliseconds) override;

private:
    bool m_tried = false;
    std::unique_ptr<Beeper> m_beeper;
};
