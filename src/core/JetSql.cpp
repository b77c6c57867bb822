// The Jet dialect of the program's statements, rewritten for SQLite or MariaDB.
#include "core/JetSql.h"

#include "core/HrdColumns.h"
#include "core/LogbookValues.h"

#include <vector>

namespace {

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

struct PendingLimit {
    int depth;
    QString count;
};

// Jet functions with a same-meaning engine function of another name.
QString renamedFunction(const QString& lowerWord, JetSql::Dialect dialect)
{
    const bool maria = dialect == JetSql::Dialect::MariaDb;
    if (lowerWord == QLatin1String("len")) // characters, not bytes
        return maria ? QStringLiteral("CHAR_LENGTH") : QStringLiteral("length");
    if (maria && lowerWord == QLatin1String("int")) // Jet's Int rounds down, negatives too
        return QStringLiteral("FLOOR");
    if (lowerWord == QLatin1String("ucase"))
        return QStringLiteral("upper");
    if (lowerWord == QLatin1String("lcase"))
        return QStringLiteral("lower");
    if (lowerWord == QLatin1String("mid"))
        return QStringLiteral("substr");
    return {};
}

} // namespace

QString JetSql::translate(const QString& sql, Dialect dialect)
{
    const bool maria = dialect == Dialect::MariaDb;
    QString out;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    int depth = 0;
    std::vector<int> castDepths;      // depth inside each int( ... ) being turned into a CAST
    std::vector<PendingLimit> limits; // "top N" waiting for the end of its select
    QString lastWord;                 // the previous keyword or name, lower case
    // A quoted text compared with or assigned to a date column is a date to Jet
    // ("set COL_QSLSDATE = '2020-12-20'", "COL_time_on >= '2020-12-20 00:00'"): it gets the stored
    // form, so that it is written and compared as the dates the store writes.
    enum class DateContext { None, AfterColumn, ExpectText, ExpectBetweenText, ExpectAnd };
    DateContext date = DateContext::None;
    bool assigning = false; // between "set" and "where" of an UPDATE

    auto closeLimitsAt = [&](int d) {
        while (!limits.empty() && limits.back().depth == d) {
            out += QStringLiteral(" LIMIT ") + limits.back().count;
            limits.pop_back();
        }
    };
    auto nextNonSpace = [&](int from) {
        while (from < n && sql[from].isSpace())
            ++from;
        return from;
    };

    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted texts, "names" and [names] pass through untouched.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const QStringView quoted = QStringView(sql).mid(i, qMin(j + 1, n) - i);
            if (maria && c == QLatin1Char('[') && j < n) {
                // [name] is a name to Jet; MariaDB quotes names with backticks.
                out += QLatin1Char('`') +
                       quoted.mid(1, quoted.size() - 2).toString().remove(QLatin1Char('`')) +
                       QLatin1Char('`');
                date = DateContext::None;
                i = j + 1;
                lastWord.clear();
                continue;
            }
            QString stored;
            if (c == QLatin1Char('\'') && j < n &&
                (date == DateContext::ExpectText || date == DateContext::ExpectBetweenText)) {
                const QString text = quoted.mid(1, quoted.size() - 2)
                                         .toString()
                                         .replace(QStringLiteral("''"), QStringLiteral("'"));
                stored = LogbookValues::storedDateText(text);
            }
            if (c == QLatin1Char('\'') && j < n && date == DateContext::ExpectText && assigning &&
                quoted.mid(1, quoted.size() - 2).trimmed().isEmpty()) {
                // An empty text is no date: the column gets NULL, as an empty value written by the
                // program's own inserts does.
                out += QStringLiteral("NULL");
            } else if (stored.isEmpty())
                out += quoted;
            else
                out += QLatin1Char('\'') + stored + QLatin1Char('\'');
            date = date == DateContext::ExpectBetweenText ? DateContext::ExpectAnd : DateContext::None;
            i = j + 1;
            lastWord.clear();
            continue;
        }
        // #date# literals become the stored text, seconds included.
        if (c == QLatin1Char('#')) {
            const int j = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (j > i) {
                const QString stored = LogbookValues::storedDateFromJetLiteral(sql.mid(i + 1, j - i - 1));
                if (!stored.isEmpty()) {
                    out += QLatin1Char('\'') + stored + QLatin1Char('\'');
                    date =
                        date == DateContext::ExpectBetweenText ? DateContext::ExpectAnd : DateContext::None;
                    i = j + 1;
                    lastWord.clear();
                    continue;
                }
            }
            out += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            date = DateContext::None;
            ++depth;
            out += c;
            ++i;
            lastWord.clear();
            continue;
        }
        if (c == QLatin1Char(')')) {
            date = DateContext::None;
            closeLimitsAt(depth);
            if (!castDepths.empty() && castDepths.back() == depth) {
                castDepths.pop_back();
                out += QStringLiteral(" AS INTEGER)");
            } else {
                out += c;
            }
            --depth;
            ++i;
            lastWord.clear();
            continue;
        }
        if (isIdentChar(c) && (i == 0 || !isIdentChar(sql[i - 1]))) {
            int j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            const QString lower = word.toLower();
            const bool isMember = i > 0 && sql[i - 1] == QLatin1Char('.');
            const int after = nextNonSpace(j);
            const bool call = !isMember && after < n && sql[after] == QLatin1Char('(');

            if (!isMember && lower == QLatin1String("top") &&
                (lastWord == QLatin1String("select") || lastWord == QLatin1String("distinct") ||
                 lastWord == QLatin1String("all"))) {
                int k = after;
                while (k < n && sql[k].isDigit())
                    ++k;
                if (k > after && (k == n || !isIdentChar(sql[k]))) {
                    limits.push_back({depth, sql.mid(after, k - after)});
                    i = nextNonSpace(k);
                    // keep one blank between "select" and what follows
                    if (!out.endsWith(QLatin1Char(' ')))
                        out += QLatin1Char(' ');
                    continue;
                }
            }
            if (call && lower == QLatin1String("int") && !maria) {
                out += QStringLiteral("CAST(");
                ++depth;
                castDepths.push_back(depth);
                i = after + 1;
                lastWord.clear();
                continue;
            }
            if (!isMember && lower == QLatin1String("set"))
                assigning = true;
            else if (!isMember && lower == QLatin1String("where"))
                assigning = false;
            const HrdColumn* column = call ? nullptr : HrdColumns::find(word);
            if (column && column->kind == ColumnKind::DateTime)
                date = DateContext::AfterColumn;
            else if (lower == QLatin1String("between") && date == DateContext::AfterColumn)
                date = DateContext::ExpectBetweenText;
            else if (lower == QLatin1String("and") && date == DateContext::ExpectAnd)
                date = DateContext::ExpectBetweenText;
            else
                date = DateContext::None;
            const QString renamed = call ? renamedFunction(lower, dialect) : QString();
            out += renamed.isEmpty() ? word : renamed;
            lastWord = lower;
            i = j;
            continue;
        }
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            if (date == DateContext::AfterColumn || date == DateContext::ExpectText)
                date = DateContext::ExpectText;
            else
                date = DateContext::None;
        } else if (!c.isSpace()) {
            date = DateContext::None;
        }
        out += c;
        ++i;
    }

    // The outermost "top N": LIMIT goes before the closing semicolon and blanks.
    if (!limits.empty()) {
        int end = int(out.size());
        while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == QLatin1Char(';')))
            --end;
        const QString tail = out.mid(end);
        out.truncate(end);
        for (auto it = limits.rbegin(); it != limits.rend(); ++it)
            out += QStringLiteral(" LIMIT ") + it->count;
        out += tail;
    }
    return out;
}
