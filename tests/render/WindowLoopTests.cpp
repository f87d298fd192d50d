#include <SDL.h>

#include <string>
#include <vector>

#include "RenderHarness.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SdlInputSource.h"
#include "engine/render/gl/WindowLoop.h"

using namespace Engine;
using namespace RenderTestSupport;

namespace {

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Writes down what each frame delivered, and plays the window's part by pushing SDL events.
class LoopScript : public Component {
public:
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void Update() override {
        Note("Update");
        // The test window starts hidden, so the loop starts paused: its first frame (frame 2)
        // delivers the pause, and no frame may run until the window is shown.
        if (Time::frameCount() == 2) PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
        if (Time::frameCount() == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void Note(const std::string& what) { seen.push_back(std::to_string(Time::frameCount()) + " " + what); }
    std::vector<std::string> seen;
};

class WindowLoopTest : public RenderTest {};

TEST_F(WindowLoopTest, HiddenItPausesShownItResumesAndClosingEndsItAfterTheCurrentFrame) {
    Application::SetTargetFrameRate(-1);
    Application::SetVSyncCount(0);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetClearColor(Color(1, 0, 0, 1));
    auto* script = GameObject::Create("Script")->AddComponent<LoopScript>();
    // Started before the loop, so that it hears the first frame's pause.
    Step();
    script->seen.clear();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(Time::frameCount(), 1);

    SdlInputSource input;
    WindowLoop loop(RenderHarness::Instance().window(), RenderHarness::Instance().renderer(), input);
    loop.Run();

    // Frame 2 delivers the pause, frame 3 follows the window being shown, and the quit polled
    // before frame 4 lets that frame finish and ends the loop.
    const std::vector<std::string> expected{"2 Focus(false)", "2 Pause(true)", "2 Update",
                                            "3 Pause(false)", "3 Update",      "4 Update"};
    EXPECT_EQ(script->seen, expected);
    EXPECT_EQ(Time::frameCount(), 4);

    // The frames drew through the installed renderer.
    Image image;
    RenderHarness::Instance().renderer().ReadPixels(image.rgba);
    EXPECT_EQ(image.rgba.at(0), 255);
    EXPECT_EQ(image.rgba.at(1), 0);
}

}  // namespace
