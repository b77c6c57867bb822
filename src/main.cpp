// Builds the real Platform and shows the setup dialog; everything else lives in orvalog_lib.
#include "app/FrmSetup.h"
#include "app/RealPlatform.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    // The program ends when the setup dialog is closed at start or the main window is closed, not when
    // a message box shown before any window closes.
    app.setQuitOnLastWindowClosed(false);

    auto real = makeRealPlatform();
    SettingsStore settings;
    Session session;
    LogbookStore store(session, *real->platform.prompter, real->platform.deployment.title);
    FrmSetup setup(real->platform, settings, session, store);
    setup.showSetup();
    return app.exec();
}
