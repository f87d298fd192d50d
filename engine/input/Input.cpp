/*
 * Holds one input state for the whole program and answers the static queries from it. The hooks
 * registered here drive it: the Input phase ages the old state and then polls the source, and a
 * reset empties the state and detaches the source.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace Engine {

namespace {

struct Module {
    InputState state;
    IInputSource* source = nullptr;
};

Module& TheModule() {
    // Never destroyed, so that late readers during shutdown still find it.
    static auto* module = new Module();
    return *module;
}

// BeginFrame must come before Poll, because it clears the down and up marks and would wipe out the
// events just reported. Without a source it still runs, so old marks do not linger.
void RunInputPhase() {
    Module& m = TheModule();
    m.state.BeginFrame();
    if (m.source) m.source->Poll(m.state);
}

void ResetInput() {
    Module& m = TheModule();
    m.state.Clear();
    m.source = nullptr;
}

// Any program that reads Input links this file, and with it the hooks that fill the snapshot.
struct HookRegistration {
    // The global object below runs this during static initialisation, so no explicit setup call is
    // needed.
    HookRegistration() {
        Application::AddPhaseHook(FramePhase::Input, &RunInputPhase);
        Application::AddResetHook(&ResetInput);
    }
} g_hookRegistration;

}  // namespace

int Input::touchCount() { return static_cast<int>(TheModule().state.touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = TheModule().state.touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input.GetTouch: index out of range");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return TheModule().state.touches(); }

bool Input::GetKey(KeyCode key) { return TheModule().state.GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return TheModule().state.GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return TheModule().state.GetKeyUp(key); }
float Input::mouseScrollDelta() { return TheModule().state.mouseScrollDelta(); }
Vector2 Input::mouseScrollPosition() { return TheModule().state.mouseScrollPosition(); }

void Input::SetSource(IInputSource* source) { TheModule().source = source; }
IInputSource* Input::source() { return TheModule().source; }

}  // namespace Engine
