/*
 * Checks how a go button turns a map's download record into one of its groups, a slider value and
 * a click action. The tests write to records held by a real map manager, call Initialize on the
 * button, and then click or step frames. Because the records are shared, a change made by the test
 * reaches the button's running routines on the next frame. Starting the downloads again replaces
 * the records, so a test has to look a record up again after that.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Services/Map/MapManager.h"
#include "Services/Map/MapSettings.h"
#include "UI/Components/GoButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::UI;
using Engine::GameObject;
using Engine::RectTransform;
using Services::DownloadingMapContent;
using Services::MapManager;

namespace {

// A go button over a map manager whose maps are all built in, so every download state is set
// by the test on the manager's own records.
class GoButtonTest : public TestSupport::EngineTest {
protected:
    // The settings are filled before the manager is initialised, because its records come from the
    // map list. The button is then given its parts, with the slider's object placed in the
    // downloading group so that both show and hide together.
    void SetUp() override {
        EngineTest::SetUp();
        UseMaps({NonConsumableItemID::Map_Default, NonConsumableItemID::Map_Viking});
        maps = GameObject::Create("MapManager")->AddComponent<MapManager>();
        maps->Initialize();

        RectTransform* canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        RectTransform* root = RectTransform::CreateObject("GoButton", canvas);
        go = root->gameObject()->AddComponent<GoButton>();
        button = root->gameObject()->AddComponent<Engine::Button>();
        retry = RectTransform::CreateObject("TryAgain", root)->gameObject();
        downloading = RectTransform::CreateObject("Downloading", root)->gameObject();
        ready = RectTransform::CreateObject("Go", root)->gameObject();
        slider = RectTransform::CreateObject("Progress", root)->gameObject()->AddComponent<Engine::Slider>();
        go->SetParts({retry}, {downloading, slider->gameObject()}, {ready}, slider, button);
    }

    // Replaces the whole map list. The manager's existing records stay as they are until it is
    // told to try the downloads again.
    void UseMaps(const std::vector<NonConsumableItemID>& ids) {
        std::vector<Services::MapAndLabel> list;
        for (NonConsumableItemID id : ids) list.push_back({id, {"Obstacles", "Environment", true}});
        settings.SetMapAndLabels(std::move(list));
        settings.Initialize();
    }

    // The manager's current record for the map.
    std::shared_ptr<DownloadingMapContent> State(NonConsumableItemID id) const {
        // Returns the manager's own record, not a copy, so writing through it changes what the
        // button sees. A map without a record gives null, which callers that dereference must rule
        // out.
        for (const auto& [mapID, state] : maps->DownloadingMapContents())
            if (mapID == id) return state;
        return nullptr;
    }

    // Which groups show: retry, downloading, ready.
    std::vector<bool> Shown() const { return {retry->activeSelf(), downloading->activeSelf(), ready->activeSelf()}; }

    Services::MapSettings settings;
    MapManager* maps = nullptr;
    GoButton* go = nullptr;
    Engine::Button* button = nullptr;
    GameObject* retry = nullptr;
    GameObject* downloading = nullptr;
    GameObject* ready = nullptr;
    Engine::Slider* slider = nullptr;
    int starts = 0;
    // The action counts starts on this fixture and captures it by pointer, so it must not be
    // called after the test ends.
    Action StartGame() {
        return [this] { ++starts; };
    }
};

// Resets the record, then marks the obstacles as finished and the environment as under way.
// Overall progress is the mean of the two parts: 0.2 here gives (1 + 0.2) / 2 = 0.6 on the slider.
void SetDownloading(DownloadingMapContent& s, float environmentPercent) {
    s = {};
    s.EnvironmentDownloading = true;
    s.EnvironmentPercent = environmentPercent;
    s.ObstacleDownloaded = true;
}

TEST_F(GoButtonTest, EachDownloadStateShowsItsGroupAndOffersItsClick) {
    struct Row {
        const char* name;
        std::function<void(DownloadingMapContent&)> set;
        std::vector<bool> shown;
        bool clickRestartsDownloads;
        int startsAfterClick;
        std::vector<bool> shownAfterClick;
    };
    // One failed part is enough for the retry group, even with the other part downloaded. A record
    // with no flag set shows nothing and offers no click.
    const std::vector<Row> rows = {
        {"downloading", [](DownloadingMapContent& s) { SetDownloading(s, 0.2f); }, {false, true, false}, false, 0,
         {false, true, false}},
        // The retry starts the downloads again and shows at once what the new record reports: the
        // map is built in, so it is downloaded.
        {"failed",
         [](DownloadingMapContent& s) {
             s = {};
             s.EnvironmentDownloaded = true;
             s.ObstacleDownloadFailed = true;
         },
         {true, false, false}, true, 0, {false, false, true}},
        {"ready", [](DownloadingMapContent& s) { s = {true, true}; }, {false, false, true}, false, 1, {false, false, true}},
        {"neither", [](DownloadingMapContent& s) { s = {}; }, {false, false, false}, false, 0, {false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        starts = 0;
        // Gives the row a fresh record, since the previous row has overwritten its own.
        maps->TryDownloadMaps();
        // Holding the old record keeps it alive, so a new one cannot reuse its address and the
        // pointer comparison below stays reliable.
        const std::shared_ptr<DownloadingMapContent> before = State(NonConsumableItemID::Map_Default);
        row.set(*before);
        go->Initialize(NonConsumableItemID::Map_Default, StartGame());
        EXPECT_EQ(Shown(), row.shown);
        // No frame is stepped in this loop, so everything checked after the click was done by
        // Initialize or by the click itself.
        button->onClick().Invoke();
        EXPECT_EQ(State(NonConsumableItemID::Map_Default) != before, row.clickRestartsDownloads);
        EXPECT_EQ(starts, row.startsAfterClick);
        EXPECT_EQ(Shown(), row.shownAfterClick);
        // A listener is expected where a click has something to do, in the ready and retry groups.
        // The failed row ends up ready after its click, so it must hold exactly one, with the
        // retry listener gone.
        EXPECT_EQ(button->onClick().listenerCount(), row.shownAfterClick[2] || row.shownAfterClick[0] ? 1 : 0);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

// A double click must not start the game twice. Initialising again allows one more start, and
// doing so twice in a row still leaves one listener, so the total after four clicks is 2.
TEST_F(GoButtonTest, AReadyButtonStartsTheGameOncePerInitialize) {
    go->Initialize(NonConsumableItemID::Map_Default, StartGame());
    button->onClick().Invoke();
    button->onClick().Invoke();
    EXPECT_EQ(starts, 1);
    go->Initialize(NonConsumableItemID::Map_Default, StartGame());
    go->Initialize(NonConsumableItemID::Map_Default, StartGame());
    EXPECT_EQ(button->onClick().listenerCount(), 1);
    button->onClick().Invoke();
    button->onClick().Invoke();
    EXPECT_EQ(starts, 2);
}

TEST_F(GoButtonTest, TheSliderFollowsTheDownloadUntilItEndsThenTheButtonShowsTheOutcome) {
    SetDownloading(*State(NonConsumableItemID::Map_Default), 0.2f);
    go->Initialize(NonConsumableItemID::Map_Default, StartGame());
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);  // set inside Initialize
    // The value is written straight to the shared record, and one frame later the slider reads (1
    // + 0.5) / 2 = 0.75.
    State(NonConsumableItemID::Map_Default)->EnvironmentPercent = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    // Initialised again for another map, the routines follow that map.
    SetDownloading(*State(NonConsumableItemID::Map_Viking), 0.0f);
    go->Initialize(NonConsumableItemID::Map_Viking, StartGame());
    // Were the routine for the first map still running, it would push the slider to 0.95. The
    // expected 0.5 is the second map's (1 + 0) / 2.
    State(NonConsumableItemID::Map_Default)->EnvironmentPercent = 0.9f;
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    // The download ends: the button shows ready and the routines end.
    *State(NonConsumableItemID::Map_Viking) = {true, true};
    Step();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // Puts the record back to downloading after the end was seen. A routine still alive would
    // switch the group back within these three frames.
    SetDownloading(*State(NonConsumableItemID::Map_Viking), 0.0f);
    Step(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    button->onClick().Invoke();
    EXPECT_EQ(starts, 1);
}

TEST_F(GoButtonTest, ADeactivatedButtonsProgressRoutineNeverRunsAgain) {
    SetDownloading(*State(NonConsumableItemID::Map_Default), 0.2f);
    go->Initialize(NonConsumableItemID::Map_Default, StartGame());
    // Deactivating the object ends its routines, and activating it again does not resume them. The
    // slider keeps 0.6 although the record now amounts to 0.9.
    go->gameObject()->SetActive(false);
    State(NonConsumableItemID::Map_Default)->EnvironmentPercent = 0.8f;
    Step();
    go->gameObject()->SetActive(true);
    Step(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    *State(NonConsumableItemID::Map_Default) = {true, true};
    // Even a finished download goes unnoticed, so the downloading group stays up. This covers the
    // routine that waits for the end, as the slider check covers the progress.
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(GoButtonTest, AMapWithoutAStateIsWatchedUntilItHasOne) {
    struct Row {
        const char* name;
        bool withManager;
        const char* warning;
    };
    // The two warnings differ in text, so each row counts its own message although both share one
    // log. The row without a manager comes last because it destroys the one from the set-up.
    const std::vector<Row> rows = {
        {"no entry for the map", true, "GoButton: the map manager has no download state for Map_Castle"},
        {"no map manager", false, "GoButton: there is no map manager to follow Map_Castle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        starts = 0;
        // Takes the castle map out of the list again, since the first row adds it at its end.
        UseMaps({NonConsumableItemID::Map_Default});
        if (row.withManager) {
            // Rebuilds the records from the shortened list, leaving the manager without one for
            // the castle.
            maps->TryDownloadMaps();
        } else {
            Engine::Destroy(maps->gameObject());
            maps = nullptr;
            // Lets a frame pass after the destruction, so the manager is gone when the button
            // looks for it.
            Step();
        }
        go->Initialize(NonConsumableItemID::Map_Castle, StartGame());
        EXPECT_EQ(log.Count(row.warning), 1);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
        // A click and five frames in this state must change nothing: no group appears and no game
        // starts.
        button->onClick().Invoke();
        Step(5);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(starts, 0);

        // The map appears, downloaded: the button shows ready by itself.
        if (!maps) {
            // The new manager is initialised while the list still lacks the castle, so the record
            // appears only through the calls below, as in the first row.
            maps = GameObject::Create("MapManager")->AddComponent<MapManager>();
            maps->Initialize();
        }
        UseMaps({NonConsumableItemID::Map_Default, NonConsumableItemID::Map_Castle});
        maps->TryDownloadMaps();
        // One frame is enough for the watching routine to find the record, with no second
        // Initialize.
        Step();
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
        button->onClick().Invoke();
        EXPECT_EQ(starts, 1);
        // Still one warning after all those frames, so the watch reports the missing state once
        // and not on every frame.
        EXPECT_EQ(log.Count(row.warning), 1);
    }
}

}  // namespace
