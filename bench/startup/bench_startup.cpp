// Start-up time of the real program, beside a minimal Qt dialog program, in the same run and on the
// same X server (a private Xvfb the benchmark starts, or $DISPLAY when Xvfb is missing).
//
//   bench_startup [rounds]          (default 7 rounds, at least 5; the medians are reported)
//
// Each round starts, in turn:
//   minimal   the minimal dialog program, until its dialog is mapped;
//   setup     orvalog, until its setup dialog is mapped;
//   preload   orvalog with Qt WebEngine loaded at start (LD_PRELOAD), as when the program linked it;
//   main      orvalog, until the setup dialog is mapped, then Return (its ok, on a prepared logbook
//             and station), then:
//               mapped   the main window is mapped;
//               usable   the main window has taken a key: Alt+O, sent as soon as it is mapped, has
//                        opened the Option menu (its pop-up is mapped);
//               made     the program says on its log (orvalog.startup) that it has made the web view;
//               loaded   ... and that the web view holds its page;
//               held     how long making the view held the window (keys typed then wait for it).
//             The main window's figures are counted from the ok, "held" excepted.
// "Mapped" is seen as the X server's MapNotify of a top-level window with the expected caption. The
// process is then killed; its CPU time (user + system) is read from wait4.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// The private X server, if one runs: a failed run stops it too, or it would outlive the benchmark
/// (and keep the benchmark's output pipe open for whoever reads it).
pid_t g_xvfb = 0;

[[noreturn]] void die(const std::string& why)
{
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    if (g_xvfb > 0) {
        ::kill(g_xvfb, SIGTERM);
        ::waitpid(g_xvfb, nullptr, 0);
    }
    std::exit(1);
}

/// A private Xvfb on the first free display (-displayfd); stopped at the end.
struct Xvfb {
    pid_t pid = 0;
    std::string display;
    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Read up to the line end; a signal may cut a read short.
        std::string number;
        char ch = 0;
        while (true) {
            const ssize_t n = ::read(fds[0], &ch, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || ch == '\n')
                break;
            number += ch;
        }
        ::close(fds[0]);
        if (number.empty())
            return false;
        display = ":" + number;
        g_xvfb = pid;
        return true;
    }
    ~Xvfb()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

/// Watches the X server for top-level windows being mapped and can press Return in one.
class Watcher {
public:
    explicit Watcher(const std::string& display)
    {
        int screenNumber = 0;
        m_c = xcb_connect(display.c_str(), &screenNumber);
        if (xcb_connection_has_error(m_c))
            die("cannot connect to the X server " + display);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        m_return = keycodeOf(0xff0d);
        m_o = keycodeOf('o');
        xcb_flush(m_c);
    }
    ~Watcher() { xcb_disconnect(m_c); }

    /// Waits until a window whose caption satisfies `wanted` is mapped; 0 after `seconds`.
    template <typename Want> xcb_window_t waitForMap(Want wanted, double seconds, std::string* caption)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                xcb_window_t found = 0;
                if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    const std::string name = nameOf(map->window);
                    if (wanted(name)) {
                        found = map->window;
                        *caption = name;
                    }
                }
                std::free(e);
                if (found)
                    return found;
            }
            if (xcb_connection_has_error(m_c))
                die("lost the X server");
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return 0;
    }

    /// Waits until any window other than `except` is mapped (a pop-up menu has no caption); 0 after
    /// `seconds`. Lines of `log` are read meanwhile, so that its writer never blocks on a full pipe.
    xcb_window_t waitForOtherMap(xcb_window_t except, double seconds, class LogReader& log);

    void pressReturn(xcb_window_t window) { press(window, m_return, 0); }
    void pressAltO(xcb_window_t window) { press(window, m_o, XCB_MOD_MASK_1); }

    void press(xcb_window_t window, xcb_keycode_t code, uint16_t state)
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t k{};
            k.response_type = type;
            k.detail = code;
            k.state = state;
            k.time = XCB_CURRENT_TIME;
            k.root = m_screen->root;
            k.event = window;
            k.child = XCB_NONE;
            k.same_screen = 1;
            xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&k));
        }
        xcb_flush(m_c);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        auto* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }
    std::string property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
    {
        auto* r = xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, name, type, 0, 256), nullptr);
        std::string s;
        if (r)
            s.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     size_t(xcb_get_property_value_length(r)));
        std::free(r);
        return s;
    }
    std::string nameOf(xcb_window_t w)
    {
        std::string s = property(w, m_netWmName, m_utf8);
        return s.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : s;
    }
    xcb_keycode_t keycodeOf(xcb_keysym_t sym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* r = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t code = 36; // Return on a PC keyboard
        if (r) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
            for (int i = 0; i < count * r->keysyms_per_keycode; ++i) {
                if (syms[i] == sym) {
                    code = xcb_keycode_t(setup->min_keycode + i / r->keysyms_per_keycode);
                    break;
                }
            }
        }
        std::free(r);
        return code;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_netWmName = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    xcb_keycode_t m_return = 36;
    xcb_keycode_t m_o = 32;
};

/// The lines a program writes on a pipe, each with the time it arrived.
class LogReader {
public:
    int fd = -1;
    /// Reads what is there without waiting; true while the pipe is open.
    bool drain()
    {
        if (fd < 0)
            return false;
        char chunk[4096];
        while (true) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0) {
                    ::close(fd);
                    fd = -1;
                }
                return fd >= 0;
            }
            m_pending.append(chunk, size_t(n));
            for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
                lines.push_back({m_pending.substr(0, end), Clock::now()});
                m_pending.erase(0, end + 1);
            }
        }
    }
    /// When a line holding `text` arrived; waits up to `seconds` for it.
    bool waitFor(const std::string& text, double seconds, Clock::time_point* at)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            drain();
            for (const auto& [line, when] : lines) {
                if (line.find(text) != std::string::npos) {
                    *at = when;
                    return true;
                }
            }
            if (fd < 0 || Clock::now() >= until)
                return false;
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        lines.clear();
        m_pending.clear();
    }
    std::vector<std::pair<std::string, Clock::time_point>> lines;

private:
    std::string m_pending;
};

xcb_window_t Watcher::waitForOtherMap(xcb_window_t except, double seconds, LogReader& log)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            xcb_window_t found = 0;
            if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (map->window != except)
                    found = map->window;
            }
            std::free(e);
            if (found)
                return found;
        }
        if (xcb_connection_has_error(m_c))
            die("lost the X server");
        log.drain();
        pollfd p[2] = {{xcb_get_file_descriptor(m_c), POLLIN, 0}, {log.fd, POLLIN, 0}};
        ::poll(p, log.fd >= 0 ? 2 : 1, 20);
    }
    return 0;
}

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

/// Starts `program`; with `log`, its standard error comes on a pipe read by `log`.
pid_t spawn(const std::string& program, const std::vector<std::pair<std::string, std::string>>& env,
            LogReader* log = nullptr)
{
    int fds[2] = {-1, -1};
    if (log && ::pipe(fds) != 0)
        die("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : env) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        // The programs' own chatter (Qt's and the web engine's logs) would bury the figures.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        if (log) {
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (log) {
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        log->fd = fds[0];
    }
    return pid;
}

double endAndCpuMs(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage use{};
    ::wait4(pid, &status, 0, &use);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool isSetup(const std::string& name)
{
    return name == "Orvalog - setup";
}

bool isMain(const std::string& name)
{
    return name.rfind("Orvalog - Ver.", 0) == 0;
}

/// A home of its own: the station and a logbook path stored, so that ok opens the main window at once.
void prepareHome(const QString& home, const QString& logbook)
{
    QDir().mkpath(home + QStringLiteral("/.config/Orvalog"));
    QFile ini(home + QStringLiteral("/.config/Orvalog/Orvalog.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        die("cannot write the settings of the benchmark's home");
    ini.write(
        "[Properties]\nMY_CALL=QQ0ORV\nMY_GRIDSQUARE=JN44VA\nMY_NAME=Bench\nInternetMode=0\nQrzEnabled=0\n"
        "db_HRLOG=" +
        logbook.toUtf8() + "\n");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return f.readLine().split(' ').mid(0, 3).join(' ').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    Xvfb xvfb;
    std::string display;
    if (xvfb.start())
        display = xvfb.display;
    else if (const char* d = std::getenv("DISPLAY"))
        display = d;
    else
        die("needs Xvfb or an X display");
    Watcher watcher(display);

    QTemporaryDir home;
    if (!home.isValid())
        die("no temporary folder");
    prepareHome(home.path(), home.filePath(QStringLiteral("logbook.sqlite")));
    const std::string homePath = home.path().toStdString();
    std::vector<std::pair<std::string, std::string>> env{{"DISPLAY", display},       {"HOME", homePath},
                                                         {"QT_QPA_PLATFORM", "xcb"}, {"XDG_CONFIG_HOME", ""},
                                                         {"XDG_DATA_HOME", ""},      {"LD_PRELOAD", ""}};
    // A root user (as in containers) gets the web engine only with its sandbox off.
    if (::geteuid() == 0)
        env.emplace_back("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // As when the program linked the web engine: loaded (and its libraries with it) before main().
    auto preloadEnv = env;
    for (auto& [name, value] : preloadEnv) {
        if (name == "LD_PRELOAD")
            value = ORVALOG_WEBENGINE_LIBRARY;
    }
    // The main window says on its log when it has made the web view and when the view holds its page.
    auto mainEnv = env;
    mainEnv.emplace_back("QT_LOGGING_RULES", "orvalog.startup.info=true");
    mainEnv.emplace_back("QT_MESSAGE_PATTERN", "%{category}: %{message}");

    const std::string loadBefore = loadAverage();
    const std::vector<std::string> order{"minimal", "setup", "preload", "main"};
    // The main window's marks, counted from the ok.
    const std::vector<std::string> marks{"mapped", "usable", "made", "loaded", "held"};
    std::map<std::string, std::vector<Sample>> samples;
    std::map<std::string, std::vector<double>> fromOk;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the disk cache and is not counted
        for (const std::string& what : order) {
            const bool minimal = what == "minimal";
            const bool main = what == "main";
            LogReader log;
            const auto t0 = Clock::now();
            const pid_t pid = spawn(minimal ? ORVALOG_MINIMAL_DIALOG : ORVALOG_PROGRAM,
                                    what == "preload" ? preloadEnv
                                    : main            ? mainEnv
                                                      : env,
                                    main ? &log : nullptr);
            std::string caption;
            xcb_window_t w =
                minimal ? watcher.waitForMap([](const std::string& n) { return n == "Minimal dialog"; }, 60,
                                             &caption)
                        : watcher.waitForMap(isSetup, 60, &caption);
            std::map<std::string, double> at;
            if (w && main) {
                auto ok = Clock::now();
                watcher.pressReturn(w);
                // A message on the way (the first run creates the logbook and says so) is answered too.
                auto mainOrMessage = [](const std::string& n) { return isMain(n) || n == "Orvalog"; };
                while ((w = watcher.waitForMap(mainOrMessage, 120, &caption)) && !isMain(caption)) {
                    watcher.pressReturn(w);
                    ok = Clock::now();
                }
                if (w) {
                    at["mapped"] = msSince(ok);
                    // The first key, as soon as the window is there: Alt+O opens the Option menu.
                    watcher.pressAltO(w);
                    if (!watcher.waitForOtherMap(w, 60, log))
                        die("the main window took no key in 60 s");
                    at["usable"] = msSince(ok);
                    Clock::time_point making, made, loaded;
                    if (!log.waitFor("orvalog.startup: making the web view", 120, &making) ||
                        !log.waitFor("orvalog.startup: web view made", 120, &made) ||
                        !log.waitFor("orvalog.startup: web view ready", 120, &loaded))
                        die("the main window never said that its web view was made and loaded");
                    at["made"] = std::chrono::duration<double, std::milli>(made - ok).count();
                    at["held"] = std::chrono::duration<double, std::milli>(made - making).count();
                    at["loaded"] = std::chrono::duration<double, std::milli>(loaded - ok).count();
                }
            }
            Sample s;
            s.wallMs = msSince(t0);
            s.cpuMs = endAndCpuMs(pid);
            log.close();
            if (!w)
                die("no window for '" + what + "' (is the program built, and the display usable?)");
            if (round > 0) {
                samples[what].push_back(s);
                for (const auto& [mark, ms] : at)
                    fromOk[mark].push_back(ms);
            }
        }
    }

    std::printf("Start-up on %s, median of %d rounds (load average before: %s, after: %s)\n", display.c_str(),
                rounds, loadBefore.c_str(), loadAverage().c_str());
    std::printf("  %-8s %10s %10s %9s %9s   (wall: start to the window's map, or to the last mark;"
                " cpu: user+system)\n",
                "run", "wall ms", "cpu ms", "wall x", "cpu x");
    std::map<std::string, Sample> med;
    for (const std::string& what : order) {
        std::vector<double> wall, cpu;
        for (const Sample& s : samples[what]) {
            wall.push_back(s.wallMs);
            cpu.push_back(s.cpuMs);
        }
        med[what] = {median(wall), median(cpu)};
    }
    for (const std::string& what : order) {
        std::printf("  %-8s %10.0f %10.0f %9.2f %9.2f\n", what.c_str(), med[what].wallMs, med[what].cpuMs,
                    med[what].wallMs / med["minimal"].wallMs, med[what].cpuMs / med["minimal"].cpuMs);
    }
    const double minimalMs = med["minimal"].wallMs;
    std::printf("Main window from the setup dialog's ok (x: against the minimal dialog's start)\n");
    std::printf("  %-8s %10s %9s %10s %10s\n", "mark", "median ms", "x", "min ms", "max ms");
    for (const std::string& mark : marks) {
        const std::vector<double>& v = fromOk[mark];
        std::printf("  %-8s %10.0f %9.2f %10.0f %10.0f\n", mark.c_str(), median(v), median(v) / minimalMs,
                    v.empty() ? 0 : *std::min_element(v.begin(), v.end()),
                    v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
    }
    std::printf("Goals: setup within 1.2x of minimal (wall); main window usable within 500 ms of ok and "
                "within 2x of minimal.\n");
    return 0;
}
