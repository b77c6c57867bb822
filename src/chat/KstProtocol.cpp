/*
 * Turns the bytes of the chat connection into lines and events, and the program's commands into
 * bytes to send. On the way in, LineSplitter::feed cuts the stream into lines, decodeLine makes
 * text of one and parseLine sorts that text into an event; on the way out, the commands share
 * command(). Only the splitter keeps state between calls, so it needs the bytes of a connection in
 * order, and a clear() before those of another.
 */
#include "chat/KstProtocol.h"

#include "adif/Cp1252.h"
#include "geo/Locator.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace KstProtocol {

namespace {

bool isPrompt(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    return t == "Login:" || t == "Password:" || t == "Your choice :" || t == "Your choice:";
}

// Empty for anything but a valid six-character locator, which parseLine takes as "not a line of
// the user list".
QString upperLocator(const QString& text)
{
    const QString upper = text.toUpper();
    return upper.size() == 6 && Locator_Valid(upper) ? upper : QString();
}

} // namespace

QString decodeLine(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error. Decoding runs only when
    // the result becomes a QString, so hasError() has to be asked after that: a lone byte E9 fails
    // here and is read again as Windows-1252 "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = Cp1252::decode(bytes);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c == QLatin1Char('\t') ||
            (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Control))
            out.append(c);
    return out;
}

bool looksLikeCall(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z0-9][A-Z0-9/]{2,11}$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!form.match(text).hasMatch())
        return false;
    // The pattern alone would let "2024" or "CQ/P" through; a call needs both a letter and a
    // digit.
    bool letter = false;
    bool digit = false;
    for (const QChar c : text) {
        letter = letter || c.isLetter();
        digit = digit || c.isDigit();
    }
    return letter && digit;
}

Event parseLine(const QString& line, const QString& ownCall)
{
    Event e;
    const QString trimmed = line.trimmed();
    if (trimmed == QLatin1String("Login:")) {
        e.kind = EventKind::LoginPrompt;
        return e;
    }
    if (trimmed == QLatin1String("Password:")) {
        e.kind = EventKind::PasswordPrompt;
        return e;
    }
    if (trimmed == QLatin1String("Your choice :") || trimmed == QLatin1String("Your choice:")) {
        e.kind = EventKind::RoomPrompt;
        return e;
    }
    static const QRegularExpression chat(
        QStringLiteral("^([0-2][0-9][0-5][0-9])Z\\s+(\\S+)\\s+([^>]*)>\\s?(.*)$"));
    // The pattern admits hours up to 29. Both strings have four digits, so comparing them as text
    // orders them as numbers: "2359" passes, "2430" does not.
    if (const auto m = chat.match(trimmed);
        m.hasMatch() && looksLikeCall(m.captured(2)) && m.captured(1) < QLatin1String("2400")) {
        e.kind = EventKind::Chat;
        e.time = m.captured(1);
        e.call = m.captured(2).toUpper();
        e.name = m.captured(3).trimmed();
        e.text = m.captured(4);
        const QString own = ownCall.trimmed().toUpper();
        // With no own call, an empty message would equal it and count as addressed to the
        // operator. The sign required after the call keeps a longer call that begins alike from
        // matching.
        if (!own.isEmpty()) {
            const QString upper = e.text.trimmed().toUpper();
            e.toOwnCall = upper.startsWith(QLatin1Char('(') + own + QLatin1Char(')')) || upper == own ||
                          upper.startsWith(own + QLatin1Char(' ')) ||
                          upper.startsWith(own + QLatin1Char(':')) ||
                          upper.startsWith(own + QLatin1Char(','));
        }
        return e;
    }
    const QStringList words = trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() >= 2 && looksLikeCall(words[0]) && !upperLocator(words[1]).isEmpty()) {
        e.kind = EventKind::User;
        e.call = words[0].toUpper();
        e.locator = upperLocator(words[1]);
        e.name = words.mid(2).join(QLatin1Char(' '));
        return e;
    }
    e.text = line;
    return e;
}

QList<QByteArray> LineSplitter::feed(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    m_pending.append(bytes);
    qsizetype start = 0;
    // The LF of a CR LF that came split across two reads.
    if (m_afterCr && !m_pending.isEmpty() && m_pending[0] == '\n')
        start = 1;
    m_afterCr = false;
    for (;;) {
        qsizetype end = start;
        while (end < m_pending.size() && m_pending[end] != '\n' && m_pending[end] != '\r')
            ++end;
        // The rest is measured again after each cut: 2500 bytes without a line end give two lines
        // of 1024, and 452 bytes stay pending.
        if (end - start > kMaxLineBytes) {
            lines.append(m_pending.mid(start, kMaxLineBytes));
            start += kMaxLineBytes;
            continue;
        }
        if (end == m_pending.size())
            break;
        lines.append(m_pending.mid(start, end - start));
        // CR LF is one line end; so is LF CR (some telnet servers send it).
        if (end + 1 < m_pending.size() && m_pending[end + 1] != m_pending[end] &&
            (m_pending[end + 1] == '\n' || m_pending[end + 1] == '\r'))
            ++end;
        start = end + 1;
        // Remembered only when a CR is the last byte held: an LF opening the next read then
        // belongs to it and must not give an empty line.
        m_afterCr = start == m_pending.size() && m_pending[end] == '\r';
    }
    m_pending.remove(0, start);
    // The server waits for an answer after a prompt, so no line end would come to release it. Half
    // a prompt, such as "Logi", stays pending.
    if (isPrompt(m_pending)) {
        lines.append(m_pending);
        m_pending.clear();
    }
    return lines;
}

namespace {

QByteArray command(QString text)
{
    // A line end inside the text would end the command early, and the server would read the rest
    // as another one.
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    QByteArray bytes = Cp1252::encode(Cp1252::representable(text));
    // Two of the 1024 bytes are kept for CR LF. Windows-1252 has one byte per character, so the
    // cut splits none.
    if (bytes.size() > kMaxLineBytes - 2)
        bytes.truncate(kMaxLineBytes - 2);
    return bytes + "\r\n";
}

} // namespace

QByteArray textLine(const QString& text)
{
    return command(text);
}

QByteArray setLocator(const QString& locator)
{
    return command(QStringLiteral("/set qra ") + locator.trimmed().toUpper());
}

QByteArray showUsers()
{
    return command(QStringLiteral("/sh us"));
}

QByteArray privateMessage(const QString& call, const QString& text)
{
    return command(QStringLiteral("/cq ") + call.trimmed().toUpper() + QLatin1Char(' ') + text);
}

} // namespace KstProtocol
