/*
 * Finds the other processes that run the same executable file under the same real user, sends each
 * SIGTERM and then quits this program. A candidate must pass a user test on its status entry and a
 * device-and-inode test on its exe link; the plain listing and the holding one share both tests.
 * Ending the copies takes the holding route, whose pidfds stay open until the signals are sent.
 */
#include "app/ProcProcessEnder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool fileId(const QString& path, dev_t* dev, ino_t* ino)
{
    struct stat st {};
    // stat() follows /proc/<pid>/exe to the running file itself, even when its name has changed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}

bool realUid(const QString& statusPath, uid_t* uid)
{
    QFile file(statusPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        // The line lists the real user id first, then the effective, saved and file-system ones.
        // simplified() turns its tabs into single spaces, so "Uid:\t1000\t1001" gives 1000 as
        // field 0.
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const qulonglong v = fields.value(0).toULongLong(&ok);
        if (!ok)
            return false;
        *uid = uid_t(v);
        return true;
    }
    return false;
}

/// The numeric entries of a /proc-like folder other than `selfPid`.
QList<pid_t> processIds(const QDir& root, pid_t selfPid)
{
    QList<pid_t> out;
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qlonglong pid = entry.toLongLong(&numeric);
        if (numeric && pid > 0 && pid_t(pid) != selfPid)
            out << pid_t(pid);
    }
    return out;
}

/// Whether the process `pid` under `root` is a copy of the file (dev, ino) run by `uid`.
bool isCopy(const QDir& root, pid_t pid, uid_t uid, dev_t selfDev, ino_t selfIno)
{
    const QString entry = QString::number(pid);
    uid_t owner{};
    // A process that ends between this read and the next fails the next one, and so counts as no
    // copy.
    if (!realUid(root.filePath(entry + QStringLiteral("/status")), &owner) || owner != uid)
        return false;
    dev_t dev{};
    ino_t ino{};
    if (!fileId(root.filePath(entry + QStringLiteral("/exe")), &dev, &ino))
        return false;
    return dev == selfDev && ino == selfIno;
}
} // namespace

QList<pid_t> selectOtherCopies(const QString& procRoot, pid_t selfPid, uid_t uid, const QString& selfExe)
{
    QList<pid_t> out;
    dev_t selfDev{};
    ino_t selfIno{};
    if (!fileId(selfExe, &selfDev, &selfIno))
        return out;
    const QDir root(procRoot);
    for (pid_t pid : processIds(root, selfPid)) {
        if (isCopy(root, pid, uid, selfDev, selfIno))
            out << pid;
    }
    return out;
}

ProcessHandle::~ProcessHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : m_fd(other.m_fd), m_pid(other.m_pid)
{
    // Ownership moves with the descriptor: left in place, it would be closed twice.
    other.m_fd = -1;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    // Without this test a self-move would close the handle's own descriptor and leave it invalid.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_pid = other.m_pid;
        other.m_fd = -1;
    }
    return *this;
}

ProcessHandle ProcessHandle::open(pid_t pid)
{
    ProcessHandle h;
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        h.m_fd = int(fd);
        h.m_pid = pid;
    }
    return h;
}

bool ProcessHandle::signal(int sig) const
{
    // Signal 0 delivers nothing and only tells whether the process can still be signalled.
    return m_fd >= 0 && ::syscall(SYS_pidfd_send_signal, m_fd, sig, nullptr, 0) == 0;
}

std::vector<ProcessHandle> holdOtherCopies(pid_t selfPid, uid_t uid, const QString& selfExe)
{
    std::vector<ProcessHandle> out;
    dev_t selfDev{};
    ino_t selfIno{};
    if (!fileId(selfExe, &selfDev, &selfIno))
        return out;
    const QDir root(QStringLiteral("/proc"));
    for (pid_t pid : processIds(root, selfPid)) {
        // Held first, checked next, still alive last: the id then named the held process throughout
        // the checks, as it cannot pass to another process while the held one lives.
        ProcessHandle h = ProcessHandle::open(pid);
        // A handle that fails a test closes its pidfd at the end of this pass.
        if (h.isValid() && isCopy(root, pid, uid, selfDev, selfIno) && h.signal(0))
            out.push_back(std::move(h));
    }
    return out;
}

ProcProcessEnder::ProcProcessEnder(std::function<void()> quit) : m_quit(std::move(quit))
{
    // Calling an empty std::function would throw, so one is filled in here.
    if (!m_quit)
        m_quit = [] { QCoreApplication::quit(); };
}

void ProcProcessEnder::endAllCopies()
{
    const std::vector<ProcessHandle> others =
        holdOtherCopies(::getpid(), ::getuid(), QStringLiteral("/proc/self/exe"));
    // The result is ignored: a copy that has ended meanwhile must not stop the others from being
    // signalled.
    for (const ProcessHandle& h : others)
        h.signal(SIGTERM);
    m_quit();
}
