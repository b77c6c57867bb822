#pragma once
// The Platform of the running program, made of the real seams and owning them.

#include "seams/Platform.h"

#include <memory>

class QtPrompter;
class SystemClock;
class NetworkHttpGet;
class DesktopLauncher;
class ProcProcessEnder;
class AudioModuleBeeper;

struct RealPlatform {
    RealPlatform();
    ~RealPlatform();
    std::unique_ptr<QtPrompter> prompter;
    std::unique_ptr<SystemClock> clock;
    std::unique_ptr<NetworkHttpGet> http;
    std::unique_ptr<DesktopLauncher> launcher;
    std::unique_ptr<ProcProcessEnder> ender;
    std::unique_ptr<AudioModuleBeeper> beeper;
    Platform platform;
};

std::unique_ptr<RealPlatform> makeRealPlatform();
