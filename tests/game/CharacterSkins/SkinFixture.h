/*
 * Gives skin tests an engine with an empty game scene, loaded character settings, registered skin
 * components and a character object to build on. A test sets `selected.id` to choose the skin,
 * makes a manager with MakeManager, calls its Initialize and passes the task to Await. The manager
 * comes back uninitialized, so a test can prepare failing content or a second manager first.
 */
#pragma once
#include <string>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/SkinComponents.h"
#include "engine/core/Engine.h"
#include "engine/task/Task.h"

namespace SkinTests {

namespace Ch = TulverminkRemaster::Gameplay::Character;

class FixedCharacter : public Ch::ISelectedCharacter {
public:
    int GetSelectedCharacterID() const override { return id; }
    int id = 1;
};

class SkinTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
        Ch::CharacterOutlets::SetSelectedCharacter(&selected);
        // The scene's builder adds nothing, so what a test counts in the scene was put there after
        // the load.
        Engine::SceneManager::RegisterScene(1, "Game", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(1);
        Step();
        ASSERT_NE(Ch::CharacterSettings::LoadAndInitialize().asset, nullptr);
        Ch::RegisterSkinComponents();
        character = Engine::GameObject::Create("Character");
    }
    void TearDown() override {
        // The outlets were given the address of `selected`, a member of this fixture, so they are
        // reset before it goes away.
        Ch::CharacterOutlets::Reset();
        EngineTest::TearDown();
    }

    // A skin manager under the character with the shipped references, as the scene builder makes it.
    Ch::CharacterSkinManager* MakeManager(const char* name = "Skins") {
        auto* object = Engine::GameObject::Create(name);
        object->transform()->SetParent(character->transform(), false);
        auto* skins = object->AddComponent<Ch::CharacterSkinManager>();
        skins->_tulvermink_Default.path = "skins/Tulvermink_Default";
        skins->_tulvermink_Ninja.path = "skins/Tulvermink_Ninja";
        skins->_tulvermink_Fire.path = "skins/Tulvermink_Fire";
        skins->_viking_Default.path = "skins/Viking_Default";
        skins->_viking_Wise.path = "skins/Viking_Wise";
        skins->_viking_Rabbit.path = "skins/Viking_Rabbit";
        skins->_vega_Default.path = "skins/Vega_Default";
        skins->_vega_Heart.path = "skins/Vega_Heart";
        return skins;
    }

    // Steps frames until the task has finished, for at most `frames`.
    static void Await(Engine::Task<void>& task, int frames = 10) {
        // A finished task costs no frame. Running out of frames isn't reported here, so the caller
        // has to check the task's state afterwards.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) Step();
    }

    FixedCharacter selected;
    Engine::GameObject* character = nullptr;
};

}  // namespace SkinTests
