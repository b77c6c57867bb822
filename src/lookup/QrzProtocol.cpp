/*
 * Builds the service's request addresses and picks single values out of its answers by plain text
 * search, with no XML or HTML parser. The functions keep no state between calls and report a
 * missing or unusable value as an empty string, so callers test for emptiness rather than for an
 * error. A login answer yields the session key that the lookup address then carries. Values cut
 * from XML come back with their entities still encoded until they go through the decoder, while
 * the square cut from the detail page has its form tested separately.
 */
#include "lookup/QrzProtocol.h"

#include <QRegularExpression>

namespace QrzProtocol {

QString xmlText(const QString& value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    // One left-to-right pass keeps decoded text from being decoded again: "&amp;lt;" becomes
    // "&lt;", not "<".
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        out += value.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                   : name.mid(1).toUInt(&ok, 10);
            // A number that overflows, is zero or lies beyond the last Unicode code point leaves
            // the reference in the text as written.
            if (ok && code > 0 && code <= 0x10FFFF)
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            else
                out += match.captured(0);
        }
        from = match.capturedEnd();
    }
    return out + value.mid(from);
}

QString tagValue(const QString& response, const QString& openingTag)
{
    if (openingTag.isEmpty())
        return {};
    const qsizetype open = response.indexOf(openingTag);
    // Dropping the "<" turns "<fname>" into "</fname>", so the caller must pass the tag with its
    // brackets.
    const QString closingTag = QStringLiteral("</") + openingTag.mid(1);
    const qsizetype close = response.indexOf(closingTag);
    if (open < 0 || close < 0)
        return {};
    const qsizetype start = open + openingTag.size();
    if (close < start)
        return {};
    return response.mid(start, close - start);
}

QString sessionKeyFromLogin(const QString& loginAnswer)
{
    const QString tag = QStringLiteral("<Key>");
    const qsizetype at = loginAnswer.indexOf(tag);
    if (at < 0)
        return {};
    // The key is cut by length, not at its closing tag; an answer that ends early gives fewer than
    // 32 characters and fails the size test.
    const QString key = loginAnswer.mid(at + tag.size(), 32);
    if (key.size() != 32 || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char(' ')))
        return {};
    return key;
}

static bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QString provinceCodeFromQth(const QString& country, const QString& qth)
{
    // The length test also keeps the index n - 4 below inside the text.
    if (country != QLatin1String("Italy") || qth.size() <= 5)
        return {};
    const qsizetype n = qth.size();
    QString code;
    if (qth.at(n - 3) == QLatin1Char(' '))
        code = qth.right(2).toUpper(); // "Alba CN"
    if (qth.at(n - 4) == QLatin1Char('(') && qth.at(n - 1) == QLatin1Char(')'))
        code = qth.mid(n - 3, 2).toUpper(); // "Alba (CN)"
    // The size is tested first because the code is still empty when neither ending matched.
    if (code.size() != 2 || !isAsciiUpper(code.at(0)) || !isAsciiUpper(code.at(1)))
        return {};
    return code;
}

QString gridSquareFromDetailPage(const QString& page)
{
    // The detail page puts the value a fixed 31 characters after its caption.
    const qsizetype at = page.indexOf(QLatin1String("Grid Square"));
    if (at < 0)
        return {};
    // The 31 counts from the caption's first letter: a caption at 100 gives characters 131 to 136.
    return page.mid(at + 31, 6).toUpper();
}

bool hasLocatorForm(const QString& text)
{
    if (text.size() != 6)
        return false;
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return isAsciiUpper(text[0]) && isAsciiUpper(text[1]) && digit(text[2]) && digit(text[3]) &&
           isAsciiUpper(text[4]) && isAsciiUpper(text[5]);
}

QString baseCall(const QString& call)
{
    const qsizetype slash = call.indexOf(QLatin1Char('/'));
    return slash < 0 ? call : call.left(slash);
}

static QString enc(const QString& value)
{
    // Encoding also turns "/" into "%2F", so a call such as QQ1AB/P stays one path segment in the
    // detail page address.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

static QUrl strict(const QString& address)
{
    // StrictMode keeps the percent-encoded values exactly as built.
    return QUrl(address, QUrl::StrictMode);
}

QUrl xmlLogin(const QString& base, const QString& user, const QString& password)
{
    return strict(base + QStringLiteral("/xml/current/?username=") + enc(user) +
                  QStringLiteral(";password=") + enc(password) + QStringLiteral(";agent=q5.0"));
}

QUrl xmlLookup(const QString& base, const QString& sessionKey, const QString& call)
{
    return strict(base + QStringLiteral("/xml/current/?s=") + enc(sessionKey) + QStringLiteral(";callsign=") +
                  enc(call));
}

QUrl detailPage(const QString& base, const QString& call)
{
    return strict(base + QStringLiteral("/db/(") + enc(call) + QStringLiteral(")"));
}

QString loginPage(const QString& base)
{
    return base + QStringLiteral("/login");
}

QString logoutPage(const QString& base)
{
    return base + QStringLiteral("/logout");
}

bool isOnSite(const QUrl& page, const QString& base)
{
    const QUrl site(base);
    if (!page.isValid() || !site.isValid() || page.host().isEmpty())
        return false;
    const QString scheme = page.scheme().toLower();
    // An address without a port equals one that spells out its scheme's default, as with https and
    // port 443. Using the page's default for both is sound because the schemes must match too.
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == site.scheme().toLower() && page.host().compare(site.host(), Qt::CaseInsensitive) == 0 &&
           page.port(defaultPort) == site.port(defaultPort);
}

} // namespace QrzProtocol
