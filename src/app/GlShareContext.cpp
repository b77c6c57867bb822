#include "app/GlShareContext.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

QT_BEGIN_NAMESPACE
// QtGui's setter of the global share context, in no public header; Qt's own modules declare it so.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

void deleteGlShareContext()
{
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

} // namespace

void provideGlShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    // Gone with the application, before the window system it was made on; the web engine, started
    // later, ends first (post routines run newest first).
    qAddPostRoutine(deleteGlShareContext);
    // Qt::AA_ShareOpenGLContexts stays unset: Qt warns of it once the application runs, and it only
    // keeps the drawing of an OpenGL widget that moves to another window, which the web view never does.
    // The windows' own contexts, made from now on, share with this one all the same.
}
