#pragma once
// Makes the main window's web view. The web engine lives in a module of its own, loaded here on the
// first view made: the setup dialog, the --help and --version answers and everything before the main
// window never pay for loading Chromium.

#include "seams/Platform.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

/// Stands in for the web view where Chromium cannot run or its module cannot be loaded: an area that
/// says why there is no map (`reason`), whose pages are always complete and hold no fields. The map
/// and the service's pages are then simply not shown.
class BlankWebView : public WebView {
public:
    BlankWebView(QWidget* parent, const QString& reason);
    QWidget* widget() override { return m_widget; }
    void applyDisplaySettings() override {}
    void navigate(const QString& address) override { m_url = QUrl(address); }
    int readyState() const override { return 4; }
    QUrl currentUrl() const override { return m_url; }
    void setFirstElementValue(const QString&, const QString&) override {}
    bool showsPages() const override { return false; }

private:
    QPointer<QWidget> m_widget;
    QUrl m_url;
};

/// Where the web-engine module is looked for: lib/orvalog beside the program's bin folder, the same
/// in the build tree as in the installed package.
QString webEngineModulePath();

/// The web view for the main window: Qt WebEngine from its module, except for a program run by root
/// with Chromium's sandbox on, which Chromium refuses (it ends the whole process), and a module that
/// cannot be loaded; there a BlankWebView stands in and the reason goes to standard error. The first
/// engine view brings the OpenGL share context the engine needs (app/GlShareContext.h).
std::unique_ptr<WebView> makeWebView(QWidget* parent);
