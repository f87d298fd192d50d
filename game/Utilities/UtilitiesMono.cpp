/*
 * Runs delayed actions as coroutines started on this component: DoSomethingDelayed passes on the
 * action, the delay and the owner's handle, and RunDelayed waits, checks the owner and calls the
 * action.
 */
#include "Utilities/UtilitiesMono.h"

#include "General/SingletonRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::Utilities {

namespace {
// `hasOwner` separates a call made without an owner, which runs regardless, from one whose owner
// has died.
Engine::Task<> RunDelayed(Engine::InlineFunction<void()> func, double seconds, Engine::ObjectHandle owner,
                          bool hasOwner) {
    co_await Engine::WaitSeconds(seconds);
    if (hasOwner && !Engine::Object::IsAlive(owner)) co_return;
    if (func) func();
}
}  // namespace

void UtilitiesMono::Initialize() {
    RegisterInstance(this);
    // Only a root object is marked persistent here.
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UtilitiesMono::DoSomethingDelayed(Engine::InlineFunction<void()> func, float seconds,
                                       const Engine::Object* owner) {
    if (!func) return;
    Engine::Routines::Start(*this, &RunDelayed, std::move(func), static_cast<double>(seconds),
                            owner ? owner->GetHandle() : Engine::ObjectHandle{}, owner != nullptr);
}

}  // namespace TulverminkRemaster::Utilities
