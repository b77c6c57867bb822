#include "app/ProcProcessEnder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/stat.h>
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
} // namespace

QList<pid_t> selectOtherCopies(const QString& procRoot, pid_t selfPid, uid_t uid, const QString& selfExe)
{
    QList<pid_t> out;
    dev_t selfDev{};
    ino_t selfIno{};
    if (!fileId(selfExe, &selfDev, &selfIno))
        return out;
    const QDir root(procRoot);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qlonglong pid = entry.toLongLong(&numeric);
        if (!numeric || pid <= 0 || pid_t(pid) == selfPid)
            continue;
        uid_t owner{};
        if (!realUid(root.filePath(entry + QStringLiteral("/status")), &owner) || owner != uid)
            continue;
        dev_t dev{};
        ino_t ino{};
        if (!fileId(root.filePath(entry + QStringLiteral("/exe")), &dev, &ino))
            continue;
        if (dev == selfDev && ino == selfIno)
            out << pid_t(pid);
    }
    return out;
}

ProcProcessEnder::ProcProcessEnder(std::function<void()> quit) : m_quit(std::move(quit))
{
    if (!m_quit)
        m_quit = [] { QCoreApplication::quit(); };
}

void ProcProcessEnder::endAllCopies()
{
    const QList<pid_t> others =
        selectOtherCopies(QStringLiteral("/proc"), ::getpid(), ::getuid(), QStringLiteral("/proc/self/exe"));
    for (pid_t pid : others)
        ::kill(pid, SIGTERM);
    m_quit();
}
