#include "contest/Duplicates.h"

#include <algorithm>
#include <numeric>

namespace Duplicates {

QString key(const QString& contest, const QString& call, const QString& band)
{
    // A separator no typed text holds, so no two keys run into each other.
    const QChar unit(0x1f);
    return contest.trimmed().toCaseFolded() + unit + call.trimmed().toCaseFolded() + unit +
           band.trimmed().toCaseFolded();
}

bool Finder::seenBefore(const QString& contest, const QString& call, const QString& band)
{
    const QString k = key(contest, call, band);
    if (m_seen.contains(k))
        return true;
    m_seen.insert(k);
    return false;
}

QVector<bool> flags(const QVector<Contact>& contacts)
{
    QVector<qsizetype> order(contacts.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&contacts](qsizetype a, qsizetype b) {
        const QDateTime& ta = contacts.at(a).timeOn;
        const QDateTime& tb = contacts.at(b).timeOn;
        // A contact without a time is taken as the latest: it cannot have come first.
        if (ta.isValid() != tb.isValid())
            return ta.isValid();
        return ta.isValid() && ta < tb;
    });
    QVector<bool> out(contacts.size(), false);
    Finder finder;
    for (const qsizetype i : std::as_const(order)) {
        const Contact& c = contacts.at(i);
        out[i] = finder.seenBefore(c.contest, c.call, c.band);
    }
    return out;
}

} // namespace Duplicates
