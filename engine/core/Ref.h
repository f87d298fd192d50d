#pragma once
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// Weak, generation-checked reference. Reads as empty once the target has been freed (at the end
// of the frame in which it was destroyed). Dereferencing an empty reference throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Ref(U* target) : _ptr(target), _handle(target ? target->GetHandle() : ObjectHandle{}) {}
    // For interfaces that are not themselves objects: the pointer lives as long as `owner`.
    Ref(T* target, const Object& owner) : _ptr(target), _handle(target ? owner.GetHandle() : ObjectHandle{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _ptr(other.GetUnchecked()), _handle(other.GetHandle()) {}

    T* Get() const { return (_ptr && Object::IsAlive(_handle)) ? _ptr : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() { *this = Ref(); }
    ObjectHandle GetHandle() const { return _handle; }
    T* GetUnchecked() const { return _ptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw std::logic_error("Ref: the referenced object is empty or has been destroyed");
        return p;
    }
    T* _ptr = nullptr;
    ObjectHandle _handle{};
};

}  // namespace Engine
