/*
 * Holds a character at chosen heights over a flat road and checks the visibility, size and place
 * of the shadow disc below it. The fixture nests the disc under the controller's object and that
 * under the character, so the disc follows the character even when the controller does nothing.
 * SetUp starts the controller, so a test just moves the character and steps a frame before reading
 * the disc. One test walks a table of heights and blocking boxes, the other pauses and resumes the
 * controller.
 */
#include <string>

#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "SkinFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"

using namespace SkinTests;
using Ch::CharacterShadowController;

namespace {

// The rig's disc: 0.9 wide at the resting gap of 0.02 under the 0.1 threshold.
constexpr float kDiscScale = 11.25f;

// The box reaches half its size to both sides of `centre`: the road at -0.5 with height 1 has its
// top at 0.
Engine::GameObject* MakeBox(const char* name, const char* layer, Engine::Vector3 centre, Engine::Vector3 size,
                            bool trigger) {
    auto* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerTable::NameToLayer(layer));
    object->transform()->SetPosition(centre);
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

class ShadowTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        // A road whose top is at y 0.
        MakeBox("Road", "Ground", {0, -0.5f, 0}, {12, 1, 40}, false);
        auto* controllerObject = Engine::GameObject::Create("Shadow");
        controllerObject->transform()->SetParent(character->transform(), false);
        shadow = Engine::GameObject::Create("Disc");
        shadow->transform()->SetParent(controllerObject->transform(), false);
        // The y scale stays 1 while the rows below expect one value on all three axes. At a gap of
        // 0.02 that is 0.9, where scaling y by itself would give 0.08.
        shadow->transform()->SetLocalScale({kDiscScale, 1, kDiscScale});
        controller = controllerObject->AddComponent<CharacterShadowController>();
        controller->SetShadow(shadow);
        controller->Initialize();
        controller->StartSystem();
    }

    // x and z are away from 0, so a disc left at the world origin fails the position checks.
    void PlaceCharacter(float height) { character->transform()->SetPosition({2.5f, height, 7}); }

    Engine::GameObject* shadow = nullptr;
    CharacterShadowController* controller = nullptr;
};

TEST_F(ShadowTest, TheShadowShrinksWithTheGapBelowTheCharacterAndHidesPastTheThreshold) {
    EXPECT_FLOAT_EQ(controller->ShadowScale().x, kDiscScale);
    struct Row {
        const char* name;
        float height;         // of the character's feet above the road top
        const char* blocker;  // layer of a thin box between the feet and the road, or null
        bool blockerIsTrigger;
        bool visible;
        // Distance from the feet down to the first surface that counts. The low obstacle's top is
        // at 0.02, so feet at 0.05 give 0.03; the coin and the player box leave it at 0.05. Hidden
        // rows don't read it.
        float hitDistance;
    };
    const Row rows[] = {
        {"resting on the road", 0.02f, nullptr, false, true, 0.02f},
        {"half way up", 0.05f, nullptr, false, true, 0.05f},
        {"above the threshold", 0.12f, nullptr, false, false, 0},
        {"back down", 0.05f, nullptr, false, true, 0.05f},
        {"over a coin", 0.05f, "Coin", true, true, 0.05f},
        {"over the character's own collider", 0.05f, "Player", false, true, 0.05f},
        {"over a low obstacle", 0.05f, "Obstacle", false, true, 0.03f},
        {"sunk into the road", -0.2f, nullptr, false, false, 0},
    };
    // The rows share one controller and their order matters: "back down" follows a hidden row and
    // so proves that the disc comes back.
    for (const Row& row : rows) {
        Engine::GameObject* blocker = nullptr;
        // A 0.02-thick box whose top is 0.02 above the road.
        if (row.blocker)
            blocker = MakeBox("Blocker", row.blocker, {2.5f, 0.01f, 7}, {1, 0.02f, 1}, row.blockerIsTrigger);
        PlaceCharacter(row.height);
        Step();
        EXPECT_EQ(shadow->activeSelf(), row.visible) << row.name;
        if (row.visible) {
            // Half way up this is 11.25 * 0.05 = 0.5625, over the low obstacle 11.25 * 0.07 =
            // 0.7875.
            const float s = kDiscScale * (0.1f - row.hitDistance);
            EXPECT_NEAR(shadow->transform()->localScale().x, s, 1e-4f) << row.name;
            EXPECT_NEAR(shadow->transform()->localScale().y, s, 1e-4f) << row.name;
            EXPECT_NEAR(shadow->transform()->localScale().z, s, 1e-4f) << row.name;
            const Engine::Vector3 p = shadow->transform()->position();
            EXPECT_NEAR(p.x, 2.5f, 1e-4f) << row.name;
            // The disc floats 0.03 above the surface that was hit, which is y 0.03 on the road and
            // 0.05 on the low obstacle.
            EXPECT_NEAR(p.y, row.height - row.hitDistance + 0.03f, 1e-4f) << row.name;
            EXPECT_NEAR(p.z, 7.0f, 1e-4f) << row.name;
        }
        if (blocker) {
            Engine::Destroy(blocker);
            // Gives the removal a frame to take effect, so this box can't lie under the character
            // in the next row.
            Step();
        }
    }
}

TEST_F(ShadowTest, APausedShadowStaysWhereItWas) {
    PlaceCharacter(0.05f);
    Step();
    ASSERT_TRUE(shadow->activeSelf());
    const Engine::Vector3 local = shadow->transform()->localPosition();
    const Engine::Vector3 scale = shadow->transform()->localScale();

    controller->Pause();
    // At this height a running controller would hide the disc, so a disc that is still active
    // shows the pause holds.
    character->transform()->SetPosition({0, 3, 20});
    Step(5);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(shadow->transform()->localScale(), scale);
    // A child of the character: it keeps its place under it.
    EXPECT_EQ(shadow->transform()->localPosition(), local);

    controller->Resume();
    Step();
    EXPECT_FALSE(shadow->activeSelf()) << "3 above the road";
}

}  // namespace
