/*
 * Drives components through engine frames and checks which callbacks run, in what order and at
 * which moment. Recorder writes "tag.Callback" to the shared list g_calls, which SetUp empties for
 * each test. Most tests act on objects between frames, run frames with Step or
 * Application::RunFrame, and then look at the list. The timing they rely on is that Awake and
 * OnEnable run inside the call that adds or activates, Start waits for a frame, and destruction
 * waits for the end of one.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Kept outside the components so that their last entries, OnDestroy among them, can still be read
// when the recorder itself is gone.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(_tag + ".Start"); }
    void Update() override { g_calls.push_back(_tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Thrower : public Component {
public:
    // Throws in each frame it is updated, which shows whether the frame loop carries on with the
    // other components.
    void Update() override { throw std::runtime_error("boom in update"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so neither an earlier test nor the set-up itself can
        // leave entries behind.
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksFollowTheDocumentedOrder) {
    struct Row {
        const char* action;
        std::vector<std::string> expected;
    };
    GameObject* go = GameObject::Create("a");
    // Assigned by the first row and captured by reference in later ones, so the rows work only in
    // the order given.
    Recorder* r = nullptr;
    // Each row pairs an action with exactly the calls it must add. Start appears once: disabling
    // and enabling again, on the component or on its object, does not repeat it. Destroy by itself
    // records nothing, and the next frame still runs Update and LateUpdate before OnDisable and
    // OnDestroy.
    const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> rows = {
        {[&] { r = go->AddComponent<Recorder>("r"); }, {"r.Awake", "r.OnEnable"}},
        {[&] { Application::RunFrame(1 / 60.f); }, {"r.Start", "r.Update", "r.LateUpdate"}},
        {[&] { Application::RunFrame(1 / 60.f); }, {"r.Update", "r.LateUpdate"}},
        {[&] { r->SetEnabled(false); Application::RunFrame(1 / 60.f); }, {"r.OnDisable"}},
        {[&] { r->SetEnabled(true); }, {"r.OnEnable"}},
        {[&] { go->SetActive(false); Application::RunFrame(1 / 60.f); }, {"r.OnDisable"}},
        {[&] { go->SetActive(true); Application::RunFrame(1 / 60.f); }, {"r.OnEnable", "r.Update", "r.LateUpdate"}},
        {[&] { Destroy(go); }, {}},
        {[&] { Application::RunFrame(1 / 60.f); }, {"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        {[&] { Application::RunFrame(1 / 60.f); }, {}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Emptied before each action, so a row is compared with its own calls and not with those
        // of the rows before it.
        g_calls.clear();
        rows[i].first();
        EXPECT_EQ(g_calls, rows[i].second) << "row " << i;
    }
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>("r");
    // Two full frames show that not even Awake runs while the object is inactive.
    Step(2);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Keeps the second frame from creating another object, whose Awake and OnEnable would end
        // up in the expected list.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // The new recorder wakes and is enabled inside this call, in the middle of the update
            // pass, but its Start and Update are held back to the next frame.
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Step();  // Spawner starts and updates, creating "late"
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndOthersStillRun) {
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>("r");
    Step();
    EXPECT_EQ(log.Count("boom in update"), 1);
    // Counts errors of whatever text, so the exception must be logged once and cause no further
    // errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterEndOfFrame) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>("r");
    // From the Step below on, go and r must not be used any more; only the Refs can still be asked
    // about the destroyed objects.
    Ref<Recorder> ref = r;
    Ref<GameObject> goRef = go;
    Destroy(go);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_TRUE(go->IsMarkedForDestroy());
    Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Going through an empty Ref throws instead of following a dead pointer. The cast to void
    // drops a result nobody needs.
    EXPECT_THROW((void)ref->HasStarted(), std::logic_error);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef = child;
    Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    // Only the parent was passed to Destroy, so this entry shows that the child goes through its
    // own callbacks too.
    EXPECT_EQ(g_calls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>("r");
    Ref<Recorder> ref = r;
    Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    // The object outlives its component, so go is still valid here, and the lookup no longer
    // offers the destroyed recorder.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(LifecycleTest, LookupsFindComponentsOnTheRightObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    Recorder* r = child->AddComponent<Recorder>("r");
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    child->SetActive(false);
    // An inactive child is passed over unless the argument true asks for it; FindObjectOfType
    // passes it over as well.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    child->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "unpause"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    };
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Step();
    // The first pair is sent as focus then pause, the second as pause then focus. Messages
    // delivered grouped by kind, not in the order sent, would get one of the two pairs wrong.
    Application::SendApplicationFocus(false);
    Application::SendApplicationPause(true);
    EXPECT_TRUE(l->got.empty());  // delivered at the start of the next frame
    Step();
    Application::SendApplicationPause(false);
    Application::SendApplicationFocus(true);
    Step();
    EXPECT_EQ(l->got, (std::vector<std::string>{"blur", "pause", "unpause", "focus"}));
}

}  // namespace
