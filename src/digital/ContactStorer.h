#pragma once
// Stores the contacts waiting in the spool into the logbook, in batches, in a thread of its own:
// the window never waits for the logbook on a contact's account, and a contact leaves the spool
// only once the logbook holds it.
//
// Each round takes what waits (up to a few hundred), leaves out the contacts the logbook already
// holds (the same call on the same band starting in the same minute: a resend, both messages of
// one contact, or a contact committed just before the program ended), stores the others in one
// batch and then removes them from the spool. When the logbook cannot take them (locked by an import
// or another program, a server away) nothing is removed and the round is tried again a little later.

#include "digital/ContactSpool.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class LoggingChoices;
class QTimer;

class ContactStorer : public QObject {
    Q_OBJECT
public:
    /// `title`: the program's title, which the logbook store wants.
    ContactStorer(std::shared_ptr<LoggingChoices> choices, QString spoolPath, QString title);
    ~ContactStorer() override;

    /// Slots, run in the storer's thread.
    /// A round now, unless one waits for the logbook already.
    void wake();
    /// Contacts the spool could not take, stored from memory.
    void takeUnspooled(const QList<SpooledContact>& entries, const QString& why);
    /// Entries the logbook refused earlier are tried again (at the start).
    void retryRefused();

    /// Makes a round in progress end at its next step (from any thread).
    void requestStop() { m_stopping = true; }

    /// Rounds wait at most this long for the logbook to take rows again.
    static constexpr int kLongestRetryMs = 5000;

Q_SIGNALS:
    /// After each round: how many were stored and found stored already, how many still wait (of
    /// which `refused` were refused by the logbook) and why they wait ("" when none waits).
    void progress(int stored, int repeated, qint64 waiting, qint64 refused, const QString& problem);

private:
    void round();
    /// Stores `entries`; false with `problem` when the logbook took none of them for sure.
    bool store(QList<SpooledContact>& entries, QList<qint64>* done, int* stored, int* repeated,
               QString* problem);
    void report(int stored, int repeated, const QString& problem);

    std::shared_ptr<LoggingChoices> m_choices;
    ContactSpool m_spool;
    QString m_title;
    QTimer* m_retry; // a child: it moves with the storer into its thread
    int m_retryMs = 0;
    QList<SpooledContact> m_unspooled;
    QString m_spoolProblem;
    std::atomic<bool> m_stopping{false};
};
