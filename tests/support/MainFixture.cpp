/*
 * Sets up the window's surroundings in order of need: settings file, session values, logbook,
 * store, the caller's hook, then the window itself. The session and the settings file each get the
 * call, the locator and the Internet mode, so a test that changes one of them may have to change
 * both. Afterwards contacts go in and out through the store, while the log list is read and moved
 * through the model and selection of List1.
 */
#include "support/MainFixture.h"

#include "support/TestLogbook.h"

#include "ui_FrmMain.h"

#include <QListView>
#include <QTest>

MainFixture::MainFixture(const std::function<void(MainFixture&)>& beforeCreate)
{
    settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")),
                                               dir.filePath(QStringLiteral("settings.key")));
    session.MyCall = QStringLiteral("QQ0ORV");
    session.MyLocator = QStringLiteral("JN44XK");
    session.MyName = QStringLiteral("Mario");
    session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
    session.InternetMode = false;
    session.QrzEnabled = TriState::Off;
    session.MapKey = QStringLiteral("DEFAULTKEY");
    settings->write(QStringLiteral("MY_CALL"), session.MyCall);
    settings->write(QStringLiteral("MY_GRIDSQUARE"), session.MyLocator);
    settings->write(QStringLiteral("InternetMode"), QStringLiteral("0"));
    QString error;
    if (!LogbookStore::createLogbook(session.LogbookPath, &error))
        qFatal("cannot create the test logbook: %s", qPrintable(error));
    store = std::make_unique<LogbookStore>(session, fake.platform.deployment.title);
    // Settings, session and store exist by now but main is still null: the hook may call
    // addContact, not ui() or the list helpers.
    if (beforeCreate)
        beforeCreate(*this);
    main = std::make_unique<FrmMain>(fake.platform, *settings, session, *store);
    main->show();
    QTest::qWait(0);
}

MainFixture::~MainFixture()
{
    // The window goes while the store, session and settings it was built with still exist.
    main.reset();
}

Ui::FrmMain* MainFixture::ui() const
{
    return main->ui();
}

qint64 MainFixture::addContact(const QList<ColumnValue>& values)
{
    if (!store->insertContact(values))
        qFatal("cannot add a test contact");
    const auto r = store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"));
    // The highest key is the new contact's as long as nothing else inserts in between.
    return r.first().value(0).toLongLong();
}

LogbookResult MainFixture::contacts()
{
    return store->query(QStringLiteral(
        "SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc, COL_PRIMARY_KEY desc"));
}

QStringList MainFixture::listLines() const
{
    QStringList out;
    const QAbstractItemModel* lines = main->ui()->List1->model();
    for (int i = 0; i < lines->rowCount(); ++i)
        out << lines->index(i, 0).data(Qt::DisplayRole).toString();
    return out;
}

void MainFixture::pickLine(int row) const
{
    QListView* list = main->ui()->List1;
    list->setCurrentIndex(list->model()->index(row, 0));
}

int MainFixture::currentLine() const
{
    return main->ui()->List1->currentIndex().row();
}

bool MainFixture::lineSelected() const
{
    return main->ui()->List1->selectionModel()->hasSelection();
}
