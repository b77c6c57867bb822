// orvalog-access-reader: reads one Access file through MDB Tools for Orvalog, in a process of its own.
// MDB Tools trusts the file it reads: a damaged one can make it loop for ever, allocate without end or
// write past its buffers. Here that costs this process only, which limits itself (address space, CPU
// time) and is killed by the program when it stops making progress; the program reads what is written
// on standard output (core/AccessFrames.h) and checks every frame.
#include "core/AccessFrames.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// MDB Tools' header opens a C block around glib's, which takes in the C++ library's headers when they
// were not included first.
#include <mdbtools.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVALOG_READER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVALOG_READER_ASAN 1
#endif

#ifdef ORVALOG_READER_ASAN
// Under AddressSanitizer the address space holds the shadow memory, so no limit of it can be set; the
// sanitizer's allocator caps one allocation and the whole resident size instead. MDB Tools' own leaks
// on a damaged file are not this reader's: it ends without the leak check (_exit).
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=256:hard_rss_limit_mb=1024:allocator_may_return_null=0";
}
#endif

namespace {

using namespace AccessFrames;

// Frames go out through one buffer, written whole when full: a row of an HRD logbook is about 180 small
// frames.
class Output {
public:
    ~Output() = default;
    void frame(Tag tag, const void* payload, size_t length)
    {
        if (m_buffer.size() + kHeaderSize + length > kFlushAt)
            flush();
        const size_t at = m_buffer.size();
        m_buffer.resize(at + kHeaderSize + length);
        putHeader(m_buffer.data() + at, tag, uint32_t(length));
        if (length)
            std::memcpy(m_buffer.data() + at + kHeaderSize, payload, length);
    }
    void frame(Tag tag, std::string_view text) { frame(tag, text.data(), text.size()); }
    /// Frames go to what standard output is now; what MDB Tools prints, on standard output or error,
    /// goes to the program's standard error through a cap (passOnWarnings).
    void takeStandardOutput(int warnings)
    {
        m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_fd < 0 || ::dup2(warnings, STDOUT_FILENO) < 0 || ::dup2(warnings, STDERR_FILENO) < 0)
            _exit(5);
    }
    void flush()
    {
        size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(3); // the program has stopped listening
            done += size_t(n);
        }
        m_buffer.clear();
    }

private:
    static constexpr size_t kFlushAt = 1 << 18;
    std::vector<char> m_buffer;
    int m_fd = STDOUT_FILENO;
};

Output out;

[[noreturn]] void finish(int status)
{
    out.flush();
    _exit(status);
}

[[noreturn]] void fail(const std::string& why)
{
    out.frame(Failure, why);
    finish(2);
}

// A damaged file can make MDB Tools print the same warning millions of times: the first few KiB reach
// the program's standard error, the rest is dropped. Reads the pipe that MDB Tools prints into.
void* passOnWarnings(void* fds)
{
    const int from = static_cast<int*>(fds)[0];
    const int to = static_cast<int*>(fds)[1];
    constexpr size_t kCap = 16 * 1024;
    size_t passed = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nullptr;
        if (passed < kCap) {
            const size_t part = std::min(size_t(n), kCap - passed);
            (void)!::write(to, buffer, part);
            passed += part;
            if (passed == kCap) {
                static const char more[] = "\norvalog-access-reader: more warnings of MDB Tools left out\n";
                (void)!::write(to, more, sizeof more - 1);
            }
        }
    }
}

int capWarnings()
{
    static int fds[2];
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0)
        _exit(5);
    fds[0] = p[0];
    fds[1] = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    pthread_t thread;
    if (fds[1] < 0 || pthread_create(&thread, nullptr, passOnWarnings, fds) != 0)
        _exit(5);
    pthread_detach(thread);
    return p[1];
}

Kind kindOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
        return Kind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return Kind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return Kind::Real;
    case MDB_MONEY:
        return Kind::Money;
    case MDB_DATETIME:
        return Kind::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
        return Kind::Binary;
    default:
        return Kind::Text;
    }
}

void limitSelf(long memoryMiB, long cpuSeconds)
{
    // Ends with the program, should the program end first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(4);
#ifndef ORVALOG_READER_ASAN
    if (memoryMiB > 0) {
        const rlim_t bytes = rlim_t(memoryMiB) << 20;
        const rlimit memory{bytes, bytes};
        setrlimit(RLIMIT_AS, &memory);
    }
#else
    (void)memoryMiB;
#endif
    if (cpuSeconds > 0) {
        // Past the soft limit SIGXCPU ends the process; the hard one a second later, should it be caught.
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds + 1)};
        setrlimit(RLIMIT_CPU, &cpu);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

void writeCatalogue(MdbHandle* mdb)
{
    Version version = Version::Ace;
    if (mdb->f->jet_version == MDB_VER_JET3)
        version = Version::Jet3;
    else if (mdb->f->jet_version == MDB_VER_JET4)
        version = Version::Jet4;
    const auto v = uint8_t(version);
    out.frame(Format, &v, 1);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            out.frame(Table, entry->object_name);
    }
}

void writeTable(MdbHandle* mdb, const std::string& table)
{
    std::string name = table;
    MdbTableDef* def = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
    if (!def)
        fail("the table " + table + " cannot be read (a damaged file?)");
    if (!mdb_read_columns(def))
        fail("the columns of " + table + " cannot be read (a damaged file?)");
    mdb_rewind_table(def);

    const unsigned count = def->num_cols;
    // Memo columns can be long; a bind buffer as large as the longest memo MDB Tools will hand over.
    constexpr size_t kBindSize = 65536;
    mdb_set_bind_size(mdb, kBindSize);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(kBindSize + 1));
    std::vector<int> lengths(count, 0);
    std::vector<Kind> kinds(count);
    std::string payload;
    for (unsigned i = 0; i < count; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        kinds[i] = kindOf(col->col_type);
        payload.assign(1, char(kinds[i]));
        payload += col->name;
        out.frame(Column, payload);
        mdb_bind_column(def, int(i + 1), buffers[i].data(), &lengths[i]);
    }
    while (mdb_fetch_row(def)) {
        out.frame(Row, nullptr, 0);
        for (unsigned i = 0; i < count; ++i) {
            const int len = lengths[i];
            // MDB Tools hands a NULL over as an empty value; for text that cannot be told from "".
            if (len <= 0 && kinds[i] != Kind::Boolean) {
                out.frame(Null, nullptr, 0);
            } else if (kinds[i] == Kind::DateTime) {
                // Its text form cannot show years past the C library's range: the stored days go over.
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
                if (col->cur_value_len == 8) {
                    const double days = mdb_get_double(mdb->pg_buf, col->cur_value_start);
                    out.frame(Days, &days, sizeof days);
                } else {
                    out.frame(Null, nullptr, 0);
                }
            } else {
                const size_t n = std::min(size_t(len > 0 ? len : 0), kBindSize);
                out.frame(Raw, buffers[i].data(), n);
            }
        }
    }
    // The table definition is left to the end of the process: a damaged one can fail to be freed.
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        static const char usage[] = "orvalog-access-reader: started by Orvalog to read an Access file "
                                    "(arguments: <memory MiB> <cpu seconds> <file> [<table>])\n";
        (void)!::write(STDERR_FILENO, usage, sizeof usage - 1);
        return 64;
    }
    out.takeStandardOutput(capWarnings());
    limitSelf(std::atol(argv[1]), std::atol(argv[2]));
    MdbHandle* mdb = mdb_open(argv[3], MDB_NOFLAGS);
    if (!mdb)
        fail("not a Microsoft Access database");
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        fail("the table catalogue cannot be read (a damaged file?)");
    if (argc == 4)
        writeCatalogue(mdb);
    else
        writeTable(mdb, argv[4]);
    out.frame(End, nullptr, 0);
    finish(0);
}
