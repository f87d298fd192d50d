#pragma once
#include "Services/Localization/LocaleData.h"
#include "engine/core/Event.h"

namespace TulverminkRemaster::UI {

// The language popup. Only its locale event exists so far: the locale service and the preference
// store listen to it from start-up on.
class LanguageSelectPanel {
public:
    // Raised with the chosen locale. It lives for the whole process and is never cleared.
    static inline Engine::Event<const Services::LocaleData&> LocalChanged;
};

}  // namespace TulverminkRemaster::UI
