#pragma once
// Talks to the radio through the rig library (Hamlib). Lives in its own thread, so a slow or silent serial
// radio never holds up the window; it reports by signals, which reach the window queued.

#include "rig/RigLibrary.h"

#include <QObject>
#include <QString>
#include <memory>

class QTimer;
class RigWatch;

class RigWorker : public QObject {
    Q_OBJECT
public:
    /// Marks every request to the radio on `watch`, and attaches the radio's port to it.
    explicit RigWorker(std::shared_ptr<RigWatch> watch, QObject* parent = nullptr);
    ~RigWorker() override; // closes the radio

    /// Opens the radio and reads it every `pollMs`; a radio that cannot be opened or stops answering
    /// is closed and tried again every few seconds. Replaces any radio opened before.
    void start(const RigLink& link);
    /// Closes the radio and stops reading it.
    void stop();

    static constexpr int kRetryMs = 5000;

Q_SIGNALS:
    /// The radio answers; `model` names it as Hamlib does ("Hamlib Dummy").
    void connected(const QString& model);
    /// The radio cannot be reached, in Hamlib's words.
    void failed(const QString& error);
    /// The radio's frequency or mode changed (the first reading after opening always counts).
    void reading(qint64 hz, const QString& mode);

private:
    void open();
    void poll();
    void close();
    void fail(const QString& error);
    /// The library's words for a failed request, or what the cut of a request running too long means.
    QString failure(const QString& libraryError);

    std::shared_ptr<RigWatch> m_watch;
    RigLink m_link;
    std::unique_ptr<RigConnection> m_rig;
    QTimer* m_poll;
    QTimer* m_retry;
    qint64 m_lastHz = -1;
    QString m_lastMode;
};
