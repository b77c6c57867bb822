#include "webengine/WebEngineView.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

/// A page that never shows a script dialog and writes nothing of its pages' console.
class SilentPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override
    {
    }
};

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

WebEngineView::WebEngineView(QWidget* parent)
    // A named profile keeps the service's log-in cookies from one run to the next.
    : m_profile(std::make_unique<QWebEngineProfile>(QStringLiteral("Orvalog")))
{
    m_view = new QWebEngineView(parent);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_page = new SilentPage(m_profile.get(), m_view);
    m_view->setPage(m_page);
    QObject::connect(m_page, &QWebEnginePage::loadStarted, m_view, [this] {
        m_navigating = false;
        m_loading = true;
    });
    // A failed load (no network, a refused address) still ends with its error page: complete, so a
    // wait for the page never hangs.
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [this](bool) {
        if (!m_navigating)
            m_loading = false;
    });
}

WebEngineView::~WebEngineView()
{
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
    return m_page->url();
}

bool WebEngineView::setFirstElementValue(const QString& name, const QString& value)
{
    struct Answer {
        bool done = false;
        bool found = false;
        QPointer<QEventLoop> loop;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    // An isolated world: the page's own scripts cannot see or change this one; the document is shared.
    m_page->runJavaScript(firstElementValueScript(name, value), QWebEngineScript::ApplicationWorld,
                          [answer](const QVariant& result) {
                              answer->done = true;
                              answer->found = result.toBool();
                              if (answer->loop)
                                  answer->loop->quit();
                          });
    if (!answer->done) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return answer->found;
}

#include "WebEngineView.moc"
