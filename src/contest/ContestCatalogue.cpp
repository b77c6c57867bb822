/*
 * Holds the fixed contest data: the names offered for choice, the IAC bonus of each square and the
 * contests that multiply by squares. The functions read no logbook and share no state;
 * ContestScore combines their answers with the logged contacts.
 */
#include "contest/ContestCatalogue.h"

#include <QHash>

QStringList ContestCatalogue(const QDate& localToday)
{
    // The month is part of the name, and contacts are looked up by that name, so each month's IAC
    // is a contest of its own.
    const QString month = localToday.toString(QStringLiteral("yyyy MM"));
    return {
        QString(),
        QStringLiteral("IAC 50 MHz - ") + month,
        QStringLiteral("IAC 144 MHz - ") + month,
        QStringLiteral("IAC 432 MHz - ") + month,
        QStringLiteral("Contest Alpe Adria"),
        QStringLiteral("Contest Romagna"),
        QStringLiteral("Contest delle Sezioni"),
        QStringLiteral("Contest Veneto"),
        QStringLiteral("Contest IARU reg. 1 144 MHz"),
        QStringLiteral("Field Day Sicilia 144 MHz"),
        QStringLiteral("Contest Vecchiacchi Memorial Day"),
        QStringLiteral("Contest Lario"),
    };
}

int BonusForSquare(const QString& square)
{
    // Built once, at the first call. A square belongs in one list only, since a later insert would
    // replace its value.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const char* s : {"JN35", "JN44", "JN45", "JN53", "JN54", "JN55", "JN65"})
            t.insert(QLatin1String(s), 250);
        for (const char* s : {"JN33", "JN34", "JN40", "JN41", "JN43", "JN46", "JN52", "JN56", "JN61", "JN62",
                              "JN63", "JN64", "JN66", "JN72"})
            t.insert(QLatin1String(s), 500);
        for (const char* s : {"JM48", "JM49", "JM56", "JM65", "JM66", "JM67", "JM68", "JM76", "JM77",
                              "JM78", "JM79", "JM87", "JM88", "JM89", "JM99", "JN36", "JN51", "JN57",
                              "JN60", "JN67", "JN70", "JN71", "JN80", "JN81", "JN90"})
            t.insert(QLatin1String(s), 1000);
        return t;
    }();
    return table.value(square, 0);
}

bool SquareMultiplier(const QString& contest)
{
    // Contest names (as the catalogue writes them, the month left out) whose rules multiply by squares.
    static const QStringList multiplied{};
    // A prefix match lets one entry without its month cover every month. An empty entry would
    // match all contests.
    for (const QString& name : multiplied)
        if (contest.startsWith(name))
            return true;
    return false;
}
