// The real `tarnel` as a shop PC starts it: a fresh home whose storage folder holds a warm catalog
// of 20,000 items and the sign-in, started until its panel is on the screen, a query typed into it
// and the list drawn. Reports the milliseconds from the start to the first visible window, and the
// process's resident memory with the panel drawn (VmRSS) and how many of its maps are LLVM's (a
// sign that OpenGL ran on the processor in it). Needs an X session with a window manager and a
// Secret Service (scripts/with-x11-session.sh, scripts/with-test-keyring.sh).
//
// With TARNEL_START_BENCH_WRAPPER set, `tarnel` is started under that program (given tarnel's path),
// once and with long waits: how scripts/startup-functions.sh profiles a start.
#include "BenchOnce.h"
#include "WarmCatalog.h"
#include "XTestKeys.h"

#include "core/planwright/PlanwrightAPI.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "core/storage/SecretServiceKeychain.h"
#include "support/TemporaryFolder.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace tarnel {
namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* planwright = "http://127.0.0.1:9";  // nothing listens: the sign-in stays offline

// The program `tarnel` is started under, or none.
const char* wrapper() { return std::getenv("TARNEL_START_BENCH_WRAPPER"); }

// A wait's limit: a profiler slows the start some fifty times.
double limit(double milliseconds) { return wrapper() != nullptr ? milliseconds * 50 : milliseconds; }

double millisecondsSince(Steady::time_point start)
{
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// The home of one start: XDG folders of its own, the warm catalog and the tour taken, and as many
// Square sales kept as claimed for quotes as `keptClaims` (a shop's claims the Planwright hasn't
// shown yet, each with a Square payment id and a Books quote id of their real lengths).
struct FreshHome {
    testing::TemporaryFolder folder;

    explicit FreshHome(int keptClaims = 0)
    {
        for (const char* name : {"config", "data", "cache", "run"})
            std::filesystem::create_directories(folder.path() / name);
        ::chmod((folder.path() / "run").c_str(), 0700);
        JsonFileDefaultsStore defaults(folder.path() / "config" / AppStorageIdentity::directory() / "defaults.json");
        const std::filesystem::path storage = folder.path() / "data" / AppStorageIdentity::directory();
        bench::saveWarmCatalog(defaults, storage, Clock::system(), {}, true);
        if (keptClaims == 0) return;
        std::string claims = R"({"100":[)";
        for (int claim = 0; claim < keptClaims; ++claim) {
            const std::string number = std::to_string(100'000 + claim);
            claims += std::string(claim == 0 ? "" : ",") + R"({"paymentId":"bQx7Kd2mW9pLr4T)" + number +
                      R"(","quoteId":"4630000000000)" + number + R"(","amount":)" + std::to_string(10'000 + claim) +
                      R"(,"currency":"USD","kind":"quote","claimedOn":"2026-12-31"})";
        }
        std::ofstream(storage / "quote-claims-v1.json", std::ios::binary) << claims << "]}";
    }

    std::vector<std::string> environment() const
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable(*entry);
            const std::string name = variable.substr(0, variable.find('='));
            // The application's own choice of a renderer and platform is what is measured.
            static const std::array<std::string_view, 10> replaced{"HOME",
                                                                   "XDG_CONFIG_HOME",
                                                                   "XDG_DATA_HOME",
                                                                   "XDG_CACHE_HOME",
                                                                   "XDG_RUNTIME_DIR",
                                                                   "QT_QUICK_BACKEND",
                                                                   "QSG_RHI_BACKEND",
                                                                   "QT_QPA_PLATFORM",
                                                                   "TARNEL_BENCH_ONCE",
                                                                   PlanwrightAPI::localServerVariable};
            if (std::ranges::find(replaced, name) == replaced.end()) variables.push_back(variable);
        }
        const auto& path = folder.path();
        variables.push_back("HOME=" + path.string());
        variables.push_back("XDG_CONFIG_HOME=" + (path / "config").string());
        variables.push_back("XDG_DATA_HOME=" + (path / "data").string());
        variables.push_back("XDG_CACHE_HOME=" + (path / "cache").string());
        variables.push_back("XDG_RUNTIME_DIR=" + (path / "run").string());
        variables.push_back(std::string(PlanwrightAPI::localServerVariable) + "=" + planwright);
        return variables;
    }
};

// The stored sign-in on the session's Secret Service, removed again after the benchmark.
struct StoredSignIn {
    SecretServiceKeychain keychain{AppStorageIdentity::keychainService()};
    PlanwrightCredentialStore store{keychain};
    StoredSignIn()
    {
        store.save(PlanwrightConnection{planwright, "refresh", "access", Clock::system().now().advanced(3600.0), true,
                                        true, true, true, true, true});
    }
    ~StoredSignIn() { store.deleteItem(); }
    StoredSignIn(const StoredSignIn&) = delete;
    StoredSignIn& operator=(const StoredSignIn&) = delete;
};

// One started `tarnel`, ended (SIGTERM, then SIGKILL) when it goes.
class StartedTarnel {
public:
    explicit StartedTarnel(const FreshHome& home)
    {
        const std::vector<std::string> variables = home.environment();
        std::vector<char*> environment;
        for (const std::string& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        const char* program = wrapper() != nullptr ? wrapper() : TARNEL_EXECUTABLE;
        std::vector<char*> arguments{const_cast<char*>(program)};
        if (wrapper() != nullptr) arguments.push_back(const_cast<char*>(TARNEL_EXECUTABLE));
        arguments.push_back(nullptr);
        if (::posix_spawn(&pid_, program, nullptr, nullptr, arguments.data(), environment.data()) != 0) pid_ = -1;
    }
    ~StartedTarnel()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto start = Steady::now();
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (millisecondsSince(start) > limit(5000)) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    StartedTarnel(const StartedTarnel&) = delete;
    StartedTarnel& operator=(const StartedTarnel&) = delete;

    pid_t pid() const { return pid_; }

    // A line's number of kB from /proc/<pid>/status, in MB.
    double statusMegabytes(const char* field) const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
        }
        return 0;
    }

    int mapsNaming(const char* library) const
    {
        std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
        int count = 0;
        for (std::string line; std::getline(maps, line);) count += line.find(library) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    pid_t pid_ = -1;
};

// The screen as another program sees it: the windows of a process mapped, and their pictures.
class Screen {
public:
    Screen() : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr) return;
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XFlush(display_);
    }
    ~Screen()
    {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* display() const { return display_; }

    // Waits until a window of `pid` is mapped and shows more than one colour (drawn, not only
    // cleared); nothing when none is within `limitMs`.
    std::optional<Window> waitForDrawnWindow(pid_t pid, double limitMs)
    {
        const auto start = Steady::now();
        std::optional<Window> mapped;
        while (millisecondsSince(start) < limitMs) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && !mapped) mapped = windowOf(event.xmap.window, pid);
            }
            if (mapped && isDrawn(*mapped)) return mapped;
            pollFor(mapped ? 2 : 20);
        }
        return std::nullopt;
    }

    // The window's picture, empty when it cannot be read.
    std::vector<unsigned long> picture(Window window) const
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        std::vector<unsigned long> pixels;
        pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height) / 16);
        for (int y = 0; y < attributes.height; y += 4) {
            for (int x = 0; x < attributes.width; x += 4) pixels.push_back(XGetPixel(image, x, y));
        }
        XDestroyImage(image);
        return pixels;
    }

    // Waits until the window's picture differs from `before` and then holds still for `stillMs`.
    bool waitForRedrawn(Window window, const std::vector<unsigned long>& before, double limitMs, double stillMs)
    {
        const auto start = Steady::now();
        std::vector<unsigned long> last = before;
        auto lastChange = Steady::now();
        bool changed = false;
        while (millisecondsSince(start) < limitMs) {
            std::vector<unsigned long> now = picture(window);
            if (now != last) {
                changed = changed || now != before;
                last = std::move(now);
                lastChange = Steady::now();
            } else if (changed && millisecondsSince(lastChange) >= stillMs) {
                return true;
            }
            pollFor(10);
        }
        return false;
    }

    void pressKey(KeySym symbol) { bench::pressKeys(display_, {symbol}); }

    void typeText(Window window, const std::string& text)
    {
        // The panel takes the focus when it shows; a window manager that did not give it is
        // clicked into, as a person would.
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display_, &focused, &revert);
        if (focused != window) XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        for (const char character : text) {
            const KeySym symbol = character == ' ' ? XK_space : XStringToKeysym(std::string(1, character).c_str());
            bench::pressKeys(display_, {symbol});
        }
    }

private:
    bool isDrawn(Window window) const
    {
        const std::vector<unsigned long> pixels = picture(window);
        return std::ranges::any_of(pixels, [&](unsigned long pixel) { return pixel != pixels.front(); });
    }

    // The window of `pid` at or under `window` (a window manager's frame holds the client's).
    std::optional<Window> windowOf(Window window, pid_t pid) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            const bool ours = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
            if (ours) return window;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &childCount) == 0) return std::nullopt;
        std::optional<Window> found;
        for (unsigned int index = 0; index < childCount && !found; ++index) found = windowOf(children[index], pid);
        if (children != nullptr) XFree(children);
        return found;
    }

    void pollFor(int milliseconds) const
    {
        pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&descriptor, 1, milliseconds);
    }

    Display* display_;
    Atom pidAtom_ = None;
};

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Start to the first visible window (the iteration's time), then a query typed and the list drawn,
// and `searches` more (each a key that changes the query, to its list drawn) before the resident
// memory is read; the counters are medians over the iterations.
void startToPanelAndMemory(benchmark::State& state, int keptClaims, int searches)
{
    Screen screen;
    if (screen.display() == nullptr) {
        state.SkipWithError("no X display: run under scripts/with-x11-session.sh");
        return;
    }
    // A keyring started just before may take a moment to answer on the bus.
    std::optional<StoredSignIn> signIn;
    for (const auto start = Steady::now(); !signIn && millisecondsSince(start) < 10'000;) {
        try {
            signIn.emplace();
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!signIn) {
        state.SkipWithError("the sign-in could not be stored: no Secret Service (scripts/with-test-keyring.sh)");
        return;
    }
    std::vector<double> windows;
    std::vector<double> resident;
    std::vector<double> llvmMaps;
    for (auto _ : state) {
        state.PauseTiming();
        const FreshHome home(keptClaims);
        state.ResumeTiming();
        const auto start = Steady::now();
        const StartedTarnel tarnel(home);
        const std::optional<Window> window =
            tarnel.pid() > 0 ? screen.waitForDrawnWindow(tarnel.pid(), limit(20'000)) : std::nullopt;
        const double shownAfter = millisecondsSince(start);
        if (!window) {
            state.SkipWithError("tarnel showed no window within 20 seconds");
            break;
        }
        state.SetIterationTime(shownAfter / 1000.0);
        windows.push_back(shownAfter);
        // The window's first picture may still be filling in: the query is typed into the settled panel.
        const std::vector<unsigned long> first = screen.picture(*window);
        screen.waitForRedrawn(*window, first, limit(3000), limit(300));
        const std::vector<unsigned long> before = screen.picture(*window);
        screen.typeText(*window, "cabinet 21");
        if (!screen.waitForRedrawn(*window, before, limit(10'000), limit(300))) {
            state.SkipWithError("the panel was not drawn again after the query");
            break;
        }
        bool searched = true;
        for (int search = 0; search < searches && searched; ++search) {
            const std::vector<unsigned long> shown = screen.picture(*window);
            screen.pressKey(search % 2 == 0 ? XK_BackSpace : XK_1);
            searched = screen.waitForRedrawn(*window, shown, limit(10'000), limit(300));
        }
        if (!searched) {
            state.SkipWithError("the panel was not drawn again after a search");
            break;
        }
        resident.push_back(tarnel.statusMegabytes("VmRSS:"));
        llvmMaps.push_back(tarnel.mapsNaming("libLLVM"));
    }
    state.counters["window_ms_median"] = median(windows);
    state.counters["resident_MB_median"] = median(resident);
    state.counters["resident_MB_max"] = resident.empty() ? 0 : *std::ranges::max_element(resident);
    state.counters["libLLVM_maps"] = llvmMaps.empty() ? 0 : *std::ranges::max_element(llvmMaps);
    state.counters["items"] = bench::catalogSize;
}

void StartToPanelAndMemory(benchmark::State& state) { startToPanelAndMemory(state, 0, 0); }
BENCHMARK(StartToPanelAndMemory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(wrapper() != nullptr ? 1 : bench::iterations(7));

// The same with 5,000 claims kept on this computer and ten searches after the first: what reading
// the kept file costs the shown panel once it is read (goal: within 115 MB resident).
void StartToPanelAndMemoryWithKeptClaims(benchmark::State& state)
{
    startToPanelAndMemory(state, 5000, 10);
    state.counters["kept_claims"] = 5000;
}
BENCHMARK(StartToPanelAndMemoryWithKeptClaims)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(wrapper() != nullptr ? 1 : bench::iterations(7));

}  // namespace
}  // namespace tarnel
