// The fake backend for playing by hand: serves the game's endpoint table on 127.0.0.1.
//
//   tulvermink-fake-backend [--port N] [--faults FILE]
//
// Point assets/settings/BackendSettings.json's `_backendURL` at the address it prints, and set
// it back to "" afterwards. A fault file has lines "<seconds> <action> [arguments]" in wall
// seconds since start: down, up, fault <path> status <code> [body] | body <text> | wrongtypes |
// delay <ms> | cut | drop. "#" starts a comment.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "FakeBackend.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

}  // namespace

int main(int argc, char** argv) {
    int port = 8787;
    std::string faultsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--faults" && i + 1 < argc) {
            faultsFile = argv[++i];
        } else {
            std::fprintf(stderr, "tulvermink-fake-backend: bad argument %s\n", a.c_str());
            return 2;
        }
    }
    std::vector<TestSupport::FakeBackend::ScriptLine> faults;
    std::string error;
    if (!faultsFile.empty() && !TestSupport::FakeBackend::LoadScript(faultsFile, faults, error)) {
        std::fprintf(stderr, "tulvermink-fake-backend: %s\n", error.c_str());
        return 2;
    }
    TestSupport::FakeBackend fake;
    if (!fake.Start(port)) {
        std::fprintf(stderr, "tulvermink-fake-backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::printf("%s\n", fake.BaseUrl().c_str());
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    std::size_t next = 0, logged = 0;
    while (!g_stop) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (; next < faults.size() && faults[next].seconds <= now; ++next)
            if (!fake.ApplyScriptAction(faults[next].words, error)) std::fprintf(stderr, "%s\n", error.c_str());
        // One line per request, without its body.
        const auto requests = fake.Requests();
        for (; logged < requests.size(); ++logged)
            std::printf("%s %s\n", requests[logged].method.c_str(), requests[logged].path.c_str());
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fake.Stop();
    return 0;
}
