#pragma once
#include <memory>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "UI/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class Slider;
}  // namespace Engine

namespace TulverminkRemaster::Services {
struct DownloadingMapContent;
}

namespace TulverminkRemaster::UI {

// The main menu's go button for one map: it follows the map's download as the map manager
// reports it. While the map downloads it shows the progress and has no click action; a failed
// download offers a retry; a downloaded map starts the game. A map with no state yet (or none
// the map manager knows of) shows none of the three groups and is watched until it has one.
class GoButton : public Engine::Component {
public:
    void SetParts(std::vector<Engine::GameObject*> tryDownloadAgain, std::vector<Engine::GameObject*> downloadingObjects,
                  std::vector<Engine::GameObject*> readyObjects, Engine::Slider* progressSlider, Engine::Button* goButton);

    // Shows the state of `mapID`'s download and binds the click that state offers. It also
    // re-arms the start: a ready button runs `startGame` once per Initialize, however often it
    // is tapped.
    void Initialize(NonConsumableItemID mapID, Action startGame);

    NonConsumableItemID MapID() const { return _nonConsumableItemID; }
    // The control a player taps.
    Engine::Button* Button() const { return _goButton.Get(); }

private:
    using Objects = std::vector<Engine::Ref<Engine::GameObject>>;
    static void SetActive(const Objects& objects, bool active);
    // The map's state in the map manager's current table; null (with a warning when asked) when
    // there is no map manager or it has no entry for the map.
    static std::shared_ptr<const Services::DownloadingMapContent> LookUp(NonConsumableItemID mapID, bool warn);
    void Retry();
    void StartGame();
    // While the current state downloads: the slider follows it each frame; once it stops, the
    // button shows what came of it.
    Engine::Task<> FollowProgress();
    // With no state to show: looks the map up each frame until it has one.
    Engine::Task<> WatchForState(int initialization);

    Objects _tryDownloadAgain;
    Objects _downloadingObjects;
    Objects _readyObjects;
    Engine::Ref<Engine::Slider> _progressSlider;
    Engine::Ref<Engine::Button> _goButton;

    std::shared_ptr<const Services::DownloadingMapContent> _downloadingMapContent;
    Action _startGame;
    NonConsumableItemID _nonConsumableItemID = NonConsumableItemID::NotDefined;
    bool _started = false;
    int _initializations = 0;
};

}  // namespace TulverminkRemaster::UI
