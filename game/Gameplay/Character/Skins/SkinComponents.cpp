/*
 * Ties the component names used in skin templates to their C++ types.
 */
#include "Gameplay/Character/Skins/SkinComponents.h"

#include "Gameplay/Character/Skins/DamagedEffect.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/Character/Skins/VikingSkin.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::Gameplay::Character {

// The strings are the lookup keys, so renaming a class here must not change its string unless the
// templates change too.
void RegisterSkinComponents() {
    Engine::ComponentFactory::Register<Skin>("Skin");
    Engine::ComponentFactory::Register<VikingSkin>("VikingSkin");
    Engine::ComponentFactory::Register<DamagedEffect>("DamagedEffect");
}

}  // namespace TulverminkRemaster::Gameplay::Character
