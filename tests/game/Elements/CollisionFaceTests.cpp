/*
 * Checks which face of an obstacle a hit point is said to touch, for the box, ramp and crouchable
 * rules. Most tests build a bare collider and ask a rule directly with the position of the
 * character's feet. The last two go through pooled obstacles, to see which rule an obstacle picks
 * and that a collider leads back to it. The crouchable rule reads the crouch state through a pair
 * of plain functions installed as a static source, so the script behind them lives in globals that
 * the fixture resets.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "InGameLevelGeneration/ObstacleBoxCollisionAlgorithm.h"
#include "InGameLevelGeneration/ObstacleCrouchableBoxCollisionAlgorithmAlgorithm.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/ObstaclePointer.h"
#include "InGameLevelGeneration/RampCollision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace ElementsTests;
using Engine::Vector3;
using Face = Level::ObstacleCollisionFace;
using Crouchable = Level::ObstacleCrouchableBoxCollisionAlgorithmAlgorithm;

namespace {

// Takes the full size, not the half size: a height of 1 centred at 0.5 spans y from 0 to 1.
Engine::BoxCollider* Box(Vector3 center, Vector3 size) {
    Engine::GameObject* object = Engine::GameObject::Create("Box");
    object->transform()->SetPosition(center);
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

Engine::SphereCollider* Sphere(Vector3 center, float radius) {
    Engine::GameObject* object = Engine::GameObject::Create("Sphere");
    object->transform()->SetPosition(center);
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

// Turns a refusal into its text so that one comparison covers both that the rule threw and what it
// said. Only std::invalid_argument is caught; another exception type would fail the test by
// itself.
std::string Message(const Level::IObstacleCollisionCalculator& rule, Vector3 hitPoint,
                    const Engine::Collider* collider) {
    try {
        rule.FindCollisionFaceByHitPoint(hitPoint, collider);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

// The crouch state the character's mover will report, scripted per test.
bool g_crouching = false;
float g_crouchHeight = 1.0f;
// Counts calls so a test can show when the rule does not ask for the height at all.
int g_heightReads = 0;
bool IsCrouching() { return g_crouching; }
float CrouchObstacleHeight() {
    ++g_heightReads;
    return g_crouchHeight;
}

class CollisionFaceTest : public ElementsTest {
protected:
    // The globals outlive a test, so they are set back here. The source is not installed, which
    // leaves each test to choose between having one and having none.
    void SetUp() override {
        ElementsTest::SetUp();
        g_crouching = false;
        g_crouchHeight = 1.0f;
        g_heightReads = 0;
    }
    static void InstallCrouchSource() { Crouchable::SetCrouchSource({&IsCrouching, &CrouchObstacleHeight}); }
};

TEST_F(CollisionFaceTest, TheBoxRuleTestsTheSidesFirstWithInclusiveBounds) {
    // Centre (0, 0.5, 10), half size (1, 0.5, 1): x in [-1, 1], y in [0, 1], z in [9, 11].
    const Engine::BoxCollider* box = Box({0, 0.5f, 10}, {2, 1, 2});
    struct Case {
        Vector3 feet;
        Face face;
    };
    // The faces follow from testing x first, then z against the front, then y against the bottom.
    // (3, 2, 20) is far past the box yet Right because x is at least 1; (0, 0, 9) meets both front
    // and bottom and is Front; (0, 0.5, 9.001) is just inside and meets no face.
    const std::vector<Case> cases = {
        {{1, 0, 9}, Face::Right},  // on the right side and before the front: the side wins
        {{-1, 0.5f, 10}, Face::Left},       {{0, 0, 9}, Face::Front},
        {{0, 0, 10}, Face::Down},           {{0, 0.5f, 10}, Face::NoCollision},
        {{3, 2, 20}, Face::Right},          {{-1, 0, 9}, Face::Left},
        {{-0.999f, 0.5f, 8}, Face::Front},  {{0, 0.5f, 9.001f}, Face::NoCollision},
        {{0.5f, -0.2f, 10.5f}, Face::Down},
    };
    const Level::ObstacleBoxCollisionAlgorithm rule;
    const Crouchable crouchable;  // not crouching: the box rule
    for (const Case& c : cases) {
        EXPECT_EQ(rule.FindCollisionFaceByHitPoint(c.feet, box), c.face) << c.feet;
        EXPECT_EQ(crouchable.FindCollisionFaceByHitPoint(c.feet, box), c.face) << c.feet;
    }
}

TEST_F(CollisionFaceTest, TheBoxRulesRefuseAnythingButABox) {
    const Engine::SphereCollider* sphere = Sphere({0, 0.5f, 10}, 0.5f);
    InstallCrouchSource();
    g_crouching = true;
    g_crouchHeight = 5.0f;  // nothing passes under, so the crouchable rule goes on to the box rule
    const Level::ObstacleBoxCollisionAlgorithm box;
    const Crouchable crouchable;
    // The crouchable rule must refuse on its own path too, which is why the crouch state above is
    // scripted to be active and too tall to pass.
    for (const Level::IObstacleCollisionCalculator* rule :
         std::vector<const Level::IObstacleCollisionCalculator*>{&box, &crouchable}) {
        EXPECT_EQ(Message(*rule, {0, 0, 9}, sphere), "Collider must be a BoxCollider");
        // A missing collider is refused with the same message as one of the wrong shape.
        EXPECT_EQ(Message(*rule, {0, 0, 9}, nullptr), "Collider must be a BoxCollider");
    }
    // The ramp rule takes any collider.
    EXPECT_EQ(Level::RampCollision().FindCollisionFaceByHitPoint({-1, 0, 9}, sphere), Face::Left);
}

TEST_F(CollisionFaceTest, ARampAnswersASideAnywhereOffItsCentreLine) {
    const Engine::BoxCollider* wall = Box({1.3f, 0.75f, 2.5f}, {0.1f, 1.5f, 5});
    const Level::RampCollision rule;
    struct Case {
        Vector3 feet;
        Face face;
    };
    // Only x against the centre at 1.3 matters. The wall is 0.1 wide, from 1.25 to 1.35, yet 1.31
    // inside it already answers Right, and (-10, 100, 100) far away answers Left. Exactly on the
    // centre there is no face, whatever y and z are.
    const std::vector<Case> cases = {
        {{1.2f, 0, -3}, Face::Left},         {{1.2f, 1.5f, 2.5f}, Face::Left}, {{-10, 100, 100}, Face::Left},
        {{1.31f, 0, 0}, Face::Right},        {{5, -1, 2}, Face::Right},        {{1.3f, 0, 2.5f}, Face::NoCollision},
        {{1.3f, 7, -40}, Face::NoCollision},
    };
    for (const Case& c : cases) EXPECT_EQ(rule.FindCollisionFaceByHitPoint(c.feet, wall), c.face) << c.feet;
}

TEST_F(CollisionFaceTest, ACrouchingCharacterPassesUnderACrouchableBar) {
    // The bar's underside is at 1.2 with the default crouch height of 1.0.
    const Engine::BoxCollider* bar = Box({0, 1.6f, 20}, {2, 0.8f, 0.6f});
    const Crouchable rule;
    // The bar is 0.6 deep around z 20, so its front face is at 20 - 0.3 = 19.7 and this point lies
    // exactly on it.
    const Vector3 front{0, 0, 19.7f};

    // Without a source, or standing, the box rule answers and the height is never read.
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint(front, bar), Face::Front);
    InstallCrouchSource();
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint(front, bar), Face::Front);
    EXPECT_EQ(g_heightReads, 0);

    g_crouching = true;
    struct Case {
        float feetY;
        float height;
        Face face;
    };
    // The character passes when feet plus height stay at or below the underside, 1.6 - 0.4 = 1.2.
    // Feet at 0.3 with height 1.0 reach 1.3 and are stopped; feet at -0.5 with height 1.6 reach
    // 1.1 and pass. The rounding allowance lies between 0.9e-4 and 2e-4.
    const std::vector<Case> cases = {
        {0, 1.0f, Face::NoCollision},           {0, 1.2f, Face::NoCollision},  // exactly the height
        {0, 1.2f + 0.9e-4f, Face::NoCollision},                                // within the rounding allowance
        {0, 1.2f + 2e-4f, Face::Front},         {0.3f, 1.0f, Face::Front},     // feet too high up
        {-0.5f, 1.6f, Face::NoCollision},
    };
    for (const Case& c : cases) {
        g_crouchHeight = c.height;
        EXPECT_EQ(rule.FindCollisionFaceByHitPoint({0, c.feetY, 19.7f}, bar), c.face) << c.feetY << " " << c.height;
    }
    // One read for each query made while crouching, so the height is current at every contact and
    // not remembered from an earlier one.
    EXPECT_EQ(g_heightReads, static_cast<int>(cases.size()));
    // A side contact while crouching but not passing is still a side.
    g_crouchHeight = 3.0f;
    // The feet are at x 1, the bar's right edge, and at z 19.7, its front. With no room to pass,
    // the box rule's order applies and the side wins.
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint({1, 0, 19.7f}, bar), Face::Right);

    // The engine's reset forgets the source.
    Engine::Application::ResetForTests();
    EXPECT_EQ(Crouchable::GetCrouchSource().IsCrouching, nullptr);
    EXPECT_EQ(Crouchable::GetCrouchSource().CrouchObstacleHeight, nullptr);
}

TEST_F(CollisionFaceTest, AnObstacleChoosesCrouchableThenRampThenBoxFromOneSharedRuleEach) {
    struct Case {
        const char* file;
        const char* rule;
    };
    // The file with both flags set is the one that fixes the priority: crouchable wins over ramp.
    // Box is the answer when neither flag is set.
    const std::vector<Case> cases = {
        {"Barrier.json", "box"},
        {"CrouchBar.json", "crouchable"},
        {"Ramp.json", "ramp"},
        {"BothRules.json", "crouchable"},
    };
    auto ruleName = [](const Level::IObstacleCollisionCalculator& rule) -> std::string {
        if (dynamic_cast<const Crouchable*>(&rule)) return "crouchable";
        if (dynamic_cast<const Level::RampCollision*>(&rule)) return "ramp";
        if (dynamic_cast<const Level::ObstacleBoxCollisionAlgorithm*>(&rule)) return "box";
        return "none";
    };
    for (const Case& c : cases) {
        const Engine::Template& t = Pooled<Level::Obstacle>(c.file);
        Level::Obstacle* a = obstacles.GetObject(t);
        Level::Obstacle* b = obstacles.GetObject(t);
        EXPECT_EQ(ruleName(a->CollisionCalculator()), c.rule) << c.file;
        // Compares addresses, not kinds: two copies of a template must use the very same rule
        // object, and the static lookup by flags must give that object too.
        EXPECT_EQ(&a->CollisionCalculator(), &b->CollisionCalculator()) << c.file;
        EXPECT_EQ(&a->CollisionCalculator(), &Level::Obstacle::CollisionCalculatorFor(
                                                 a->UseCrouchableCollisionAlgorithm(), a->UseRampCollisionAlgorithm()))
            << c.file;
    }
}

TEST_F(CollisionFaceTest, AContactLeadsThroughThePointerToTheRuleOfItsObstacle) {
    // As the character's dead sensor will: collider -> pointer -> obstacle -> rule -> face.
    const Engine::Template& barrier = Pooled<Level::Obstacle>("Barrier.json");
    Level::ObstacleSpawnData data;
    data.TemplateReference = &barrier;
    data.LocalPosition = {2.5f, 0, 5};
    // The spawner is a temporary that ends with this statement; the returned manager is what keeps
    // the placement reachable. Section 2 with cells of 5 adds 10 to the local z of 5, hence z 15.
    auto manager = Level::ObstacleDataSpawner(data, 2).SpawnElement();
    Engine::GameObject* hit = manager->Obstacle()->transform()->Find("Hit")->gameObject();
    const auto* collider = hit->GetComponent<Engine::BoxCollider>();
    const Level::Obstacle* obstacle = hit->GetComponent<Level::ObstaclePointer>()->Pointer();
    ASSERT_EQ(obstacle, manager->Obstacle());
    // The barrier spans x 1.5..3.5 and z 14.5..15.5 once placed at (2.5, 0, 15).
    const auto& rule = obstacle->CollisionCalculator();
    // The points lie on the front, on the left edge and 0.1 beyond the right edge. The last is
    // above the obstacle and within its x and z span, and the box rule has no face for the top.
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint({2.5f, 0, 14.5f}, collider), Face::Front);
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint({1.5f, 0, 15}, collider), Face::Left);
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint({3.6f, 0, 15}, collider), Face::Right);
    EXPECT_EQ(rule.FindCollisionFaceByHitPoint({2.5f, 2.5f, 15}, collider), Face::NoCollision);
}

}  // namespace
