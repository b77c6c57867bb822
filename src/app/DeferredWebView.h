#pragma once
// The main window's web view, made after the window is on screen. Starting the web engine takes far
// longer than building the rest of the window, and the operator should be able to type a call while it
// starts; until the engine's view exists a plain placeholder lies on its place, and whatever the window
// asks of the view meanwhile (its display settings, the blank page, the map, the service's login page)
// is kept in order and given to the view once it is made.

#include "seams/Platform.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

class DeferredWebView : public WebView {
public:
    using Maker = std::function<std::unique_ptr<WebView>(QWidget* parent)>;
    /// Nothing is made yet: the view is made, parented to `parent`, by make().
    DeferredWebView(QWidget* parent, Maker maker);
    ~DeferredWebView() override;

    /// Makes the view (once) and gives it what was asked before: the display settings, then the pages
    /// and scripts in their order. A blank page asked for, before or after, completes before anything
    /// after it is given; nothing waits for it meanwhile.
    void make();
    /// Whether the view has been made.
    bool isMade() const { return m_view != nullptr; }
    /// The view made, null before make().
    WebView* view() const { return m_view.get(); }
    /// Called once the view is made, has been given everything asked of it before and has completed
    /// its page (the start-up benchmark's mark).
    std::function<void()> onCaughtUp;

    /// The view's widget, or before make() the placeholder on its place.
    QWidget* widget() override;
    void applyDisplaySettings() override;
    void navigate(const QString& address) override;
    /// 0 before the view is made, 1 while it catches up with what was asked, then the view's own.
    int readyState() const override;
    QUrl currentUrl() const override;
    void setFirstElementValue(const QString& name, const QString& value) override;
    void runScript(const QString& script) override;
    void setTileSource(TileSource* tiles) override;
    bool showsPages() const override;

private:
    struct Step {
        enum class Kind { DisplaySettings, Navigate, Script } kind;
        QString text;
    };
    bool direct() const { return m_view && m_steps.empty() && !m_blankLoading; }
    void catchUp();
    void catchUpAfterBlank();
    void tellCaughtUp(int polls = 0);

    QWidget* m_parent;
    Maker m_maker;
    std::unique_ptr<WebView> m_view;
    QPointer<QWidget> m_placeholder;
    std::vector<Step> m_steps; // asked before the view caught up, oldest first
    QUrl m_asked;              // the last address asked while the steps wait
    TileSource* m_tiles = nullptr;
    bool m_tilesSet = false;
    bool m_toldCaughtUp = false;
    bool m_blankLoading = false; // a blank page asked straight of the view is still loading
    QObject m_timers;            // the waits of catchUp() end with this view
};
