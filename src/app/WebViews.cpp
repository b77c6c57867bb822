/*
 * Picks the web view at run time: one made by a separately loaded module, or a white area that
 * says why there is none. The root check comes first, then the shared GL context, and only then is
 * the module's factory resolved, so a refused start never gets as far as loading the engine.
 */
#include "app/WebViews.h"

#include "app/GlShareContext.h"
#include "config.h"
#include "seams/ProgramModules.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <unistd.h>

namespace {

using MakeView = WebView* (*)(QWidget*);

const QString& withoutView()
{
    // Translated at the first call and kept, so a translator installed later does not change it.
    static const QString consequence =
        QCoreApplication::translate("WebViews", "the map and the callsign service pages are not shown");
    return consequence;
}

/// The module's factory, resolved once; null when the module cannot be loaded.
MakeView moduleFactory()
{
    // A failed first try is kept as null too and not repeated. The cast cannot check the
    // signature, so the module's function must match MakeView exactly.
    static const MakeView make = reinterpret_cast<MakeView>(resolveProgramModule(
        QStringLiteral(ORVALOG_WEBENGINE_MODULE), "orvalog_make_web_engine_view", withoutView()));
    return make;
}

} // namespace

BlankWebView::BlankWebView(QWidget* parent, const QString& reason) : m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("WebBrowser1"));
    // A plain child widget does not paint its palette's window colour unless this is set; the
    // white would not show.
    m_widget->setAutoFillBackground(true);
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_widget->setPalette(p);
    // Said where the map would be, not only on standard error: the operator sees the window, not a
    // terminal.
    auto* label = new QLabel(QCoreApplication::translate("WebViews", "No map: %1.").arg(reason), m_widget);
    label->setObjectName(QStringLiteral("noWebViewReason"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    auto* layout = new QVBoxLayout(m_widget);
    layout->addWidget(label);
}

QString webEngineModulePath()
{
    return programModulePath(QStringLiteral(ORVALOG_WEBENGINE_MODULE));
}

std::unique_ptr<WebView> makeWebView(QWidget* parent)
{
    // The variable counts by being set at all, whatever its value: "0" also means the sandbox is
    // off.
    const bool sandboxOff =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
    // The effective user decides, so a program started by an ordinary user but running with root's
    // rights is stopped here as well.
    if (::geteuid() == 0 && !sandboxOff) {
        tellModuleMissing(
            QCoreApplication::translate("WebViews",
                                        "running as root (the web engine refuses root without its sandbox)"),
            withoutView());
        return std::make_unique<BlankWebView>(
            parent,
            QCoreApplication::translate("WebViews", "Orvalog runs as root, and the web engine that draws "
                                                    "the map refuses to run as root. Start Orvalog as "
                                                    "an ordinary user to see the map"));
    }
    // The engine checks for the context it shares with as soon as its library is loaded.
    provideGlShareContext();
    // The factory hands over a plain pointer, and the unique_ptr made here becomes its owner.
    if (MakeView make = moduleFactory())
        return std::unique_ptr<WebView>(make(parent));
    return std::make_unique<BlankWebView>(
        parent, QCoreApplication::translate("WebViews", "the web engine module %1 cannot be loaded")
                    .arg(webEngineModulePath()));
}
