/*
 * Moves contacts from the spool, and those held only in memory, into the logbook round by round.
 * round gathers the entries and store sorts them into held already, inserted and refused; round
 * then drops the finished ones from where they came and reports. The sign of an id tells the
 * source: above zero is a spool key, below zero a place in m_unspooled. A failed round starts the
 * retry timer, and wake does nothing while it runs. The lists and the spool have no lock, so apart
 * from requestStop the work belongs in one thread.
 */
#include "digital/ContactStorer.h"

#include "contest/ContestCatalogue.h"
#include "contest/ContestScore.h"
#include "core/LogbookStore.h"
#include "core/LogbookWriteLock.h"
#include "core/Session.h"
#include "digital/LoggingChoices.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Contacts of one round: one batch, one look for those the logbook holds, one sync of the spool.
constexpr int kRoundSize = 500;
constexpr int kFirstRetryMs = 500;

QString heldKey(const QString& call, const QString& minute)
{
    // Upper case, so that a call matches whichever case the logbook or the message uses.
    return call.toUpper() + QLatin1Char('|') + minute;
}

} // namespace

ContactStorer::ContactStorer(std::shared_ptr<LoggingChoices> choices, QString spoolPath, QString title)
    : QObject(nullptr), m_choices(std::move(choices)), m_spool(std::move(spoolPath)),
      m_title(std::move(title)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &ContactStorer::round);
}

ContactStorer::~ContactStorer() = default;

void ContactStorer::wake()
{
    // While the logbook is away, a new contact waits for the next try with the others.
    if (m_retry->isActive())
        return;
    round();
}

void ContactStorer::takeUnspooled(const QList<SpooledContact>& entries, const QString& why)
{
    // Entries stay in this list until they are done, refused ones included; the reason is kept for
    // report.
    m_unspooled += entries;
    m_spoolProblem = why;
    wake();
}

void ContactStorer::retryRefused()
{
    m_spool.retryRefused();
    // round passes over entries that have a refusal, so clearing it puts them back in line.
    for (SpooledContact& e : m_unspooled)
        e.refusal.clear();
    wake();
}

void ContactStorer::round()
{
    if (m_stopping)
        return;
    // Contacts kept in memory go first, under ids of their own below zero.
    QList<SpooledContact> entries;
    for (qsizetype i = 0; i < m_unspooled.size(); ++i)
        if (m_unspooled[i].refusal.isEmpty()) {
            entries << m_unspooled[i];
            // Place 0 becomes -1 and place 2 becomes -3, so zero is not used. The places hold
            // because store changes no more than the refusal texts in m_unspooled.
            entries.last().id = -(i + 1);
        }
    QList<SpooledContact> spooled;
    // A failed read does not end the round: contacts in memory, and entries read before the error,
    // still go on.
    if (!m_spool.waiting(kRoundSize, &spooled))
        m_spoolProblem = m_spool.error();
    entries += spooled;
    if (entries.isEmpty()) {
        m_retryMs = 0;
        report(0, 0, QString());
        return;
    }

    QList<qint64> done;
    int stored = 0;
    int repeated = 0;
    QString problem;
    if (!store(entries, &done, &stored, &repeated, &problem)) {
        // The pause doubles with each failure in a row: 500, 1000, 2000, 4000, then 5000 ms.
        // Repeats already listed in done are left alone and found again at the next try.
        m_retryMs = m_retryMs == 0 ? kFirstRetryMs : std::min(m_retryMs * 2, kLongestRetryMs);
        m_retry->start(m_retryMs);
        report(0, 0, problem);
        return;
    }
    m_retryMs = 0;

    QList<qint64> fromSpool;
    QList<qsizetype> fromMemory;
    for (qint64 id : std::as_const(done)) {
        if (id > 0)
            fromSpool << id;
        else
            fromMemory << qsizetype(-id - 1);
    }
    // Highest place first: removing place 1 before place 3 would shift the latter to 2.
    std::sort(fromMemory.begin(), fromMemory.end(), std::greater<>());
    for (qsizetype i : std::as_const(fromMemory))
        m_unspooled.removeAt(i);
    // Stored but still in the spool: the next round finds them in the logbook and only removes them.
    if (!m_spool.remove(fromSpool)) {
        problem = m_spool.error();
        // This goes straight to the longest pause, while m_retryMs stays 0 for the next logbook
        // failure.
        m_retry->start(kLongestRetryMs);
    }
    report(stored, repeated, problem);
    // Refused contacts in memory do not count, as they stay in the list and would queue rounds
    // without end.
    const bool more = spooled.size() == kRoundSize ||
                      std::any_of(m_unspooled.cbegin(), m_unspooled.cend(),
                                  [](const SpooledContact& e) { return e.refusal.isEmpty(); });
    // Queued rather than called, so the thread's other events get their turn between rounds and
    // the stack does not grow. A running timer brings the next round itself.
    if (more && !m_retry->isActive())
        QMetaObject::invokeMethod(this, &ContactStorer::round, Qt::QueuedConnection);
}

bool ContactStorer::store(QList<SpooledContact>& entries, QList<qint64>* done, int* stored, int* repeated,
                          QString* problem)
{
    // Taken once, so the lock test and the session use the same path even if the choice changes
    // meanwhile.
    const LoggingChoices::Values now = m_choices->values();
    if (now.logbookPath.isEmpty()) {
        *problem = tr("no logbook is open");
        return false;
    }
    // Asked without waiting: a batch would wait for the lock and then give up.
    if (LogbookWriteLocked(now.logbookPath)) {
        *problem = tr("the logbook is being written by another connection (an import, or another "
                      "program)");
        return false;
    }
    Session session;
    session.LogbookPath = now.logbookPath;
    LogbookStore logbook(session, m_title);

    // What the logbook holds already of these calls in these minutes.
    QStringList calls;
    // The minutes are compared as plain text, which finds the earliest and latest only while their
    // format sorts in time order.
    QString first;
    QString last;
    for (const SpooledContact& e : std::as_const(entries)) {
        calls << e.contact.call;
        const QString minute = WsjtxContacts::minuteText(e.contact.timeOn);
        if (first.isEmpty() || minute < first)
            first = minute;
        if (last.isEmpty() || minute > last)
            last = minute;
    }
    calls.removeDuplicates();
    QStringList marks;
    marks.fill(QStringLiteral("?"), calls.size());
    QVariantList binds;
    for (const QString& c : std::as_const(calls))
        binds << c;
    // Bound after the calls, in the order of the marks. Minutes 12:30 to 12:34 ask for 12:30:00 to
    // 12:34:59.
    binds << first + QStringLiteral(":00") << last + QStringLiteral(":59");
    // This fetches more than needed, any of the calls anywhere in the span; the exact match of
    // call and minute is made with heldKey below.
    const LogbookResult held = logbook.query(
        QStringLiteral(
            "SELECT COL_CALL, COL_BAND, COL_TIME_ON FROM TABLE_HRD_CONTACTS_V01 WHERE COL_CALL IN (%1) "
            "AND COL_time_on between ? and ?")
            .arg(marks.join(QStringLiteral(", "))),
        binds);
    // Without this answer repeats could not be told from new contacts, so nothing is inserted.
    if (!held.ok()) {
        *problem = logbook.lastError();
        return false;
    }
    QMultiHash<QString, QString> bands; // call and minute -> the bands held
    for (const LogbookRow& row : held)
        bands.insert(
            heldKey(row.text(QStringLiteral("COL_CALL")), row.text(QStringLiteral("COL_TIME_ON")).left(16)),
            row.text(QStringLiteral("COL_BAND")).toLower());

    struct Row {
        qint64 id;
        QList<ColumnValue> values;
    };
    QList<Row> rows;
    QSet<QString> bonusGiven; // contest and square given a bonus in this round
    for (const SpooledContact& e : std::as_const(entries)) {
        const WsjtxContact& c = e.contact;
        const QString key = heldKey(c.call, WsjtxContacts::minuteText(c.timeOn));
        // A contact without a band is the same as one of the call in that minute on any band.
        const QList<QString> heldBands = bands.values(key);
        if (!heldBands.isEmpty() && (c.band.isEmpty() || heldBands.contains(c.band.toLower()))) {
            *done << e.id;
            ++*repeated;
            continue;
        }
        // Entered before the insert, so a second message for the same contact in this round is
        // found as a repeat.
        bands.insert(key, c.band.toLower());
        int bonus = 0;
        if (IsIAC2018(e.contest)) {
            // This round's rows are not in the logbook yet, so the set keeps a bonus from being
            // given twice: locators IO63AB and IO63CD share the key part IO63.
            const QString given = e.contest + QLatin1Char('|') + c.locator.trimmed().left(4);
            if (!bonusGiven.contains(given)) {
                bonus = ContestScore::bonusEarned(logbook, e.contest, c.locator, 0).value_or(0);
                if (bonus > 0)
                    bonusGiven.insert(given);
            }
        }
        rows << Row{e.id, WsjtxContacts::rowValues(c, e.ownLocator, e.contest, QString::number(bonus))};
    }
    if (rows.isEmpty())
        return true;

    // Nothing else runs on this connection while the batch is open: the rows are ready before it.
    const std::unique_ptr<LogbookStore::Batch> batch = logbook.beginBatch();
    if (!batch->ok()) {
        *problem = batch->openError();
        return false;
    }
    QSet<qint64> refused;
    // Notes the reason where the entry lives, in the spool's row or in memory, and keeps its id
    // out of done.
    const auto refuse = [&](qint64 id, const QString& why) {
        refused.insert(id);
        if (id > 0) {
            m_spool.markRefused(id, why);
        } else {
            m_unspooled[-id - 1].refusal = why;
        }
    };
    for (const Row& r : std::as_const(rows)) {
        QString error;
        if (batch->insertContact(r.values, &error, QString::number(r.id)))
            continue;
        // The logbook stopped taking rows: whatever it took before is found at the next round.
        if (!batch->ok()) {
            *problem = error;
            return false;
        }
        refuse(r.id, error);
    }
    QString error;
    if (!batch->commit(&error)) {
        *problem = error;
        return false;
    }
    // The label given to insertContact comes back here and is turned into the entry's id again.
    for (const BatchRefusal& r : batch->takeRefusals())
        refuse(r.label.toLongLong(), r.error);
    // Listed after the commit, because round deletes what is in done.
    for (const Row& r : std::as_const(rows))
        if (!refused.contains(r.id)) {
            *done << r.id;
            ++*stored;
        }
    // Refusals do not fail the round: true lets the stored contacts leave the spool, and the text
    // goes to report.
    if (!refused.isEmpty())
        *problem = tr("the logbook refused %1 of them").arg(refused.size());
    return true;
}

void ContactStorer::report(int stored, int repeated, const QString& problem)
{
    // A count of -1, the sign of an error, is taken as 0 before the contacts in memory are added.
    qint64 waiting = std::max<qint64>(m_spool.count(), 0);
    qint64 refused = std::max<qint64>(m_spool.count(true), 0);
    // Three in the spool, one of them refused, and two fresh ones in memory give 5 waiting and 1
    // refused.
    waiting += m_unspooled.size();
    refused += std::count_if(m_unspooled.cbegin(), m_unspooled.cend(),
                             [](const SpooledContact& e) { return !e.refusal.isEmpty(); });
    QString why = problem;
    if (!m_unspooled.isEmpty()) {
        const QString notOnDisk = tr("%1 only in memory: %2").arg(m_unspooled.size()).arg(m_spoolProblem);
        why = why.isEmpty() ? notOnDisk : why + QStringLiteral("; ") + notOnDisk;
    }
    Q_EMIT progress(stored, repeated, waiting, refused, waiting > 0 ? why : QString());
}
