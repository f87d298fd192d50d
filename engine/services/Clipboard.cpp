/*
 * Keeps the last text and a count of sets in one process-wide State, passes each text on to the
 * backend when there is one, and has a reset hook call Clear.
 */
#include "engine/services/Clipboard.h"

#include <utility>

#include "engine/core/Application.h"

namespace Engine {

namespace {

struct State {
    std::string text;
    int sets = 0;
    Clipboard::Backend backend;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

void ResetClipboard() { Clipboard::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetClipboard); }
} g_hookRegistration;

}  // namespace

void Clipboard::SetText(std::string_view text) {
    State& s = TheState();
    s.text.assign(text.data(), text.size());
    ++s.sets;
    if (s.backend) s.backend(s.text);
}

const std::string& Clipboard::Text() { return TheState().text; }
int Clipboard::SetCount() { return TheState().sets; }
void Clipboard::SetBackend(Backend backend) { TheState().backend = std::move(backend); }

// The backend is not called, so a text already handed to it is not taken back.
void Clipboard::Clear() {
    State& s = TheState();
    s.text.clear();
    s.sets = 0;
}

}  // namespace Engine
