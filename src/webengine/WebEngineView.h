#pragma once
// The main window's embedded web view over Qt WebEngine: silent pages, a ready state that follows the
// last navigation, and form fields filled by name. Built into a module of its own
// (orvalog_webengine.so) that the program loads only when it makes the view, so that starting the
// program and its setup dialog never loads the web engine (app/WebViews.h).

#include "seams/Platform.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

class QWebEngineView;
class QWebEngineProfile;
class SilentPage;
class MapSchemeHandler;

/// The scheme of the program's own pages (orvalog://app/map.html) and of the map's tiles
/// (orvalog://app/tile/z/x/y.png). Registered with the engine before its first profile is made.
void registerOrvalogScheme();

/// The JavaScript that sets the value of the first element named `name`; both texts are passed as
/// JSON string literals, never spliced into the script. The script gives true when it found one.
QString firstElementValueScript(const QString& name, const QString& value);

class WebEngineView : public WebView {
public:
    explicit WebEngineView(QWidget* parent);
    ~WebEngineView() override;
    QWidget* widget() override;
    void applyDisplaySettings() override;
    void navigate(const QString& address) override;
    int readyState() const override;
    QUrl currentUrl() const override;
    void setFirstElementValue(const QString& name, const QString& value) override;
    void runScript(const QString& script) override;
    void setTileSource(TileSource* tiles) override;

private:
    void runPendingScripts();

    // Profile first: it must outlive the page that uses it.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWebEngineView> m_view;
    QPointer<SilentPage> m_page;
    QPointer<MapSchemeHandler> m_scheme;
    QStringList m_pendingScripts; // waiting for the page being loaded
    QUrl m_requested;             // the address of the last navigation
    bool m_navigating = false;    // a navigation was asked and has not started loading yet
    bool m_loading = false;
};

/// The module's one entry point, looked up by name when the module is loaded; the caller owns the view.
extern "C" Q_DECL_EXPORT WebView* orvalog_make_web_engine_view(QWidget* parent);
