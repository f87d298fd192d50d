// The animator definition the skins drive: parsed, and a definition that loads is run on an
// animator with a pose target, every parameter set and every state played.
#include "FuzzSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// A text the loader refuses gives no definition, so such a run goes straight to the reset and
// builds no objects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    TulverminkRemaster::Fuzz::Quiet();
    const auto definition = AnimatorDefinition::LoadText(TulverminkRemaster::Fuzz::Text(data, size), "fuzz/Animator.json");
    if (definition) {
        GameObject* skin = GameObject::Create("Skin");
        GameObject* pose = GameObject::Create("Pose");
        pose->transform()->SetParent(skin->transform(), false);
        auto* animator = skin->AddComponent<Animator>();
        animator->SetDefinition(definition);
        for (const AnimatorParameter& p : definition->parameters()) {
            switch (p.type) {
                case AnimatorParameterType::Trigger: animator->SetTrigger(p.nameHash); break;
                // The opposite of the default, so the set really changes the value: a parameter
                // that defaults to true is set to false.
                case AnimatorParameterType::Bool: animator->SetBool(p.nameHash, !p.defaultBool); break;
                case AnimatorParameterType::Float: animator->SetFloat(p.nameHash, 0.5f); break;
                case AnimatorParameterType::Int: animator->SetInteger(p.nameHash, 1); break;
            }
            // Stepping inside the loop lets the animator react to each parameter as it is set, on
            // top of those set before it, not just to the final combination.
            animator->Advance(0.25f);
        }
        // The parameters are not put back first, so the states play under the values set above.
        for (const AnimatorState& s : definition->states()) {
            animator->Play(s.nameHash);
            animator->Advance(1.0f);
        }
    }
    Application::ResetForTests();
    return 0;
}
