/*
 * Splits a span into days, hours and minutes and shows only the parts that matter at that size.
 * Each call sets all three parents on or off, so the same component can be filled again with a
 * longer or shorter span.
 */
#include "UI/Components/RemainingTime.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void RemainingTime::SetParts(Engine::Text* day, Engine::Text* hour, Engine::Text* minute,
                             Engine::GameObject* dayParent, Engine::GameObject* hourParent,
                             Engine::GameObject* minuteParent) {
    _remainingTimeDay = day;
    _remainingTimeHour = hour;
    _remainingTimeMinute = minute;
    _remainingTimeDayParent = dayParent;
    _remainingTimeHourParent = hourParent;
    _remainingTimeMinuteParent = minuteParent;
}

void RemainingTime::InitializeComponent(Engine::TimeSpan span) {
    if (span.Ticks() < 0) span = Engine::TimeSpan();
    const std::int64_t days = span.Days();
    const std::int64_t hours = span.Hours();
    const std::int64_t minutes = span.Minutes();
    auto show = [](const Engine::Ref<Engine::GameObject>& parent, bool on) {
        if (Engine::GameObject* p = parent.Get()) p->SetActive(on);
    };
    auto write = [](const Engine::Ref<Engine::Text>& text, std::int64_t value) {
        if (Engine::Text* t = text.Get()) t->SetText(std::to_string(value));
    };
    // Days and minutes never show together. Days 2, hours 5, minutes 30 show 2 and 5; days 0,
    // hours 5, minutes 30 show 5 and 30.
    if (days <= 0) {
        show(_remainingTimeDayParent, false);
        show(_remainingTimeMinuteParent, true);
        write(_remainingTimeMinute, minutes);
    } else {
        show(_remainingTimeDayParent, true);
        write(_remainingTimeDay, days);
        show(_remainingTimeMinuteParent, false);
    }
    // Zero hours are left out in both cases, so an ended event shows just a minute value of 0.
    if (hours > 0) {
        show(_remainingTimeHourParent, true);
        write(_remainingTimeHour, hours);
    } else {
        show(_remainingTimeHourParent, false);
    }
}

}  // namespace TulverminkRemaster::UI
