/*
 * Builds the concrete seams, owns them through its unique_ptr members and lends plain pointers to
 * them through the Platform struct, so that struct is usable only while this object lives.
 */
#include "app/RealPlatform.h"

#include "app/ProcProcessEnder.h"
#include "app/QtPrompter.h"
#include "app/RealSeams.h"
#include "app/WebViews.h"

RealPlatform::RealPlatform()
    : prompter(std::make_unique<QtPrompter>()), clock(std::make_unique<SystemClock>()),
      http(std::make_unique<NetworkHttpGet>(15000,
                                            QStringLiteral("Orvalog/") + Deployment::fromBuild().version)),
      launcher(std::make_unique<DesktopLauncher>()), ender(std::make_unique<ProcProcessEnder>()),
      beeper(std::make_unique<AudioModuleBeeper>())
{
    platform.prompter = prompter.get();
    platform.clock = clock.get();
    platform.http = http.get();
    platform.launcher = launcher.get();
    platform.ender = ender.get();
    platform.beeper = beeper.get();
    platform.makeWebView = [](QWidget* parent) { return makeWebView(parent); };
    // The window is on screen and takes keys before the web engine starts.
    platform.webViewAfterShow = true;
}

// Defaulted here, where the seam types are complete: the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
RealPlatform::~RealPlatform() = default;

std::unique_ptr<RealPlatform> makeRealPlatform()
{
    return std::make_unique<RealPlatform>();
}
