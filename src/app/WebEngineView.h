#pragma once
// The main window's embedded web view over Qt WebEngine: silent pages, a ready state that follows the
// last navigation, and form fields filled by name.

#include "app/Platform.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QWebEngineView;
class QWebEngineProfile;
class SilentPage;

/// The JavaScript that sets the value of the first element named `name`; both texts are passed as
/// JSON string literals, never spliced into the script. The script gives true when it found one.
QString firstElementValueScript(const QString& name, const QString& value);

/// Stands in for the web view where Chromium cannot run: a blank area whose pages are always complete
/// and hold no fields. The map and the service's pages are then simply not shown.
class BlankWebView : public WebView {
public:
    explicit BlankWebView(QWidget* parent);
    QWidget* widget() override { return m_widget; }
    void applyDisplaySettings() override {}
    void navigate(const QString& address) override { m_url = QUrl(address); }
    int readyState() const override { return 4; }
    QUrl currentUrl() const override { return m_url; }
    bool setFirstElementValue(const QString&, const QString&) override { return false; }

private:
    QPointer<QWidget> m_widget;
    QUrl m_url;
};

/// The web view for the main window: Qt WebEngine, except for a program run by root with Chromium's
/// sandbox on, which Chromium refuses (it ends the whole process); there a BlankWebView stands in.
std::unique_ptr<WebView> makeWebView(QWidget* parent);

class WebEngineView : public WebView {
public:
    explicit WebEngineView(QWidget* parent);
    ~WebEngineView() override;
    QWidget* widget() override;
    void applyDisplaySettings() override;
    void navigate(const QString& address) override;
    int readyState() const override;
    QUrl currentUrl() const override;
    bool setFirstElementValue(const QString& name, const QString& value) override;

private:
    // Profile first: it must outlive the page that uses it.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWebEngineView> m_view;
    QPointer<SilentPage> m_page;
    bool m_navigating = false; // a navigation was asked and has not started loading yet
    bool m_loading = false;
};
