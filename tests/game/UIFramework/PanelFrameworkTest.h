#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "PanelTestSupport.h"
#include "UI/IPanelDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIManagers/UIManager.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PanelFrameworkTests {

struct TestRecord {
    std::string title;
};

class TestDummyGenerator : public TulverminkRemaster::UI::IPanelDataGenerator<TestRecord> {
public:
    TestRecord GenerateData() override { return {"dummy"}; }
};

// What the panels and the tests' callbacks saw, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::string ParentName(const Engine::Component* c) {
    const Engine::Transform* p = c->transform()->parent();
    return p ? p->gameObject()->name() : "(root)";
}

// A panel of the usual pattern: one button wired in Initialize, every hook written to the
// journal with the panel's state at that moment. N makes distinct singleton types.
template <int N>
class TestPanel : public TulverminkRemaster::UI::UIPanelSingleton<TestPanel<N>, TestRecord> {
public:
    using DummyDataGenerator = TestDummyGenerator;

    TulverminkRemaster::UI::IUIPanelAnimation* OpenCloseAnimation() override {
        return animation ? animation : &_noAnimation;
    }
    void Initialize() override {
        TulverminkRemaster::UI::UIPanelSingleton<TestPanel<N>, TestRecord>::Initialize();
        if (button) {
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener(*this, [this] { ++clicks; });
        }
    }
    void InitializeScreen(const TestRecord& record) override {
        Write("InitializeScreen(" + record.title + ")");
    }
    void ScreenOpening() override { Write("ScreenOpening"); }
    void ScreenOpened() override { Write("ScreenOpened"); }
    void ScreenClosing() override { Write("ScreenClosing"); }
    void ScreenClosed() override { Write("ScreenClosed"); }

    // "<what> under <parent> active=<0|1> interactable=<0|1>"
    void Write(const std::string& what) const { Journal().push_back(what + " " + State()); }
    std::string State() const {
        std::ostringstream s;
        s << "under " << ParentName(this) << " active=" << this->gameObject()->activeSelf()
          << " interactable=" << (button ? button->interactable() : false);
        return s.str();
    }

    TulverminkRemaster::UI::IUIPanelAnimation* animation = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;

private:
    TulverminkRemaster::UI::UINoAnimation _noAnimation;
};

class TestUIManager : public TulverminkRemaster::UI::UIManager {};

// A canvas with an event system, a manager with its five parents, an "Authored" rect where the
// panels are made, and a three-frame animation on an object that stays active.
class PanelFrameworkTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = Engine::RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        manager = canvas->gameObject()->AddComponent<TestUIManager>();
        parents = TestSupport::MakeManagerParents(*manager, canvas);
        authored = TestSupport::MakeFullScreenRect("Authored", canvas);
        slow = Engine::GameObject::Create("Animations")->AddComponent<TestSupport::FramesPanelAnimation>(3);
    }
    void TearDown() override {
        Journal().clear();
        EngineTest::TearDown();
    }

    // A 500 x 600 panel at (12, -34) from the centre of `parent` (Authored when null), with a
    // 200 x 100 button in its middle.
    template <int N>
    TestPanel<N>* MakePanel(const std::string& name, Engine::RectTransform* parent = nullptr) {
        auto* rect = Engine::RectTransform::CreateObject(name, parent ? parent : authored);
        rect->SetAnchoredPosition({12, -34});
        rect->SetSizeDelta({500, 600});
        rect->gameObject()->AddComponent<Engine::Image>();
        auto* panel = rect->gameObject()->template AddComponent<TestPanel<N>>();
        panel->button = MakeButton(name + "Button", rect);
        return panel;
    }
    static Engine::Button* MakeButton(const std::string& name, Engine::RectTransform* parent) {
        auto* rect = Engine::RectTransform::CreateObject(name, parent);
        rect->SetSizeDelta({200, 100});
        rect->gameObject()->AddComponent<Engine::Image>();
        return rect->gameObject()->AddComponent<Engine::Button>();
    }
    static bool ClickThroughHitTest(Engine::Button& button) { return Engine::EventSystem::current()->Click(button); }

    Engine::RectTransform* canvas = nullptr;
    TestUIManager* manager = nullptr;
    TestSupport::ManagerParents parents{};
    Engine::RectTransform* authored = nullptr;
    TestSupport::FramesPanelAnimation* slow = nullptr;
};

}  // namespace PanelFrameworkTests
