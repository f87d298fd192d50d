/*
 * Instantiates the template held by the registered OnlineAdLoader under the slot, checking once in
 * Start and not waiting for a load.
 */
#include "Services/Admob/InGameAdPanelAdLoader.h"

#include "Services/Admob/OnlineAdLoader.h"
#include "engine/content/ContentLoader.h"

namespace TulverminkRemaster::Services {

void InGameAdPanelAdLoader::Start() {
    const OnlineAdLoader* loader = OnlineAdLoader::Instance();
    Engine::Transform* slot = _adPanelTransform.Get();
    if (!loader || !loader->AdLoaded() || !loader->AdObject() || !slot) return;
    Engine::Instantiate(*loader->AdObject(), slot);
}

}  // namespace TulverminkRemaster::Services
