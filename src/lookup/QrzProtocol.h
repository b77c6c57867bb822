#pragma once
// The callsign service's texts, kept pure: the request addresses and what is read from the answers.
#include <QString>
#include <QUrl>

namespace QrzProtocol {

/// The text between the first `openingTag` (for example "<fname>") and the first closing tag
/// ("</fname>", searched from the start too) of `response`; "" when either is missing or the closing
/// tag does not come after the opening one. Case-sensitive.
QString tagValue(const QString& response, const QString& openingTag);

/// The plain text of a value of the XML answers: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and
/// numeric references ("&#233;", "&#xE9;") become their characters; anything else stays as it is.
QString xmlText(const QString& value);

/// The session key of a login answer: the 32 characters after its first "<Key>", provided there are
/// 32 of them and none is "=" or a blank; "" otherwise (wrong user id or password, no answer).
QString sessionKeyFromLogin(const QString& loginAnswer);

/// The two-letter province code guessed from the end of an Italian address ("Alba CN" and
/// "Alba (CN)" give "CN"), or "" when the country is not exactly "Italy", the QTH has 5 characters or
/// fewer, or the guess is not two letters A to Z.
QString provinceCodeFromQth(const QString& country, const QString& qth);

/// The six characters that begin 31 characters after the first "Grid Square" of a detail page,
/// upper-cased (fewer when the page ends first); "" when the page has no "Grid Square".
QString gridSquareFromDetailPage(const QString& page);

/// Letter letter digit digit letter letter, letters "A" to "Z".
bool hasLocatorForm(const QString& text);

/// The text before the first "/" (QQ1AB/P gives QQ1AB).
QString baseCall(const QString& call);

// Request addresses. `base` is the scheme and host (and port) of the XML data service or of the web
// site. Every value from the operator or the store is percent-encoded, so a "&", ";" or "#" in it
// stays part of the value; the ";" between the XML parameters is the service's own separator.
QUrl xmlLogin(const QString& base, const QString& user, const QString& password);
QUrl xmlLookup(const QString& base, const QString& sessionKey, const QString& call);
QUrl detailPage(const QString& base, const QString& call);
QString loginPage(const QString& base);
QString logoutPage(const QString& base);

/// True when `page` is on the web site given by `base`: same scheme, host and port.
bool isOnSite(const QUrl& page, const QString& base);

} // namespace QrzProtocol
