/*
 * Keeps received contacts as JSON text in one SQLite table, where an empty refusal marks an entry
 * that waits and other text one set aside. Entries come in through add and are handed out by
 * waiting; then remove deletes them, or markRefused holds them back until retryRefused clears the
 * reason. The connection is opened on first use, and a failing call leaves its reason in m_error.
 * add and remove run in a transaction, so a failing step undoes the whole list.
 */
#include "digital/ContactSpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Milliseconds a statement waits for a lock held by another connection, such as the other thread's
// spool object, before it fails.
constexpr int kBusyMs = 5000;

QString timeText(const QDateTime& utc)
{
    // An invalid time becomes an empty text, which timeOf reads back as invalid. 14:30 at +02:00
    // is written as 12:30:00.000Z.
    return utc.isValid() ? utc.toUTC().toString(Qt::ISODateWithMs) : QString();
}

/// A time the spool wrote; years 1900 to 2999 only, as the decoder takes them (no contact's time
/// is outside, and every time inside reads back as written).
QDateTime timeOf(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return t;
    // Converted first, so that the year limits apply to the UTC date: 00:30 on the first day of
    // 1900 at +01:00 still falls in 1899 and is turned down.
    t = t.toUTC();
    if (t.date().year() < 1900 || t.date().year() > 2999)
        return QDateTime();
    return t;
}

QString errorOf(sqlite3* db)
{
    // SQLite leaves a null handle when it has no memory for one, so null has a text of its own.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

ContactSpool::ContactSpool(QString path) : m_path(std::move(path)) {}

ContactSpool::~ContactSpool()
{
    // Closing a null handle does nothing, so a spool that was never opened needs no test.
    sqlite3_close(m_db);
}

QString ContactSpool::pathBeside(const QString& keyFile)
{
    return QFileInfo(keyFile).absolutePath() + QStringLiteral("/wsjtx-spool.sqlite");
}

bool ContactSpool::fail(const QString& why)
{
    // Returns false so that a caller can report and leave in one statement. Both texts are filled
    // in by one call, so a "%2" inside the reason is not taken for the path's place.
    m_error = QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(m_path));
    return false;
}

bool ContactSpool::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message is SQLite's memory: it is copied before it is freed, and freeing null does
    // nothing.
    const QString why = message ? QString::fromUtf8(message) : errorOf(m_db);
    sqlite3_free(message);
    return fail(why);
}

bool ContactSpool::open()
{
    if (m_db)
        return true;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QCoreApplication::translate("ContactSpool", "the folder cannot be made"));
    const QByteArray name = QFile::encodeName(m_path);
    // Looked up before the open below, which creates a missing file; afterwards a new file could
    // not be told from an old one.
    const bool existed = info.exists();
    // NOMUTEX leaves out SQLite's own locking of the connection, so one spool object must not be
    // used by two threads at once.
    if (sqlite3_open_v2(name.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, which holds the message and must be closed.
        // Setting m_db to null lets the next call try again.
        const QString why = errorOf(m_db);
        sqlite3_close(std::exchange(m_db, nullptr));
        return fail(why);
    }
    // The contacts are this user's alone, as the settings are.
    if (!existed)
        ::chmod(name.constData(), S_IRUSR | S_IWUSR);
    sqlite3_busy_timeout(m_db, kBusyMs);
    // Each commit is on the disk before it returns: a contact counts as taken only then.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec(
            "CREATE TABLE IF NOT EXISTS contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, entry TEXT NOT NULL, "
            "refusal TEXT NOT NULL DEFAULT '')")) {
        // exec has already kept the reason. A half-prepared connection is not left in m_db,
        // because the other methods take a non-null handle as ready for use.
        sqlite3_close(std::exchange(m_db, nullptr));
        return false;
    }
    return true;
}

bool ContactSpool::add(QList<SpooledContact>& entries)
{
    if (!m_db && !open())
        return false;
    if (entries.isEmpty())
        return true;
    // Takes the write lock at the start, so a wait for the other connection happens here and not
    // between the inserts.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    const char sql[] = "INSERT INTO contacts (entry) VALUES (?)";
    if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
        // Read before the rollback, which replaces the connection's message; fail comes last so
        // that this reason is the one kept.
        const QString why = errorOf(m_db);
        exec("ROLLBACK");
        return fail(why);
    }
    // Gathered aside and handed to the entries after the commit, so a failed add leaves their ids
    // unchanged.
    QList<qint64> ids;
    for (const SpooledContact& e : std::as_const(entries)) {
        const QByteArray text = encode(e);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the text goes away at the end of this
        // pass.
        sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE) {
            const QString why = errorOf(m_db);
            exec("ROLLBACK");
            return fail(why);
        }
        sqlite3_reset(s);
        ids << sqlite3_last_insert_rowid(m_db);
    }
    if (!exec("COMMIT")) {
        // A rollback that fails too would overwrite m_error, so the commit's reason is saved and
        // put back.
        const QString why = m_error;
        exec("ROLLBACK");
        m_error = why;
        return false;
    }
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].id = ids[i];
    return true;
}

bool ContactSpool::waiting(int limit, QList<SpooledContact>* out)
{
    out->clear();
    if (!m_db && !open())
        return false;
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    if (sqlite3_prepare_v2(m_db, "SELECT id, entry FROM contacts WHERE refusal = '' ORDER BY id LIMIT ?", -1,
                           &s, nullptr) != SQLITE_OK)
        return fail(errorOf(m_db));
    sqlite3_bind_int(s, 1, limit);
    // Marked after the loop, so the table is not changed while the SELECT is still stepping
    // through it.
    QList<qint64> unreadable;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        SpooledContact e;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
        // The bytes are copied, because SQLite's pointer ends with the next step.
        const QByteArray bytes(text, sqlite3_column_bytes(s, 1));
        e.id = sqlite3_column_int64(s, 0);
        if (decode(bytes, &e))
            out->append(e);
        else
            unreadable << e.id;
    }
    // The loop ends on an error as well as at the last row. Entries read before the error stay in
    // the list although the result is false.
    if (rc != SQLITE_DONE)
        return fail(errorOf(m_db));
    // Not ours to read (a later version's?): kept, out of the way, for the operator to see.
    for (qint64 id : std::as_const(unreadable))
        if (!markRefused(id, QStringLiteral("the spool's entry cannot be read")))
            return false;
    return true;
}

bool ContactSpool::remove(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return true;
    if (!m_db && !open())
        return false;
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    if (sqlite3_prepare_v2(m_db, "DELETE FROM contacts WHERE id = ?", -1, &s, nullptr) != SQLITE_OK) {
        const QString why = errorOf(m_db);
        exec("ROLLBACK");
        return fail(why);
    }
    // An id that is no longer there is no error: a DELETE that matches no row also ends with
    // SQLITE_DONE.
    for (qint64 id : ids) {
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) != SQLITE_DONE) {
            const QString why = errorOf(m_db);
            exec("ROLLBACK");
            return fail(why);
        }
        sqlite3_reset(s);
    }
    if (exec("COMMIT"))
        return true;
    const QString why = m_error;
    exec("ROLLBACK");
    m_error = why;
    return false;
}

bool ContactSpool::markRefused(qint64 id, const QString& why)
{
    if (!m_db && !open())
        return false;
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    if (sqlite3_prepare_v2(m_db, "UPDATE contacts SET refusal = ? WHERE id = ?", -1, &s, nullptr) !=
        SQLITE_OK)
        return fail(errorOf(m_db));
    // An empty reason would leave the entry among those that wait, so a fixed word takes its
    // place.
    const QByteArray text = (why.isEmpty() ? QStringLiteral("refused") : why).toUtf8();
    sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, id);
    if (sqlite3_step(s) != SQLITE_DONE)
        return fail(errorOf(m_db));
    return true;
}

bool ContactSpool::retryRefused()
{
    if (!m_db && !open())
        return false;
    // This frees unreadable entries too; waiting marks them again when it reaches them.
    return exec("UPDATE contacts SET refusal = '' WHERE refusal <> ''");
}

qint64 ContactSpool::count(bool refused)
{
    if (!m_db && !open())
        return -1;
    sqlite3_stmt* s = nullptr;
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(s); });
    // The plain count includes the refused entries: with three waiting and one refused it gives 4,
    // and the refused count gives 1.
    const char* sql =
        refused ? "SELECT count(*) FROM contacts WHERE refusal <> ''" : "SELECT count(*) FROM contacts";
    if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK || sqlite3_step(s) != SQLITE_ROW) {
        fail(errorOf(m_db));
        return -1;
    }
    return sqlite3_column_int64(s, 0);
}

QByteArray ContactSpool::encode(const SpooledContact& e)
{
    // The keys must match those in decode, also for entries already on the disk. The id and the
    // refusal are not in the text, as they have columns of their own.
    const WsjtxContact& c = e.contact;
    QJsonObject o{
        {QStringLiteral("call"), c.call},
        {QStringLiteral("timeOn"), timeText(c.timeOn)},
        {QStringLiteral("timeOff"), timeText(c.timeOff)},
        // As text: a JSON number loses digits past 2^53.
        {QStringLiteral("frequencyHz"), QString::number(c.frequencyHz)},
        {QStringLiteral("band"), c.band},
        {QStringLiteral("mode"), c.mode},
        {QStringLiteral("submode"), c.submode},
        {QStringLiteral("rstSent"), c.rstSent},
        {QStringLiteral("rstRcvd"), c.rstRcvd},
        {QStringLiteral("locator"), c.locator},
        {QStringLiteral("name"), c.name},
        {QStringLiteral("comment"), c.comment},
        {QStringLiteral("qth"), c.qth},
        {QStringLiteral("country"), c.country},
        {QStringLiteral("myLocator"), c.myLocator},
        {QStringLiteral("exchangeSent"), c.exchangeSent},
        {QStringLiteral("exchangeReceived"), c.exchangeReceived},
        {QStringLiteral("operatorCall"), c.operatorCall},
        {QStringLiteral("myCall"), c.myCall},
        {QStringLiteral("txPower"), c.txPower},
        {QStringLiteral("contest"), e.contest},
        {QStringLiteral("ownLocator"), e.ownLocator},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool ContactSpool::decode(const QByteArray& text, SpooledContact* e)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // A missing key, or a value that is not a string, reads as an empty text, so such a field does
    // not by itself make the entry unreadable.
    const auto s = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    WsjtxContact& c = e->contact;
    // Cleared first, so nothing of an earlier contact stays in the caller's object.
    c = WsjtxContact();
    c.call = s("call");
    c.timeOn = timeOf(s("timeOn"));
    c.timeOff = timeOf(s("timeOff"));
    bool ok = false;
    c.frequencyHz = s("frequencyHz").toULongLong(&ok);
    if (!ok)
        c.frequencyHz = 0;
    c.band = s("band");
    c.mode = s("mode");
    c.submode = s("submode");
    c.rstSent = s("rstSent");
    c.rstRcvd = s("rstRcvd");
    c.locator = s("locator");
    c.name = s("name");
    c.comment = s("comment");
    c.qth = s("qth");
    c.country = s("country");
    c.myLocator = s("myLocator");
    c.exchangeSent = s("exchangeSent");
    c.exchangeReceived = s("exchangeReceived");
    c.operatorCall = s("operatorCall");
    c.myCall = s("myCall");
    c.txPower = s("txPower");
    e->contest = s("contest");
    e->ownLocator = s("ownLocator");
    e->refusal.clear();
    // The call and the start time are what an entry cannot do without. The object is already
    // filled in when this returns false, so callers must go by the result.
    if (c.call.isEmpty() || !c.timeOn.isValid())
        return false;
    // A missing or unreadable end time takes the start time, giving a contact of no length.
    if (!c.timeOff.isValid())
        c.timeOff = c.timeOn;
    return true;
}
