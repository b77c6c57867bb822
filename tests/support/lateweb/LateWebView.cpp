// orvalog_late_web_view
// Starts as Orvalog does, without the web engine and without an OpenGL share context, then makes a web
// view the program's way (the module loaded on the first view) and waits for a blank page in it. Prints
// "ready" and ends with 0 when the engine view completed its page on a share context made with it;
// otherwise says on stderr what went wrong and ends with another code.
#include "app/WebViews.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QOpenGLContext>
#include <QWidget>
#include <cstdio>

namespace {
int fail(const char* why, int code)
{
    std::fprintf(stderr, "orvalog_late_web_view: %s\n", why);
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without this the view could ride on a context made at start, and nothing would show whether
    // the first view brings its own.
    if (QOpenGLContext::globalShareContext())
        return fail("a share context exists before any web view", 2);

    QWidget area;
    area.resize(400, 300);
    const std::unique_ptr<WebView> view = makeWebView(&area);
    if (!view->widget()->inherits("QWebEngineView"))
        return fail("the blank stand-in was made, not the engine view", 3);
    if (!QOpenGLContext::globalShareContext())
        return fail("the engine view was made without a share context", 4);
    area.show();
    view->navigate(QStringLiteral("about:blank"));
    const QDeadlineTimer deadline(30000);
    while (view->readyState() != 4 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (view->readyState() != 4)
        return fail("the blank page did not complete in 30 s", 5);
    std::puts("ready");
    return 0;
}
