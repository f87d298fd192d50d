// The game window as a player starts it: what only the window sets up, and the window's close
// button (the window manager's WM_DELETE_WINDOW message) ending the game cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "WindowSetup.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// Last: Xlib's macros (None, Bool, Status, ...) must not reach the engine's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using Engine::ManualClock;
using Engine::Random;
using Engine::Time;

namespace {

using WindowSetupTest = TestSupport::EngineTest;

std::vector<int> Draws() {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1 << 30));
    return draws;
}

// Each window run lays its own track: the seed comes from the clock, not from a constant.
TEST_F(WindowSetupTest, TheWindowSeedsTheRandomSourceFromTheClock) {
    const std::vector<int> fixed = Draws();  // the seed every run had before
    ManualClock clock(Time::UnixEpochTicks + 1'700'000'000LL * Time::TicksPerSecond);
    Time::SetClock(&clock);
    TulverminkRemaster::App::SeedRandomFromClock();
    const std::vector<int> first = Draws();
    clock.AdvanceSeconds(5);
    TulverminkRemaster::App::SeedRandomFromClock();
    const std::vector<int> later = Draws();
    clock.AdvanceSeconds(-5);
    TulverminkRemaster::App::SeedRandomFromClock();
    const std::vector<int> again = Draws();
    Time::SetClock(nullptr);

    Random::InitState(0);
    EXPECT_EQ(Draws(), fixed) << "the fixed seed of the tests and the simulation is unchanged";
    EXPECT_NE(first, fixed);
    EXPECT_NE(first, later);
    EXPECT_EQ(first, again);
}

// Other render tests open and close windows on the same display while this one walks the tree:
// a window that went away between the listing and the look is skipped, not a fatal X error
// (Xlib's default handler would end this process and leave the game running).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The top-level window of process `pid` that is on screen, or 0.
Window FindShownWindow(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &value) == Success &&
            value && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

// What the window manager sends when the player clicks the window's close button.
void SendDeleteWindow(Display* display, Window window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
}

// Waits for the child to end, at most `limit`; true with its wait status when it did.
bool WaitForExit(pid_t pid, std::chrono::seconds limit, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class WindowCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        _display = XOpenDisplay(nullptr);
        if (!_display) GTEST_SKIP() << "no X display: run the render tests under xvfb-run (scripts/test does)";
        XSetErrorHandler(&IgnoreXError);
    }
    void TearDown() override {
        if (_child > 0) {
            kill(_child, SIGKILL);
            int status = 0;
            waitpid(_child, &status, 0);
        }
        if (_display) XCloseDisplay(_display);
    }

    // Starts the game with a player data folder of its own.
    void StartGame() {
        const std::string dataHome = _data.Path().string();
        _child = fork();
        ASSERT_GE(_child, 0);
        if (_child == 0) {
            // The game never outlives a test that ended early.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            execl(TULVERMINK_GAME_EXE, TULVERMINK_GAME_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    Display* _display = nullptr;
    pid_t _child = -1;
    TestSupport::StorageTempFolder _data;
};

// The game turns the close message into a quit, whenever in the run it comes, and exits with 0.
TEST_F(WindowCloseTest, TheCloseButtonEndsTheGameCleanlyAfterSomeFrames) {
    // At once, and a while into the run.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(testing::Message() << "start " << attempt + 1);
        StartGame();
        if (HasFatalFailure()) return;
        // Generous limits: a sanitized build on a software renderer is slow to start.
        Window window = 0;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!window && std::chrono::steady_clock::now() < deadline) {
            ASSERT_NE(waitpid(_child, &status, WNOHANG), _child) << "the game ended before its window showed";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            window = FindShownWindow(_display, _child);
        }
        ASSERT_NE(window, 0u) << "the game's window did not show within a minute";
        // Let the run go on for a while, as a player's would.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 * attempt));

        SendDeleteWindow(_display, window);
        const bool ended = WaitForExit(_child, std::chrono::seconds(30), status);
        ASSERT_TRUE(ended) << "the game did not end within 30 s of the close message";
        _child = -1;
        ASSERT_TRUE(WIFEXITED(status)) << "the game did not exit normally (signal " << WTERMSIG(status) << ")";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
