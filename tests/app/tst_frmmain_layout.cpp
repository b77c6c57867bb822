// The main window laid out: it grows with the screen, the list (or map) and the fields taking the
// room, and its captions stay whole at a larger desktop font.
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "ui_FrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// The application's font for one test, the desktop's again afterwards.
struct AppFont {
    QFont before = QApplication::font();
    explicit AppFont(qreal pointSize)
    {
        QFont font = before;
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(before); }
};

// The captions the window shows from its start, in the desktop's font.
const char* const kCaptions[] = {"Label9",  "Label8",  "Label15", "Label4",  "Label10", "Label11",
                                 "Label12", "Label25", "Label26", "Label22", "Label3",  "Label20",
                                 "Label18", "Label19", "Label1",  "Label5",  "Label6",  "Label7"};

} // namespace

class TestFrmMainLayout : public QObject {
    Q_OBJECT
private slots:
    void growsWithTheWindow()
    {
        MainFixture f;
        auto* u = f.ui();
        const QSize list = u->List1->size();
        const int call = u->Text3->width();
        const int name = u->Text9->width();
        const int line = u->Frame4->height();
        f.main->resize(1280, 800);
        QTRY_COMPARE(f.main->size(), QSize(1280, 800));
        QTRY_VERIFY(u->List1->width() > list.width() + 150);
        QVERIFY(u->List1->height() > list.height() + 150);
        QVERIFY2(u->Text3->width() > call, qPrintable(QString::number(u->Text3->width())));
        QVERIFY(u->Text9->width() >= name);
        // The contact line keeps its height; the web view keeps lying on the list.
        QCOMPARE(u->Frame4->height(), line);
        QCOMPARE(f.fake.webView->widget()->geometry(), u->List1->geometry());
        // Back to the first size, as it was.
        f.main->resize(f.main->minimumSize().expandedTo(QSize(969, 576)));
        QTRY_COMPARE(u->List1->width(), list.width());
    }

    // Opened on the map (Internet mode), the map takes the list's place and grows with it.
    void mapGrowsWithTheWindow()
    {
        MainFixture f([](MainFixture& before) { before.session.InternetMode = true; });
        auto* u = f.ui();
        QWidget* map = f.fake.webView->widget();
        QVERIFY(!u->List1->isVisible());
        QVERIFY(map->isVisible());
        const int inside =
            u->Frame2->width() - 2 * 8 - 2 * u->Frame2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QVERIFY2(map->width() >= inside - 8,
                 qPrintable(QStringLiteral("%1 of %2").arg(map->width()).arg(inside)));
        const QSize before = map->size();
        f.main->resize(1280, 800);
        QTRY_VERIFY(map->width() > before.width() + 150);
        QVERIFY(map->height() > before.height() + 150);
        QCOMPARE(map->geometry(), u->List1->geometry());
    }

    void captionsWholeAtALargerFont_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::newRow("11 pt") << 11.0;
        QTest::newRow("14 pt") << 14.0;
        QTest::newRow("18 pt") << 18.0;
    }

    void captionsWholeAtALargerFont()
    {
        QFETCH(qreal, pointSize);
        const AppFont font(pointSize);
        MainFixture f;
        auto* u = f.ui();
        // The desktop's font is kept, never made smaller to fit.
        for (const char* name : kCaptions) {
            auto* l = f.main->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(l, name);
            QCOMPARE(l->font().pointSizeF(), pointSize);
        }
        // No caption is cut: every label is at least as large as its text needs.
        for (QLabel* l : f.main->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            const QSize need = l->sizeHint();
            QVERIFY2(l->width() >= need.width() && l->height() >= need.height(),
                     qPrintable(QStringLiteral("%1 \"%2\": %3x%4 for %5x%6")
                                    .arg(l->objectName(), l->text())
                                    .arg(l->width())
                                    .arg(l->height())
                                    .arg(need.width())
                                    .arg(need.height())));
        }
        // The entry buttons show each caption they take whole, without changing their width.
        const int left = u->Command3->width();
        const int right = u->Command1->width();
        const auto whole = [](QPushButton* b) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName() + b->text()));
        };
        whole(u->Command3);
        whole(u->Command1);
        QTest::mousePress(u->Command3, Qt::LeftButton); // new QSO
        QCOMPARE(u->Command1->text(), QStringLiteral("save data"));
        whole(u->Command3);
        whole(u->Command1);
        QCOMPARE(u->Command3->width(), left);
        QCOMPARE(u->Command1->width(), right);
        // The fields show what they hold.
        QVERIFY(u->Text1->width() > u->Text1->fontMetrics().horizontalAdvance(u->Text1->text()));
        QVERIFY(f.main->width() >= f.main->minimumSizeHint().width());
    }
};

ORVALOG_TEST(TestFrmMainLayout)
#include "tst_frmmain_layout.moc"
