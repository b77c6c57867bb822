#include "core/AccessFile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <mdbtools.h>

#include <cmath>
#include <vector>

namespace {

AccessColumn::Kind kindOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
        return AccessColumn::Kind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return AccessColumn::Kind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return AccessColumn::Kind::Real;
    case MDB_MONEY:
        return AccessColumn::Kind::Money;
    case MDB_DATETIME:
        return AccessColumn::Kind::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
        return AccessColumn::Kind::Binary;
    default:
        return AccessColumn::Kind::Text;
    }
}

// Access keeps a date-time as days since 1899-12-30, the fraction being the time of day; for days
// before that the whole part counts backwards while the fraction still runs forwards. MDB Tools' own
// text form cannot show years past its C library's range, so the raw value is converted here.
QDateTime fromAccessDays(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    const double whole = std::trunc(days);
    qint64 seconds = qint64(std::llround(std::fabs(days - whole) * 86400.0));
    qint64 dayOffset = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        dayOffset += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(dayOffset);
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

// Why the file cannot be handed to MDB Tools, or "": the Jet or ACE signature, whole pages of the
// size its version gives, and the table of all tables (a table definition on page 2) where it must be.
QString structureProblem(const QString& path)
{
    const QString notAccess = QStringLiteral("not a Microsoft Access database");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read");
    const QByteArray head = f.read(0x20);
    if (head.size() < 0x20 || !head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) ||
        (head.mid(4, 15) != "Standard Jet DB" && head.mid(4, 15) != "Standard ACE DB"))
        return notAccess;
    const qint64 page = head.at(0x14) == 0 ? 2048 : 4096; // Jet 3, else Jet 4 and ACE
    if (f.size() < 3 * page || f.size() % page != 0)
        return QStringLiteral("a damaged Access database: it is not made of whole pages of %1 bytes (cut "
                              "short?)")
            .arg(page);
    if (!f.seek(2 * page) || f.read(1) != QByteArray(1, '\x02'))
        return QStringLiteral("a damaged Access database: its table of tables is not where it must be");
    return {};
}

} // namespace

struct AccessFile::Impl {
    MdbHandle* mdb = nullptr;
    QString path;
    ~Impl()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

AccessFile::~AccessFile() = default;

std::unique_ptr<AccessFile> AccessFile::open(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("%1: the file does not exist").arg(path);
        return nullptr;
    }
    if (!info.isReadable()) {
        *error = QStringLiteral("%1: the file cannot be read").arg(path);
        return nullptr;
    }
    // MDB Tools trusts the file's own structure and reads a damaged one past its end or through
    // missing pages until it crashes; what it rests on is checked first.
    if (const QString damage = structureProblem(path); !damage.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(path, damage);
        return nullptr;
    }
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        *error = QStringLiteral("%1: not a Microsoft Access database").arg(path);
        return nullptr;
    }
    std::unique_ptr<AccessFile> file(new AccessFile);
    file->d = std::make_unique<Impl>();
    file->d->mdb = mdb;
    file->d->path = path;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        *error = QStringLiteral("%1: the table catalogue cannot be read (a damaged file?)").arg(path);
        return nullptr;
    }
    return file;
}

bool AccessFile::isJet3() const
{
    return d->mdb->f->jet_version == MDB_VER_JET3;
}

QString AccessFile::formatName() const
{
    switch (d->mdb->f->jet_version) {
    case MDB_VER_JET3:
        return QStringLiteral("Access 97 (Jet 3)");
    case MDB_VER_JET4:
        return QStringLiteral("Access 2000-2003 (Jet 4)");
    default:
        return QStringLiteral("Access 2007 or later (ACE)");
    }
}

QStringList AccessFile::tableNames() const
{
    QStringList names;
    MdbHandle* mdb = d->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

bool AccessFile::hasTable(const QString& name) const
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

bool AccessFile::readTable(const QString& table, QList<AccessColumn>* columns,
                           const std::function<bool(const QVariantList&)>& row, QString* error) const
{
    MdbHandle* mdb = d->mdb;
    QString stored;
    for (const QString& name : tableNames())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            stored = name;
    if (stored.isEmpty()) {
        *error = QStringLiteral("%1: there is no table %2").arg(d->path, table);
        return false;
    }
    QByteArray tableName = stored.toUtf8();
    MdbTableDef* def = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!def) {
        *error = QStringLiteral("%1: the table %2 cannot be read (a damaged file?)").arg(d->path, stored);
        return false;
    }
    if (!mdb_read_columns(def)) {
        mdb_free_tabledef(def);
        *error =
            QStringLiteral("%1: the columns of %2 cannot be read (a damaged file?)").arg(d->path, stored);
        return false;
    }
    mdb_rewind_table(def);

    const unsigned count = def->num_cols;
    // Memo columns can be long; a bind buffer as large as the longest memo MDB Tools will hand over.
    constexpr size_t kBindSize = 65536;
    mdb_set_bind_size(mdb, kBindSize);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(kBindSize + 1));
    std::vector<int> lengths(count, 0);
    QList<AccessColumn> cols;
    std::vector<int> types(count);
    for (unsigned i = 0; i < count; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        types[i] = col->col_type;
        cols.append({QString::fromUtf8(col->name), kindOf(col->col_type)});
        mdb_bind_column(def, int(i + 1), buffers[i].data(), &lengths[i]);
    }
    if (columns)
        *columns = cols;

    QVariantList values;
    values.reserve(int(count));
    while (mdb_fetch_row(def)) {
        values.clear();
        for (unsigned i = 0; i < count; ++i) {
            const int len = lengths[i];
            const char* text = buffers[i].data();
            const AccessColumn::Kind kind = cols[int(i)].kind;
            // MDB Tools hands a NULL over as an empty value; for text that cannot be told from "".
            if (len <= 0 && kind != AccessColumn::Kind::Boolean) {
                values.append(QVariant());
                continue;
            }
            const QByteArray raw(text, len);
            switch (kind) {
            case AccessColumn::Kind::Boolean:
                values.append(QVariant(raw.trimmed() != "0" && !raw.isEmpty()));
                break;
            case AccessColumn::Kind::Integer:
                values.append(QVariant(raw.trimmed().toLongLong()));
                break;
            case AccessColumn::Kind::Real:
            case AccessColumn::Kind::Money:
                values.append(QVariant(raw.trimmed().toDouble()));
                break;
            case AccessColumn::Kind::DateTime: {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
                const QDateTime dt = col->cur_value_len == 8
                                         ? fromAccessDays(mdb_get_double(mdb->pg_buf, col->cur_value_start))
                                         : QDateTime();
                values.append(dt.isValid() ? QVariant(dt) : QVariant());
                break;
            }
            case AccessColumn::Kind::Binary:
                values.append(QVariant(raw));
                break;
            case AccessColumn::Kind::Text:
                values.append(QVariant(QString::fromUtf8(raw)));
                break;
            }
        }
        if (!row(values))
            break;
    }
    mdb_free_tabledef(def);
    return true;
}
