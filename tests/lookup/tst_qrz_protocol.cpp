// The callsign service's texts: tag values, the session key, the province guess, the grid square read
// from the detail page and the request addresses.
#include "support/TestMain.h"

#include "lookup/QrzProtocol.h"

#include <QTest>
#include <QUrlQuery>

using namespace QrzProtocol;

// Checks the QrzProtocol helpers that take apart the callsign service's answers and build its
// request addresses, with fixed strings and no network traffic. Qt Test calls each private slot by
// itself; a slot with a partner ending in _data runs once per row of that partner, and QFETCH
// reads the row's columns by name, so names and types must agree in both. The slots share no state
// and can run in any order. As the class sits in a source file, the moc include at the end must
// stay, since it supplies the meta-object code through which the slots are found.
class TestQrzProtocol : public QObject {
    Q_OBJECT
private slots:
    // The tag is passed with its angle brackets. Each failure gives an empty string, so a caller
    // cannot tell a missing element from an empty one.
    void tagValue_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        const QString station = QStringLiteral(
            "<Callsign><call>QQ1AB</call><fname>Anna</fname><name>Rossi</name><addr2>Alba CN</addr2>"
            "</Callsign>");
        QTest::newRow("first name") << station << "<fname>"
                                    << "Anna";
        // The opening bracket is part of the search: "<fname>" contains "name>" but not "<name>",
        // so the result is Rossi and not Anna.
        QTest::newRow("name, not fname") << station << "<name>"
                                         << "Rossi";
        QTest::newRow("missing element") << station << "<country>"
                                         << "";
        QTest::newRow("empty element") << QStringLiteral("<name></name>") << "<name>"
                                       << "";
        QTest::newRow("no closing tag") << QStringLiteral("<Error>Not found") << "<Error>"
                                        << "";
        // A complete pair follows the stray closing tag, yet the expected value is empty: the
        // first closing tag has to come after the first opening one.
        QTest::newRow("closing before opening")
            << QStringLiteral("</Error> text <Error>x</Error>") << "<Error>"
            << "";
        QTest::newRow("case-sensitive") << QStringLiteral("<error>x</error>") << "<Error>"
                                        << "";
        QTest::newRow("first of two answers") << QStringLiteral("<Key>one</Key><Key>two</Key>") << "<Key>"
                                              << "one";
    }
    void tagValue()
    {
        QFETCH(QString, response);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        // The namespace must be written out, because inside the class the plain name finds the
        // test slot, which takes no arguments.
        QCOMPARE(QrzProtocol::tagValue(response, tag), value);
    }

    void sessionKey_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        // 32 characters, hexadecimal digits in both cases; the key must come back with its case
        // unchanged.
        const QString good = QStringLiteral("0123456789abcdef0123456789ABCDEF");
        QTest::newRow("key") << QStringLiteral("<Session><Key>%1</Key><Count>1</Count></Session>").arg(good)
                             << good;
        // A refused login shows itself as an empty key; the error text is not returned here.
        QTest::newRow("error, no key")
            << QStringLiteral("<Session><Error>Username/password incorrect</Error></Session>") << "";
        QTest::newRow("empty answer") << ""
                                      << "";
        // The blank replaces one character, so the length is still 32 and only the character
        // itself can cause the rejection. The next row does the same with an equals sign.
        QTest::newRow("blank inside") << QStringLiteral("<Key>0123456789abcdef 123456789ABCDEF</Key>") << "";
        QTest::newRow("equals inside") << QStringLiteral("<Key>0123456789abcdef=123456789ABCDEF</Key>") << "";
        // A partial key must not pass for a session key: here the closing tag is missing and only
        // ten characters arrived.
        QTest::newRow("answer cut short") << QStringLiteral("<Key>0123456789") << "";
    }
    void sessionKey()
    {
        QFETCH(QString, answer);
        QFETCH(QString, key);
        QCOMPARE(sessionKeyFromLogin(answer), key);
    }

    // The guess looks at the end of the place text: two letters after a blank, or two letters in
    // parentheses. It returns them in upper case, or an empty string when there is no guess.
    void provinceGuess_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("qth");
        QTest::addColumn<QString>("code");
        QTest::newRow("code after a blank") << "Italy"
                                            << "Alba CN"
                                            << "CN";
        QTest::newRow("code in parentheses") << "Italy"
                                             << "Alba (CN)"
                                             << "CN";
        QTest::newRow("lower-case code") << "Italy"
                                         << "Alba (cn)"
                                         << "CN";
        QTest::newRow("lower-case after blank") << "Italy"
                                                << "Torino to"
                                                << "TO";
        // The text is long enough, but its last two letters, "rd", follow another letter instead
        // of a blank.
        QTest::newRow("no code") << "Italy"
                                 << "Roma Nord"
                                 << "";
        QTest::newRow("five characters or fewer") << "Italy"
                                                  << "Roma"
                                                  << "";
        // This row and the next fix the length limit: "Ab CN" has 2 + 1 + 2 = 5 characters and
        // gives nothing, "Abc CN" has 6 and gives CN.
        QTest::newRow("exactly five") << "Italy"
                                      << "Ab CN"
                                      << "";
        QTest::newRow("six characters") << "Italy"
                                        << "Abc CN"
                                        << "CN";
        // The place is the one that gives CN in the first row, so only the country name decides:
        // it must be the English "Italy".
        QTest::newRow("country in Italian") << "Italia"
                                            << "Alba CN"
                                            << "";
        QTest::newRow("other country") << "Germany"
                                       << "Bonn NW"
                                       << "";
        // Six characters with a blank before the last two, so length and position are fine and
        // only the digits rule it out.
        QTest::newRow("digits are no code") << "Italy"
                                            << "Via 12"
                                            << "";
        // "è" is a letter in Unicode, so a general letter test would accept "Cè"; a code may hold
        // only the plain letters A to Z.
        QTest::newRow("accented letter") << QStringLiteral("Italy") << QStringLiteral("Forlì Cè") << "";
    }
    void provinceGuess()
    {
        QFETCH(QString, country);
        QFETCH(QString, qth);
        QFETCH(QString, code);
        QCOMPARE(provinceCodeFromQth(country, qth), code);
    }

    void gridSquare_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("form");
        // "Grid Square" + 20 characters of markup: the value starts 31 characters after the "G".
        const QString markup = QStringLiteral("</td><td class=\"di\">");
        // Guards the test data itself: 11 characters of label plus 20 of markup. If the markup is
        // edited to another length, this fails before any row is added.
        QCOMPARE(QStringLiteral("Grid Square").size() + markup.size(), 31);
        // The value is converted to upper case while being read; without that, the form check
        // would refuse it, as it does not accept lower case.
        QTest::newRow("lower-case value")
            << QStringLiteral("<tr><td>Grid Square") + markup + QStringLiteral("jn45ab</td>") << "JN45AB"
            << true;
        QTest::newRow("first of two")
            << QStringLiteral("Grid Square") + markup + QStringLiteral("JN45AB Grid Square") + markup +
                   QStringLiteral("JN61FW")
            << "JN45AB" << true;
        // The reader goes by position, not by content. With shorter markup, offset 31 falls just
        // behind the second "</td>", so six blanks come back untrimmed and the form check has to
        // reject them.
        QTest::newRow("value elsewhere")
            << QStringLiteral("Grid Square</td><td>JN45AB</td>                 ") << "      " << false;
        // Only three characters are left at the offset; they are returned as they are, without
        // reading past the end.
        QTest::newRow("page ends early")
            << QStringLiteral("Grid Square") + markup + QStringLiteral("JN4") << "JN4" << false;
        QTest::newRow("no grid square") << QStringLiteral("<html>Callsign QQ1AB</html>") << "" << false;
    }
    void gridSquare()
    {
        QFETCH(QString, page);
        QFETCH(QString, grid);
        QFETCH(bool, form);
        QCOMPARE(gridSquareFromDetailPage(page), grid);
        // Reading and checking are separate steps: the reader may return text that is no locator,
        // so its result needs this check before use.
        QCOMPARE(hasLocatorForm(gridSquareFromDetailPage(page)), form);
    }

    void locatorForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("form");
        QTest::newRow("locator") << "JN45AB" << true;
        // Only the form counts, two capitals, two digits, two capitals, and not the range: the
        // real locator system ends at R in the first pair and at X in the third.
        QTest::newRow("Z accepted") << "ZZ99ZZ" << true;
        QTest::newRow("lower case") << "jn45ab" << false;
        QTest::newRow("letter for digit") << "JN4AAB" << false;
        QTest::newRow("four characters") << "JN45" << false;
        QTest::newRow("seven characters") << "JN45ABC" << false;
    }
    void locatorForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, form);
        QCOMPARE(hasLocatorForm(text), form);
    }

    void baseCallCutsSuffix()
    {
        QCOMPARE(baseCall(QStringLiteral("QQ1AB/P")), QStringLiteral("QQ1AB"));
        QCOMPARE(baseCall(QStringLiteral("QQ1AB")), QStringLiteral("QQ1AB"));
        // The cut is at the first slash; cutting at the last one would leave "QQ1AB/P".
        QCOMPARE(baseCall(QStringLiteral("QQ1AB/P/M")), QStringLiteral("QQ1AB"));
    }

    void addresses()
    {
        const QString xml = QStringLiteral("https://xml.example.test");
        // Parameters are separated by semicolons, not ampersands, and the comparison of the
        // encoded bytes also fixes their order.
        QCOMPARE(
            xmlLogin(xml, QStringLiteral("QQ0ORV"), QStringLiteral("secret")).toEncoded(),
            QByteArray("https://xml.example.test/xml/current/?username=QQ0ORV;password=secret;agent=q5.0"));
        QCOMPARE(
            xmlLookup(xml, QStringLiteral("0123456789abcdef0123456789ABCDEF"), QStringLiteral("QQ1AB"))
                .toEncoded(),
            QByteArray(
                "https://xml.example.test/xml/current/?s=0123456789abcdef0123456789ABCDEF;callsign=QQ1AB"));
        QCOMPARE(detailPage(QStringLiteral("https://www.example.test"), QStringLiteral("QQ1AB")).toEncoded(),
                 QByteArray("https://www.example.test/db/(QQ1AB)"));
        QCOMPARE(loginPage(QStringLiteral("https://www.example.test")),
                 QStringLiteral("https://www.example.test/login"));
        QCOMPARE(logoutPage(QStringLiteral("https://www.example.test")),
                 QStringLiteral("https://www.example.test/logout"));
    }

    // A "&", ";", "#", "%" or blank in a value stays inside that value.
    void valuesAreEscaped()
    {
        const QUrl login = xmlLogin(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("a b;c"),
                                    QStringLiteral("p&w;d#1%2=+"));
        // The percent sign must be escaped as well: "1%2" becomes "1%252", otherwise decoding
        // could not restore the password.
        QCOMPARE(login.toEncoded(),
                 QByteArray("http://127.0.0.1:8080/xml/current/"
                            "?username=a%20b%3Bc;password=p%26w%3Bd%231%252%3D%2B;agent=q5.0"));
        // A raw "#" in the password would start the fragment and take the rest of the password and
        // the agent out of the query.
        QVERIFY(!login.hasFragment());
        // The query is split while still fully encoded, so a semicolon inside a value is "%3B" and
        // does not count as a separator; three parts remain.
        const QStringList params = login.query(QUrl::FullyEncoded).split(QLatin1Char(';'));
        QCOMPARE(params.size(), 3);
        QCOMPARE(QUrl::fromPercentEncoding(params[1].toLatin1()), QStringLiteral("password=p&w;d#1%2=+"));

        const QUrl lookup =
            xmlLookup(QStringLiteral("http://h"), QStringLiteral("k"), QStringLiteral("QQ1AB;x=1"));
        // Unescaped, this callsign would add a third parameter, x=1, to the request.
        QCOMPARE(lookup.query(QUrl::FullyEncoded), QStringLiteral("s=k;callsign=QQ1AB%3Bx%3D1"));
        // In the path too, a raw "#" would cut the address off after "(Q".
        QCOMPARE(detailPage(QStringLiteral("http://h"), QStringLiteral("Q#1")).toEncoded(),
                 QByteArray("http://h/db/(Q%231)"));
    }

    // A page belongs to the site when scheme, host and port all agree with the base address; the
    // path does not matter.
    void onSite_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("onSite");
        QTest::newRow("login page") << "https://www.example.test/login"
                                    << "https://www.example.test" << true;
        QTest::newRow("host case") << "https://WWW.example.test/login"
                                   << "https://www.example.test" << true;
        // 443 is the default port of https, so naming it must equal leaving it out.
        QTest::newRow("default port") << "https://www.example.test:443/x"
                                      << "https://www.example.test" << true;
        QTest::newRow("other host") << "https://evil.example/login"
                                    << "https://www.example.test" << false;
        // The base address is a literal prefix of this page address, so comparing the beginnings
        // of the strings would wrongly accept it; the whole host has to match.
        QTest::newRow("look-alike host") << "https://www.example.test.evil.example/login"
                                         << "https://www.example.test" << false;
        QTest::newRow("plain http") << "http://www.example.test/login"
                                    << "https://www.example.test" << false;
        QTest::newRow("other port") << "http://127.0.0.1:9/login"
                                    << "http://127.0.0.1:8080" << false;
        QTest::newRow("local server") << "http://127.0.0.1:8080/login"
                                      << "http://127.0.0.1:8080" << true;
        // This address has no host at all, and neither has the empty one in the next row; both
        // count as off the site.
        QTest::newRow("blank page") << "about:blank"
                                    << "https://www.example.test" << false;
        QTest::newRow("nothing") << ""
                                 << "https://www.example.test" << false;
    }
    void onSite()
    {
        QFETCH(QString, page);
        QFETCH(QString, base);
        QFETCH(bool, onSite);
        QCOMPARE(isOnSite(QUrl(page), base), onSite);
    }
};
ORVALOG_TEST(TestQrzProtocol)

#include "tst_qrz_protocol.moc"
