#include "Services/SwipeDetector.h"

#include <cmath>

#include "General/SingletonRule.h"
#include "GlobalData.h"
#include "engine/input/Input.h"

namespace TulverminkRemaster::Services {

void SwipeDetector::Initialize() { RegisterInstance(this); }

void SwipeDetector::Update() {
    for (const Engine::Touch& touch : Engine::Input::touches()) {
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                _fingerUp = touch.position;
                _fingerDown = touch.position;
                break;
            case Engine::TouchPhase::Moved:
                if (_swiped) break;
                _fingerDown = touch.position;
                if (const Swipe swipe = CheckSwipe(); swipe != Swipe::None) {
                    _swiped = true;
                    // The pulse stays up until the next update; later touches wait for a new frame.
                    _currentSwipe = swipe;
                    return;
                }
                break;
            // A touch the system takes away ends the gesture too; otherwise every later swipe
            // would stay blocked until some other finger happened to lift.
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                _swiped = false;
                break;
            case Engine::TouchPhase::Stationary:
                break;
        }
    }
    _currentSwipe = Swipe::None;
}

Swipe SwipeDetector::CheckSwipe() const {
    const float dx = _fingerDown.x - _fingerUp.x;
    const float dy = _fingerDown.y - _fingerUp.y;
    const float threshold = GlobalData::Instance()->SwipeThreshold();
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    // Strict on both sides, so an exact diagonal is no swipe.
    if (ay > threshold && ay > ax) return dy > 0 ? Swipe::Up : Swipe::Down;
    if (ax > threshold && ax > ay) return dx > 0 ? Swipe::Right : Swipe::Left;
    return Swipe::None;
}

}  // namespace TulverminkRemaster::Services
