/*
 * Follows a ban from the server's reply to the notice on screen, using the real panel and the real
 * start-up step. The notice is built hidden in the persistent scene, the ban check fills it and
 * shows it, and a scene load must then leave it standing. The numbers are read from the panel's
 * own text objects, so the splitting into days, hours and minutes is tested too.
 */
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "Scenes/AccountNoticesBuilder.h"
#include "Scenes/BackendStartupSteps.h"
#include "UI/Panels/MainMenu/BanPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BackendTests {
namespace {

class BanNoticeTest : public ScriptedBackendTest {
protected:
    // The texts under the notice's part `name` that are shown.
    static std::string Shown(const UI::BanPanel& notice, const std::string& name) {
        // The search includes inactive objects, so a part that exists but is switched off gives
        // "(hidden)", while "(none)" means there is no such part. A match is a text called
        // "Number" directly under the named part.
        for (Engine::Text* text : notice.gameObject()->GetComponentsInChildren<Engine::Text>(true))
            if (text->gameObject()->name() == "Number" && text->transform()->parent()->gameObject()->name() == name)
                return text->gameObject()->activeInHierarchy() ? text->text() : "(hidden)";
        return "(none)";
    }
};

// The start-up's ban check finds the notice the init scene placed and shows it over the menu.
TEST_F(BanNoticeTest, TheBanCheckShowsTheReasonAsSentAndTheTimeLeftAndTheNoticeOutlivesTheScene) {
    clock = Engine::ManualClock(kNow, 0);
    UI::BanPanel* notice = Scenes::BuildBanNotice();
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(notice->gameObject()->GetComponent<Engine::Canvas>()->sortOrder(), Scenes::BanNoticeCanvasSortOrder);

    StoreRecord(Record("", 0));
    MakeController();
    // That is 51 hours, which must be split into 2 days and 3 hours. No minutes remain, so that
    // part is hidden instead of showing 0. The clock has no offset here, so the expiry is simply
    // kNow + left.
    const std::int64_t left = 2 * 24 * kHour + 3 * kHour;
    Reply("userbaninfo", 200,
          R"({"isBanned":true,"reason":"<b>x</b>","banExpireTime":)" + std::to_string(kNow + left) + "}");
    auto task = Scenes::BackendStartupSteps::InitializeUserBanControl();
    Step(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->ReasonText()->text(), "<b>x</b>");
    // With rich text off, the tags in the reason appear as plain characters and cannot change how
    // the notice looks.
    EXPECT_FALSE(notice->ReasonText()->richText());
    EXPECT_EQ(Shown(*notice, "Days"), "2");
    EXPECT_EQ(Shown(*notice, "Hours"), "3");
    EXPECT_EQ(Shown(*notice, "Minutes"), "(hidden)");
    // The notice does not register itself as the panel's singleton, so code that needs it has to
    // search for the object.
    EXPECT_EQ(UI::BanPanel::Instance(), nullptr);

    // The menu's load leaves it standing.
    Engine::SceneManager::RegisterScene(1, "Menu", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(1);
    Step(2);
    ASSERT_NE(Engine::FindObjectOfType<UI::BanPanel>(), nullptr);
    EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
    // Its backdrop takes every touch.
    EXPECT_TRUE(notice->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Engine::Image>()->raycastTarget());
}

}  // namespace
}  // namespace BackendTests
