#pragma once
#include <stdexcept>

#include "General/ObjectSpawner.h"
#include "Services/ObjectPooling/ObjectProvider.h"

namespace TulverminkRemaster::General {

// An object spawner that takes its copy from the pool of T and gives it back, so nothing is made or
// destroyed while the track streams.
template <class T>
class InGameItemSpawner : public ObjectSpawner<T> {
public:
    using ObjectSpawner<T>::ObjectSpawner;

    // The registered pool of T, or null before one is initialized.
    static Services::ObjectProvider<T>* ObjectProvider() { return Services::ObjectProvider<T>::Instance(); }

    T* SpawnObj() override {
        T* copy = Provider().GetObject(this->SpawnTemplate());
        this->_spawnedObject = Engine::Ref<T>(copy);
        return copy;
    }

    // Gives the spawned copy back once; a second call, or one after the copy is gone, does nothing.
    void DestroyObj() override {
        T* copy = this->_spawnedObject.Get();
        if (!copy) return;
        Provider().AddObjectFromActiveToPool(copy);
        this->_spawnedObject.Reset();
    }

private:
    static Services::ObjectProvider<T>& Provider() {
        Services::ObjectProvider<T>* provider = ObjectProvider();
        if (!provider) throw std::logic_error("There is no object provider for this element type");
        return *provider;
    }
};

}  // namespace TulverminkRemaster::General
