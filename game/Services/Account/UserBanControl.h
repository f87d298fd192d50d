#pragma once
#include <cstdint>
#include <string>

#include "Services/Account/BanPanelData.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

class PlayerDataController;

// Asks the backend once per start-up whether the player is banned and shows the ban notice if
// so. A failed check means not banned; nothing is stored.
class UserBanControl : public Engine::Component,
                       public Engine::InstanceSlot<UserBanControl, Engine::InstancePolicy::Replace> {
public:
    static Services::PlayerDataController* PlayerDataController();

    // The notice panel and its object (activated before it is shown); null: no notice exists.
    void SetBanPanel(IBanPanel* panel, Engine::GameObject* panelObject) {
        _banPanel = panel;
        _banPanelObject = panelObject;
    }

    Engine::Task<void> Initialize();

    // The time left until `expireTicks` from `nowTicks`, with the expiry held inside the range of
    // dates, and the expiry as "YYYY-MM-DD HH:MM:SS" (no zone conversion).
    static std::int64_t BanTimeLeft(std::int64_t expireTicks, std::int64_t nowTicks);
    static std::string ExpiryText(std::int64_t expireTicks);

private:
    IBanPanel* _banPanel = nullptr;
    Engine::GameObject* _banPanelObject = nullptr;
};

}  // namespace TulverminkRemaster::Services
