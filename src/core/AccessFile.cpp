/*
 * Reads Access files through a separate process, so that a damaged file can crash or hang the
 * reader and not the program. open() checks the file's outline and then runs the reader without a
 * table name to learn the format and the tables; readTable() starts a fresh run for one table and
 * turns its frames into columns and rows. Both use ReaderRun, which starts the process, cuts its
 * output into frames and gives each to a handler that checks its order and size. A run that went
 * wrong and a refusal in the reader's own words are reported separately.
 */
#include "core/AccessFile.h"

#include "config.h"
#include "core/AccessFrames.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// posix_spawn() wants the environment passed explicitly; the reader gets the program's own.
extern char** environ;

namespace {

using AccessFrames::Tag;

// readTable() casts the kind byte of a Column frame straight to AccessColumn::Kind, so both enums
// must keep the same numbers.
static_assert(int(AccessFrames::Kind::Boolean) == int(AccessColumn::Kind::Boolean) &&
              int(AccessFrames::Kind::DateTime) == int(AccessColumn::Kind::DateTime) &&
              int(AccessFrames::Kind::Binary) == int(AccessColumn::Kind::Binary));

// Access keeps a date-time as days since 1899-12-30, the fraction being the time of day; for days
// before that the whole part counts backwards while the fraction still runs forwards. MDB Tools' own
// text form cannot show years past its C library's range, so the raw value is converted here.
QDateTime fromAccessDays(double days)
{
    // NaN and infinity have no whole number to convert to, and the bound, some 8200 years either
    // way, keeps the day count well within range. The invalid result becomes a NULL in
    // readTable().
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    const double whole = std::trunc(days);
    // For -1.25 the whole part is -1 and the fraction 0.25, that is 21600 seconds, which gives
    // 1899-12-29 06:00.
    qint64 seconds = qint64(std::llround(std::fabs(days - whole) * 86400.0));
    qint64 dayOffset = qint64(whole);
    // Rounding to whole seconds can reach a full day, which QTime would wrap to midnight of the
    // same date: 1.999999 comes to 86400 seconds and must become day 2 at 00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        dayOffset += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(dayOffset);
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

QVariant valueOf(AccessColumn::Kind kind, const char* text, int len)
{
    // A view of the frame without a copy, good only while the frame stays in the read buffer. What
    // is returned must own its bytes, hence the new QByteArray for Binary.
    const QByteArray raw = QByteArray::fromRawData(text, len);
    switch (kind) {
    case AccessColumn::Kind::Boolean:
        // Empty text and "0" are false, anything else is true.
        return QVariant(raw.trimmed() != "0" && !raw.isEmpty());
    case AccessColumn::Kind::Integer:
        return QVariant(raw.trimmed().toLongLong());
    case AccessColumn::Kind::Real:
    case AccessColumn::Kind::Money:
        return QVariant(raw.trimmed().toDouble());
    case AccessColumn::Kind::Binary:
        return QVariant(QByteArray(text, len));
    case AccessColumn::Kind::DateTime: // comes as days
    case AccessColumn::Kind::Text:
        break;
    }
    return QVariant(QString::fromUtf8(text, len));
}

// Why the file cannot be handed to MDB Tools, or "": the Jet or ACE signature, whole pages of the
// size its version gives, and the table of all tables (a table definition on page 2) where it must be.
QString structureProblem(const QString& path)
{
    const QString notAccess = QCoreApplication::translate("AccessFile", "not a Microsoft Access database");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("AccessFile", "the file cannot be read");
    const QByteArray head = f.read(0x20);
    if (head.size() < 0x20 || !head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) ||
        (head.mid(4, 15) != "Standard Jet DB" && head.mid(4, 15) != "Standard ACE DB"))
        return notAccess;
    // The page size decides where the checks below look: page 2 starts at byte 4096 with pages of
    // 2048 and at byte 8192 with pages of 4096.
    const qint64 page = head.at(0x14) == 0 ? 2048 : 4096; // Jet 3, else Jet 4 and ACE
    // Pages count from 0, so reaching page 2 takes at least three of them.
    if (f.size() < 3 * page || f.size() % page != 0)
        return QCoreApplication::translate(
                   "AccessFile", "a damaged Access database: it is not made of whole pages of %1 bytes (cut "
                                 "short?)")
            .arg(page);
    if (!f.seek(2 * page) || f.read(1) != QByteArray(1, '\x02'))
        return QCoreApplication::translate(
            "AccessFile", "a damaged Access database: its table of tables is not where it must be");
    return {};
}

/// What a frame handler says: go on, stop reading (all that is wanted came), or the frame is not one
/// a sound reader writes (with why).
struct Step {
    // Next is the default, so a handler that returns empty braces says go on.
    enum Kind { Next, Stop, Bad } kind = Next;
    QString why;
    static Step bad(const QString& why) { return {Bad, why}; }
};
using FrameHandler = std::function<Step(Tag tag, const char* payload, quint32 length)>;

/// One run of the reader process over `file` (and `table`, when given): its frames go to `handle` as
/// they arrive. "" when it wrote everything and End; otherwise why not, in words that follow
/// "the Access file ... could not be read: " (or a Failure of the reader's own, in `refusal`).
class ReaderRun {
public:
    ReaderRun(const AccessReaderLimits& limits, const QString& file) : m_limits(limits), m_file(file) {}
    // Every way out of a run ends here, so a reader left running after an early return is killed
    // and its pipe closed.
    ~ReaderRun() { stop(); }
    ReaderRun(const ReaderRun&) = delete;
    ReaderRun& operator=(const ReaderRun&) = delete;

    QString run(const QString& table, const FrameHandler& handle, QString* refusal);

private:
    QString start(const QString& table);
    QString readFrames(const FrameHandler& handle, QString* refusal);
    QString howItEnded();
    void stop();

    // Held by reference: the limits must outlive the run.
    const AccessReaderLimits& m_limits;
    QString m_file;
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_status = 0;
    // Once the process is reaped its number may be given to another, so stop() must not signal it
    // any more.
    bool m_reaped = false;
};

// One call per object: start() sets the process and the descriptor anew without releasing earlier
// ones.
QString ReaderRun::run(const QString& table, const FrameHandler& handle, QString* refusal)
{
    if (QString why = start(table); !why.isEmpty())
        return why;
    return readFrames(handle, refusal);
}

QString ReaderRun::start(const QString& table)
{
    const QString program = m_limits.program.isEmpty() ? AccessFile::installedReader() : m_limits.program;
    const QByteArray programName = QFile::encodeName(program);
    // Tested ahead of the spawn so that a missing reader gets a message of its own.
    if (::access(programName.constData(), X_OK) != 0)
        return QCoreApplication::translate("AccessFile",
                                           "its reader %1 is missing (is Orvalog installed whole?)")
            .arg(QDir::toNativeSeparators(program));
    int fds[2];
    // Both ends close on exec; the copy made on standard output below does not carry the flag, so
    // the reader keeps just that one. A write end left open in another child would hide the end of
    // the output.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return QCoreApplication::translate("AccessFile", "no pipe to its reader (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Stored at once, so that the destructor closes it whatever fails from here on.
    m_fd = fds[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (m_limits.quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a kill reaches whatever it may have started; the signals the program
    // ignores or blocks are the reader's to have.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXCPU);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray memory = QByteArray::number(m_limits.memoryMiB);
    const QByteArray cpu = QByteArray::number(m_limits.cpuSeconds);
    const QByteArray file = QFile::encodeName(m_file);
    const QByteArray tableName = table.toUtf8();
    // The order is the reader's command line: memory in MiB, processor seconds, file and, when
    // given, table. The pointers lead into the byte arrays above, which must live until the spawn
    // returns.
    std::vector<char*> argv{const_cast<char*>(programName.constData()), const_cast<char*>(memory.constData()),
                            const_cast<char*>(cpu.constData()), const_cast<char*>(file.constData())};
    // Null, not merely empty: open() passes a null name to get the list of tables, and then the
    // argument is left out altogether.
    if (!table.isNull())
        argv.push_back(const_cast<char*>(tableName.constData()));
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&m_pid, programName.constData(), &actions, &attributes, argv.data(), environ);
    // Released whether or not the spawn worked. The program's own write end goes too, for while it
    // stayed open read() would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // posix_spawn() returns the error number instead of setting errno. The process number is
    // unspecified after a failure, so it is reset to keep stop() from signalling a stranger.
    if (spawned != 0) {
        m_pid = -1;
        return QCoreApplication::translate("AccessFile", "its reader %1 cannot be started (%2)")
            .arg(QDir::toNativeSeparators(program), QString::fromLocal8Bit(std::strerror(spawned)));
    }
    return {};
}

// Goes round three steps: hand on every whole frame, make room in the buffer, wait for more bytes.
// The result is empty when the handler says Stop, or when the output closes after End or Failure;
// a Failure's text goes to `refusal`, not into the result.
QString ReaderRun::readFrames(const FrameHandler& handle, QString* refusal)
{
    using namespace AccessFrames;
    // Room for two of the largest frames. What is left after handing on whole frames is less than
    // one, so once it is moved to the front a whole frame always fits behind it. Free space must
    // never reach zero, since a read of zero bytes returns 0 and would look like the end of the
    // output.
    std::vector<char> buffer(2 * (kMaxPayload + kHeaderSize));
    size_t begin = 0;
    size_t end = 0;
    bool ended = false; // End or Failure seen
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        // Every whole frame in the buffer.
        while (end - begin >= kHeaderSize) {
            const char* header = buffer.data() + begin;
            const quint32 length = payloadLength(header);
            if (ended)
                return QCoreApplication::translate("AccessFile", "its reader wrote more after its end");
            // Refused from the header alone: waiting for the rest of such a frame could fill the
            // buffer without ever completing it.
            if (length > kMaxPayload)
                return QCoreApplication::translate("AccessFile", "its reader wrote a frame of %1 bytes")
                    .arg(length);
            if (end - begin < kHeaderSize + length)
                break;
            const Tag tag = Tag(header[0]);
            const char* payload = header + kHeaderSize;
            // Moved on before the handler runs; the payload stays valid because the buffer is
            // neither shifted nor refilled until this inner loop is over.
            begin += kHeaderSize + length;
            // Handled here, so no handler sees this tag. It ends the output as End does, and a
            // further frame is then an error.
            if (tag == Failure) {
                *refusal = QString::fromUtf8(payload, int(length));
                ended = true;
                continue;
            }
            const Step step = handle(tag, payload, length);
            if (step.kind == Step::Bad)
                return QCoreApplication::translate("AccessFile", "its reader wrote what it must not (%1)")
                    .arg(step.why);
            // Counts as success although the reader may still be writing; the destructor of
            // ReaderRun stops it.
            if (step.kind == Step::Stop)
                return {};
            ended = tag == End;
        }
        if (begin == end) {
            begin = end = 0;
        } else if (buffer.size() - end < kMaxPayload + kHeaderSize) {
            std::memmove(buffer.data(), buffer.data() + begin, end - begin);
            end -= begin;
            begin = 0;
        }
        // The limit is on silence since the last bytes arrived, not on the whole run, so a long
        // table may take its time as long as it keeps coming.
        const qint64 left = qint64(m_limits.stallMs) - quiet.elapsed();
        if (left <= 0) {
            stop();
            return QCoreApplication::translate(
                       "AccessFile", "it gave nothing for %1 s (MDB Tools stuck in a damaged file?), and its "
                                     "reader was stopped")
                .arg(m_limits.stallMs / 1000.0, 0, 'g', 3);
        }
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno != EINTR)
            return QCoreApplication::translate("AccessFile", "its reader cannot be heard (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        // After a timeout or an interrupting signal the loop comes round and works out afresh what
        // is left of the limit.
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(m_fd, buffer.data() + end, buffer.size() - end);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return QCoreApplication::translate("AccessFile", "its reader cannot be heard (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (n == 0) {
            // Asked before the checks on the frames, because a signal or an exit status tells more
            // than a frame cut short, which is often just its consequence.
            const QString ending = howItEnded();
            if (!ending.isEmpty() && !ended)
                return ending;
            if (end != begin)
                return QCoreApplication::translate("AccessFile", "its reader's last frame is cut short");
            if (!ended)
                return QCoreApplication::translate("AccessFile", "its reader stopped before its end");
            // A reader that wrote its whole answer and then failed has still answered.
            return {};
        }
        end += size_t(n);
        quiet.restart();
    }
}

// After its output closed: "" when the reader exited normally, else how it ended.
QString ReaderRun::howItEnded()
{
    if (m_pid < 0)
        return {};
    QElapsedTimer waited;
    waited.start();
    // Polled each millisecond instead of waited for, as a process that closed its output need not
    // exit; past the stall limit it is killed.
    while (!m_reaped) {
        const pid_t r = ::waitpid(m_pid, &m_status, WNOHANG);
        // An error other than an interruption means there is no child left to wait for. It is
        // marked as reaped, and the status, still 0, then reads as a normal exit.
        if (r == m_pid || (r < 0 && errno != EINTR)) {
            m_reaped = true;
            break;
        }
        if (waited.elapsed() > m_limits.stallMs) {
            stop();
            return QCoreApplication::translate("AccessFile", "its reader did not end, and was stopped");
        }
        ::usleep(1000);
    }
    if (WIFSIGNALED(m_status)) {
        const int signal = WTERMSIG(m_status);
        if (signal == SIGXCPU)
            return QCoreApplication::translate(
                       "AccessFile", "its reader used more than %1 s of processor time (a damaged file?)")
                .arg(m_limits.cpuSeconds);
        return QCoreApplication::translate(
                   "AccessFile",
                   "its reader ended on signal %1 (%2): a damaged file, or more than the %3 MiB "
                   "of memory it may use?")
            .arg(signal)
            .arg(QString::fromLocal8Bit(strsignal(signal)))
            .arg(m_limits.memoryMiB);
    }
    // Status 2 passes as 0 does, and readFrames() judges by the frames: a Failure supplies the
    // reason, and without End or Failure the run is reported as stopped before its end.
    if (WIFEXITED(m_status) && WEXITSTATUS(m_status) != 0 && WEXITSTATUS(m_status) != 2)
        return QCoreApplication::translate("AccessFile",
                                           "its reader stopped with status %1 (a damaged file?)")
            .arg(WEXITSTATUS(m_status));
    return {};
}

void ReaderRun::stop()
{
    // Does nothing when called again, which matters since the destructor calls it after any
    // earlier stop. The negative number addresses the whole group, the plain one the reader
    // itself. SIGKILL cannot be caught, so the blocking wait that follows collects the process and
    // leaves no zombie.
    if (m_pid > 0 && !m_reaped) {
        ::kill(-m_pid, SIGKILL);
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

QString unreadable(const QString& path, const QString& why)
{
    return QCoreApplication::translate("AccessFile", "the Access file %1 could not be read: %2")
        .arg(path, why);
}

} // namespace

struct AccessFile::Impl {
    QString path;
    AccessReaderLimits limits;
    AccessFrames::Version version = AccessFrames::Version::Jet4;
    QStringList tables;
};

AccessFile::~AccessFile() = default;

QString AccessFile::installedReader()
{
    // Found relative to the program's own folder, so an installation moved as a whole still finds
    // its reader.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../" ORVALOG_MODULE_DIR "/orvalog-access-reader"));
}

std::unique_ptr<AccessFile> AccessFile::open(const QString& path, QString* error,
                                             const AccessReaderLimits& limits)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QCoreApplication::translate("AccessFile", "%1: the file does not exist").arg(path);
        return nullptr;
    }
    if (!info.isReadable()) {
        *error = QCoreApplication::translate("AccessFile", "%1: the file cannot be read").arg(path);
        return nullptr;
    }
    // MDB Tools trusts the file's own structure and reads a damaged one past its end or through
    // missing pages; what it rests on is checked here first, and the rest is its reader's to survive.
    if (const QString damage = structureProblem(path); !damage.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(path, damage);
        return nullptr;
    }
    auto d = std::make_unique<Impl>();
    d->path = path;
    d->limits = limits;
    bool versionSeen = false;
    QString refusal;
    ReaderRun run(limits, path);
    // The handler enforces the order of the list: one format, then the tables, then the end. A
    // null table name asks for this list. `error` is written without a test and must not be null.
    const QString why = run.run(
        QString(),
        [&](Tag tag, const char* payload, quint32 length) -> Step {
            switch (tag) {
            case AccessFrames::Format:
                // The range is checked ahead of the cast, so that `version` cannot hold a number
                // above the last one formatName() names.
                if (versionSeen || length != 1 || quint8(payload[0]) > quint8(AccessFrames::Version::Ace))
                    return Step::bad(QCoreApplication::translate("AccessFile", "a format"));
                d->version = AccessFrames::Version(quint8(payload[0]));
                versionSeen = true;
                return {};
            case AccessFrames::Table:
                if (!versionSeen)
                    return Step::bad(QCoreApplication::translate("AccessFile", "a table before the format"));
                d->tables << QString::fromUtf8(payload, int(length));
                return {};
            case AccessFrames::End:
                return versionSeen
                           ? Step{}
                           : Step::bad(QCoreApplication::translate("AccessFile", "an end before the format"));
            default:
                return Step::bad(
                    QCoreApplication::translate("AccessFile", "a frame '%1' in the list of tables")
                        .arg(QLatin1Char(tag)));
            }
        },
        &refusal);
    // `why` tells of a run that went wrong and is worded as an unreadable file; `refusal` is the
    // reader's own message and follows the path as it is.
    if (!why.isEmpty()) {
        *error = unreadable(path, why);
        return nullptr;
    }
    if (!refusal.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(path, refusal);
        return nullptr;
    }
    std::unique_ptr<AccessFile> file(new AccessFile);
    file->d = std::move(d);
    return file;
}

bool AccessFile::isJet3() const
{
    return d->version == AccessFrames::Version::Jet3;
}

QString AccessFile::formatName() const
{
    switch (d->version) {
    case AccessFrames::Version::Jet3:
        return QStringLiteral("Access 97 (Jet 3)");
    case AccessFrames::Version::Jet4:
        return QStringLiteral("Access 2000-2003 (Jet 4)");
    case AccessFrames::Version::Ace:
        break;
    }
    return QStringLiteral("Access 2007 or later (ACE)");
}

QStringList AccessFile::tableNames() const
{
    return d->tables;
}

bool AccessFile::hasTable(const QString& name) const
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

// Rows go to the caller while the reader is still running, so a false result can follow rows
// already delivered, and the caller must be ready to drop them. A false from `row` ends the
// reading early and still gives true. `columns` may be null, `error` may not.
bool AccessFile::readTable(const QString& table, QList<AccessColumn>* columns,
                           const std::function<bool(const QVariantList&)>& row, QString* error) const
{
    QString stored;
    // The name is matched without regard to case, but the reader gets the spelling stored in the
    // file.
    for (const QString& name : tableNames())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            stored = name;
    if (stored.isEmpty()) {
        *error = QCoreApplication::translate("AccessFile", "%1: there is no table %2").arg(d->path, table);
        return false;
    }
    // Each row takes at least its two-byte place in its page's row table: a reader that hands over more
    // rows than that is going round in a damaged file.
    const qint64 rowCap = QFileInfo(d->path).size() / 2 + 1;
    qint64 rows = 0;
    QList<AccessColumn> cols;
    bool columnsGiven = false;
    QVariantList values;
    bool inRow = false;
    // Runs at the first row or, for a table without rows, at the end, so the caller learns the
    // columns either way and before any row. From then on a further Column frame is refused.
    const auto giveColumns = [&] {
        if (!columnsGiven && columns)
            *columns = cols;
        columnsGiven = true;
        values.reserve(cols.size());
    };
    // The row is complete: handed over; false when the caller wants no more.
    const auto complete = [&] {
        // `values` is cleared and used again for the next row, so the caller must copy what it
        // wants to keep.
        inRow = false;
        return row(values);
    };
    QString refusal;
    ReaderRun run(d->limits, d->path);
    const QString why = run.run(
        stored,
        [&](Tag tag, const char* payload, quint32 length) -> Step {
            switch (tag) {
            case AccessFrames::Column:
                // The first byte is the kind and the rest the name: a frame of 8 bytes carries a
                // name of 7.
                if (columnsGiven || length < 1 || quint8(payload[0]) > quint8(AccessColumn::Kind::Binary))
                    return Step::bad(QCoreApplication::translate("AccessFile", "a column"));
                cols.append(
                    {QString::fromUtf8(payload + 1, int(length) - 1), AccessColumn::Kind(payload[0])});
                return {};
            case AccessFrames::Row:
                // A Row frame only opens a row and is empty itself. complete() clears inRow at the
                // last value, so a row still open here was left short.
                if (length != 0 || (inRow && values.size() != cols.size()))
                    return Step::bad(
                        QCoreApplication::translate("AccessFile", "a row of %1 values for %2 columns")
                            .arg(values.size())
                            .arg(cols.size()));
                giveColumns();
                if (++rows > rowCap)
                    return Step::bad(
                        QCoreApplication::translate("AccessFile", "more rows than the file can hold"));
                values.clear();
                inRow = true;
                // Without columns no value will come to complete the row, so it is handed over
                // now.
                if (cols.isEmpty() && !complete())
                    return {Step::Stop, {}};
                return {};
            case AccessFrames::Null:
            case AccessFrames::Raw:
            case AccessFrames::Days: {
                if (!inRow || values.size() >= cols.size())
                    return Step::bad(QCoreApplication::translate("AccessFile", "a value outside a row"));
                // Values carry no column number: how many have come so far is the index of the
                // column the next belongs to.
                const AccessColumn::Kind kind = cols[values.size()].kind;
                if (tag == AccessFrames::Null) {
                    if (length != 0)
                        return Step::bad(QCoreApplication::translate("AccessFile", "a NULL with a value"));
                    values.append(QVariant());
                } else if (tag == AccessFrames::Days) {
                    if (length != sizeof(double) || kind != AccessColumn::Kind::DateTime)
                        return Step::bad(QCoreApplication::translate("AccessFile", "a date-time"));
                    double days = 0;
                    // Copied byte by byte because the payload can lie at an address not aligned
                    // for a double.
                    std::memcpy(&days, payload, sizeof days);
                    const QDateTime dt = fromAccessDays(days);
                    // A date-time out of range becomes a NULL, so that one odd value does not cost
                    // the whole table.
                    values.append(dt.isValid() ? QVariant(dt) : QVariant());
                } else {
                    // Date-times must come as days; as text they would slip past the conversion
                    // above and be stored as strings.
                    if (kind == AccessColumn::Kind::DateTime)
                        return Step::bad(QCoreApplication::translate("AccessFile", "a date-time as text"));
                    values.append(valueOf(kind, payload, int(length)));
                }
                // The last value completes the row: with 3 columns the third hands it over,
                // without waiting for the next Row or End.
                if (values.size() == cols.size() && !complete())
                    return {Step::Stop, {}};
                return {};
            }
            case AccessFrames::End:
                // An open row at the end lacks values, so the run fails instead of dropping it
                // silently.
                if (inRow)
                    return Step::bad(QCoreApplication::translate("AccessFile", "an end inside a row"));
                giveColumns();
                return {};
            default:
                return Step::bad(QCoreApplication::translate("AccessFile", "a frame '%1' in a table")
                                     .arg(QLatin1Char(tag)));
            }
        },
        &refusal);
    if (!why.isEmpty()) {
        *error = unreadable(d->path, why);
        return false;
    }
    if (!refusal.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(d->path, refusal);
        return false;
    }
    return true;
}
