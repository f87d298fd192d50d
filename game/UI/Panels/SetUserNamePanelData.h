#pragma once
#include "UI/Action.h"

namespace TulverminkRemaster::UI {

// What the user-name popup runs once a name has been applied; may be empty.
struct SetUserNamePanelData {
    Action Callback;
};

}  // namespace TulverminkRemaster::UI
