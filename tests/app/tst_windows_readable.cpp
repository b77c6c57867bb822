// The program's other windows at the usual font and larger ones: every caption whole, the room a
// larger window is given going to its list or table, and the program's icon on each of them.
#include "support/MainFixture.h"
#include "support/Readable.h"
#include "support/TestMain.h"

#include "app/FrmSetup.h"
#include "app/ProgramIcon.h"
#include "browse/LogTableWindow.h"
#include "calendar/CalendarOpener.h"
#include "calendar/FrmCalendar.h"
#include "chat/FrmChat.h"
#include "contest/FrmSquares.h"
#include "contest/SquaresCommand.h"
#include "edi/EdiCommands.h"
#include "edi/FrmEdiCheck.h"
#include "edi/FrmExport.h"
#include "rig/FrmRig.h"
#include "rig/FrmRotator.h"
#include "rig/RigControl.h"
#include "rig/RotatorControl.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
/// Each window as the operator opens it from the main window.
QWidget* openWindow(MainFixture& f, const QString& name)
{
    auto trigger = [&](const char* action) {
        if (QAction* a = f.main->findChild<QAction*>(QString::fromLatin1(action)))
            a->trigger();
    };
    if (name == QLatin1String("log table")) {
        trigger("mnuLog_table");
        return &f.main->logTable();
    }
    if (name == QLatin1String("chat")) {
        trigger("mnuKst_chat");
        return &f.main->chat();
    }
    if (name == QLatin1String("squares")) {
        trigger("mnuSquares_worked");
        return f.main->squares().window();
    }
    if (name == QLatin1String("EDI export")) {
        f.ui()->mnuExport_to_EDI->trigger();
        return f.main->edi().dialog();
    }
    if (name == QLatin1String("EDI check")) {
        EdiCheck::Finding finding;
        finding.line = 12;
        finding.call = QStringLiteral("IQ4AB");
        finding.field = QStringLiteral("locator");
        finding.text = QStringLiteral("the locator is not six characters");
        return FrmEdiCheck::showReport(f.main.get(), QStringLiteral("Orvalog"), QStringLiteral("contest.edi"),
                                       {finding}, QString());
    }
    if (name == QLatin1String("rig")) {
        trigger("mnuRig_control");
        return f.main->rig().dialog();
    }
    if (name == QLatin1String("rotator")) {
        trigger("mnuRotator_control");
        return f.main->rotator().dialog();
    }
    if (name == QLatin1String("calendar")) {
        f.main->calendar().open();
        return f.main->calendar().window();
    }
    return nullptr;
}
} // namespace

class TestWindowsReadable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setWindowIcon(programIcon()); } // as the program does

    void readsWholeAndGrows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("grows"); // the widget that takes a larger window's room; none: fixed size
        QTest::addColumn<bool>("higher");   // and its height too
        const QList<std::tuple<const char*, const char*, bool>> windows = {
            {"log table", "tblLog", true},      {"chat", "splitter", true},
            {"squares", "tblSquares", true},    {"EDI export", "", false},
            {"EDI check", "lstFindings", true}, {"rig", "lstRigModels", true},
            {"rotator", "lstRotModels", true},
        };
        for (const double factor : {1.0, 1.5, 2.0})
            for (const auto& [window, grows, higher] : windows)
                QTest::addRow("%s, font x%.1f", window, factor)
                    << QString::fromLatin1(window) << factor << QString::fromLatin1(grows) << higher;
    }
    void readsWholeAndGrows()
    {
        QFETCH(QString, window);
        QFETCH(double, factor);
        QFETCH(QString, grows);
        QFETCH(bool, higher);
        DesktopFont font(factor); // the desktop's, before the program starts
        MainFixture f;
        QWidget* w = openWindow(f, window);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow());
        QTRY_VERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join(QStringLiteral("; "))));
        QVERIFY(w->width() >= w->minimumSizeHint().width());
        // Its smallest size fits a laptop's screen at one and a half times the usual font, a full-HD
        // one at twice.
        const QSize screen = factor <= 1.5 ? QSize(1280, 800) : QSize(1920, 1080);
        QVERIFY2(w->minimumSizeHint().width() <= screen.width() &&
                     w->minimumSizeHint().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(w->minimumSizeHint().width())
                                .arg(w->minimumSizeHint().height())));
        QCOMPARE(w->font().pointSizeF(), QApplication::font().pointSizeF()); // the desktop's font reached it

        if (grows.isEmpty()) { // a dialog of fixed size, as large as its captions need
            QCOMPARE(w->minimumSize(), w->maximumSize());
            return;
        }
        QWidget* room = w->findChild<QWidget*>(grows);
        QVERIFY(room);
        const QSize size = w->size();
        const QSize before = room->size();
        w->resize(size.width() + 200, size.height() + 150);
        QTRY_VERIFY2(
            room->width() >= before.width() + 150,
            qPrintable(
                QStringLiteral("%1 is %2 wide, was %3").arg(grows).arg(room->width()).arg(before.width())));
        if (higher)
            QTRY_VERIFY2(room->height() >= before.height() + 100,
                         qPrintable(QStringLiteral("%1 is %2 high, was %3")
                                        .arg(grows)
                                        .arg(room->height())
                                        .arg(before.height())));
        QVERIFY(clippedCaptions(w).isEmpty());
        w->resize(size);
    }

    // Every window the operator sees carries the program's icon, the pictures built into the program.
    void everyWindowHasTheIcon()
    {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(64, 64)));
        QVERIFY(sizes.contains(QSize(128, 128)));
        QVERIFY(!icon.pixmap(32).isNull());

        MainFixture f;
        for (const char* name :
             {"log table", "chat", "squares", "EDI export", "EDI check", "rig", "rotator", "calendar"})
            QVERIFY2(openWindow(f, QString::fromLatin1(name)), name);
        f.main->show();
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isWindow() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip)
                continue;
            ++windows;
            QVERIFY2(!w->windowIcon().isNull(), qPrintable(w->objectName()));
            QCOMPARE(w->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        }
        QVERIFY(windows >= 9);
    }

    // The desktop finds the icon through the desktop entry the program names: the entry is the one
    // packaged, and it names the icon the package installs.
    void desktopEntryNamesTheIcon()
    {
        const QString packaging =
            QDir::cleanPath(QStringLiteral(ORVALOG_TEST_DATA "/../../../packaging")) + QLatin1Char('/');
        QFile entry(packaging + QLatin1String(kDesktopFileName) + QStringLiteral(".desktop"));
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.contains(QStringLiteral("\nIcon=orvalog\n")));
        QVERIFY(text.contains(QStringLiteral("\nExec=orvalog\n")));
        for (const char* file : {"orvalog.svg", "orvalog-64.png", "orvalog-128.png"})
            QVERIFY2(QFile::exists(packaging + QStringLiteral("icons/") + QLatin1String(file)), file);
    }
};
ORVALOG_TEST(TestWindowsReadable)

#include "tst_windows_readable.moc"
