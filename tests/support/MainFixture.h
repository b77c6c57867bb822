#pragma once
// A real FrmMain on a fresh logbook (in a temporary folder, or on the MariaDB test server: see
// support/TestLogbook.h), with the fakes of every seam.
//   MainFixture f;                       // settings, session and an empty logbook, then the window
//   MainFixture f([](MainFixture& f) {   // or adjust settings/session/logbook before the window opens
//       f.settings->write("InternetMode", "0");
//       f.addContact({{"COL_CALL", "QQ1AB"}, {"COL_TIME_ON", "2020-12-20 14:05"}});
//   });
#include "support/Fakes.h"

#include "app/FrmMain.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace Ui {
class FrmMain;
}

struct MainFixture {
    QTemporaryDir dir;
    FakePlatform fake;
    std::unique_ptr<SettingsStore> settings;
    Session session;
    std::unique_ptr<LogbookStore> store;
    std::unique_ptr<FrmMain> main;

    /// Station QQ0ORV in JN44XK, Internet mode off, a new empty logbook; `beforeCreate` runs just
    /// before the window is created.
    explicit MainFixture(const std::function<void(MainFixture&)>& beforeCreate = {});
    ~MainFixture();

    Ui::FrmMain* ui() const;
    QString logbookPath() const { return session.LogbookPath; }
    /// Inserts one contact directly (the values as the program writes them); returns its key.
    qint64 addContact(const QList<ColumnValue>& values);
    /// Every contact, newest first.
    LogbookResult contacts();
    /// The texts of the log list's lines, as its model gives them to the view.
    QStringList listLines() const;
    /// Makes line `row` of the log list current and selected, as a click on it does.
    void pickLine(int row) const;
    /// The row of the log list's current line; -1 for none.
    int currentLine() const;
    /// Whether a line of the log list is selected.
    bool lineSelected() const;
};
