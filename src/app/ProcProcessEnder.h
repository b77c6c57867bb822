#pragma once
// Ending the program: every other running copy of it (same user, same executable file) gets SIGTERM,
// then this one quits. Nothing else is ever signalled.

#include "app/Platform.h"

#include <QList>
#include <functional>
#include <sys/types.h>

/// The processes under `procRoot` (a /proc-like folder) that are other copies of the executable
/// `selfExe`: a numeric entry other than `selfPid`, whose "status" gives `uid` as its real user and
/// whose "exe" resolves to the same file (device and inode) as `selfExe`. Entries that cannot be
/// read (other users' processes, kernel threads, processes that just ended) are left out.
QList<pid_t> selectOtherCopies(const QString& procRoot, pid_t selfPid, uid_t uid, const QString& selfExe);

class ProcProcessEnder : public ProcessEnder {
public:
    /// `quit` ends this program once the others are signalled (QCoreApplication::quit by default).
    explicit ProcProcessEnder(std::function<void()> quit = {});
    void endAllCopies() override;

private:
    std::function<void()> m_quit;
};
