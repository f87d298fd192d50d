#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"
#include "engine/task/Task.h"

namespace Engine {
class Template;
}

namespace TulverminkRemaster::Services {

// Loads the ad panel object once per process, at start-up; the game scene places a copy when it
// starts (InGameAdPanelAdLoader). Scenes started before the load ended show no ad panel.
class OnlineAdLoader final
    : public Engine::Component,
      public Engine::InstanceSlot<OnlineAdLoader, Engine::InstancePolicy::ErrorKeepFirst<General::kDuplicateSingletonText, false>> {
public:

    void Initialize();

    bool AdLoaded() const { return _adLoaded; }
    const Engine::Template* AdObject() const { return _adObject; }

    // Scene value: the catalogue reference of the ad panel object.
    void SetAdObjectReference(Engine::AssetReference reference) { _adObjectReference = std::move(reference); }
    const Engine::AssetReference& AdObjectReference() const { return _adObjectReference; }

    void OnDestroy() override;

private:
    Engine::Task<> LoadAdObject();

    Engine::AssetReference _adObjectReference;
    bool _adLoaded = false;
    const Engine::Template* _adObject = nullptr;
    bool _isInitialized = false;
};

}  // namespace TulverminkRemaster::Services
