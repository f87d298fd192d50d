// The window's renderer drawing a real run at 540 x 960 into its offscreen game screen: the run's
// services as start-up makes them on a temporary player data folder, the game scene, a fixed seed
// and fixed 1/60 s steps. Reports the cost per frame (update, render, both) over N warm frames
// against the 60 fps budget. Continues are taken with an ad, so the run goes on through deaths.
// It opens a hidden window, so it needs a display SDL can use (Xvfb will do), and draws with the GL
// that display gives: set LIBGL_ALWAYS_SOFTWARE=1 for Mesa's llvmpipe, which every developer and
// CI machine uses.
//
//   window_bench [--frames N] [--warmup N] [--seed N]
//
// Exits with status 1 when the window or the run cannot be set up, or when any error was logged
// or GL reported one. The times are only reported, never judged.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Gameplay/GameplayInitializer.h"
#include "Scenes/RunStartup.h"
#include "Services/Admob/AdmobService.h"
#include "engine/services/ads/AdSdk.h"
#include "StorageTempFolder.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"

using namespace Engine;
using namespace TulverminkRemaster;

// The system libraries SDL and Mesa load keep some allocations to the end of the process; only
// those are suppressed, by library, as for the screenshot tests.
extern "C" const char* __lsan_default_options() { return "suppressions=" TULVERMINK_LSAN_SUPPRESSIONS; }

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 1800;
    int warmup = 120;
    std::uint32_t seed = 20240601;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        auto next = [&]() -> long { return i + 1 < argc ? std::atol(argv[++i]) : 0; };
        if (!std::strcmp(argv[i], "--frames")) o.frames = static_cast<int>(next());
        else if (!std::strcmp(argv[i], "--warmup")) o.warmup = static_cast<int>(next());
        else if (!std::strcmp(argv[i], "--seed")) o.seed = static_cast<std::uint32_t>(next());
        else std::fprintf(stderr, "window_bench: unknown argument %s\n", argv[i]);
    }
    o.frames = std::max(1, o.frames);
    o.warmup = std::max(0, o.warmup);
    return o;
}

// Counts error lines and prints the first few.
class ErrorCounter : public ILogSink {
public:
    ErrorCounter() { Debug::AddSink(this); }
    ~ErrorCounter() override { Debug::RemoveSink(this); }
    void Write(LogLevel level, std::string_view text) override {
        if (level != LogLevel::Error) return;
        if (++errors <= 5) std::fprintf(stderr, "window_bench: error: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    long errors = 0;
};

// The render phase, timed: the renderer draws, and glFinish waits for the GL to finish drawing,
// since the driver would otherwise only queue the work.
GlRenderer* g_renderer = nullptr;
double g_renderMicros = 0;

void TimedRenderPhase() {
    const auto t0 = Clock::now();
    g_renderer->RenderFrame();
    glFinish();
    g_renderMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

bool Shown(const Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

struct Percentiles {
    double mean = 0, p50 = 0, p90 = 0, p99 = 0, max = 0;
};

Percentiles Summarise(std::vector<double> values) {
    Percentiles p;
    if (values.empty()) return p;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
    for (double v : values) p.mean += v;
    p.mean /= static_cast<double>(values.size());
    p.p50 = at(0.5);
    p.p90 = at(0.9);
    p.p99 = at(0.99);
    p.max = values.back();
    return p;
}

void Print(const char* name, const Percentiles& p, const char* tail) {
    std::printf("\"%s\": {\"mean\": %.2f, \"p50\": %.2f, \"p90\": %.2f, \"p99\": %.2f, \"max\": %.2f}%s", name,
                p.mean / 1000, p.p50 / 1000, p.p90 / 1000, p.p99 / 1000, p.max / 1000, tail);
}

int Run(const Options& opt) {
    ErrorCounter errors;
    Debug::SetConsoleEnabled(false);
    Application::ResetWorld();
    Random::InitState(opt.seed);
    RenderSettings::LoadAndInitialize();
    constexpr int kWidth = 540, kHeight = 960;
    Screen::SetSize(kWidth, kHeight);
    Canvas::SetReferenceSize({1080, 1920});

    // Never closed, as in the screenshot tests: closing unloads the GL driver, and LeakSanitizer
    // could then no longer tell the driver's own allocations (suppressed by library) from ours.
    static auto* windowKept = new GameWindow();
    GameWindow& window = *windowKept;
    if (!window.Open({"window bench", kWidth, kHeight, true, false})) {
        std::fprintf(stderr, "window_bench: no window or GL 3.3 core context; it needs a display, e.g. "
                             "xvfb-run -a -s \"-screen 0 1280x1024x24 -nolisten tcp\" window_bench\n");
        return 1;
    }
    static auto* rendererKept = new GlRenderer();
    GlRenderer& renderer = *rendererKept;
    if (!renderer.Initialize()) {
        std::fprintf(stderr, "window_bench: the renderer could not be set up\n");
        return 1;
    }
    g_renderer = &renderer;
    Application::AddPhaseHook(FramePhase::Render, &TimedRenderPhase);

    ScriptedInputSource input;
    Input::SetSource(&input);
    TestSupport::StorageTempFolder folder;
    int status = 0;
    {
        Scenes::RunStartup startup;
        std::string error;
        if (!startup.Start(folder.Path(), error, true)) {
            std::fprintf(stderr, "window_bench: the run could not be set up: %s\n", error.c_str());
            status = 1;
        } else {
            Scenes::GameScene scene = startup.BuildRun();
            Task<void> start = scene.initializer->Initialize();
            for (int i = 0; i < 60 && !start.IsCompleted(); ++i) Application::RunFrame(1.0f / 60.0f);
            if (!start.IsCompletedSuccessfully()) {
                std::fprintf(stderr, "window_bench: the run did not start\n");
                status = 1;
            }

            std::vector<double> frameCosts, updateCosts, renderCosts;
            frameCosts.reserve(static_cast<std::size_t>(opt.frames));
            updateCosts.reserve(static_cast<std::size_t>(opt.frames));
            renderCosts.reserve(static_cast<std::size_t>(opt.frames));
            int continues = 0, endedAt = -1, glErrors = 0;
            std::size_t maxDrawItems = 0;
            const int total = status == 0 ? opt.warmup + opt.frames : 0;
            for (int f = 0; f < total; ++f) {
                // The player takes every continue the run offers, by ad, until none is left.
                // The ad is closed at once; its callback comes in the next frame.
                if (auto* offer = UI::ContinuePanel::Instance();
                    Shown(offer) && !offer->HasDecided() && startup.Ads()->IsRewardedAdReady()) {
                    offer->OnContinueWithADButtonClicked();
                    Engine::Ads::AdSdkDriver::PressClose();
                    ++continues;
                }
                if (endedAt < 0 && Shown(UI::DeadPanel::Instance())) endedAt = f;

                g_renderMicros = 0;
                const auto t0 = Clock::now();
                Application::RunFrame(1.0f / 60.0f);
                const double cost = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                while (glGetError() != GL_NO_ERROR) ++glErrors;
                maxDrawItems = std::max(maxDrawItems, renderer.drawList().items.size());
                if (f < opt.warmup) continue;
                frameCosts.push_back(cost);
                renderCosts.push_back(g_renderMicros);
                updateCosts.push_back(cost - g_renderMicros);
            }

            if (status == 0) {
                constexpr double kBudgetMicros = 1e6 / 60.0;
                const auto over = std::count_if(frameCosts.begin(), frameCosts.end(),
                                                [](double c) { return c > kBudgetMicros; });
                const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
                std::printf("{\"frames\": %zu, \"warmup\": %d, \"size\": \"%dx%d\", \"gl_renderer\": \"%s\", ",
                            frameCosts.size(), opt.warmup, kWidth, kHeight, rendererName ? rendererName : "");
                Print("frame_ms", Summarise(frameCosts), ", ");
                Print("update_ms", Summarise(updateCosts), ", ");
                Print("render_ms", Summarise(renderCosts), ", ");
                std::printf("\"budget_ms\": %.2f, \"frames_over_budget\": %ld, \"max_draw_items\": %zu, "
                            "\"continues\": %d, \"run_ended_at_frame\": %d, \"gl_errors\": %d, \"errors\": %ld}\n",
                            kBudgetMicros / 1000, static_cast<long>(over), maxDrawItems, continues, endedAt, glErrors,
                            errors.errors);
                std::fflush(stdout);
                if (glErrors > 0 || errors.errors > 0) status = 1;
            }
        }
        Input::SetSource(nullptr);
        Application::RemovePhaseHook(FramePhase::Render, &TimedRenderPhase);
        // The world goes before the services it stands on, as at the window's close.
        Application::ResetWorld();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) { return Run(Parse(argc, argv)); }
