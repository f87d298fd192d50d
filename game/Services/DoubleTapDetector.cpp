/*
 * Compares a touch that has just begun with the position of the previous tap, and raises the pulse
 * when the two are near enough and the time window is still open. The pulse is rewritten on each
 * Update, so a reader must ask for it every frame.
 */
#include "Services/DoubleTapDetector.h"

#include "General/SingletonRule.h"
#include "GlobalData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace TulverminkRemaster::Services {

void DoubleTapDetector::Initialize() {
    RegisterInstance(this);
    _timer = 0;
}

void DoubleTapDetector::Update() {
    const GlobalData* settings = GlobalData::Instance();
    const bool began =
        Engine::Input::touchCount() > 0 && Engine::Input::touches()[0].phase == Engine::TouchPhase::Began;
    bool tapped = false;
    if (began) {
        const Engine::Vector2 position = Engine::Input::touches()[0].position;
        tapped = _canBeDoubleTapped &&
                 Engine::Vector2::Distance(position, _firstTouchPos) < settings->DoubleTapScreenThreshold();
        // Every tap arms again, so a third quick tap makes a second double tap.
        _firstTouchPos = position;
        _canBeDoubleTapped = true;
        _timer = 0;
    }
    _doubleTapped = tapped;

    // Runs after the tap check, so a window that closes here affects taps from the next frame on.
    _timer += Engine::Time::deltaTime();
    if (_timer > settings->DoubleTapTimeThreshold()) _canBeDoubleTapped = false;

    if (_doubleTapped) Engine::Debug::Log("Double");
}

}  // namespace TulverminkRemaster::Services
