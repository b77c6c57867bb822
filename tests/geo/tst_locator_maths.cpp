#include "support/TestMain.h"

#include "geo/Locator.h"

#include <QTest>
#include <cmath>

class TestLocatorMaths : public QObject {
    Q_OBJECT
private slots:
    void valid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "JN45AB" << true;
        QTest::newRow("lower case") << "jn45ab" << true;
        QTest::newRow("X is the last letter") << "XX99XX" << true;
        QTest::newRow("extra characters ignored") << "JN45ABCD" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("square only") << "JN45" << false;
        QTest::newRow("five characters") << "JN45A" << false;
        QTest::newRow("letter in a digit place") << "JN4AAB" << false;
        QTest::newRow("letter beyond X") << "JN45YB" << false;
        QTest::newRow("digit in a letter place") << "J545AB" << false;
        QTest::newRow("blank first") << " JN45A" << false;
    }
    void valid()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Locator_Valid(text), valid);
    }

    void latLon_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("JN45AB") << "JN45AB" << 45.0625 << 8.041667;
        QTest::newRow("JN44XK") << "JN44XK" << 44.4375 << 9.958333;
        QTest::newRow("XX99XX beyond the map") << "XX99XX" << 149.979167 << 299.958333;
        QTest::newRow("AA00AA") << "aa00aa" << -89.979167 << -179.958333;
    }
    void latLon()
    {
        QFETCH(QString, locator);
        QFETCH(double, lat);
        QFETCH(double, lon);
        double la = 0, lo = 0;
        Locator_LatLon(locator, la, lo);
        QVERIFY2(std::abs(la - lat) < 1e-6, qPrintable(QString::number(la, 'f', 8)));
        QVERIFY2(std::abs(lo - lon) < 1e-6, qPrintable(QString::number(lo, 'f', 8)));
    }

    void distanceAndBearing_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("distanceText");
        QTest::addColumn<int>("bearing");
        QTest::newRow("JN44XK to JN45AB") << "JN44XK"
                                          << "JN45AB" << 166.55 << "167 Km" << 295;
        QTest::newRow("one square north") << "JN45AB"
                                          << "JN46AB" << 111.2 << "111 Km" << 360;
        QTest::newRow("one square south") << "JN45AB"
                                          << "JN44AB" << 111.2 << "111 Km" << 180;
        QTest::newRow("one square east") << "JN45AB"
                                         << "JN55AB" << 157.08 << "157 Km" << 89;
        QTest::newRow("one square west") << "JN55AB"
                                         << "JN45AB" << 157.08 << "157 Km" << 271;
    }
    void distanceAndBearing()
    {
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(double, km);
        QFETCH(QString, distanceText);
        QFETCH(int, bearing);
        double lat[2], lon[2];
        Locator_LatLon(own, lat[0], lon[0]);
        Locator_LatLon(other, lat[1], lon[1]);
        const QrbResult r = QRB_Bearing(lat, lon);
        QVERIFY2(std::abs(r.distanceKm - km) < 0.01, qPrintable(QString::number(r.distanceKm, 'f', 4)));
        QCOMPARE(DistanceText(r.distanceKm), distanceText);
        QCOMPARE(r.bearing, bearing);
    }

    void samePointIsNorthAndNeverZeroKm()
    {
        double lat[2], lon[2];
        Locator_LatLon(QStringLiteral("JN45AB"), lat[0], lon[0]);
        Locator_LatLon(QStringLiteral("JN45AB"), lat[1], lon[1]);
        const QrbResult r = QRB_Bearing(lat, lon);
        QCOMPARE(r.bearing, 360);
        QVERIFY(r.distanceKm > 0);
        QVERIFY(r.distanceKm <= 1);
    }

    void arcCosAndAtn2()
    {
        QCOMPARE(ArcCos(1.0), 0.0);
        QCOMPARE(ArcCos(1.0000001), 0.0);
        QVERIFY(std::abs(ArcCos(0.0) - 90.0) < 1e-12);
        QVERIFY(std::abs(ArcCos(0.5) - 60.0) < 1e-9);
        const double pi = 4 * std::atan(1.0);
        QCOMPARE(Atn2(0, 0), 0.0);
        QCOMPARE(Atn2(1, 0), pi / 2);
        QCOMPARE(Atn2(-1, 0), -pi / 2);
        QVERIFY(std::abs(Atn2(1, -1) - 3 * pi / 4) < 1e-12);
        QVERIFY(std::abs(Atn2(-1, -1) + 3 * pi / 4) < 1e-12);
        QVERIFY(std::abs(Atn2(0, -1) - pi) < 1e-12);
    }

    void roundingAndTexts()
    {
        QCOMPARE(DistanceText(166.5), QStringLiteral("166 Km"));
        QCOMPARE(DistanceText(167.5), QStringLiteral("168 Km"));
        QCOMPARE(DistanceText(0.4), QStringLiteral("0 Km"));
        QCOMPARE(BearingText(295), QStringLiteral("bearing  295\u00B0"));
        QCOMPARE(BearingText(360), QStringLiteral("bearing  360\u00B0"));
    }
};
ORVALOG_TEST(TestLocatorMaths)

#include "tst_locator_maths.moc"
