#pragma once
// The seams between Orvalog and the desktop it runs on. One Platform is built in main() from the
// real implementations and handed to the windows; tests build it from fakes.

#include "core/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QObject;
class QWidget;

/// Message boxes, Yes/No questions, single-line prompts and the open-file dialog.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    virtual ~Prompter() = default;
    /// A message box with an OK button.
    virtual void message(const QString& text, const QString& title, Icon icon) = 0;
    /// A message box with an OK button that neither waits nor takes the keyboard: what the operator
    /// goes on typing reaches the field that has the focus. OK closes it; a newer notice replaces it.
    virtual void notice(const QString& text, const QString& title, Icon icon) { message(text, title, icon); }
    /// A Yes/No question with the question icon and No as the default button; true for Yes.
    virtual bool question(const QString& text, const QString& title) = 0;
    /// A single-line input prompt proposing `proposed`; Cancel gives "".
    virtual QString input(const QString& prompt, const QString& title, const QString& proposed) = 0;
    /// The open-file dialog. `filters` are "Caption (pattern)" entries, `selected` the index of the
    /// preselected one; an empty `initialDir` leaves the dialog's own default. Cancel gives "".
    virtual QString selectFile(const QString& title, const QStringList& filters, int selected,
                               const QString& initialDir) = 0;
    /// Shows or clears a short progress text ("12000 records") during long work; "" clears it.
    virtual void progress(const QString& text) { Q_UNUSED(text); }

    /// Long work that runs on another thread while this one goes on with its events: shows `text`
    /// with a Cancel button and keeps the operator's input away from the windows (they still paint,
    /// their timers and sockets still run) until endWork(). Cancel calls `cancel`. Returns at once.
    virtual void beginWork(const QString& text, const QString& title, std::function<void()> cancel)
    {
        Q_UNUSED(text);
        Q_UNUSED(title);
        Q_UNUSED(cancel);
    }
    /// A new text for the work shown; "" keeps the one shown.
    virtual void workProgress(const QString& text) { Q_UNUSED(text); }
    virtual void endWork() {}
};

/// Where the map page's tiles come from: the program fetches them, the page only asks for them.
class TileSource {
public:
    struct Tile {
        QByteArray data;
        QByteArray mimeType; // "image/png", as the tile server named it
        QString error;       // why there is no tile; empty when there is one
    };
    virtual ~TileSource() = default;
    /// Fetches tile (zoom, x, y) of the tile server and calls `done` once with it, on this thread; never
    /// after `context` is gone.
    virtual void fetchTile(int zoom, int x, int y, QObject* context,
                           std::function<void(const Tile&)> done) = 0;
};

/// The embedded web view that shows the map and the callsign service's pages.
class WebView {
public:
    virtual ~WebView() = default;
    /// The widget placed into the main window.
    virtual QWidget* widget() = 0;
    /// Silent (no script or error dialogs), full screen, no status, address or menu bar.
    virtual void applyDisplaySettings() = 0;
    virtual void navigate(const QString& address) = 0;
    /// 4 once the page last navigated to is complete, a smaller number while it loads.
    virtual int readyState() const = 0;
    /// The address of the page now shown (after redirects); while a page loads, the address asked for.
    virtual QUrl currentUrl() const = 0;
    /// Sets the attribute "value" of the first element named `name` in the page now shown; a page
    /// without one is left as it is. Returns at once: the page's scripts may run it a moment later.
    virtual void setFirstElementValue(const QString& name, const QString& value) = 0;
    /// Runs `script` in the page, once the page last navigated to has loaded; scripts keep their order.
    /// The page's answer is not read: it gives the program nothing to trust.
    virtual void runScript(const QString& script) { Q_UNUSED(script); }
    /// The program's map page and its tiles (orvalog://app/...) come from the view itself; `tiles`
    /// answers the tile requests (null: none can be had). The source must outlive the view or be reset.
    virtual void setTileSource(TileSource* tiles) { Q_UNUSED(tiles); }
    /// False for a stand-in that shows no pages (run as root, or the web engine missing).
    virtual bool showsPages() const { return true; }
};

/// An HTTP GET with no cache, on the event loop: get() returns at once and the answer comes later, so
/// the window goes on taking the operator's keys meanwhile.
class HttpGet {
public:
    struct Answer {
        QByteArray body;
        /// Why no answer came, in the network's own words (refused connection, time-out, certificate
        /// refused, an answer over the size limit, an error status such as 503); empty when an answer
        /// came, even an empty one. The body is empty whenever there is a failure.
        QString failure;
    };
    virtual ~HttpGet() = default;
    /// Asks for `address` and returns at once. `done` is called once with the answer, later, on this
    /// thread, and never after `context` is gone: deleting the context abandons the request.
    virtual void get(const QUrl& address, QObject* context, std::function<void(const Answer&)> done) = 0;
};

/// Opens files in the desktop's applications. The path is an argument, never shell text.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openTextFile(const QString& path) = 0;
    virtual bool openWorkbook(const QString& path) = 0;
};

/// Ends this program and every other running copy of it (same user, same executable).
class ProcessEnder {
public:
    virtual ~ProcessEnder() = default;
    virtual void endAllCopies() = 0;
};

/// Beep(frequency, duration).
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep(int hertz, int milliseconds) = 0;
};

/// Values the installation decides. Tests point the addresses at local servers.
struct Deployment {
    QString title;
    QString version;    // major.minor.revision, the project version of the build
    QString projectUrl; // empty when the program has no web address of its own
    QString qrzXmlBase; // scheme and host of the callsign service's XML data service
    QString qrzWebBase; // scheme and host of its web site
    QString qrzName;    // its display name in menus, messages and the setup dialog
    QString mapBase;    // scheme and host of the static-map service
    QString mapDefaultKey;
    static Deployment fromBuild();
};

struct Platform {
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    HttpGet* http = nullptr;
    Launcher* launcher = nullptr;
    ProcessEnder* ender = nullptr;
    Beeper* beeper = nullptr;
    /// Builds the web view of the main window, parented to `parent`.
    std::function<std::unique_ptr<WebView>(QWidget* parent)> makeWebView;
    /// The main window makes its web view only once it is on screen and the operator's first keys
    /// have been taken (the program); false makes it while the window is built (tests).
    bool webViewAfterShow = false;
    Deployment deployment = Deployment::fromBuild();
};
