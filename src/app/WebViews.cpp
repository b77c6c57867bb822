#include "app/WebViews.h"

#include "config.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPalette>
#include <cstdio>
#include <unistd.h>

namespace {

using MakeView = WebView* (*)(QWidget*);

void tell(const QString& why)
{
    std::fputs(("Orvalog: " + why + ", the map and the callsign service pages are not shown\n").toLocal8Bit(),
               stderr);
}

/// The module's factory, resolved once; null when the module cannot be loaded.
MakeView moduleFactory()
{
    static MakeView make = [] {
        // Never unloaded: Chromium's threads and the views made live until the program ends.
        static QLibrary module(webEngineModulePath());
        module.setLoadHints(QLibrary::PreventUnloadHint);
        auto f = reinterpret_cast<MakeView>(module.resolve("orvalog_make_web_engine_view"));
        if (!f)
            tell(QStringLiteral("the web engine module could not be loaded (%1)").arg(module.errorString()));
        return f;
    }();
    return make;
}

} // namespace

BlankWebView::BlankWebView(QWidget* parent) : m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("WebBrowser1"));
    m_widget->setAutoFillBackground(true);
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_widget->setPalette(p);
}

QString webEngineModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../" ORVALOG_MODULE_DIR "/") +
                           QStringLiteral(ORVALOG_WEBENGINE_MODULE));
}

std::unique_ptr<WebView> makeWebView(QWidget* parent)
{
    const bool sandboxOff =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
    if (::geteuid() == 0 && !sandboxOff) {
        tell(QStringLiteral("running as root (the web engine refuses root without its sandbox)"));
        return std::make_unique<BlankWebView>(parent);
    }
    if (MakeView make = moduleFactory())
        return std::unique_ptr<WebView>(make(parent));
    return std::make_unique<BlankWebView>(parent);
}
