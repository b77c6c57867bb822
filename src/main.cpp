// Answers --help and --version, or builds the real Platform and shows the setup dialog; everything
// else lives in orvalog_lib.
#include "app/CommandLine.h"
#include "app/FrmSetup.h"
#include "app/ProgramIcon.h"
#include "app/RealPlatform.h"
#include "app/Translation.h"
#include "core/LogbookStore.h"
#include "core/NumericLocale.h"
#include "core/Session.h"
#include "core/SettingsStore.h"

#include <QApplication>
#include <cstdio>

namespace {

/// Writes what the command line answered; true when the run goes on.
bool goOn(const CommandLineAnswer& a)
{
    std::fputs(a.out.toLocal8Bit().constData(), stdout);
    std::fputs(a.err.toLocal8Bit().constData(), stderr);
    return a.run;
}

QStringList arguments(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    const Deployment deployment = Deployment::fromBuild();
    // --help and --version answer before any window system is reached: they work without a display.
    const CommandLineAnswer early =
        CommandLine::early(arguments(argc, argv), deployment.title, deployment.version);
    if (!goOn(early))
        return early.exitCode;

    // No Qt::AA_ShareOpenGLContexts: it would load the GL driver at once, for the setup dialog too. The
    // web view's module gets its shared context when the main window makes the view (app/WebViews.h).
    QApplication app(argc, argv);
    // The application object has just taken the desktop's locale for the C library: numbers written
    // by the libraries the program uses must not follow it.
    useCNumericLocale();
    const CommandLineAnswer strict =
        CommandLine::strict(app.arguments(), deployment.title, deployment.version);
    if (!goOn(strict))
        return strict.exitCode;
    // The texts in the desktop's language, before the first window or message is made.
    const auto translation = installTranslation();
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    app.setApplicationVersion(deployment.version);
    // Ties the windows to the menu entry orvalog.desktop (its icon and name in task bars); the icon
    // is also the windows' own, for desktops that read it from the window (X11's _NET_WM_ICON).
    app.setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    app.setWindowIcon(programIcon());
    // The program ends when the setup dialog is closed at start or the main window is closed, not when
    // a message box shown before any window closes.
    app.setQuitOnLastWindowClosed(false);

    auto real = makeRealPlatform();
    SettingsStore settings;
    Session session;
    LogbookStore store(session, real->platform.deployment.title);
    FrmSetup setup(real->platform, settings, session, store);
    setup.showSetup();
    return app.exec();
}
