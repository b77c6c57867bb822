#pragma once
// The ON4KST chat's lines, kept pure: bytes from the server become lines and events, and the
// commands the program sends become bytes. No socket here (KstClient has it).
#include <QByteArray>
#include <QList>
#include <QString>

namespace KstProtocol {

/// The longest line kept, in bytes: a longer one is cut there (the rest starts the next line), so a
/// server that never sends a line end cannot make the program hold an endless buffer.
constexpr qsizetype kMaxLineBytes = 1024;

enum class EventKind {
    Other,          // any line the program does not read (banners, notices), `text` holds it
    LoginPrompt,    // "Login:"
    PasswordPrompt, // "Password:"
    RoomPrompt,     // "Your choice :"
    Chat,           // "HHMMZ CALL Name> text"
    User,           // a line of the user list: "CALL LOCATOR Name"
};

struct Event {
    EventKind kind = EventKind::Other;
    QString time;           // "HHMM" (UTC) of a chat line
    QString call;           // upper case
    QString name;           // the name after the call, trimmed
    QString locator;        // of a user, upper case; "" when the list gives none
    QString text;           // the message of a chat line; the whole line of an Other
    bool toOwnCall = false; // a chat line addressed to the own call ("(CALL) text" or "CALL: text")
};

/// A line's text: UTF-8 when its bytes are valid UTF-8, else Windows-1252 (the server passes on what
/// each user's program sends). Line ends and other control characters except tab are dropped.
QString decodeLine(const QByteArray& bytes);

/// What `line` (already decoded) says; `ownCall` is the operator's call (any case, "" for none).
Event parseLine(const QString& line, const QString& ownCall);

/// Whether `text` looks like a call: 3 to 12 characters of letters, digits and "/", with at least
/// one letter and one digit, starting with a letter or digit.
bool looksLikeCall(const QString& text);

/// Splits the bytes that arrive into lines. A prompt that the server leaves without a line end
/// ("Login:", "Password:", "Your choice :") is given as a line as soon as it has come whole.
class LineSplitter {
public:
    /// The complete lines that `bytes` finish, without their line ends (CR, LF or CR LF).
    QList<QByteArray> feed(const QByteArray& bytes);
    void clear()
    {
        m_pending.clear();
        m_afterCr = false;
    }

private:
    QByteArray m_pending;
    bool m_afterCr = false;
};

// Commands, as the bytes sent (Windows-1252, ended by CR LF). Line ends inside a text become blanks
// and a text is cut so that the command stays within kMaxLineBytes.
QByteArray textLine(const QString& text);
QByteArray setLocator(const QString& locator);                       // "/set qra LOC"
QByteArray showUsers();                                              // "/sh us"
QByteArray privateMessage(const QString& call, const QString& text); // "/cq CALL text"

} // namespace KstProtocol
