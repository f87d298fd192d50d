// The menu as the window draws it: the main menu over the menu scene (the default map's scenery,
// the current character and the horses), in each locale, on a player data folder of its own,
// from a fixed seed and a fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "GameEvents.h"
#include "RenderHarness.h"
#include "Scenes/MenuScene.h"
#include "Scenes/RunStartup.h"
#include "StorageTempFolder.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace RenderTestSupport;
using namespace TulverminkRemaster;

namespace {

using Frame = RenderTestSupport::Image;

// Starts the game's services on a temporary folder, with the clock and the random seed pinned so
// that each run draws the same menu. OpenMenu then picks the locale, builds the menu scene and
// returns the settled frame, which the tests check by map name and by golden.
class MenuScreenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        RenderSettings::LoadAndInitialize();
        Canvas::SetReferenceSize({1080, 1920});
        // 1,700,000,000 seconds after the Unix epoch, in ticks; the LL suffix keeps the product in
        // 64 bits.
        _clock.SetUtcTicks(Time::UnixEpochTicks + 1'700'000'000LL * Time::TicksPerSecond);
        Time::SetClock(&_clock);
        // Replaces the seed the base SetUp chose, before the start-up and the scene can draw from
        // it.
        Random::InitState(3);
        _startup = std::make_unique<Scenes::RunStartup>();
        std::string error;
        ASSERT_TRUE(_startup->Start(_folder.Path(), error, true)) << error;
        // Put in the persistent scene, not the active one, and made before any test builds the
        // menu.
        GameObject::Create("UtilitiesMono", SceneManager::PersistentScene())
            ->AddComponent<Utilities::UtilitiesMono>()
            ->Initialize();
        _character.Initialize();
        _mainMenu.Initialize();
    }

    void TearDown() override {
        // The engine holds a pointer to this fixture's clock, so it has to let go before the
        // fixture is destroyed.
        Time::SetClock(nullptr);
        RenderTest::TearDown();
        // The event is shared by the whole process; subscribers left on it would carry over into
        // the next test.
        GameEvents::MoneySpend.Clear();
        // The services go last, after the base tear-down has run with them still up.
        _startup.reset();
    }

    // The menu in `locale`, opened and settled.
    Frame OpenMenu(const std::string& locale) {
        const auto& locales = Localization::AvailableLocales();
        const auto at = std::find(locales.begin(), locales.end(), locale);
        if (at == locales.end()) {
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // and an empty frame goes back.
            ADD_FAILURE() << "no locale " << locale;
            return {};
        }
        // Selected before the scene is built, so the menu is made and opened in this language.
        Localization::SelectLocaleAt(static_cast<int>(at - locales.begin()));
        Scenes::MenuScene menu = Scenes::BuildMenuScene();
        menu.initializer->Initialize();
        return Capture(90);
    }


private:
    // Members are destroyed in reverse order, so the folder and the clock declared ahead of
    // _startup outlive it.
    TestSupport::StorageTempFolder _folder;
    ManualClock _clock;
    std::unique_ptr<Scenes::RunStartup> _startup;
    UI::CharacterPanelDataGenerator _character;
    UI::MainMenuPanelDataGenerator _mainMenu;
};

TEST_F(MenuScreenTest, TheEnglishMainMenuOverTheMenuSceneMatchesItsGolden) {
    const Frame image = OpenMenu("en");
    ASSERT_NE(UI::MainMenuPanel::Instance(), nullptr);
    EXPECT_EQ(UI::MainMenuPanel::Instance()->MapName()->text(), "Classic Road");
    ExpectMatchesGolden(image, "menu_en");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuScreenTest, TheTurkishMainMenuOverTheMenuSceneMatchesItsGolden) {
    const Frame image = OpenMenu("tr");
    ASSERT_NE(UI::MainMenuPanel::Instance(), nullptr);
    // Catches a name left in English, which might change too few pixels to fail the golden.
    EXPECT_NE(UI::MainMenuPanel::Instance()->MapName()->text(), "Classic Road");
    ExpectMatchesGolden(image, "menu_tr");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
