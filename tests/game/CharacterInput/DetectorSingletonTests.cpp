/*
 * Checks that each detector type keeps one registered instance, and that initializing the tap
 * detector again restarts its clock. The first test adds a rival for each type, then destroys the
 * original detectors and registers fresh ones. The second runs one touch script twice, with and
 * without the extra Initialize.
 */
#include <string>

#include "InputTestSupport.h"

using namespace InputTests;

namespace {

constexpr const char* kDuplicate =
    "Assigning different object while there is a still singleton object!, It is aborted!";

class DetectorSingletonTest : public InputTest {};

TEST_F(DetectorSingletonTest, ASecondDetectorLogsTheErrorAndDestroysItsOwnObject) {
    // Captureless lambdas convert to these plain function pointers, so one loop can serve two
    // unrelated detector classes through the common Component base.
    struct Row {
        std::string name;
        void (*make)(Engine::GameObject*);
        bool (*isRegistered)(const Engine::Component*);
        Engine::Component* (*registered)();
    };
    const Row rows[] = {
        {"swipe", [](Engine::GameObject* o) { o->AddComponent<SwipeDetector>()->Initialize(); },
         [](const Engine::Component* c) { return SwipeDetector::Instance() == c; },
         [] { return static_cast<Engine::Component*>(SwipeDetector::Instance()); }},
        {"double tap", [](Engine::GameObject* o) { o->AddComponent<DoubleTapDetector>()->Initialize(); },
         [](const Engine::Component* c) { return DoubleTapDetector::Instance() == c; },
         [] { return static_cast<Engine::Component*>(DoubleTapDetector::Instance()); }},
    };
    // Both detectors sit on this one object, so destroying it later empties both registrations. It
    // is fetched now, while the instance is sure to exist.
    Engine::GameObject* detectors = SwipeDetector::Instance()->gameObject();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        Engine::Component* first = row.registered();
        ASSERT_NE(first, nullptr);
        Engine::GameObject* second = Engine::GameObject::Create("Second");
        // The raw pointer would dangle once the object is destroyed, so its fate is asked through
        // the Ref.
        const Engine::Ref<Engine::GameObject> secondRef(second);
        row.make(second);
        EXPECT_EQ(log.Count(kDuplicate), 1);
        // Together with the count above, this shows that the duplicate message is the only error
        // logged.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        Step();
        EXPECT_FALSE(secondRef.IsAlive());
        EXPECT_TRUE(row.isRegistered(first));
    }

    // Detectors destroyed with their scene count as none: the next ones register quietly.
    Engine::Destroy(detectors);
    Step();
    log.Clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.registered(), nullptr);
        Engine::GameObject* next = Engine::GameObject::Create("Next");
        row.make(next);
        ASSERT_NE(row.registered(), nullptr);
        EXPECT_EQ(row.registered()->gameObject(), next);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(DetectorSingletonTest, InitializeRestartsTheTapClock) {
    // Armed by a tap, then the run starts 0.25 s later: the clock restarts, so a tap 0.45 s after
    // the first still makes a double tap. Without the restart the same script gives none.
    for (bool reinitialize : {true, false}) {
        SCOPED_TRACE(reinitialize ? "re-initialized" : "untouched");
        // The framework calls SetUp once per test, so the second pass resets the engine and the
        // script and builds the scene again by hand.
        Engine::Application::ResetForTests();
        source.Clear();
        InputTest::SetUp();
        source.TouchDown(1, {50, 50}).TouchUp(2, {50, 50}).TouchDown(28, {50, 50}).TouchUp(29, {50, 50});
        Step(15);
        // The taps are 27 frames apart, 0.45 s, which is over the 0.3 s limit. Restarting after
        // frame 15 leaves 13 frames, about 0.22 s, which is within it.
        if (reinitialize) tap->Initialize();
        Step(15);
        EXPECT_EQ(probe->DoubleTaps(), reinitialize ? std::vector<std::int64_t>{28} : std::vector<std::int64_t>{});
    }
}

}  // namespace
