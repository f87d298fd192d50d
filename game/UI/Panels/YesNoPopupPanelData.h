#pragma once
#include <string>

#include "UI/Action.h"

namespace TulverminkRemaster::UI {

// What the yes/no popup shows and runs; either callback may be empty.
struct YesNoPopupPanelData {
    std::string Title;
    Action NoButtonCallback;
    Action YesButtonCallback;
    std::string Message;
};

}  // namespace TulverminkRemaster::UI
