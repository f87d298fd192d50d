#pragma once
#include <stdexcept>

#include "General/ObjectInstantiater.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::General {

// Makes one element of type T from a template and keeps it as its spawned object. This base makes
// a fresh copy and destroys it; InGameItemSpawner takes it from the pool instead.
template <class T>
class ObjectSpawner {
public:
    explicit ObjectSpawner(const Engine::Template* spawnReferenceObject) : _spawnReferenceObject(spawnReferenceObject) {}
    virtual ~ObjectSpawner() = default;
    ObjectSpawner(const ObjectSpawner&) = delete;
    ObjectSpawner& operator=(const ObjectSpawner&) = delete;

    const Engine::Template* SpawnReferenceObject() const { return _spawnReferenceObject; }
    // Empty before the first spawn and once the copy is gone.
    const Engine::Ref<T>& SpawnedObject() const { return _spawnedObject; }

    virtual T* SpawnObj() {
        T* copy = ObjectInstantiater::Instance()->InstantiateObject<T>(SpawnTemplate());
        _spawnedObject = Engine::Ref<T>(copy);
        return copy;
    }

    // Destroys the spawned copy when it is alive; the reference stays set until the copy is freed.
    virtual void DestroyObj() {
        if (_spawnedObject) ObjectInstantiater::Instance()->DestroyObject(_spawnedObject);
    }

protected:
    const Engine::Template& SpawnTemplate() const {
        if (!_spawnReferenceObject) throw std::invalid_argument("ObjectSpawner has no template to spawn");
        return *_spawnReferenceObject;
    }

    const Engine::Template* _spawnReferenceObject;
    Engine::Ref<T> _spawnedObject;
};

}  // namespace TulverminkRemaster::General
