#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectLifetime.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

std::vector<std::string> g_calls;

class Updater : public Component {
public:
    explicit Updater(std::string tag) : _tag(std::move(tag)) {}
    void Update() override {
        g_calls.push_back(_tag + ".Update");
        // Runs once: taken out first, so that it is not destroyed while it runs.
        if (std::function<void()> once = std::exchange(onUpdate, nullptr)) once();
    }
    void LateUpdate() override { g_calls.push_back(_tag + ".LateUpdate"); }
    std::function<void()> onUpdate;

private:
    std::string _tag;
};

// Declares neither Update nor LateUpdate, but hears the application's pause and focus.
class PauseListener : public Component {
public:
    void OnApplicationPause(bool paused) override { g_calls.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { g_calls.push_back(focused ? "focused" : "unfocused"); }
};

class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
class DerivedFromUpdater : public Updater {
public:
    DerivedFromUpdater() : Updater("derived") {}
};

// The interface comes second, so a lookup by it needs the pointer moved.
class ITagged {
public:
    virtual ~ITagged() = default;
    virtual int Tag() const = 0;
};
class Tagged : public Component, public ITagged {
public:
    int Tag() const override { return 7; }
};
class MoreTagged final : public Tagged {};

static_assert(!Detail::OverridesUpdate<PauseListener>() && !Detail::OverridesLateUpdate<PauseListener>());
static_assert(Detail::OverridesUpdate<Updater>() && Detail::OverridesLateUpdate<Updater>());
static_assert(!Detail::OverridesUpdate<LateOnly>() && Detail::OverridesLateUpdate<LateOnly>());
static_assert(Detail::OverridesUpdate<DerivedFromUpdater>(), "an override further up the chain counts");

class PhaseListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    static std::size_t Listed(const ObjectLifetime::PhaseList& list) {
        std::size_t n = 0;
        for (Component* c : list.components) n += c != nullptr;
        return n;
    }
};

TEST_F(PhaseListTest, OnlyTypesWithTheirOwnMethodAreListedAndPauseStillReachesTheOthers) {
    const std::size_t updatesBefore = Listed(ObjectLifetime::UpdateList());
    const std::size_t latesBefore = Listed(ObjectLifetime::LateUpdateList());
    GameObject* go = GameObject::Create("a");
    go->AddComponent<PauseListener>();
    go->AddComponent<LateOnly>();
    go->AddComponent<Updater>("u");
    EXPECT_EQ(Listed(ObjectLifetime::UpdateList()), updatesBefore + 1);
    EXPECT_EQ(Listed(ObjectLifetime::LateUpdateList()), latesBefore + 2);

    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"u.Update", "late.LateUpdate", "u.LateUpdate"}));

    g_calls.clear();
    Application::SendApplicationPause(true);
    Application::SendApplicationFocus(false);
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"paused", "unfocused", "u.Update", "late.LateUpdate", "u.LateUpdate"}));
}

// Each case changes the middle one of three updaters (created a, b, c) between frames and lists
// the next frame's Update calls: it leaves and comes back in its creation-order place.
TEST_F(PhaseListTest, ActivityChangesKeepCreationOrder) {
    struct Case {
        const char* name;
        void (*leave)(GameObject* b, Updater* bu, GameObject* inactiveParent);
        void (*back)(GameObject* b, Updater* bu, GameObject* inactiveParent);
    };
    const Case cases[] = {
        {"SetActive", [](GameObject* b, Updater*, GameObject*) { b->SetActive(false); },
         [](GameObject* b, Updater*, GameObject*) { b->SetActive(true); }},
        {"SetEnabled", [](GameObject*, Updater* bu, GameObject*) { bu->SetEnabled(false); },
         [](GameObject*, Updater* bu, GameObject*) { bu->SetEnabled(true); }},
        {"SetParent", [](GameObject* b, Updater*, GameObject* p) { b->transform()->SetParent(p->transform()); },
         [](GameObject* b, Updater*, GameObject*) { b->transform()->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::ResetForTests();
        GameObject* parked = GameObject::Create("parked");
        parked->SetActive(false);
        GameObject::Create("a")->AddComponent<Updater>("a");
        GameObject* b = GameObject::Create("b");
        Updater* bu = b->AddComponent<Updater>("b");
        GameObject::Create("c")->AddComponent<Updater>("c");
        Application::RunFrame(1.0f / 60);

        c.leave(b, bu, parked);
        g_calls.clear();
        Application::RunFrame(1.0f / 60);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

        c.back(b, bu, parked);
        g_calls.clear();
        Application::RunFrame(1.0f / 60);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                     "b.LateUpdate", "c.LateUpdate"}));
    }
}

TEST_F(PhaseListTest, ChangesMadeDuringUpdateFollowTheSnapshotRule) {
    Updater* a = GameObject::Create("a")->AddComponent<Updater>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Updater>("b");
    Updater* c = GameObject::Create("c")->AddComponent<Updater>("c");
    Application::RunFrame(1.0f / 60);

    // a turns b off and c back on, and makes d: b is skipped, c (later in the list) still updates,
    // d waits for its Start in the next frame.
    c->SetEnabled(false);
    a->onUpdate = [&] {
        b->SetActive(false);
        c->SetEnabled(true);
        GameObject::Create("d")->AddComponent<Updater>("d");
    };
    g_calls.clear();
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

    // Destroyed during the frame: still updated until the end of it, gone from the next.
    a->onUpdate = [&] { Destroy(c->gameObject()); };
    g_calls.clear();
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "a.LateUpdate",
                                                 "c.LateUpdate", "d.LateUpdate"}));
    g_calls.clear();
    Application::RunFrame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
}

TEST_F(PhaseListTest, LookupsGiveTheSameAnswersAsDynamicCast) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<PauseListener>();
    MoreTagged* more = go->AddComponent<MoreTagged>();
    Tagged* tagged = go->AddComponent<Tagged>();
    // Asked twice: the second answer comes from what the first one worked out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(more));  // the first that is one
        EXPECT_EQ(go->GetComponent<MoreTagged>(), more);
        ITagged* byInterface = go->GetComponent<ITagged>();
        EXPECT_EQ(byInterface, dynamic_cast<ITagged*>(static_cast<Component*>(more)));
        EXPECT_EQ(byInterface->Tag(), 7);
        EXPECT_EQ(go->GetComponents<ITagged>(),
                  (std::vector<ITagged*>{static_cast<ITagged*>(more), static_cast<ITagged*>(tagged)}));
        EXPECT_EQ(go->GetComponent<LateOnly>(), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
        EXPECT_EQ(FindObjectOfType<PauseListener>(), go->GetComponent<PauseListener>());
    }
}

}  // namespace
