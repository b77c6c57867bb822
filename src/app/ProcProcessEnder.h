#pragma once
// Ending the program: every other running copy of it (same user, same executable file) gets SIGTERM,
// then this one quits. Nothing else is ever signalled.

#include "seams/Platform.h"

#include <QList>
#include <functional>
#include <sys/types.h>
#include <vector>

/// The processes under `procRoot` (a /proc-like folder) that are other copies of the executable
/// `selfExe`: a numeric entry other than `selfPid`, whose "status" gives `uid` as its real user and
/// whose "exe" resolves to the same file (device and inode) as `selfExe`. Entries that cannot be
/// read (other users' processes, kernel threads, processes that just ended) are left out.
QList<pid_t> selectOtherCopies(const QString& procRoot, pid_t selfPid, uid_t uid, const QString& selfExe);

/// One running process, held by a pidfd from before it was checked: signalling goes through the
/// pidfd, so a process that has ended is never confused with a later one given its id.
class ProcessHandle {
public:
    ProcessHandle() = default;
    ~ProcessHandle();
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    /// A handle on the process `pid`; invalid when there is none (or the system has no pidfd).
    static ProcessHandle open(pid_t pid);
    bool isValid() const { return m_fd >= 0; }
    pid_t pid() const { return m_pid; }
    /// False when the process has ended (or the signal is refused); never reaches another process.
    bool signal(int sig) const;

private:
    int m_fd = -1;
    pid_t m_pid = 0;
};

/// The other copies of `selfExe` running now, as selectOtherCopies chooses them on the real /proc,
/// each held by a handle opened before its checks (so the checks are about the process held).
std::vector<ProcessHandle> holdOtherCopies(pid_t selfPid, uid_t uid, const QString& selfExe);

class ProcProcessEnder : public ProcessEnder {
public:
    /// `quit` ends this program once the others are signalled (QCoreApplication::quit by default).
    explicit ProcProcessEnder(std::function<void()> quit = {});
    void endAllCopies() override;

private:
    std::function<void()> m_quit;
};
