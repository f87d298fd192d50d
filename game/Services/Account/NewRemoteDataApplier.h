#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

class PlayerDataController;

// What an account change needs from the scenes and the start-up: keep the global panels over
// the scene change, cover the screen, reload the init scene as a routine on the applier's
// object, and run the start-up sequence again.
class IAccountChangeScenes {
public:
    virtual ~IAccountChangeScenes() = default;
    virtual void CatchScreensForNotDestroyWhenSceneTransfer() = 0;
    // False when there is no loading panel (the change goes on uncovered).
    virtual bool RunAnimationTopToCenter(std::function<void()> onCovered) = 0;
    // False when there is no scene transition controller.
    virtual bool LoadInitScene(Engine::Component& runner, std::function<void()> onLoaded) = 0;
    virtual Engine::Task<void> RunStartupAgain() = 0;
};

// The one way to switch the player record to another account's record or to a fresh guest
// record: store it, cover, reload the init scene and run start-up again.
class NewRemoteDataApplier : public Engine::Component,
                             public Engine::InstanceSlot<NewRemoteDataApplier, General::SingleObjectRule> {
public:
    static Services::PlayerDataController* PlayerDataController();
    static void SetScenes(IAccountChangeScenes* scenes) { ScenesSlot::SetInstance(scenes); }

    void Initialize();

    // Both are ignored while an earlier change is still under way.
    void ApplyNewPlayerData(const std::string& token, const std::optional<Data::GetUserResData>& data);
    void ApplyNewPlayerData(const std::string& token, Data::PlayerData data);

    bool Applying() const { return _applying; }

private:
    bool BeginApply();
    void AfterStore(const std::string& oldToken, const std::string& newToken);
    void LoadGameScene();
    void OnLoadingCovered();
    void OnInitSceneLoaded();
    Engine::Task<void> RunStartupAgain();

    // The scenes' side of a change, set by the init scene; emptied with the world.
    using ScenesSlot = Engine::InstanceSlot<IAccountChangeScenes, Engine::InstancePolicy::Replace, NewRemoteDataApplier>;
    static IAccountChangeScenes* Scenes() { return ScenesSlot::TryInstance(); }
    bool _applying = false;
};

}  // namespace TulverminkRemaster::Services
