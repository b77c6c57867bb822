#pragma once
// The contacts WSJT-X announced that are not yet in the logbook, kept in a small SQLite file of
// their own in the user's data folder, so that none is lost to a locked logbook, a server that is
// away or the program's end.
//
// An entry is written and synced to the disk (synchronous=FULL) before the datagram counts as
// taken, and removed only once its contact is committed to the logbook (or found there already).
// One spool object is one connection: the thread that receives and the thread that stores each open
// their own on the same file.

#include "digital/WsjtxContact.h"

#include <QList>
#include <QString>

struct sqlite3;

/// A received contact as it waits: the contact, and what was decided when it arrived.
struct SpooledContact {
    qint64 id = 0; // the spool's own key; 0 before it is written
    WsjtxContact contact;
    QString contest;    // the contest it goes into ("" for none)
    QString ownLocator; // the session's locator when it arrived
    QString refusal;    // why the logbook refused it; "" while it waits to be stored
};

class ContactSpool {
public:
    explicit ContactSpool(QString path);
    ~ContactSpool();
    ContactSpool(const ContactSpool&) = delete;
    ContactSpool& operator=(const ContactSpool&) = delete;

    /// Opens (and makes, when missing) the spool file. False with the reason in error().
    bool open();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    QString error() const { return m_error; }

    /// Writes the entries in one transaction, synced to the disk before it returns; their ids are
    /// set. False (nothing written) with the reason in error().
    bool add(QList<SpooledContact>& entries);
    /// Up to `limit` entries that wait to be stored, oldest first; refused ones are left out.
    bool waiting(int limit, QList<SpooledContact>* out);
    /// Removes stored entries in one transaction.
    bool remove(const QList<qint64>& ids);
    /// Keeps an entry the logbook refused, with the reason, out of the next attempts.
    bool markRefused(qint64 id, const QString& why);
    /// Entries refused before now wait again (at the start, after the operator may have mended the cause).
    bool retryRefused();
    /// How many entries wait, and how many of them were refused. -1 on an error.
    qint64 count(bool refused = false);

    /// The spool file beside the settings' key in the user's data folder.
    static QString pathBeside(const QString& keyFile);

    /// The entry as the spool keeps it (JSON text) and back; the pure part, for the tests.
    static QByteArray encode(const SpooledContact& entry);
    static bool decode(const QByteArray& text, SpooledContact* entry);

private:
    bool exec(const char* sql);
    bool fail(const QString& why);

    QString m_path;
    QString m_error;
    sqlite3* m_db = nullptr;
};
