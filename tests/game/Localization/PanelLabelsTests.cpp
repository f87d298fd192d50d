/*
 * Builds the pause, gameplay, continue, dead, heal and global panels on one canvas and checks
 * their localized labels against the JSON string tables on disk. The labels are collected once and
 * compared with the English table. The same objects are compared with the Turkish table after a
 * locale switch, so the test proves they are rewritten in place.
 */
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "Scenes/EndPanelsBuilder.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/HudPanelsBuilder.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/TextFile.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace TulverminkRemaster;
using Engine::Localization;

namespace {

// A file that cannot be read gives an empty object, so the test fails label by label with the key
// named instead of stopping in the parser.
nlohmann::json Table(const char* code) {
    auto text = Engine::TextFile::Read(Engine::AssetPaths::Resolve(std::string("localization/Texts.") + code + ".json"));
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

using PanelLabelsTest = TestSupport::EngineTest;

TEST_F(PanelLabelsTest, ChoosingTurkishRelabelsEveryPanelLabelAtOnce) {
    ASSERT_TRUE(Localization::InitializeNow());
    auto* canvas = Engine::RectTransform::CreateObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Scenes::BuildPausePanel(canvas->transform());
    Scenes::BuildGameplayPanel(canvas->transform());
    Scenes::BuildContinuePanel(canvas->transform());
    Scenes::BuildDeadPanel(canvas->transform());
    Scenes::BuildHealPanel(canvas->transform());
    Scenes::BuildGlobalPanels();
    // Every panel shown once, as the menus and the run do.
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true)) t->gameObject()->SetActive(true);
    Step();

    const std::vector<Engine::LocalizedText*> labels = Engine::FindObjectsOfType<Engine::LocalizedText>(true);
    const nlohmann::json en = Table("en"), tr = Table("tr");
    // A set, because several labels may share one key; "UI_Exit" on two panels would count once.
    std::set<std::string> keys;
    for (const Engine::LocalizedText* label : labels) {
        keys.insert(label->Key());
        EXPECT_TRUE(en.contains(label->Key()) && tr.contains(label->Key())) << label->Key();
        EXPECT_EQ(label->gameObject()->GetComponent<Engine::Text>()->text(), en.value(label->Key(), "")) << label->Key();
    }
    // Exact equality works in both directions: a panel that loses a label fails here, and so does
    // a new key that is not added to this list.
    EXPECT_EQ(keys, (std::set<std::string>{"UI_Paused", "UI_Resume", "UI_Exit", "UI_ContinueQuestion", "UI_WatchAd",
                                           "UI_Score", "UI_Coins", "UI_Gems", "UI_WatchAdCoinsAgain", "UI_CoinsDoubled",
                                           "UI_PlayAgain", "UI_MainMenu", "UI_UserNameTitle", "UI_UserNameHint",
                                           "UI_Age", "UI_Apply"}));

    // No Step follows the switch, so the texts have to change inside this call and not on a later
    // frame.
    Localization::SelectLocaleAt(1);
    for (const Engine::LocalizedText* label : labels)
        EXPECT_EQ(label->gameObject()->GetComponent<Engine::Text>()->text(), tr.value(label->Key(), "")) << label->Key();
}

}  // namespace
