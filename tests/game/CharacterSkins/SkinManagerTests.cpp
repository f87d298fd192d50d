/*
 * Runs the skin manager's asynchronous Initialize against the shipped skins and against content
 * that is missing or fails to load. The tests share a pattern: choose an id, make a manager, step
 * frames until the load task ends, then inspect the placed skin, the task's outcome and the log.
 * The manager is a singleton, so a test that needs several in turn must remove the old one or
 * rebuild the fixture in between. The last test leaves the first manager alive on purpose to see
 * the second one refused.
 */
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/Skins/DamagedEffect.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/Character/Skins/VikingSkin.h"
#include "SkinFixture.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"

using namespace SkinTests;
using Ch::CharacterGroundAnimationController;
using Ch::CharacterSkinManager;

namespace {

constexpr const char* kNotFound = "Character not found!";

// Every parameter and state the two controllers drive.
std::vector<int> ControllerParameterIds() {
    using G = CharacterGroundAnimationController;
    return {G::Slide_Trigger(),
            G::Slide_Switcher(),
            G::JumpBlend_Float(),
            G::RunToJumpUp_V1_Trigger(),
            G::RunToJumpUp_V2_Trigger(),
            G::Fall_Damage_Switcher(),
            G::FallToRun_Bool(),
            G::SwitchLanes_Trigger(),
            G::SwitchLaneBlend_Float(),
            G::SwitchLaneToRun_Bool(),
            G::SwitchLane_Switcher(),
            G::Normal_Dead_Trigger(),
            G::Stick_Dead_Trigger(),
            G::Stick_To_Fall_Bool(),
            G::RunBlend_Float(),
            G::Fall_Triggers(),
            Ch::CharacterFlyAnimationController::Fly_Trigger()};
}

// Turns an angle above 180 into its negative twin, so 350 reads as -10. The difference of two
// readings is the turn made between them as long as the yaw doesn't pass 180 on the way.
float LocalYaw(const Engine::Transform& t) {
    const float y = t.localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// Counts `t` itself as well as its descendants, so a caller starts at a root and doesn't check
// that root separately.
int CountNamedUnder(const Engine::Transform& t, const std::string& name) {
    int count = t.gameObject()->name() == name ? 1 : 0;
    for (int i = 0; i < t.childCount(); ++i) count += CountNamedUnder(*t.GetChild(i), name);
    return count;
}

// Objects of that name in the active scene, at any depth.
int CountObjectsNamed(const std::string& name) {
    int count = 0;
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        count += CountNamedUnder(*root->transform(), name);
    return count;
}

TEST_F(SkinTest, EveryCharacterIdPlacesItsShippedSkinAndUnknownIdsTheDefault) {
    struct Row {
        int id;
        const char* skin;
        const char* icon;
        bool viking;
        float spin;  // degrees per second of the skin's spinning effect; 0: it has none
    };
    // Ids 0 and 9 stand for no character and get the default skin, the same one as id 1. The spin
    // column also decides whether the skin must have a spinning effect at all.
    const Row rows[] = {
        {0, "Tulvermink_Default", "power_fly", false, 0}, {1, "Tulvermink_Default", "power_fly", false, 0},
        {2, "Tulvermink_Ninja", "power_fly", false, 0},   {3, "Tulvermink_Fire", "power_fly", false, 180},
        {4, "Viking_Default", "power_magnet", true, 0},   {5, "Viking_Wise", "power_magnet", true, 0},
        {6, "Viking_Rabbit", "power_magnet", true, 0},    {7, "Vega_Default", "power_shield", false, 0},
        {8, "Vega_Heart", "power_shield", false, 90},     {9, "Tulvermink_Default", "power_fly", false, 0},
    };
    for (const Row& row : rows) {
        selected.id = row.id;
        CharacterSkinManager* skins = MakeManager();
        Engine::Task<void> load = skins->Initialize();
        // Checked before any frame is stepped: code that calls Initialize can't use the skin right
        // away and has to wait for the task.
        EXPECT_FALSE(load.IsCompleted()) << "id " << row.id << ": the load answers in a later frame";
        Await(load);
        ASSERT_TRUE(load.IsCompletedSuccessfully()) << "id " << row.id;
        ASSERT_EQ(CharacterSkinManager::Instance(), skins);

        Engine::Transform* root = skins->Transform();
        ASSERT_NE(root, nullptr) << "id " << row.id;
        EXPECT_EQ(root->gameObject()->name(), row.skin) << "id " << row.id;
        EXPECT_EQ(root->parent(), skins->transform()) << "id " << row.id;
        EXPECT_EQ(root->localPosition(), Engine::Vector3()) << "id " << row.id << ": the hop rests at local y 0";

        Engine::Animator* animator = skins->Animator();
        ASSERT_NE(animator, nullptr) << "id " << row.id;
        EXPECT_EQ(animator->gameObject(), root->gameObject());
        ASSERT_NE(animator->definition(), nullptr);
        // The controllers address parameters by id, so a skin whose animator lacks one would miss
        // that animation. The check runs for each skin because each brings its own definition.
        for (int id : ControllerParameterIds())
            EXPECT_NE(animator->definition()->FindParameter(id), nullptr) << "id " << row.id << ", parameter " << id;
        EXPECT_NE(animator->definition()->FindState(CharacterGroundAnimationController::Run_State_Name()), nullptr);

        Ch::Skin* skin = skins->CurrentSkin();
        ASSERT_NE(skin, nullptr) << "id " << row.id;
        EXPECT_EQ(skin->gameObject(), root->gameObject());
        EXPECT_EQ(skin->PowerUpIcon().path, std::string("sprites/icons/") + row.icon + ".png");
        // The path alone could match and still point at nothing, so the file itself must exist
        // too.
        EXPECT_TRUE(std::filesystem::exists(skin->PowerUpIcon().ResolvedPath())) << skin->PowerUpIcon().path;
        ASSERT_NE(skin->SlipParticleEffect(), nullptr) << "id " << row.id;
        EXPECT_TRUE(skin->SlipParticleEffect()->transform()->IsChildOf(root));
        EXPECT_FALSE(skin->SlipParticleEffect()->activeSelf()) << "id " << row.id << ": hidden until slipped";
        auto* viking = dynamic_cast<Ch::VikingSkin*>(skin);
        EXPECT_EQ(viking != nullptr, row.viking) << "id " << row.id;
        if (viking) {
            ASSERT_NE(viking->ParticleEffect(), nullptr) << "id " << row.id;
            EXPECT_FALSE(viking->ParticleEffect()->activeSelf()) << "id " << row.id << ": hidden until the power runs";
        }

        Engine::Transform* body = root->Find("Pose/Body");
        Engine::Transform* head = root->Find("Pose/Head");
        ASSERT_TRUE(body && head) << "id " << row.id;
        EXPECT_EQ(body->gameObject()->GetComponent<Engine::MeshRenderer>()->primitive(),
                  Engine::PrimitiveKind::Capsule);
        EXPECT_EQ(head->gameObject()->GetComponent<Engine::MeshRenderer>()->primitive(), Engine::PrimitiveKind::Sphere);
        // The animator poses the "Pose" child that holds the model, never the root the tweens move.
        Step();
        EXPECT_EQ(animator->poseTarget(), root->Find("Pose")) << "id " << row.id;
        // The slip effect hangs under the skin's root but beside the posed child, so it moves with
        // the tweens on the root and not with the animated pose.
        EXPECT_FALSE(skin->SlipParticleEffect()->transform()->IsChildOf(root->Find("Pose"))) << "id " << row.id;

        auto* effect = root->gameObject()->GetComponentInChildren<Ch::DamagedEffect>();
        EXPECT_EQ(effect != nullptr, row.spin != 0) << "id " << row.id;
        if (effect) {
            EXPECT_FLOAT_EQ(effect->RotSpeed(), row.spin);
            const float before = LocalYaw(*effect->transform());
            Step(30);  // half a second
            // 30 frames are half a second, so 180 degrees per second turns 90 and 90 turns 45.
            // Both are small enough for LocalYaw's difference not to wrap.
            EXPECT_NEAR(LocalYaw(*effect->transform()) - before, row.spin * 0.5f, 0.05f) << "id " << row.id;
        }

        // The manager must be gone before the next row makes its own, or that one would be refused
        // as a second singleton. The frame lets the removal take effect.
        Engine::Destroy(skins->gameObject());
        Step();
    }
    // Counted over all ten rows, so falling back to the default for ids 0 and 9 must also pass
    // without a warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(SkinTest, AMissingSkinFallsBackToTheDefaultOnceAndFailsWhenThatCannotBePlacedEither) {
    struct Row {
        const char* name;
        int id;
        // References the loader answers with nothing, which is a different case from `failing`,
        // where the load itself ends in an error.
        std::vector<const char*> none;
        const char* failing;  // reference told to fail, or null
        const char* placed;   // skin placed, or null when the task fails
        // One line for each tried reference that answered with nothing. Viking_Wise and then the
        // default give 2; a chosen default that is missing gives 1, as it isn't tried a second
        // time.
        int notFoundLines;
        const char* failure;  // part of the task's error
    };
    // A missing skin leads to one try of the default, while a load error ends the task at once:
    // the Tulvermink_Fire row places nothing although the default is available. In the last row
    // both happen, so the missing skin is logged once and the default's error becomes the task's
    // error.
    const Row rows[] = {
        {"missing Viking_Wise", 5, {"skins/Viking_Wise"}, nullptr, "Tulvermink_Default", 1, nullptr},
        {"missing Viking_Wise and the default",
         5,
         {"skins/Viking_Wise", "skins/Tulvermink_Default"},
         nullptr,
         nullptr,
         2,
         "nor the default skin"},
        {"missing default, chosen", 1, {"skins/Tulvermink_Default"}, nullptr, nullptr, 1, "nor the default skin"},
        {"missing default, unknown id", 0, {"skins/Tulvermink_Default"}, nullptr, nullptr, 1, "nor the default skin"},
        {"load error", 3, {}, "skins/Tulvermink_Fire", nullptr, 0, "storage is gone"},
        {"missing Viking_Rabbit, default errs",
         6,
         {"skins/Viking_Rabbit"},
         "skins/Tulvermink_Default",
         nullptr,
         1,
         "storage is gone"},
    };
    bool first = true;
    for (const Row& row : rows) {
        // The framework has already set up the fixture for the first row and tears it down after
        // the last. The rows between need a fresh one, since they give the same reference
        // different answers: the default is missing in one row and fails in another.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // Setting up may log too, and the counts below are meant for this row's load.
        log.Clear();
        for (const char* reference : row.none) Engine::ContentLoader::SetAnswersNone(reference, true);
        if (row.failing) Engine::ContentLoader::SetFails(row.failing, "storage is gone");
        selected.id = row.id;

        CharacterSkinManager* skins = MakeManager();
        Engine::Task<void> load = skins->Initialize();
        Await(load);
        ASSERT_TRUE(load.IsCompleted()) << row.name;
        EXPECT_EQ(log.Count(kNotFound), row.notFoundLines) << row.name;
        if (row.placed) {
            ASSERT_TRUE(load.IsCompletedSuccessfully()) << row.name;
            ASSERT_TRUE(skins->Animator() && skins->CurrentSkin() && skins->Transform()) << row.name;
            EXPECT_EQ(skins->Transform()->gameObject()->name(), row.placed) << row.name;
            EXPECT_EQ(dynamic_cast<Ch::VikingSkin*>(skins->CurrentSkin()), nullptr) << row.name;
            // A single child means the failed first try left nothing beside the default skin.
            EXPECT_EQ(skins->transform()->childCount(), 1) << row.name;
            continue;
        }
        ASSERT_TRUE(load.IsFaulted()) << row.name;
        std::string what;
        try {
            // Reading the result of a faulted task throws its stored error, which is how the
            // message is reached. If nothing were thrown, `what` would stay empty and the search
            // below would fail the test.
            load.Result();
        } catch (const std::exception& e) {
            what = e.what();
        }
        EXPECT_NE(what.find(row.failure), std::string::npos) << row.name << ": " << what;
        EXPECT_EQ(skins->Animator(), nullptr) << row.name;
        EXPECT_EQ(skins->CurrentSkin(), nullptr) << row.name;
        EXPECT_EQ(skins->Transform(), nullptr) << row.name;
        EXPECT_EQ(skins->transform()->childCount(), 0) << row.name << ": nothing placed";
    }
}

TEST_F(SkinTest, ASecondSkinManagerDestroysItselfAndPlacesNothingWhileTheFirstKeepsItsSkin) {
    // Both managers would choose this skin, so a copy placed by the second would carry the same
    // name and show up in the count at the end.
    selected.id = 4;
    CharacterSkinManager* first = MakeManager("Skins");
    Engine::Task<void> firstLoad = first->Initialize();
    Await(firstLoad);
    ASSERT_TRUE(firstLoad.IsCompletedSuccessfully());
    Engine::Transform* firstSkin = first->Transform();

    CharacterSkinManager* second = MakeManager("Skins2");
    // Taken while the object still exists. The raw pointer `second` must not be used once the
    // object is destroyed, but this reference can still be asked whether it is alive.
    const Engine::Ref<Engine::GameObject> secondObject(second->gameObject());
    Engine::Task<void> secondLoad = second->Initialize();
    // The refused manager hands back a finished task without any frame being stepped, so code
    // waiting on it isn't left hanging when the object goes away.
    EXPECT_TRUE(secondLoad.IsCompletedSuccessfully()) << "its awaiter resumes at once";
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);

    Step(5);
    EXPECT_FALSE(secondObject.IsAlive());
    EXPECT_EQ(CharacterSkinManager::Instance(), first);
    EXPECT_EQ(first->Transform(), firstSkin);
    EXPECT_NE(dynamic_cast<Ch::VikingSkin*>(first->CurrentSkin()), nullptr);
    // Searches the whole scene and not just the two managers, so a skin placed under some other
    // parent would be counted as well.
    EXPECT_EQ(CountObjectsNamed("Viking_Default"), 1) << "no second copy anywhere";
    // The refusal is the one error allowed; destroying the second manager must not log another.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
