#include "Services/Admob/OnlineAdLoader.h"

#include <exception>

#include "General/SingletonRule.h"
#include "UI/Panels/AdPanelView.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::Services {

void OnlineAdLoader::Initialize() {
    if (_isInitialized) return;
    // A second loader logs the single-object error and the first stays.
    if (RegisterInstance(this) != Engine::Registration::Taken) return;
    // Under the persistent start-up object the loader already survives with it.
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
    _isInitialized = true;
    UI::RegisterAdPanelComponents();
    try {
        Engine::Tasks::Run(*this, LoadAdObject());
    } catch (...) {
        // Starting the load failed; there is no ad panel this time.
        Engine::Debug::LogWarning("The ad panel object could not be loaded");
    }
}

Engine::Task<> OnlineAdLoader::LoadAdObject() {
    const Engine::Template* loaded = nullptr;
    try {
        loaded = co_await Engine::ContentLoader::LoadAssetAsync(_adObjectReference);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("The ad panel object could not be loaded: ") + e.what());
        co_return;
    }
    if (!loaded) co_return;  // the loader has logged why
    _adObject = loaded;
    _adLoaded = true;
}

void OnlineAdLoader::OnDestroy() {
    if (TryInstance() == this) ClearInstance();
}

}  // namespace TulverminkRemaster::Services
