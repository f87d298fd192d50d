#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// Identity of an engine object: a slot in the object table and the generation the slot had
// when the object was made. A handle whose generation no longer matches reads as destroyed.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

// Base of everything that can be destroyed and weakly referenced: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle GetHandle() const { return _handle; }
    // True from the Destroy call until the end of the frame, when the object is freed.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    // The live object behind a handle, or nullptr once it has been freed.
    static Object* Resolve(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle) { return Resolve(handle) != nullptr; }
    // Number of objects currently alive (for leak checks in tests and benchmarks).
    static std::size_t LiveCount();

protected:
    friend class ObjectLifetime;
    bool _markedForDestroy = false;

private:
    ObjectHandle _handle;
};

class GameObject;
class Component;

// Marks an object (with its children and components) or a single component for destruction at
// the end of the current frame. Until then it keeps working and references to it stay live.
void Destroy(Object* object);

}  // namespace Engine
