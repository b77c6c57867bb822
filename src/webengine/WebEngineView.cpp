#include "webengine/WebEngineView.h"

#include <QBuffer>
#include <QChildEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <utility>

namespace {

// The web view is no stop of the window's Tab chain: an operator tabbing through the form would
// otherwise land in the map's page, where no key does anything he can see. A click still gives it
// the keys (the service's login page). The engine makes the widget that takes the keys itself, later.
class ClickFocusOnly : public QObject {
public:
    using QObject::QObject;
    static void apply(QWidget* w)
    {
        w->setFocusPolicy(Qt::ClickFocus);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->setFocusPolicy(Qt::ClickFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                apply(w);
                w->installEventFilter(this);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
const QByteArray kScheme = QByteArrayLiteral("orvalog");
const QString kHost = QStringLiteral("app");
} // namespace

/// A page that never shows a script dialog. Of its console it writes only the errors of the
/// program's own map page, on standard error: a fault of the page is then known without a crash.
class SilentPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override
    {
        if (level == ErrorMessageLevel && url().scheme().toUtf8() == kScheme)
            qWarning("Orvalog: map page: %s (%s:%d)", qPrintable(message), qPrintable(source), line);
    }
};

/// Answers orvalog://app/...: the page and its scripts from the program's resources, the tiles from
/// the tile source. Nothing else: an unknown address fails, as does a tile without a source.
class MapSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    TileSource* tiles = nullptr;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        const QString path = url.path();
        if (url.host() != kHost) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        static const QRegularExpression tile(
            QStringLiteral("^/tile/(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
        const QRegularExpressionMatch m = tile.match(path);
        if (m.hasMatch()) {
            if (!tiles) {
                job->fail(QWebEngineUrlRequestJob::RequestFailed);
                return;
            }
            QPointer<QWebEngineUrlRequestJob> guard(job);
            tiles->fetchTile(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), job,
                             [guard](const TileSource::Tile& t) {
                                 if (!guard)
                                     return;
                                 if (!t.error.isEmpty() || t.data.isEmpty()) {
                                     guard->fail(QWebEngineUrlRequestJob::RequestFailed);
                                     return;
                                 }
                                 reply(guard, t.mimeType, t.data);
                             });
            return;
        }
        // Only the page's own files, by name: no path climbs out of the page's folder.
        static const QRegularExpression file(
            QStringLiteral("^/[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*\\.(html|js|css|png)$"));
        QFile f(QStringLiteral(":/orvalog/map") + path);
        if (!file.match(path).hasMatch() || !f.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        static const QHash<QString, QByteArray> types{{QStringLiteral("html"), "text/html"},
                                                      {QStringLiteral("js"), "text/javascript"},
                                                      {QStringLiteral("css"), "text/css"},
                                                      {QStringLiteral("png"), "image/png"}};
        reply(job, types.value(path.section(QLatin1Char('.'), -1)), f.readAll());
    }

private:
    static void reply(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& data)
    {
        auto* buffer = new QBuffer(job); // read by the engine while the job lives
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        job->reply(type, buffer);
    }
};

void registerOrvalogScheme()
{
    static const bool once = [] {
        // The program's module and a test linking the same code both come here: once is enough.
        if (QWebEngineUrlScheme::schemeByName(kScheme).name() == kScheme)
            return true;
        QWebEngineUrlScheme scheme(kScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // Local: no page of the network may load it; secure: its pages count as a secure context.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                        QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(once);
}

QString firstElementValueScript(const QString& name, const QString& value)
{
    const QByteArray args = QJsonDocument(QJsonArray{name, value}).toJson(QJsonDocument::Compact);
    return QStringLiteral("(function(a){var e=document.getElementsByName(a[0])[0];"
                          "if(!e)return false;e.setAttribute('value',a[1]);e.value=a[1];return true;})(") +
           QString::fromUtf8(args) + QStringLiteral(")");
}

WebView* orvalog_make_web_engine_view(QWidget* parent)
{
    return new WebEngineView(parent);
}

namespace {
QWebEngineProfile* newProfile()
{
    // The scheme is known to the engine only when registered before its first profile.
    registerOrvalogScheme();
    // A named profile keeps the service's log-in cookies from one run to the next.
    return new QWebEngineProfile(QStringLiteral("Orvalog"));
}
} // namespace

WebEngineView::WebEngineView(QWidget* parent) : m_profile(newProfile())
{
    m_scheme = new MapSchemeHandler(m_profile.get());
    m_profile->installUrlSchemeHandler(kScheme, m_scheme);
    m_view = new QWebEngineView(parent);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_page = new SilentPage(m_profile.get(), m_view);
    m_view->setPage(m_page);
    m_view->installEventFilter(new ClickFocusOnly(m_view));
    ClickFocusOnly::apply(m_view);
    // A page that cannot be loaded leaves the area blank: never the engine's own error page, with
    // its browser words and reload button, where the map belongs.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    QObject::connect(m_page, &QWebEnginePage::loadStarted, m_view, [this] {
        m_navigating = false;
        m_loading = true;
    });
    // A failed load (no network, a refused address) still ends with its error page: complete, so a
    // wait for the page never hangs.
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [this](bool) {
        if (!m_navigating) {
            m_loading = false;
            runPendingScripts();
        }
    });
}

void WebEngineView::runScript(const QString& script)
{
    m_pendingScripts << script;
    if (!m_navigating && !m_loading)
        runPendingScripts();
}

void WebEngineView::runPendingScripts()
{
    const QStringList scripts = std::exchange(m_pendingScripts, {});
    // The page's own world: the scripts call the page's functions. Their answers are not read.
    for (const QString& script : scripts)
        m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}

void WebEngineView::setTileSource(TileSource* tiles)
{
    if (m_scheme)
        m_scheme->tiles = tiles;
}

WebEngineView::~WebEngineView()
{
    // A tile the page still asks for while it goes is refused, never handed to a source that may be gone.
    if (m_scheme)
        m_scheme->tiles = nullptr;
    // The page goes before its profile, whoever owns the view's widget.
    delete m_page.data();
    delete m_view.data();
}

QWidget* WebEngineView::widget()
{
    return m_view;
}

void WebEngineView::applyDisplaySettings()
{
    // Script and error dialogs are already silenced by the page; the view has no status, address or
    // menu bar to hide, and fills the area it is given.
    QWebEngineSettings* s = m_page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
}

void WebEngineView::navigate(const QString& address)
{
    // Scripts asked for the page before belong to it, not to the next one.
    m_pendingScripts.clear();
    m_requested = QUrl(address);
    m_navigating = true;
    m_loading = true;
    m_page->load(QUrl(address));
}

int WebEngineView::readyState() const
{
    return (m_navigating || m_loading) ? 1 : 4;
}

QUrl WebEngineView::currentUrl() const
{
    // The engine names the new page only once it has committed to it: until the page is complete it
    // is the address asked for, so that a second ask for the same page does not load it again.
    if (m_navigating || m_loading)
        return m_requested;
    return m_page->url();
}

void WebEngineView::setFirstElementValue(const QString& name, const QString& value)
{
    // An isolated world: the page's own scripts cannot see or change this one; the document is shared.
    // Nobody waits for the script: whether it found the element changes nothing for the program.
    m_page->runJavaScript(firstElementValueScript(name, value), QWebEngineScript::ApplicationWorld,
                          std::function<void(const QVariant&)>());
}

#include "WebEngineView.moc"
