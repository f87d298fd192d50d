// The animator definition the skins drive.
#include "FuzzSupport.h"
#include "engine/anim/Animator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TulverminkRemaster::Fuzz::Quiet();
    (void)Engine::AnimatorDefinition::LoadText(TulverminkRemaster::Fuzz::Text(data, size), "fuzz/Animator.json");
    Engine::Application::ResetForTests();
    return 0;
}
