// The chat window at the real main window against a local chat server: the menu entry, the login
// kept (the password protected), the users with distance, bearing and worked marks that follow the
// form's band, sorting and the "not yet worked" filter, a double click that fills a new contact, and
// a message to the own call said without taking the focus from the form.
#include "FakeKstServer.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "chat/FrmChat.h"
#include "geo/Locator.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// Picks the entry with this text. In an editable combo the text is written as well, so a text that
// is not in the list still ends up in the field.
void setCombo(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    if (combo->isEditable())
        combo->setEditText(text);
}

// Finds the row by its call, so the result does not depend on the sorting. A missing row gives
// "(no row)" and not an empty string; otherwise a check for an empty worked mark would also pass
// when the user is not listed.
QString cell(const QTableWidget* t, const QString& call, int column)
{
    for (int row = 0; row < t->rowCount(); ++row)
        if (t->item(row, FrmChat::CallColumn) && t->item(row, FrmChat::CallColumn)->text() == call)
            return t->item(row, column) ? t->item(row, column)->text() : QString();
    return QStringLiteral("(no row)");
}

// The row has to be looked up again after each sort or refill, because a call does not keep its
// row number. Gives -1 when the call is not listed.
int rowOf(const QTableWidget* t, const QString& call)
{
    for (int row = 0; row < t->rowCount(); ++row)
        if (t->item(row, FrmChat::CallColumn)->text() == call)
            return row;
    return -1;
}

// Works out the expected distance and bearing with the program's own locator functions. Index 0 is
// the starting point and index 1 the target, so swapping the arguments would give the bearing of
// the way back.
QrbResult qrb(const QString& from, const QString& to)
{
    double lat[2];
    double lon[2];
    Locator_LatLon(from, lat[0], lon[0]);
    Locator_LatLon(to, lat[1], lon[1]);
    return QRB_Bearing(lat, lon);
}

} // namespace

class TestFrmChat : public QObject {
    Q_OBJECT
private slots:
    // Runs the whole way from the menu entry to a filled contact. The steps build on each other:
    // the band chosen on the form decides the worked marks, these decide what the filter hides,
    // and the double click needs the row of a user who is still shown.
    void usersWorkedMarksAndDoubleClick()
    {
        FakeKstServer server;
        QVERIFY(server.listen());
        server.userList = {"QQ2CD JN63GV Bruno", "QQ1AB JN35SB Mario"};
        // One logged contact with QQ1AB on 2m, and none with QQ2CD. This makes QQ1AB worked on 2m
        // but not on 70cm, which the marks and the filter are checked against below.
        MainFixture f([](MainFixture& before) {
            before.addContact({{"COL_CALL", "QQ1AB"},
                               {"COL_time_on", "2020-12-20 09:00"},
                               {"COL_band", "2m"},
                               {"COL_mode", "SSB"},
                               {"COL_FREQ", "144300000"}});
        });
        auto* u = f.ui();
        f.main->show();
        QTest::mouseClick(u->Command3, Qt::LeftButton); // new QSO
        setCombo(u->Combo4, QStringLiteral("2m"));

        QAction* entry = f.main->findChild<QAction*>(QStringLiteral("mnuKst_chat"));
        QVERIFY(entry);
        entry->trigger();
        FrmChat& chat = f.main->chat();
        QVERIFY(chat.isVisible());
        auto* server_ = chat.findChild<QLineEdit*>(QStringLiteral("txtServer"));
        server_->setText(QStringLiteral("127.0.0.1"));
        chat.findChild<QSpinBox*>(QStringLiteral("spnPort"))->setValue(server.port());
        chat.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(server.user);
        chat.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(server.password);
        // A short gap between sent lines, so that the locator and the user list request do not
        // hold up the test.
        chat.client().setSendInterval(10);
        QTest::mouseClick(chat.findChild<QPushButton*>(QStringLiteral("cmdConnect")), Qt::LeftButton);

        auto* table = chat.findChild<QTableWidget*>(QStringLiteral("tblUsers"));
        // The rows come from the server's answer to "/sh us". Once they are there the connection
        // has been accepted, so received[0] exists.
        QTRY_COMPARE(table->rowCount(), 2);
        // The own locator goes to the server, the password is kept encrypted.
        QTRY_VERIFY(server.received[0].contains(QStringLiteral("/set qra JN44XK")));
        // Reads the bytes of the settings file itself, because a read through the settings object
        // would not show how the password is stored.
        QFile ini(f.settings->fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(server.password.toUtf8()));
        QCOMPARE(f.settings->read(QStringLiteral("KST_user")), server.user);

        const QrbResult mario = qrb(QStringLiteral("JN44XK"), QStringLiteral("JN35SB"));
        const QrbResult bruno = qrb(QStringLiteral("JN44XK"), QStringLiteral("JN63GV"));
        // The table shows whole kilometres, so the expected distance is rounded the same way
        // before the texts are compared.
        QCOMPARE(cell(table, "QQ1AB", FrmChat::DistanceColumn), QString::number(qRound(mario.distanceKm)));
        QCOMPARE(cell(table, "QQ1AB", FrmChat::BearingColumn), QString::number(mario.bearing));
        QCOMPARE(cell(table, "QQ2CD", FrmChat::DistanceColumn), QString::number(qRound(bruno.distanceKm)));
        QCOMPARE(cell(table, "QQ1AB", FrmChat::WorkedColumn), QStringLiteral("yes"));
        QCOMPARE(cell(table, "QQ2CD", FrmChat::WorkedColumn), QString());
        // Nearest first, though the server listed it second; then by call.
        QCOMPARE(table->item(0, FrmChat::CallColumn)->text(), QStringLiteral("QQ1AB"));
        // In descending order QQ2CD comes before QQ1AB, the reverse of the order by distance, so
        // the check fails if the sort has no effect.
        table->sortByColumn(FrmChat::CallColumn, Qt::DescendingOrder);
        QCOMPARE(table->item(0, FrmChat::CallColumn)->text(), QStringLiteral("QQ2CD"));

        // "Not yet worked" hides QQ1AB; on 70 cm it is not worked and shows again.
        chat.findChild<QCheckBox*>(QStringLiteral("chkNotWorked"))->setChecked(true);
        QVERIFY(table->isRowHidden(rowOf(table, "QQ1AB")));
        QVERIFY(!table->isRowHidden(rowOf(table, "QQ2CD")));
        setCombo(u->Combo4, QStringLiteral("70cm"));
        QCOMPARE(cell(table, "QQ1AB", FrmChat::WorkedColumn), QString());
        QVERIFY(!table->isRowHidden(rowOf(table, "QQ1AB")));

        // A double click fills the contact with the call and the chat's locator.
        const int row = rowOf(table, "QQ2CD");
        // The click position is taken from the item's place in the viewport after the sort and the
        // filter. Both move rows, so an earlier rectangle could hit another user.
        const QRect rect = table->visualItemRect(table->item(row, FrmChat::CallColumn));
        QSignalSpy chosen(&chat, &FrmChat::userChosen);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        // The spy has seen a single click and a double click by now. Exactly one signal means that
        // the single click alone does not choose a user.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0], (QVariantList{QStringLiteral("QQ2CD"), QStringLiteral("JN63GV")}));
        QCOMPARE(u->Text3->text(), QStringLiteral("QQ2CD"));
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN63GV"));
        // The form works out the bearing from the locator it was given. Finding the expected value
        // in its label shows that the locator was used and not just copied into the field.
        QVERIFY2(u->Label16->text().contains(QString::number(bruno.bearing)), qPrintable(u->Label16->text()));
        QCOMPARE(u->Command3->text(), QStringLiteral("clear"));
    }

    // The chat connects without its window ever being opened. A message to the own call must then
    // raise a notice, while the main window stays active and the cursor stays in the call field.
    void messageToTheOwnCallTakesNoFocus()
    {
        FakeKstServer server;
        QVERIFY(server.listen());
        MainFixture f;
        auto* u = f.ui();
        FrmChat& chat = f.main->chat();
        chat.findChild<QLineEdit*>(QStringLiteral("txtServer"))->setText(QStringLiteral("127.0.0.1"));
        chat.findChild<QSpinBox*>(QStringLiteral("spnPort"))->setValue(server.port());
        chat.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(server.user);
        chat.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(server.password);
        chat.connectToChat();
        QTRY_COMPARE(chat.client().state(), KstClient::State::InRoom);
        QVERIFY(!chat.isVisible());

        f.main->show();
        f.main->activateWindow();
        // Without an active window QApplication::focusWidget() is null, so the focus checks below
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QTest::mouseClick(u->Command3, Qt::LeftButton); // new QSO: the call field has the focus
        QTRY_COMPARE(QApplication::focusWidget(), u->Text3);

        // This line does not name the own call and must only show up among the messages. The next
        // one holds QQ9ZZ, the login name, in brackets and must raise the notice as well.
        server.broadcast("1300Z QQ1AB Anna> qrv 432");
        server.broadcast("1301Z QQ2CD Bruno> (QQ9ZZ) sked 1296?");
        auto* notice = chat.findChild<QLabel*>(QStringLiteral("kstNotice"));
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("QQ2CD wrote to you: (QQ9ZZ) sked 1296?")));
        QVERIFY(!chat.findChild<QLabel*>(QStringLiteral("labNotice"))->text().isEmpty());
        auto* messages = chat.findChild<QTextBrowser*>(QStringLiteral("txtMessages"));
        QVERIFY(messages->toHtml().contains(QStringLiteral("qrv 432")));
        // toHtml() writes a background colour as a style, so the highlight can be looked for as
        // text.
        QVERIFY(messages->toHtml().contains(QStringLiteral("background-color:#ffe080")));
        // Lets the event loop run a little longer, so that a late change of window or focus would
        // have happened before the two checks.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), f.main.get());
        QCOMPARE(QApplication::focusWidget(), u->Text3);

        // A line typed goes to the room.
        chat.client().setSendInterval(10);
        auto* say = chat.findChild<QLineEdit*>(QStringLiteral("txtSay"));
        say->setText(QStringLiteral("QQ2CD ok 1296.200"));
        // The key goes straight to the line edit, which therefore needs no focus of its own.
        QTest::keyClick(say, Qt::Key_Return);
        QTRY_VERIFY(server.received[0].contains(QStringLiteral("QQ2CD ok 1296.200")));
        QVERIFY(say->text().isEmpty());
    }
};
ORVALOG_TEST(TestFrmChat)

#include "tst_frm_chat.moc"
