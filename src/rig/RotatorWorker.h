#pragma once
// Drives the rotator through the rotator library (Hamlib). Lives in its own thread, so a slow serial
// rotator or a silent rotctld never holds up the window; it reports by signals, which reach the window
// queued.

#include "rig/RotatorLibrary.h"

#include <QObject>
#include <QString>
#include <cmath>
#include <memory>

class QTimer;
class RigWatch;

class RotatorWorker : public QObject {
    Q_OBJECT
public:
    /// Marks every request to the rotator on `watch`, and attaches the rotator's port to it.
    explicit RotatorWorker(std::shared_ptr<RigWatch> watch, QObject* parent = nullptr);
    ~RotatorWorker() override; // closes the rotator

    /// Opens the rotator and reads its position; a rotator that cannot be opened or stops answering is
    /// closed and tried again every few seconds. Replaces any rotator opened before.
    void start(const RotatorLink& link);
    /// Closes the rotator.
    void stop();
    /// Turns the antenna to `bearing` (the form's degrees, 1..360), as the rotator's limits allow. A
    /// rotator not open yet turns as soon as it is.
    void turnTo(double bearing);

    static constexpr int kRetryMs = 5000;
    static constexpr int kTurningPollMs = 250; // the position while the antenna turns
    static constexpr int kIdlePollMs = 2000;   // and while it stands: a lost rotator is seen

Q_SIGNALS:
    /// The rotator answers; `model` as Hamlib names it, and where it may turn.
    void connected(const QString& model, double minAz, double maxAz);
    /// The rotator cannot be reached, in Hamlib's words.
    void failed(const QString& error);
    /// The command for `bearing` went to the rotator as `azimuth`.
    void commanded(double bearing, double azimuth);
    /// The rotator cannot point at `bearing` (its limits), or refused the command (`error`).
    void refused(double bearing, const QString& error);
    /// The antenna's azimuth; `turning` while it moves towards the bearing commanded.
    void position(double azimuth, bool turning);

private:
    void open();
    void poll();
    void close();
    void fail(const QString& error);
    void sendTarget();
    QString failure(const QString& libraryError);

    std::shared_ptr<RigWatch> m_watch;
    RotatorLink m_link;
    std::unique_ptr<RotatorConnection> m_rotator;
    RotatorLimits m_limits;
    QTimer* m_poll;
    QTimer* m_retry;
    double m_wanted = NAN; // the bearing asked for and not sent yet
    double m_target = NAN; // the azimuth commanded, until the antenna stands
    double m_last = NAN;   // the last azimuth read
    int m_standing = 0;    // readings in a row without movement
};
