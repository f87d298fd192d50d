#pragma once
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::UI {

// What the deletion sends: the player's login token (empty for a guest).
struct DeleteAccountPanelData {
    Services::Data::TokenReqData TokenReqData;
};

}  // namespace TulverminkRemaster::UI
