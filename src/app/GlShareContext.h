#pragma once
// The OpenGL context that Qt WebEngine's contexts share with. Qt makes it when the application starts
// with Qt::AA_ShareOpenGLContexts, loading the GL driver (Mesa's and LLVM's libraries) for every run,
// the setup dialog's too; here it is made only when the first web view is about to be made.

/// Makes the global share context, unless one exists already.
/// Called before the web engine is loaded: the engine looks for the context as it loads and as it
/// starts, and without it Qt 6.4's engine dies at its start on a display that has OpenGL. A context
/// the driver refuses is still put in place, as Qt does itself: the engine then draws without the GPU.
/// Needs a QGuiApplication.
void provideGlShareContext();
