#pragma once
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "General/ObjectInstantiater.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Services/ObjectPooling/ObjectProvider.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/Task.h"

namespace ElementsTests {

namespace Level = TulverminkRemaster::InGameLevelGeneration;

inline const Engine::Vector3 kPark{0, -100, -10000};

// The three element pools and the settings the spawners read, fresh for every test; templates
// come from tests/fixtures/track/elements.
class ElementsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Level::RegisterTrackComponents();
        ASSERT_TRUE(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize("{}", "instantiater"));
        ASSERT_TRUE(TulverminkRemaster::GlobalStaticData::LoadAndInitialize("{}", "static"));  // cells of 5
        obstacles.Initialize();
        items.Initialize();
        tiles.Initialize();
    }

    // A fixture template, kept under templates/elements/<name>.
    static const Engine::Template& LoadTemplate(const std::string& name) {
        const std::string file = std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/track/elements/" + name;
        std::ifstream in(file);
        if (!in) throw std::runtime_error("missing fixture " + file);
        std::stringstream text;
        text << in.rdbuf();
        const Engine::Template* t = Engine::TemplateRegistry::LoadText("templates/elements/" + name, text.str());
        if (!t) throw std::runtime_error("fixture template failed to load: " + file);
        return *t;
    }

    // The template with its pool made in the provider of its element type.
    template <class T>
    const Engine::Template& Pooled(const std::string& name) {
        const Engine::Template& t = LoadTemplate(name);
        Provider<T>().CreateObjectPool(t);
        return t;
    }

    template <class T>
    TulverminkRemaster::Services::ObjectProvider<T>& Provider() {
        if constexpr (std::is_same_v<T, Level::Obstacle>)
            return obstacles;
        else if constexpr (std::is_same_v<T, Level::EnvironmentItem>)
            return items;
        else
            return tiles;
    }

    template <class T>
    std::size_t Parked(const Engine::Template& t) {
        return Provider<T>().ObjectPool().at(&t).size();
    }

    // Frames stepped until the task finished; -1 when it is still running after `limit`.
    template <class T>
    static int FramesUntilDone(Engine::Task<T>& task, int limit = 64) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (task.IsCompleted()) return frames;
            Step();
        }
        return -1;
    }

    // Whether the visuals' first mesh child still draws.
    static bool Draws(const Engine::Component* element, const char* mesh = "Visuals/Mesh") {
        return element->transform()->Find(mesh)->gameObject()->GetComponent<Engine::MeshRenderer>() != nullptr;
    }

    TulverminkRemaster::Services::ObjectProvider<Level::Obstacle> obstacles;
    TulverminkRemaster::Services::ObjectProvider<Level::EnvironmentItem> items;
    TulverminkRemaster::Services::ObjectProvider<Level::InfiniteEnvironmentItem> tiles;

    // Asked at every yield point; answers `force` and counts the questions.
    int asks = 0;
    bool force = false;
    std::function<bool()> getter = [this] {
        ++asks;
        return force;
    };
};

}  // namespace ElementsTests
