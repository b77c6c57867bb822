// The setup dialog's layout: the form's places at the usual font, every caption whole at a larger
// font or with a longer title, and the entry fields taking the width the dialog is given.
#include "support/Fakes.h"
#include "support/HomeInside.h"
#include "support/Readable.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/FrmSetup.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "ui_FrmSetup.h"

#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct SetupWindow {
    QTemporaryDir dir;
    HomeInside home{dir.path()};
    FakePlatform fake;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini")),
                           dir.filePath(QStringLiteral("settings.key"))};
    Session session;
    LogbookStore store{session, fake.platform.deployment.title};
    std::unique_ptr<FrmSetup> setup;

    explicit SetupWindow(const QString& serviceName = QString())
    {
        settings.write(QStringLiteral("db_HRLOG"), TestLogbook::path(dir, QStringLiteral("logbook.sqlite")));
        if (!serviceName.isEmpty())
            fake.platform.deployment.qrzName = serviceName;
        setup = std::make_unique<FrmSetup>(fake.platform, settings, session, store);
        setup->endProgram = [] {};
    }
    Ui::FrmSetup* ui() const { return setup->ui(); }
    FrmSetup& shown()
    {
        setup->showSetup();
        return *setup;
    }
};
} // namespace

class TestSetupLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // At the usual font each control stands where the form puts it.
    void formPlacesAtUsualFont()
    {
        SetupWindow w;
        FrmSetup& s = w.shown();
        QCOMPARE(s.size(), QSize(296, 284));
        QCOMPARE(w.ui()->Frame1->geometry(), QRect(8, 4, 280, 104));
        QCOMPARE(w.ui()->Frame2->geometry(), QRect(8, 112, 280, 132));
        QCOMPARE(w.ui()->Text1->geometry(), QRect(100, 22, 168, 22));
        QCOMPARE(w.ui()->Label6->geometry(), QRect(10, 74, 86, 22));
        QCOMPARE(w.ui()->Text4->geometry(), QRect(100, 100, 168, 22));
        QCOMPARE(w.ui()->Command1->geometry(), QRect(108, 250, 80, 28));
        QVERIFY(clippedCaptions(&s).isEmpty());
    }

    // A larger font (the desktop's, or a scale that rounds up) or a longer service name: the dialog
    // grows until every caption shows whole, and stays a dialog of fixed size.
    void readsWholeAtLargerFont_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("serviceName");
        QTest::newRow("font x1.5") << 1.5 << QString();
        QTest::newRow("font x2") << 2.0 << QString();
        QTest::newRow("long service name")
            << 1.0 << QStringLiteral("The callsign lookup service of the radio club of the shack");
    }
    void readsWholeAtLargerFont()
    {
        QFETCH(double, factor);
        QFETCH(QString, serviceName);
        SetupWindow w(serviceName);
        if (factor != 1.0)
            enlargeFont(w.setup.get(), factor);
        FrmSetup& s = w.shown();
        const QStringList clipped = clippedCaptions(&s);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        QVERIFY(s.width() > 296);
        QCOMPARE(s.minimumSize(), s.maximumSize());
        QCOMPARE(s.size(), s.minimumSize());
        // The fields keep at least the room the form gives them, and the two frames one width.
        QVERIFY(w.ui()->Text4->width() >= 168);
        QCOMPARE(w.ui()->Frame1->width(), w.ui()->Frame2->width());
        QCOMPARE(w.ui()->Text1->x(), w.ui()->Text3->x());
    }

    // Given more room, the fields take it; the captions and the button keep their size.
    void fieldsTakeTheWidth()
    {
        SetupWindow w;
        FrmSetup& s = w.shown();
        const int label = w.ui()->Label4->width();
        const int field = w.ui()->Text4->width();
        const int button = w.ui()->Command1->width();
        s.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        s.setMinimumSize(0, 0);
        s.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        s.resize(s.width() + 200, s.height());
        s.layout()->activate();
        QCOMPARE(w.ui()->Label4->width(), label);
        QCOMPARE(w.ui()->Text4->width(), field + 200);
        QCOMPARE(w.ui()->Text1->width(), field + 200);
        QCOMPARE(w.ui()->Command1->width(), button);
        QVERIFY(w.ui()->Command1->geometry().center().x() - s.width() / 2 <= 1);
    }
};
ORVALOG_TEST(TestSetupLayout)

#include "tst_setup_layout.moc"
