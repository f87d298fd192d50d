#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

// A text fixed at compile time, so that a policy carries its log line as a template argument.
template <std::size_t N>
struct FixedText {
    constexpr FixedText(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view View() const { return {value, N - 1}; }
    char value[N]{};
};

// What a registration does while another instance holds the slot. A policy has
//   kSameObjectIsSecond: whether the registered object registering again counts as a second one;
//   Admit(current, newcomer): run for a second one, returns whether the newcomer takes the slot;
//   Absent<T>() (optional): run by Instance() when the slot is empty, which then never returns.
namespace InstancePolicy {

// The newcomer takes the slot without a word.
struct Replace {
    static constexpr bool kSameObjectIsSecond = false;
    template <class T>
    static bool Admit(T&, T&) { return true; }
};

// The first stays, silently; the newcomer stays inert.
struct KeepFirst {
    static constexpr bool kSameObjectIsSecond = true;
    template <class T>
    static bool Admit(T&, T&) { return false; }
};

// The first stays and the message is logged at `Level`.
template <LogLevel Level, FixedText Message, bool SameObjectIsSecond = true>
struct LogAndKeepFirst {
    static constexpr bool kSameObjectIsSecond = SameObjectIsSecond;
    template <class T>
    static bool Admit(T&, T&) {
        Debug::Write(Level, Message.View());
        return false;
    }
};
template <FixedText Message, bool SameObjectIsSecond = true>
using WarnKeepFirst = LogAndKeepFirst<LogLevel::Warning, Message, SameObjectIsSecond>;
template <FixedText Message, bool SameObjectIsSecond = true>
using ErrorKeepFirst = LogAndKeepFirst<LogLevel::Error, Message, SameObjectIsSecond>;

// The first stays, an error is logged and the newcomer's object is destroyed (at the end of the
// frame, so the caller's remaining set-up still runs). The registered object may register again.
template <FixedText Message>
struct DestroyNewcomer {
    static constexpr bool kSameObjectIsSecond = false;
    template <class T>
    static bool Admit(T&, T& newcomer) {
        Debug::LogError(Message.View());
        Destroy(newcomer.gameObject());
        return false;
    }
};

// A second instance is a programming error: std::logic_error, and nothing registers.
template <FixedText Message>
struct ThrowOnSecond {
    static constexpr bool kSameObjectIsSecond = true;
    template <class T>
    [[noreturn]] static bool Admit(T&, T&) {
        throw std::logic_error(std::string(Message.View()));
    }
};

}  // namespace InstancePolicy

// How a registration went: the slot taken, the registered object registering again (under a
// policy that allows it), or refused by the policy.
enum class Registration : std::uint8_t { Taken, AlreadyRegistered, Refused };

// The one registered instance of T. Engine objects are held by handle and read as none once
// their object is freed (an instance destroyed with its scene counts as none); plain objects are
// held by pointer, which the object clears when it goes (when it derives from its slot) or by
// ReleaseInstance. Every slot is emptied by Application::ResetWorld.
//
// Used as a base, `class PausePanel : public Engine::InstanceSlot<PausePanel, Policy>`, it gives
// the class its Instance(), TryInstance() and HasInstance(); used by name, a slot can hold T for
// another type (Tag), as the panels hold their base type for each panel type.
template <class T, class Policy, class Tag = T>
class InstanceSlot {
public:
    // The registered instance; none when there is none, unless the policy raises then.
    static T* Instance() {
        T* current = TryInstance();
        if constexpr (requires { Policy::template Absent<T>(); }) {
            if (!current) Policy::template Absent<T>();
        }
        return current;
    }
    static T* TryInstance() {
        if constexpr (std::is_base_of_v<Object, T>)
            return (_current && Object::IsAlive(_handle)) ? _current : nullptr;
        else
            return _current;
    }
    static bool HasInstance() { return TryInstance() != nullptr; }

    // Registers `self` under the policy's rule.
    static Registration RegisterInstance(T* self) {
        T* current = TryInstance();
        if (current == self && !Policy::kSameObjectIsSecond) return Registration::AlreadyRegistered;
        if (current && !Policy::Admit(*current, *self)) return Registration::Refused;
        SetInstance(self);
        return Registration::Taken;
    }
    // Puts `instance` (or none) in the slot, with no rule.
    static void SetInstance(T* instance) {
        if (!_resetAdded) {
            _resetAdded = true;
            Application::AddResetHook(
                std::is_base_of_v<Object, T> ? ResetStage::ObjectInstances : ResetStage::Instances, &ClearInstance);
        }
        _current = instance;
        if constexpr (std::is_base_of_v<Object, T>) _handle = instance ? instance->GetHandle() : ObjectHandle{};
        if constexpr (std::is_base_of_v<InstanceSlot, T>) _owner = instance;
    }
    // Empties the slot when `self` holds it.
    static void ReleaseInstance(const T* self) {
        if (self && _current == self) ClearInstance();
    }
    static void ClearInstance() {
        _current = nullptr;
        _handle = ObjectHandle{};
        _owner = nullptr;
    }

protected:
    InstanceSlot() = default;
    // A copy is not registered.
    InstanceSlot(const InstanceSlot&) {}
    InstanceSlot& operator=(const InstanceSlot&) { return *this; }
    // A plain object leaves no instance behind; an engine object's handle says it is gone.
    ~InstanceSlot() {
        if (_owner == this) ClearInstance();
    }

private:
    static inline T* _current = nullptr;
    static inline ObjectHandle _handle{};
    // The registered object seen as this base, so the destructor compares without a downcast.
    static inline const InstanceSlot* _owner = nullptr;
    static inline bool _resetAdded = false;
};

}  // namespace Engine
