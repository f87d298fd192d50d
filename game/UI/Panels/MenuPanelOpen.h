#pragma once
#include <string>

#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

// Shows the registered panel P through the menu's manager with a fresh record of its live
// generator G; with any of the three missing, logs what could not be opened.
template <class P, class G>
void OpenMenuPanel(const char* what) {
    MenuUIManager* menu = MenuUIManager::Instance();
    P* panel = P::Instance();
    G* generator = G::Instance();
    if (menu && panel && generator)
        menu->ShowPanelToTop(*panel, generator->GenerateData());
    else
        Engine::Debug::LogError(std::string("Cannot open ") + what +
                                ": the panel, its live generator or the menu's manager is missing");
}

}  // namespace TulverminkRemaster::UI
