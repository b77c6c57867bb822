#pragma once
// The window's eye on the radio's thread: how long the request to the radio now running (opening it,
// reading it, closing it) has taken, and the cut of the radio's port that ends it. Shared by the
// RigWorker, which marks its requests, and RigControl, which cuts a request that runs too long and
// every request at the program's end.

#include "rig/RigLibrary.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

class RigWatch : public RigPortHook {
public:
    RigWatch();

    /// The radio's thread: a request to the radio begins, and ends.
    void begin();
    void end();

    /// Any thread: how long the running request has taken, in ms; 0 between requests.
    qint64 busyMs() const;
    /// Any thread: the bytes the running request has read from the radio's port; 0 between requests
    /// and where the port cannot tell.
    qint64 busyBytes();
    /// Any thread: ends the running request's waits on the radio's port at once.
    void cut();
    /// Any thread: cuts the port now and every port attached from now on (the program's end).
    void cutForGood();
    /// The radio's thread: whether the port was cut since the last call (the request failed for that).
    bool takeCut();
    /// The window's thread, at the program's end: cuts every port for good, asks `thread` to quit and
    /// waits for it at most `boundMs`, cutting again meanwhile (a port may be opened after the first
    /// cut). True when it ended (it is deleted); false when it is held inside the library beyond any
    /// cut (a serial port): it is then left running, never deleted, for the process's end to take.
    bool endThread(QThread* thread, int boundMs);

    void attach(std::function<void()> cut, std::function<qint64()> received) override;
    void detach() override;

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_startedMs{-1}; // on m_clock, -1 between requests

    std::mutex m_mutex; // guards the cut against the port going
    std::function<void()> m_cut;
    std::function<qint64()> m_received;
    qint64 m_receivedBefore = -1; // what the port had received when the request began
    bool m_forGood = false;
    std::atomic<bool> m_wasCut{false};
};
