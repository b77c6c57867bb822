// The chat's lines: prompts, chat lines, user list lines and what is addressed to the own call; the
// decoding of UTF-8 and Windows-1252 lines, the splitting of what arrives, and the commands sent.
#include "support/TestMain.h"

#include "chat/KstProtocol.h"

#include <QTest>

using namespace KstProtocol;

// Lets the enum be stored in a QVariant, which addColumn and QFETCH need for the kind column.
Q_DECLARE_METATYPE(KstProtocol::EventKind)

class TestKstProtocol : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before parse() and calls parse() once for each row. The columns follow the
    // fields of Event; fields that a kind of line does not use are expected to be empty, so
    // leftovers in them fail the test.
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<EventKind>("kind");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toOwn");
        using K = EventKind;
        QTest::newRow("login") << "Login:" << K::LoginPrompt << ""
                               << ""
                               << ""
                               << ""
                               << "" << false;
        // Blanks around a prompt do not count, so "  Login: " is the same prompt as "Login:".
        QTest::newRow("login, blanks") << "  Login: " << K::LoginPrompt << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "" << false;
        QTest::newRow("password") << "Password:" << K::PasswordPrompt << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "" << false;
        QTest::newRow("room") << "Your choice :" << K::RoomPrompt << ""
                              << ""
                              << ""
                              << ""
                              << "" << false;
        // The full form of a chat line: four digits and Z for the time, the call, the name up to
        // ">", then the text. The Z and the ">" are not part of any field.
        QTest::newRow("chat") << "1234Z QQ1AB Anna> qrv 432 now" << K::Chat << "1234"
                              << "QQ1AB"
                              << "Anna"
                              << ""
                              << "qrv 432 now" << false;
        // The call is put in upper case and keeps its "/P". The name may hold blanks, since it
        // runs up to the ">" and not to the next blank.
        QTest::newRow("chat, two-word name") << "0005Z qq2cd/p Big Gun> cq" << K::Chat << "0005"
                                             << "QQ2CD/P"
                                             << "Big Gun"
                                             << ""
                                             << "cq" << false;
        QTest::newRow("chat, empty text") << "2359Z QQ1AB Anna>" << K::Chat << "2359"
                                          << "QQ1AB"
                                          << "Anna"
                                          << ""
                                          << "" << false;
        // Only the first ">" ends the name; a later one belongs to the text, here "5 > 3".
        QTest::newRow("chat, > in text") << "1200Z QQ1AB Anna> 5 > 3" << K::Chat << "1200"
                                         << "QQ1AB"
                                         << "Anna"
                                         << ""
                                         << "5 > 3" << false;
        QTest::newRow("chat to own call") << "1201Z QQ1AB Anna> QQ9ZZ sked 1296?" << K::Chat << "1201"
                                          << "QQ1AB"
                                          << "Anna"
                                          << ""
                                          << "QQ9ZZ sked 1296?" << true;
        // The brackets around the call do not hide it, and they stay in the text.
        QTest::newRow("private to own call") << "1202Z QQ1AB Anna> (QQ9ZZ) pse 144.300" << K::Chat << "1202"
                                             << "QQ1AB"
                                             << "Anna"
                                             << ""
                                             << "(QQ9ZZ) pse 144.300" << true;
        // QQ9ZZA begins with QQ9ZZ but is another station. The own call has to match as a whole,
        // or messages to others would be announced.
        QTest::newRow("own call's prefix only") << "1203Z QQ1AB Anna> QQ9ZZA sked" << K::Chat << "1203"
                                                << "QQ1AB"
                                                << "Anna"
                                                << ""
                                                << "QQ9ZZA sked" << false;
        // Minute 60 does not exist, so the line is not taken as chat. It comes back whole in the
        // text, with time, call and name left empty, so that nothing the server said is lost.
        QTest::newRow("not a time") << "2460Z QQ1AB Anna> x" << K::Other << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "2460Z QQ1AB Anna> x" << false;
        // The hours end at 23: 2359 is accepted further up, 2400 is not.
        QTest::newRow("hour 24") << "2400Z QQ1AB Anna> x" << K::Other << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "2400Z QQ1AB Anna> x" << false;
        // The time is valid here, so it is the second word alone that keeps this from being a chat
        // line.
        QTest::newRow("not a call") << "1234Z Hello there> x" << K::Other << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "1234Z Hello there> x" << false;
        // On the line the locator stands before the name, while the columns here have the name
        // first. Several blanks between the fields count as one separator.
        QTest::newRow("user") << "QQ1AB    JN44AB  Anna" << K::User << ""
                              << "QQ1AB"
                              << "Anna"
                              << "JN44AB"
                              << "" << false;
        QTest::newRow("user, lower case, no name") << "qq2cd jn45xx" << K::User << ""
                                                   << "QQ2CD"
                                                   << ""
                                                   << "JN45XX"
                                                   << "" << false;
        // A locator of four characters is not enough for a user line; JN44 leaves the whole line
        // as other text, where JN44AB would make it a user.
        QTest::newRow("user, square only") << "QQ1AB JN44 Anna" << K::Other << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "QQ1AB JN44 Anna" << false;
        QTest::newRow("banner") << "Welcome to the chat" << K::Other << ""
                                << ""
                                << ""
                                << ""
                                << "Welcome to the chat" << false;
        QTest::newRow("empty") << "" << K::Other << ""
                               << ""
                               << ""
                               << ""
                               << "" << false;
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(EventKind, kind);
        QFETCH(QString, time);
        QFETCH(QString, call);
        QFETCH(QString, name);
        QFETCH(QString, locator);
        QFETCH(QString, text);
        QFETCH(bool, toOwn);
        // The own call is passed in lower case while the lines hold QQ9ZZ, so the rows with toOwn
        // true also show that case makes no difference.
        const Event e = parseLine(line, QStringLiteral("qq9zz"));
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.time, time);
        QCOMPARE(e.call, call);
        QCOMPARE(e.name, name);
        QCOMPARE(e.locator, locator);
        QCOMPARE(e.text, text);
        QCOMPARE(e.toOwnCall, toOwn);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("1234Z QQ1AB Anna> hi")
                               << QStringLiteral("1234Z QQ1AB Anna> hi");
        // C3 A9 and E2 82 AC are valid UTF-8 sequences and give one character each.
        QTest::newRow("utf-8") << QByteArray("Andr\xc3\xa9 \xe2\x82\xac") << QStringLiteral("André €");
        // E9 followed by a blank is not valid UTF-8, so the line is read as Windows-1252, where E9
        // is é and 80 is the euro sign.
        QTest::newRow("windows-1252") << QByteArray("Andr\xe9 \x80") << QStringLiteral("André €");
        // The bell, the CR and the escape character are dropped, the tab stays. Of an escape
        // sequence only the first character goes, so "[0m" remains as text. The literal is split
        // because "\x07b" would be read as the single character 7B.
        QTest::newRow("controls dropped") << QByteArray("a\x07"
                                                        "b\r\x1b[0m\tc")
                                          << QStringLiteral("ab[0m\tc");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeLine(bytes), text);
    }

    // Feeds one splitter piece by piece, so each check depends on what the earlier calls left in
    // it.
    void split()
    {
        LineSplitter s;
        // "Log" has no line end yet and is held back until more arrives.
        QCOMPARE(s.feed("Welcome\r\nLog"), QList<QByteArray>{"Welcome"});
        // The held "Log" and "in:" join to a prompt. It is given out without a line end, because
        // the server sends none and waits for the answer; holding it back would stall the login.
        QCOMPARE(s.feed("in:"), QList<QByteArray>{"Login:"});
        // A CR alone already ends the line, without waiting for the LF.
        QCOMPARE(s.feed("a\r"), QList<QByteArray>{"a"});
        // The LF of a split CR LF gives no empty line.
        QCOMPARE(s.feed("\nb\nc\n\nd"), (QList<QByteArray>{"b", "c", ""}));
        QCOMPARE(s.feed("\n"), QList<QByteArray>{"d"});
        // A line with no end is cut at the cap, and nothing more than the cap is held.
        const QList<QByteArray> cut = s.feed(QByteArray(kMaxLineBytes * 2 + 10, 'x'));
        // Twice the cap plus 10 bytes gives two full pieces; the last 10 bytes are held and come
        // out with the next LF.
        QCOMPARE(cut.size(), 2);
        QCOMPARE(cut[0].size(), kMaxLineBytes);
        QCOMPARE(s.feed("\n"), QList<QByteArray>{QByteArray(10, 'x')});
    }

    void commands()
    {
        QCOMPARE(setLocator(QStringLiteral(" jn44ab ")), QByteArray("/set qra JN44AB\r\n"));
        QCOMPARE(showUsers(), QByteArray("/sh us\r\n"));
        QCOMPARE(privateMessage(QStringLiteral("qq1ab"), QStringLiteral("sked 1296?")),
                 QByteArray("/cq QQ1AB sked 1296?\r\n"));
        // A line end in a text cannot start a second command.
        QCOMPARE(textLine(QStringLiteral("hi\r\n/set qra AA00AA")), QByteArray("hi  /set qra AA00AA\r\n"));
        // Text leaves as Windows-1252: é becomes E9 and the euro sign 80. A character that has no
        // place there, such as U+4E00, becomes a question mark.
        QCOMPARE(textLine(QStringLiteral("Andr\u00e9 \u20ac \u4e00")), QByteArray("Andr\xe9 \x80 ?\r\n"));
        const QByteArray longLine = textLine(QString(5000, QLatin1Char('y')));
        // The cap includes the CR LF. The text is cut to make room for it, since a line without
        // its end would run into the next command.
        QCOMPARE(longLine.size(), kMaxLineBytes);
        QVERIFY(longLine.endsWith("\r\n"));
    }
};
ORVALOG_TEST(TestKstProtocol)

#include "tst_kst_protocol.moc"
