/*
 * Gives the UI tests their fixture: a world with an EventSystem, a scripted touch source and
 * helpers that build canvases, images, buttons and sliders from plain rects. A test builds its
 * objects, scripts touches in `input` by frame number, then calls Step so that those frames run. A
 * derived fixture that overrides SetUp must call UITest::SetUp first, because that prepares the
 * world in which it makes its objects.
 */
#pragma once
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITree.h"

namespace UITestSupport {

// Compares the four values one by one and puts both rects in the failure message. A NaN fails,
// since its comparison is false.
inline testing::AssertionResult SameRect(const Engine::Rect& actual, const Engine::Rect& expected,
                                         float tolerance = 1e-3f) {
    const bool near = std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
                      std::abs(actual.width - expected.width) <= tolerance &&
                      std::abs(actual.height - expected.height) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

// A world with an event system and scripted touches; UI objects are made with their screen rect
// given directly (anchored and pivoted at the parent's lower-left corner).
class UITest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Input::SetSource(&input);
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    static Engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto* canvas = Engine::RectTransform::CreateObject(name)->gameObject()->AddComponent<Engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        return canvas;
    }
    // Lets a parent be given as any component on the object, such as a Canvas or a Button.
    static Engine::RectTransform* RectOf(Engine::Component* c) {
        return c->gameObject()->GetComponent<Engine::RectTransform>();
    }
    // `r` is relative to the parent's lower-left corner: the screen rect under a full-screen parent.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::Component* parent, Engine::Rect r) {
        auto* rt = Engine::RectTransform::CreateObject(name, RectOf(parent));
        // With both anchors in one point the size delta is the size itself.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return rt;
    }
    static Engine::Image* MakeImage(const std::string& name, Engine::Component* parent, Engine::Rect r) {
        return MakeRect(name, parent, r)->gameObject()->AddComponent<Engine::Image>();
    }
    // The image on the same object gives the button an area that a raycast can hit.
    static Engine::Button* MakeButton(const std::string& name, Engine::Component* parent, Engine::Rect r) {
        Engine::Image* image = MakeImage(name, parent, r);
        return image->gameObject()->AddComponent<Engine::Button>();
    }
    static Engine::Slider* MakeSlider(const std::string& name, Engine::Component* parent, Engine::Rect r, float min,
                                      float max, bool wholeNumbers = false) {
        Engine::Image* image = MakeImage(name, parent, r);
        auto* slider = image->gameObject()->AddComponent<Engine::Slider>();
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        slider->SetWholeNumbers(wholeNumbers);
        // Set last, once the range and the rounding that limit it are in place.
        slider->SetValueWithoutNotify(min);
        return slider;
    }
    static std::string NameOf(const Engine::Component* c) { return c ? c->gameObject()->name() : "(none)"; }

    // A finger down at `down` in the next frame and up at `up` in the frame after; both frames run.
    void Tap(Engine::Vector2 down, Engine::Vector2 up) {
        // Frame numbers are absolute, so the count is read at each tap: with the count at 7 the
        // finger goes down in frame 8 and up in frame 9.
        const std::int64_t frame = Engine::Time::frameCount() + 1;
        input.TouchDown(frame, down).TouchUp(frame + 1, up);
        Step(2);
    }
    void Tap(Engine::Vector2 at) { Tap(at, at); }

    // The source handed to Input in SetUp; touches can be added many frames ahead.
    Engine::ScriptedInputSource input;
    Engine::EventSystem* events = nullptr;
};

}  // namespace UITestSupport
