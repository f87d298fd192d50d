/*
 * Checks that an event handler bound to a component goes away with that component. Two listeners
 * subscribe to the same static hub, one in a scene and one kept across loads, and the event is
 * raised before and after a scene change.
 */
#include "EngineTest.h"
#include "GameEvents.h"
#include "engine/core/Engine.h"

using namespace Engine;
using namespace TulverminkRemaster;

namespace {

class GameEventsTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The kept listener is still subscribed when the test ends, so the static hub is emptied
        // before the engine goes down.
        GameEvents::MoneySpend.Clear();
        GameEvents::GameStarted.Clear();
        EngineTest::TearDown();
    }
};

// The hubs are never cleared by the game, so a handler whose subscriber died with its scene must
// drop out instead of running on a freed object.
TEST_F(GameEventsTest, OwnerBoundHandlerDropsOutWhenItsSceneUnloads) {
    SceneManager::RegisterScene(1, "Game", [](Scene&) {});
    SceneManager::RegisterScene(2, "Menu", [](Scene&) {});
    SceneManager::LoadScene(1);
    Step();

    struct Listener : Component {
        int spent = 0;
    };
    auto* sceneListener = GameObject::Create("mission")->AddComponent<Listener>();
    auto* persistent = GameObject::Create("audio");
    SceneManager::DontDestroyOnLoad(persistent);
    auto* keeper = persistent->AddComponent<Listener>();

    int sceneCalls = 0;
    // The first argument is the owner that ties the handler to the component's life.
    GameEvents::MoneySpend.Subscribe(*sceneListener, [&, sceneListener](BuyType type, int amount) {
        ++sceneCalls;
        sceneListener->spent += type == BuyType::Gem ? amount : 0;
    });
    GameEvents::MoneySpend.Subscribe(*keeper, [keeper](BuyType, int amount) { keeper->spent += amount; });

    GameEvents::MoneySpend.Invoke(BuyType::Gem, 5);
    EXPECT_EQ(sceneListener->spent, 5);

    SceneManager::LoadScene(2);
    Step();
    // The hub must still hold the kept listener, or the next call would reach nobody and prove
    // nothing.
    ASSERT_TRUE(GameEvents::MoneySpend.HasSubscribers());
    GameEvents::MoneySpend.Invoke(BuyType::Coin, 7);
    // Counted in a local because the scene listener is gone by now and may not be read.
    EXPECT_EQ(sceneCalls, 1);
    // This handler ignores the buy type, so 5 gems and 7 coins make 12.
    EXPECT_EQ(keeper->spent, 12);
    EXPECT_EQ(GameEvents::MoneySpend.SubscriberCount(), 1);
}

}  // namespace
