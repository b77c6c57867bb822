#pragma once
// What every view of the main window may use besides its own widgets: the platform's seams, the
// settings, the run's session values, the logbook and the contact in the form. The window builds it
// once and hands it to its views, so a view never needs the window itself.

#include "core/UtcNow.h"
#include "entry/QsoDraft.h"
#include "seams/Platform.h"

#include <QCoreApplication>
#include <QDateTime>

class SettingsStore;
class LogbookStore;
struct Session;

struct ViewServices {
    Platform& platform;
    SettingsStore& settings;
    Session& session;
    LogbookStore& store;
    QsoDraft& draft;

    Prompter& prompter() const { return *platform.prompter; }
    /// The program's title, the caption of every message box that names no other.
    QString title() const { return platform.deployment.title; }
    QDateTime utcNow() const { return UtcNow(*platform.clock); }
    QDateTime localNow() const { return platform.clock->localNow(); }
    /// Lets pending window events run (a label shown before a long query).
    static void pumpEvents() { QCoreApplication::processEvents(); }
};
