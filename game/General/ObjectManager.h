#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::General {

// Owns the spawners of one placed element (an obstacle, a coin row, a scenery item) and moves,
// lists and returns its copies as a whole.
template <class T>
class ObjectManager {
public:
    virtual ~ObjectManager() = default;

    virtual std::vector<Engine::Ref<T>> SpawnedObjects() const = 0;
    virtual void MoveObjToPos(Engine::Vector3 pos) = 0;
    virtual bool IsObjectsDestroyed() const = 0;
    virtual void DestroyObjects() = 0;
};

}  // namespace TulverminkRemaster::General
