/*
 * Adds up frame time until the interval has passed, then steps the dot count and rewrites the dots
 * text.
 */
#include "UI/Panels/Global/LoadingText.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void LoadingText::SetDots(Engine::Text* dots) { _loadingTextDots = dots; }

void LoadingText::Awake() { _buffer.reserve(8); }

void LoadingText::Update() {
    _dotTimer += Engine::Time::deltaTime();
    if (_dotTimer < _dotInterval) return;
    _dotAmount = _dotAmount + 1 >= 4 ? 0 : _dotAmount + 1;
    // Restarting from zero drops any overshoot, so one long frame moves the count by a single
    // step.
    _dotTimer = 0.0f;
    _buffer.assign(1, '.');
    while (static_cast<int>(_buffer.size()) < _dotAmount) _buffer.push_back('.');
    if (Engine::Text* dots = _loadingTextDots.Get()) dots->SetText(_buffer);
}

}  // namespace TulverminkRemaster::UI
