/*
 * Loads the ad panel through the content loader and checks which slots receive it: those started
 * after the load has finished, and none when it fails. Tests move time by stepping frames, so the
 * order of making a slot, stepping and loading is what they examine. The loader is a singleton,
 * and a second one is refused.
 */
#include <string>

#include "EngineTest.h"
#include "General/SingletonRule.h"
#include "Services/Admob/InGameAdPanelAdLoader.h"
#include "Services/Admob/OnlineAdLoader.h"
#include "UI/Panels/AdPanelView.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace TulverminkRemaster;
using Services::InGameAdPanelAdLoader;
using Services::OnlineAdLoader;

namespace {

class AdPanelLoaderTest : public TestSupport::EngineTest {
protected:
    OnlineAdLoader* MakeLoader() {
        auto* loader = Engine::GameObject::Create("OnlineAdLoader")->AddComponent<OnlineAdLoader>();
        loader->SetAdObjectReference(Engine::AssetReference{"ads/AdPanel"});
        return loader;
    }
    // A scene's slot with its placer, as the game scene's builder makes them.
    Engine::RectTransform* MakeSlot() {
        Engine::RectTransform* slot = Engine::RectTransform::CreateObject("AdPanelSlot");
        // The slot is handed to the placer in the frame that creates it, so it is set by the time
        // the placer starts.
        Engine::GameObject::Create("UI")->AddComponent<InGameAdPanelAdLoader>()->SetAdPanelTransform(slot->transform());
        return slot;
    }
};

TEST_F(AdPanelLoaderTest, TheLoadedPanelIsPlacedInScenesStartedAfterTheLoadOnly) {
    Engine::ContentLoader::SetLatencyFrames(3);
    OnlineAdLoader* loader = MakeLoader();
    loader->Initialize();
    ASSERT_EQ(OnlineAdLoader::Instance(), loader);
    Engine::RectTransform* early = MakeSlot();  // starts in the next frame, before the answer
    Step();
    EXPECT_FALSE(loader->AdLoaded());
    // The latency is 3 frames; the limit of 10 makes a load that never answers fail the assert
    // below instead of looping forever.
    for (int i = 0; i < 10 && !loader->AdLoaded(); ++i) Step();
    ASSERT_TRUE(loader->AdLoaded());
    // The placer of this slot started before the panel was there, and the finished load does not
    // fill the slot afterwards.
    EXPECT_EQ(early->transform()->childCount(), 0);

    Engine::RectTransform* slot = MakeSlot();
    Step();
    ASSERT_EQ(slot->transform()->childCount(), 1);
    Engine::GameObject* panel = slot->transform()->GetChild(0)->gameObject();
    const auto* view = panel->GetComponent<UI::AdPanelView>();
    ASSERT_NE(view, nullptr);
    const auto* banner = panel->GetComponentInChildren<Engine::Image>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->sprite().path, "sprites/ads/sample.png");
    const auto* label = panel->GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Sample ad");
    EXPECT_FALSE(label->richText());
}

TEST_F(AdPanelLoaderTest, AFailedLoadLeavesNoPanelAndASecondLoaderIsRefused) {
    Engine::ContentLoader::SetFails("ads/AdPanel", "offline");
    OnlineAdLoader* loader = MakeLoader();
    loader->Initialize();
    loader->Initialize();  // once per process
    OnlineAdLoader* second = MakeLoader();
    second->Initialize();
    // The count covers both repeats: initializing the same loader again logs nothing, and only the
    // different object gives the message.
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    EXPECT_EQ(OnlineAdLoader::Instance(), loader);
    Step(10);
    EXPECT_FALSE(loader->AdLoaded());
    EXPECT_TRUE(log.Contains("The ad panel object could not be loaded: offline"));
    // This slot is made well after the failure, so it is empty because there is no panel, not
    // because it started too early.
    Engine::RectTransform* slot = MakeSlot();
    Step();
    EXPECT_EQ(slot->transform()->childCount(), 0);
}

}  // namespace
