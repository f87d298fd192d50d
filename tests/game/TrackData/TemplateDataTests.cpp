// The shipped element templates: each loads cleanly, is one kind of element, draws only through
// its visuals and carries the pointers its colliders' layers call for.
#include "UI/Panels/AdPanelView.h"
#include <array>
#include <set>
#include <string_view>

#include "InGameLevelGeneration/MoneyPointer.h"
#include "InGameLevelGeneration/ObstaclePointer.h"
#include "TrackDataFixture.h"
#include "engine/content/ComponentType.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace TrackDataTests {
namespace {

using TulverminkRemaster::InGameLevelGeneration::MoneyPointer;
using TulverminkRemaster::InGameLevelGeneration::ObstaclePointer;

// Hints are shown by the tutorial step and interface objects are placed under panels, not pooled,
// so they are plain objects.
bool IsTutorialHint(const std::string& path) {
    return path.rfind("templates/tutorial/hints/", 0) == 0 || path.rfind("templates/ui/", 0) == 0;
}

class TemplateDataTest : public TrackDataTest {
protected:
    // Every template file, loaded through the registry.
    std::vector<std::pair<std::string, const Engine::Template*>> LoadAll() {
        TulverminkRemaster::UI::RegisterAdPanelComponents();
        std::vector<std::pair<std::string, const Engine::Template*>> all;
        for (const std::string& path : JsonFiles("templates", true))
            all.emplace_back(path, Engine::TemplateRegistry::Load(path));
        return all;
    }
};

TEST_F(TemplateDataTest, EveryTemplateLoadsWithoutErrorOrWarning) {
    log.Clear();
    const auto all = LoadAll();
    ASSERT_GE(all.size(), 14u);
    for (const auto& [path, tmpl] : all) EXPECT_NE(tmpl, nullptr) << path;
    // The load warns about a missing or misplaced Visuals child, unknown members and null pointers.
    for (const auto& entry : log.Entries())
        EXPECT_LT(entry.level, Engine::LogLevel::Warning) << entry.text;
}

TEST_F(TemplateDataTest, EveryElementTemplateIsOneKindOfElement) {
    static const std::set<std::string_view> kinds = {"Obstacle", "PowerUp", "Money", "EnvironmentItem",
                                                     "InfiniteEnvironmentItem", "OptimizedEnvironmentSectionVisuals"};
    for (const auto& [path, tmpl] : LoadAll()) {
        ASSERT_NE(tmpl, nullptr) << path;
        int elementComponents = 0;
        for (const Engine::TemplateComponent& c : tmpl->Root().components)
            if (kinds.count(c.type->name)) ++elementComponents;
        EXPECT_EQ(elementComponents, IsTutorialHint(path) ? 0 : 1) << path;
    }
}

// Managers turn and scale the Visuals child and a return to the pool zeroes its rotation; a baked
// section strips the meshes of its direct children. So meshes hang directly below an untransformed
// Visuals, each with its filter, and nothing draws from anywhere else.
TEST_F(TemplateDataTest, MeshesHangDirectlyBelowAnUntransformedVisualsChild) {
    static const std::set<std::string_view> primitives = {"Box", "Sphere", "Cylinder", "Capsule", "Wedge", "Disc", "Quad"};
    for (const auto& [path, tmpl] : LoadAll()) {
        ASSERT_NE(tmpl, nullptr) << path;
        if (IsTutorialHint(path)) continue;
        const Engine::TemplateNode* visuals = tmpl->Root().FindChild("Visuals");
        ASSERT_NE(visuals, nullptr) << path;
        EXPECT_EQ(visuals->position, Engine::Vector3()) << path;
        EXPECT_EQ(visuals->rotation, Engine::Vector3()) << path;
        EXPECT_EQ(visuals->scale, Engine::Vector3::one()) << path;
        EXPECT_EQ(NodeComponent<Engine::MeshRenderer>(*visuals), nullptr) << path << ": Visuals itself draws";

        int meshes = 0;
        ForEachNode(tmpl->Root(), "", [&](const Engine::TemplateNode& node, const std::string& nodePath) {
            const auto* renderer = NodeComponent<Engine::MeshRenderer>(node);
            if (!renderer) return;
            ++meshes;
            const std::string where = path + ": " + nodePath;
            EXPECT_EQ(nodePath, "Visuals/" + node.name) << where << " is not a direct child of Visuals";
            EXPECT_NE(NodeComponent<Engine::MeshFilter>(node), nullptr) << where;
            EXPECT_TRUE(primitives.count(renderer->mesh())) << where << " draws \"" << renderer->mesh() << "\"";
            const Engine::Color c = renderer->color();
            for (float channel : {c.r, c.g, c.b, c.a}) {
                EXPECT_GE(channel, 0.0f) << where;
                EXPECT_LE(channel, 1.0f) << where;
            }
        });
        // Tutorial steps are invisible triggers; every other element is seen.
        if (path.rfind("templates/tutorial/", 0) != 0) {
            EXPECT_GT(meshes, 0) << path;
        }
    }
}

// What a collider on each layer must be. The character finds obstacles and pick-ups through an
// ObstaclePointer and coins through a MoneyPointer on the collider's own object; a pointer on a
// walkable surface would turn every resting contact into a hit. Scenery never blocks, so no
// collider may sit on Scenery, Default or Player.
struct LayerRule {
    const char* layer;
    bool trigger;
    bool obstaclePointer;
    bool moneyPointer;
};
constexpr std::array<LayerRule, 6> LayerRules = {{
    {"Obstacle", false, true, false},
    {"Crouchable", false, true, false},
    {"PickUp", true, true, false},
    {"Coin", true, false, true},
    {"Ground", false, false, false},
    {"WayGround", false, false, false},
}};

TEST_F(TemplateDataTest, CollidersCarryWhatTheirLayerCallsFor) {
    int colliders = 0;
    for (const auto& [path, tmpl] : LoadAll()) {
        ASSERT_NE(tmpl, nullptr) << path;
        ForEachNode(tmpl->Root(), "", [&](const Engine::TemplateNode& node, const std::string& nodePath) {
            const auto* collider = NodeComponent<Engine::Collider>(node);
            const std::string where = path + ": " + (nodePath.empty() ? "(root)" : nodePath);
            const std::string& layer = Engine::LayerTable::LayerToName(node.layer);
            const bool hasObstaclePointer = NodeComponent<ObstaclePointer>(node) != nullptr;
            const bool hasMoneyPointer = NodeComponent<MoneyPointer>(node) != nullptr;
            if (!collider) {
                EXPECT_FALSE(hasObstaclePointer || hasMoneyPointer) << where << ": a pointer without a collider";
                return;
            }
            ++colliders;
            int shapes = 0;
            for (const Engine::TemplateComponent& c : node.components)
                if (dynamic_cast<const Engine::Collider*>(c.prototype.get())) ++shapes;
            EXPECT_EQ(shapes, 1) << where << ": one pointer serves one collider";
            const LayerRule* rule = nullptr;
            for (const LayerRule& r : LayerRules)
                if (layer == r.layer) rule = &r;
            ASSERT_NE(rule, nullptr) << where << ": a collider on layer \"" << layer << "\"";
            EXPECT_EQ(collider->isTrigger(), rule->trigger) << where;
            EXPECT_EQ(hasObstaclePointer, rule->obstaclePointer) << where;
            EXPECT_EQ(hasMoneyPointer, rule->moneyPointer) << where;
        });
    }
    EXPECT_GT(colliders, 0);
}

}  // namespace
}  // namespace TrackDataTests
