// The province table, Display_Provincia and the worked-provinces count in the log list.
#include "browse/LogList.h"
#include "contest/ProvinceTable.h"
#include "contest/Provinces.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"
#include "ui_FrmMain.h"

#include <QListWidget>
#include <QSet>
#include <QTest>

class TestProvinces : public QObject {
    Q_OBJECT
private slots:
    void table()
    {
        const QStringList t = ProvinceTable();
        QCOMPARE(t.size(), 110);
        QCOMPARE(t.first(), QStringLiteral("AG - Agrigento"));
        QCOMPARE(t.last(), QStringLiteral("VT - Viterbo"));
        QVERIFY(t.contains(QStringLiteral("FC - Forlì-Cesena")));
        QVERIFY(t.contains(QStringLiteral("AQ - L'Aquila")));
        QCOMPARE(t.indexOf(QStringLiteral("SP - La Spezia")) + 1, t.indexOf(QStringLiteral("AQ - L'Aquila")));
        QSet<QString> codes;
        for (const QString& p : t) {
            QCOMPARE(p.mid(2, 3), QStringLiteral(" - "));
            QVERIFY2(p.at(0).isUpper() && p.at(1).isUpper(), qPrintable(p));
            codes.insert(p.left(2));
        }
        QCOMPARE(codes.size(), 110);
    }

    void displayProvincia_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("code") << "AL"
                              << "AL - Alessandria";
        QTest::newRow("lower-case name kept") << "MO"
                                              << "MO - modena";
        QTest::newRow("unknown code") << "XX"
                                      << "XX";
        QTest::newRow("lower-case code") << "cn"
                                         << "cn";
        QTest::newRow("full text again") << "CN - Cuneo"
                                         << "CN - Cuneo";
        QTest::newRow("first two characters only") << "TOrino"
                                                   << "TO - Torino";
        QTest::newRow("one letter") << "A"
                                    << "A";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("last entry") << "VT"
                                    << "VT - Viterbo";
    }
    void displayProvincia()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Display_Provincia(in), out);
    }

    void provinceBoxHoldsTheTable()
    {
        MainFixture f;
        QStringList items;
        for (int i = 0; i < f.ui()->Combo3->count(); ++i)
            items << f.ui()->Combo3->itemText(i);
        QCOMPARE(items, ProvinceTable());
    }

    void waipCount()
    {
        MainFixture f([](MainFixture& f) {
            const QString t = QStringLiteral("COL_TIME_ON");
            f.addContact({{"COL_CALL", "IQ1AA"}, {t, "2020-12-01 10:00"}, {"COL_CNTY", "CN - Cuneo"}});
            f.addContact({{"COL_CALL", "IQ1AB"}, {t, "2020-12-02 10:00"}, {"COL_CNTY", "CN - Cuneo"}});
            f.addContact({{"COL_CALL", "IQ1AC"}, {t, "2020-12-03 10:00"}, {"COL_CNTY", "TO"}});
            f.addContact({{"COL_CALL", "IQ1AD"}, {t, "2020-12-04 10:00"}, {"COL_CNTY", ""}});
            f.addContact({{"COL_CALL", "DL1AA"}, {t, "2020-12-05 10:00"}});
        });
        f.ui()->Command1->setText(QStringLiteral("save data"));
        f.main->showMapBehindButtons();
        f.main->provinces().CalcolaWaip();
        // The empty text saved for "no province" is a value: listed first and counted.
        QCOMPARE(f.listLines(),
                 (QStringList{"", "CN - Cuneo", "TO", "", "### end of query, nr. 3 italian provinces"}));
        QCOMPARE(f.ui()->List1->currentRow(), 4);
        QVERIFY(f.ui()->List1->isVisible());
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("log view"));
        QCOMPARE(f.main->ListMode, QString());
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    void waipFromMenuAndLabel()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact({{"COL_CALL", "IQ1AA"},
                          {"COL_TIME_ON", "2020-12-01 10:00"},
                          {"COL_CNTY", "AL - Alessandria"}});
        });
        f.ui()->mnuWaip_count->trigger();
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 1 italian provinces"));
        f.ui()->List1->clear();
        QTest::mouseClick(f.ui()->Label4, Qt::LeftButton);
        QCOMPARE(f.listLines().first(), QStringLiteral("AL - Alessandria"));
    }

    void waipOnLogWithoutProvinces()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact({{"COL_CALL", "DL1AA"}, {"COL_TIME_ON", "2020-12-01 10:00"}});
        });
        f.main->provinces().CalcolaWaip();
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{"no data"});
        QVERIFY(f.listLines().isEmpty());
        // The next refresh is a plain contact list again.
        f.main->logList().RichiamaLog();
        QVERIFY(f.listLines().last().endsWith(QStringLiteral(" QSO")));
    }
};
ORVALOG_TEST(TestProvinces)

#include "tst_provinces.moc"
