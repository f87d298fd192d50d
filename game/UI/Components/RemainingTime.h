#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/TimeSpan.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A remaining time as days and hours, or hours and minutes: a snapshot of the span it was given,
// not a countdown. A negative span (an event that has ended) shows as zero.
class RemainingTime : public Engine::Component {
public:
    void SetParts(Engine::Text* day, Engine::Text* hour, Engine::Text* minute, Engine::GameObject* dayParent,
                  Engine::GameObject* hourParent, Engine::GameObject* minuteParent);
    void InitializeComponent(Engine::TimeSpan span);

private:
    Engine::Ref<Engine::Text> _remainingTimeDay;
    Engine::Ref<Engine::Text> _remainingTimeHour;
    Engine::Ref<Engine::Text> _remainingTimeMinute;
    Engine::Ref<Engine::GameObject> _remainingTimeDayParent;
    Engine::Ref<Engine::GameObject> _remainingTimeHourParent;
    Engine::Ref<Engine::GameObject> _remainingTimeMinuteParent;
};

}  // namespace TulverminkRemaster::UI
