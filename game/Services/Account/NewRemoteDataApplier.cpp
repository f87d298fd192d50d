#include "Services/Account/NewRemoteDataApplier.h"

#include <exception>
#include <typeinfo>

#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::Services {

Services::PlayerDataController* NewRemoteDataApplier::PlayerDataController() {
    return Services::PlayerDataController::Instance();
}

void NewRemoteDataApplier::Initialize() {
    // Every re-run of start-up initialises the applier again; only another object is an error.
    if (RegisterInstance(this) == Engine::Registration::Refused) return;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

bool NewRemoteDataApplier::BeginApply() {
    if (_applying) return false;
    if (!PlayerDataController()) {
        Engine::Debug::LogError("NewRemoteDataApplier has no player data controller; the account is not changed");
        return false;
    }
    _applying = true;
    // Steps still waiting in the old controller's queue keep its account's token.
    PlayerDataController()->RemoteSteps().FreezeToken();
    return true;
}

void NewRemoteDataApplier::ApplyNewPlayerData(const std::string& token,
                                              const std::optional<Data::GetUserResData>& data) {
    if (!data) {
        Engine::Debug::LogWarning("There is no backend record to apply");
        return;
    }
    if (!BeginApply()) return;
    const std::string oldToken = PlayerDataController()->GetToken();
    PlayerDataController()->SetPlayerLocal(token, *data);
    AfterStore(oldToken, token);
    LoadGameScene();
}

void NewRemoteDataApplier::ApplyNewPlayerData(const std::string& token, Data::PlayerData data) {
    if (!BeginApply()) return;
    const std::string oldToken = PlayerDataController()->GetToken();
    data.SetToken(token);
    PlayerDataController()->SetPlayerLocal(data);
    AfterStore(oldToken, token);
    LoadGameScene();
}

// The event bookkeeping belongs to the account: the last-saved date follows the applied record,
// and another account's waiting scores are not credited to this one.
void NewRemoteDataApplier::AfterStore(const std::string& oldToken, const std::string& newToken) {
    LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    if (!store) return;
    store->SetLastSavedEventScoreData(PlayerDataController()->GetPlayerData().WeeklyScoreData().Date());
    if (oldToken != newToken) store->ResetInvalidScores();
}

void NewRemoteDataApplier::LoadGameScene() {
    if (Scenes()) Scenes()->CatchScreensForNotDestroyWhenSceneTransfer();
    const Engine::Ref<NewRemoteDataApplier> self(this);
    if (!Scenes() || !Scenes()->RunAnimationTopToCenter([self] {
            if (NewRemoteDataApplier* a = self.Get()) a->OnLoadingCovered();
        }))
        OnLoadingCovered();
}

void NewRemoteDataApplier::OnLoadingCovered() {
    const Engine::Ref<NewRemoteDataApplier> self(this);
    if (!Scenes() || !Scenes()->LoadInitScene(*this, [self] {
            if (NewRemoteDataApplier* a = self.Get()) a->OnInitSceneLoaded();
        })) {
        // The record is stored; the next launch starts with it.
        Engine::Debug::LogError("There is no scene transition controller; the init scene is not reloaded");
        _applying = false;
    }
}

void NewRemoteDataApplier::OnInitSceneLoaded() { Engine::Tasks::Run(*this, RunStartupAgain()); }

Engine::Task<void> NewRemoteDataApplier::RunStartupAgain() {
    try {
        if (Scenes()) co_await Scenes()->RunStartupAgain();
    } catch (const std::exception& e) {
        // The type only: a message may quote record text.
        Engine::Debug::LogError(std::string("Start-up failed after the account change: ") + typeid(e).name());
    } catch (...) {
        Engine::Debug::LogError("Start-up failed after the account change");
    }
    _applying = false;
}

}  // namespace TulverminkRemaster::Services
