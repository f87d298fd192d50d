#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// The hooks stay registered for the rest of the binary; they write only while a test listens.
bool g_listening = false;
std::vector<std::string> g_ran;
Ref<GameObject> g_worldObject;

void Note(const char* name) {
    if (!g_listening) return;
    g_ran.push_back(std::string(name) + (g_worldObject.IsAlive() ? "+world" : ""));
}

void ObjectSlots() { Note("object-instances"); }
void PlainSlots() { Note("instances"); }
void Unstaged() { Note("other"); }
void Game() { Note("game"); }
void ServicesA() { Note("services-a"); }
void ServicesB() { Note("services-b"); }
void Modules() { Note("modules"); }
void Content() { Note("content"); }
void Network() { Note("network"); }
void Tasks() { Note("tasks"); }

class WorldResetTest : public EngineTest {
protected:
    void TearDown() override {
        g_listening = false;
        g_ran.clear();
        EngineTest::TearDown();
    }
};

}  // namespace

// The stages run in their declared order whatever order the modules registered in; within a stage
// in registration order; the world goes after the Instances stage and before the engine objects'
// slots. Registering a hook twice runs it once.
TEST_F(WorldResetTest, ResetsRunStageByStageAroundTheWorldsTeardown) {
    Application::AddResetHook(ResetStage::ObjectInstances, &ObjectSlots);
    Application::AddResetHook(ResetStage::Instances, &PlainSlots);
    Application::AddResetHook(&Unstaged);
    Application::AddResetHook(ResetStage::Services, &ServicesB);
    Application::AddResetHook(ResetStage::Game, &Game);
    Application::AddResetHook(ResetStage::Modules, &Modules);
    Application::AddResetHook(ResetStage::Services, &ServicesA);
    Application::AddResetHook(ResetStage::Content, &Content);
    Application::AddResetHook(ResetStage::Network, &Network);
    Application::AddResetHook(ResetStage::Tasks, &Tasks);
    Application::AddResetHook(ResetStage::Tasks, &Tasks);

    g_worldObject = Ref<GameObject>(GameObject::Create("world"));
    g_listening = true;
    Application::ResetWorld();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"tasks+world", "network+world", "content+world", "modules+world",
                                               "services-b+world", "services-a+world", "game+world", "other+world",
                                               "instances+world", "object-instances"}));

    // The tests' name is the same teardown.
    g_ran.clear();
    g_worldObject = Ref<GameObject>(GameObject::Create("world"));
    Application::ResetForTests();
    EXPECT_EQ(g_ran.size(), 10u);
    EXPECT_EQ(g_ran.front(), "tasks+world");
    EXPECT_EQ(g_ran.back(), "object-instances");
}
