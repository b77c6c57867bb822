#pragma once
// Which contacts of a contest are duplicates, apart from the logbook and the files: a contact with
// the same call as an earlier one (as stored: IW1QQQ/P and IW1QQQ are two stations), on the same
// band, in the same contest. The earliest counts; every later one scores 0.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVector>

namespace Duplicates {

/// What makes two contacts one station worked twice: the contest's name (without regard to case,
/// as the logbook compares it), the call and the band (trimmed, without regard to case).
QString key(const QString& contest, const QString& call, const QString& band);

/// One contact as the rule sees it.
struct Contact {
    QString contest;
    QString call;
    QString band;
    QDateTime timeOn;
};

/// For each contact, in the order given, whether an earlier one (by time; at the same minute, the
/// one given first) has the same key.
QVector<bool> flags(const QVector<Contact>& contacts);

/// For contacts met oldest first: true when the contact's key was met before.
class Finder {
public:
    bool seenBefore(const QString& contest, const QString& call, const QString& band);

private:
    QSet<QString> m_seen;
};

} // namespace Duplicates
