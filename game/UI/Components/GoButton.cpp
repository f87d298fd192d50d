/*
 * Turns a map's download state into one visible group and one click action. Initialize does all of
 * this; Retry and the two routines only decide when it runs again, with the map and start action
 * already stored. FollowProgress runs during a download and WatchForState while there is nothing
 * to show. Either one hands over to Initialize when the state changes, so the button moves on
 * without its owner calling again.
 */
#include "UI/Components/GoButton.h"

#include <string>
#include <utility>

#include "Services/Map/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace TulverminkRemaster::UI {

namespace {
std::vector<Engine::Ref<Engine::GameObject>> Refs(const std::vector<Engine::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// A map without a name appears in the log by its number.
std::string MapText(NonConsumableItemID mapID) {
    const std::string_view name = Services::MapManager::MapName(mapID);
    return name.empty() ? std::to_string(static_cast<int>(mapID)) : std::string(name);
}
}  // namespace

void GoButton::SetParts(std::vector<Engine::GameObject*> tryDownloadAgain, std::vector<Engine::GameObject*> downloadingObjects,
                        std::vector<Engine::GameObject*> readyObjects, Engine::Slider* progressSlider,
                        Engine::Button* goButton) {
    _tryDownloadAgain = Refs(tryDownloadAgain);
    _downloadingObjects = Refs(downloadingObjects);
    _readyObjects = Refs(readyObjects);
    _progressSlider = progressSlider;
    _goButton = goButton;
}

void GoButton::SetActive(const Objects& objects, bool active) {
    for (const auto& object : objects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// WatchForState passes false for `warn`, since a lookup repeated each frame would otherwise log
// each frame.
std::shared_ptr<const Services::DownloadingMapContent> GoButton::LookUp(NonConsumableItemID mapID, bool warn) {
    const Services::MapManager* maps = Services::MapManager::Instance();
    if (!maps) {
        if (warn) Engine::Debug::LogWarning("GoButton: there is no map manager to follow " + MapText(mapID));
        return nullptr;
    }
    for (const auto& [id, state] : maps->DownloadingMapContents())
        if (id == mapID) return state;
    if (warn) Engine::Debug::LogWarning("GoButton: the map manager has no download state for " + MapText(mapID));
    return nullptr;
}

void GoButton::Initialize(NonConsumableItemID mapID, Action startGame) {
    // Marks older watchers as outdated: one started with 3 sees 4 after the next Initialize and
    // ends without touching the button.
    ++_initializations;
    _started = false;
    Engine::Button* button = _goButton.Get();
    if (button) button->onClick().RemoveAllListeners();
    // The parameter is a copy of its own, so Retry and the routines can pass _startGame itself
    // back in.
    _startGame = std::move(startGame);
    _nonConsumableItemID = mapID;
    _downloadingMapContent = LookUp(mapID, true);

    // All groups are hidden first, so each branch below switches on just its own.
    SetActive(_tryDownloadAgain, false);
    SetActive(_downloadingObjects, false);
    SetActive(_readyObjects, false);

    const Services::DownloadingMapContent* state = _downloadingMapContent.get();
    // On an inactive object no routine is started: a running download sets the slider once, and
    // the button then stays as it is until Initialize is called again.
    const bool canRun = gameObject()->activeInHierarchy();
    if (state && state->Downloading()) {
        SetActive(_downloadingObjects, true);
        if (canRun)
            Engine::Routines::Start(*this, &GoButton::FollowProgress, this);
        else if (Engine::Slider* slider = _progressSlider.Get())
            slider->SetValue(state->GetProgress());
    } else if (state && state->DownloadFailed()) {
        SetActive(_tryDownloadAgain, true);
        if (button) button->onClick().AddListener(*this, [this] { Retry(); });
    } else if (state && state->Downloaded()) {
        SetActive(_readyObjects, true);
        if (button) button->onClick().AddListener(*this, [this] { StartGame(); });
    } else if (canRun) {
        Engine::Routines::Start(*this, &GoButton::WatchForState, this, _initializations);
    }
}

void GoButton::Retry() {
    if (Services::MapManager* maps = Services::MapManager::Instance()) maps->TryDownloadMaps();
    Initialize(_nonConsumableItemID, _startGame);
}

void GoButton::StartGame() {
    // A second tap before the scene switch takes the menu away would start a second switch.
    if (_started) return;
    _started = true;
    if (_startGame) _startGame();
}

Engine::Task<> GoButton::FollowProgress() {
    for (;;) {
        // This is the state object Initialize found, kept alive by the shared pointer; the
        // manager's table is looked up again only once it no longer downloads.
        const Services::DownloadingMapContent* state = _downloadingMapContent.get();
        if (!state || !state->Downloading()) {
            Initialize(_nonConsumableItemID, _startGame);
            co_return;
        }
        if (Engine::Slider* slider = _progressSlider.Get()) slider->SetValue(state->GetProgress());
        co_await Engine::NextFrame();
    }
}

Engine::Task<> GoButton::WatchForState(int initialization) {
    for (;;) {
        co_await Engine::NextFrame();
        // A later Initialize has taken over the button.
        if (initialization != _initializations) co_return;
        const auto state = LookUp(_nonConsumableItemID, false);
        if (state && (state->Downloading() || state->DownloadFailed() || state->Downloaded())) {
            Initialize(_nonConsumableItemID, _startGame);
            co_return;
        }
    }
}

}  // namespace TulverminkRemaster::UI
