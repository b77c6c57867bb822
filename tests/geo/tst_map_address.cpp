// The static-map request address: the coordinate writing and the order of the query.
#include "support/TestMain.h"

#include "geo/MapAddress.h"

#include <QLocale>
#include <QTest>

// Compares MapAddress output with literal text, so each blank, sign and comma counts. The data
// table fixes how one coordinate is written; the later tests build whole addresses and find the
// same writing in the centre and in the corners of the box around it. The tests share no state,
// and the one that changes the default locale puts it back.
class TestMapAddress : public QObject {
    Q_OBJECT
private slots:
    void coordinate_data()
    {
        // A value that is not negative gets a blank where the minus would stand, the zero before
        // the point is dropped, and so are trailing zeros: 0.5 gives " .5" and -0.125 gives
        // "-.125".
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive with decimals") << 45.0625 << QStringLiteral(" 45.0625");
        QTest::newRow("negative below one") << -0.125 << QStringLiteral("-.125");
        QTest::newRow("positive below one") << 0.5 << QStringLiteral(" .5");
        QTest::newRow("whole number") << 8.0 << QStringLiteral(" 8");
        QTest::newRow("negative whole") << -71.0 << QStringLiteral("-71");
        QTest::newRow("six decimals at most") << 8.0416666666 << QStringLiteral(" 8.041667");
        QTest::newRow("rounds up to whole") << 44.9999999 << QStringLiteral(" 45");
        QTest::newRow("negative rounded") << -8.0016666666 << QStringLiteral("-8.001667");
        QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
        // The sign is chosen after rounding to six decimals: -0.0000001 rounds to zero and gets
        // the blank, not a minus.
        QTest::newRow("tiny negative is zero") << -0.0000001 << QStringLiteral(" 0");
        QTest::newRow("small positive") << 0.000001 << QStringLiteral(" .000001");
    }
    void coordinate()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(MapAddress::coordinate(value), text);
    }

    void pointWhateverTheLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const QString text = MapAddress::coordinate(45.0625);
        // The default locale goes back before the comparison, because a failing QCOMPARE returns
        // at once and would leave the Italian decimal comma to the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral(" 45.0625"));
    }

    // JN45AB's subsquare centre, as the locator conversion leaves it.
    void addressOfJN45AB()
    {
        const QString address = MapAddress::staticMap(QStringLiteral("https://maps.example.test"), 45.0625,
                                                      8.0 + 1.0 / 24.0, 9, QStringLiteral("K3Y"));
        // The box reaches 0.02 degrees north and south and 0.04 east and west of the centre:
        // 45.0625 gives 45.0825 and 45.0425. It runs from the north-west corner clockwise and
        // repeats that corner to close.
        QCOMPARE(address,
                 QStringLiteral("https://maps.example.test/maps/api/staticmap?center= 45.0625, 8.041667"
                                "&zoom=9&maptype=&format=jpeg&size=520x391"
                                "&path=color:red|weight:4|fillcolor:null|"
                                " 45.0825, 8.001667| 45.0825, 8.081667| 45.0425, 8.081667|"
                                " 45.0425, 8.001667| 45.0825, 8.001667&key=K3Y"));
    }

    void southWestCorners()
    {
        // Near the equator the corners change sign: -0.01 + 0.02 is .01 and -0.01 - 0.02 is -.03,
        // so each corner needs its own blank or minus.
        const QString address = MapAddress::staticMap(QStringLiteral("http://h"), -0.01, -0.5, 13, QString());
        QVERIFY2(address.contains(QStringLiteral("center=-.01,-.5&zoom=13&")), qPrintable(address));
        QVERIFY2(address.contains(QStringLiteral("| .01,-.54| .01,-.46|-.03,-.46|-.03,-.54| .01,-.54&key=")),
                 qPrintable(address));
        QVERIFY(address.endsWith(QStringLiteral("&key=")));
    }

    // A typed key cannot add parameters or cut the request short.
    void keyIsEscaped()
    {
        const QString address =
            MapAddress::staticMap(QStringLiteral("http://h"), 45, 8, 9, QStringLiteral("a&zoom=1#x y"));
        QVERIFY2(address.endsWith(QStringLiteral("&key=a%26zoom%3D1%23x%20y")), qPrintable(address));
        // The typed "zoom=" has become "zoom%3D", so the count finds just the real parameter.
        QCOMPARE(address.count(QStringLiteral("zoom=")), 1);
    }
};
ORVALOG_TEST(TestMapAddress)

#include "tst_map_address.moc"
