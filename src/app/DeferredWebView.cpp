#include "app/DeferredWebView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const QString kBlank = QStringLiteral("about:blank");
} // namespace

DeferredWebView::DeferredWebView(QWidget* parent, Maker maker) : m_parent(parent), m_maker(std::move(maker))
{
}

DeferredWebView::~DeferredWebView()
{
    delete m_placeholder.data();
}

QWidget* DeferredWebView::widget()
{
    if (m_view)
        return m_view->widget();
    if (!m_placeholder) {
        // White, as the blank page that comes after it; it says what is on its way for the moment
        // the map is in front before the view exists.
        m_placeholder = new QWidget(m_parent);
        m_placeholder->setObjectName(QStringLiteral("WebBrowser1"));
        m_placeholder->setAutoFillBackground(true);
        QPalette p = m_placeholder->palette();
        p.setColor(QPalette::Window, Qt::white);
        m_placeholder->setPalette(p);
        auto* label = new QLabel(QCoreApplication::translate("DeferredWebView", "The map is on its way..."),
                                 m_placeholder);
        label->setObjectName(QStringLiteral("webViewPlaceholder"));
        label->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(m_placeholder);
        layout->addWidget(label);
    }
    return m_placeholder;
}

void DeferredWebView::make()
{
    if (m_view)
        return;
    m_view = m_maker(m_parent);
    QWidget* view = m_view->widget();
    if (m_placeholder) {
        // The view takes the placeholder's place, size and rank among the area's widgets.
        view->setObjectName(m_placeholder->objectName());
        view->setGeometry(m_placeholder->geometry());
        view->stackUnder(m_placeholder);
        view->setVisible(!m_placeholder->isHidden());
        delete m_placeholder.data();
    }
    if (m_tilesSet)
        m_view->setTileSource(m_tiles);
    catchUp();
}

void DeferredWebView::catchUp()
{
    while (!m_steps.empty()) {
        const Step step = m_steps.front();
        m_steps.erase(m_steps.begin());
        switch (step.kind) {
        case Step::Kind::DisplaySettings:
            m_view->applyDisplaySettings();
            break;
        case Step::Kind::Navigate:
            m_view->navigate(step.text);
            break;
        case Step::Kind::Script:
            m_view->runScript(step.text);
            break;
        }
        // The view holds a complete blank page before anything else is shown in it; the rest waits,
        // without holding the window.
        if (step.kind == Step::Kind::Navigate && step.text == kBlank && !m_steps.empty() &&
            m_view->readyState() != 4) {
            QTimer::singleShot(10, &m_timers, [this] { catchUpAfterBlank(); });
            return;
        }
    }
    m_asked.clear();
    if (onCaughtUp && !m_toldCaughtUp) {
        m_toldCaughtUp = true;
        tellCaughtUp();
    }
}

void DeferredWebView::tellCaughtUp(int polls)
{
    // Only a mark: a page that takes longer than half a minute is not waited for.
    if (m_view->readyState() == 4)
        onCaughtUp();
    else if (polls < 3000)
        QTimer::singleShot(10, &m_timers, [this, polls] { tellCaughtUp(polls + 1); });
}

void DeferredWebView::catchUpAfterBlank()
{
    if (m_view->readyState() != 4) {
        QTimer::singleShot(10, &m_timers, [this] { catchUpAfterBlank(); });
        return;
    }
    const bool askedDirectly = m_blankLoading;
    m_blankLoading = false;
    if (!askedDirectly || !m_steps.empty())
        catchUp();
}

void DeferredWebView::applyDisplaySettings()
{
    if (direct())
        m_view->applyDisplaySettings();
    else
        m_steps.push_back({Step::Kind::DisplaySettings, QString()});
}

void DeferredWebView::navigate(const QString& address)
{
    if (direct()) {
        m_view->navigate(address);
        // What comes after a blank page waits for it to complete, as after make(); nobody waits here.
        if (address == kBlank && m_view->readyState() != 4) {
            m_blankLoading = true;
            QTimer::singleShot(10, &m_timers, [this] { catchUpAfterBlank(); });
        }
        return;
    }
    m_steps.push_back({Step::Kind::Navigate, address});
    m_asked = QUrl(address);
}

int DeferredWebView::readyState() const
{
    if (direct())
        return m_view->readyState();
    return m_view ? 1 : 0;
}

QUrl DeferredWebView::currentUrl() const
{
    if (direct())
        return m_view->currentUrl();
    if (!m_asked.isEmpty())
        return m_asked;
    return m_view ? m_view->currentUrl() : QUrl();
}

void DeferredWebView::setFirstElementValue(const QString& name, const QString& value)
{
    // Before the view has caught up there is no page of the service to fill.
    if (direct())
        m_view->setFirstElementValue(name, value);
}

void DeferredWebView::runScript(const QString& script)
{
    if (direct())
        m_view->runScript(script);
    else
        m_steps.push_back({Step::Kind::Script, script});
}

void DeferredWebView::setTileSource(TileSource* tiles)
{
    m_tiles = tiles;
    m_tilesSet = true;
    if (m_view)
        m_view->setTileSource(tiles);
}

bool DeferredWebView::showsPages() const
{
    // Until the view is made the pages are kept for it; a stand-in made then ignores them.
    return m_view ? m_view->showsPages() : true;
}
