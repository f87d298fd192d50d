#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "General/IPoolObject.h"
#include "General/ObjectInstantiater.h"
#include "Services/ObjectPooling/MissingPoolError.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Services {

// The pools of one element type, one per template. Copies are scene objects that live as long as
// the gameplay scene: a parked copy waits far below and behind the track, and taking or returning
// one only moves it, so a warm run makes and destroys nothing. Copies are reused first in, first
// out; a pool grows as needed and never shrinks.
//
// A plain object made afresh for every run; the newest one initialized is Instance(), none until a
// provider of T is initialized and again once that one is gone. The coin
// pools' MoneyProvider derives from ObjectProvider<Money>, overrides Initialize and reads
// PoolOrder() to find the first coin template of a money type.
template <class T>
class ObjectProvider : public Engine::InstanceSlot<ObjectProvider<T>, Engine::InstancePolicy::Replace> {
    static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<General::IPoolObject<T>, T>,
                  "a pool holds scene components that implement IPoolObject");

public:
    using Pool = std::vector<Engine::Ref<T>>;

    ObjectProvider() = default;
    virtual ~ObjectProvider() = default;
    ObjectProvider(const ObjectProvider&) = delete;
    ObjectProvider& operator=(const ObjectProvider&) = delete;

    // Registers this provider as Instance() and starts without pools.
    virtual void Initialize() {
        this->SetInstance(this);
        _objectPool.clear();
        _poolOrder.clear();
    }

    // Makes the template's pool of PoolSize parked copies, once: a second call does nothing. Throws
    // std::invalid_argument when the template's root holds no T.
    void CreateObjectPool(const Engine::Template& tmpl) {
        if (_objectPool.count(&tmpl)) return;
        const int poolSize = Prototype(tmpl).PoolSize();
        Pool list;
        list.reserve(static_cast<std::size_t>(poolSize > 0 ? poolSize : 0));
        for (int i = 0; i < poolSize; ++i) list.emplace_back(MakeParkedCopy(tmpl));
        _objectPool.emplace(&tmpl, std::move(list));
        _poolOrder.push_back(&tmpl);
    }

    // Takes the copy parked longest, after topping the pool up to MinReserveSize parked copies. It
    // stays at the park position until its manager moves it. Throws MissingPoolError for a template
    // without a pool.
    T* GetObject(const Engine::Template& tmpl) {
        Pool& list = PoolOf(&tmpl, tmpl.Path());
        if (list.empty()) CreateAndAddToPool(list, tmpl);
        FillPool(list, tmpl);
        Engine::Ref<T> taken = list.front();
        list.erase(list.begin());
        T* copy = &*taken;  // a copy destroyed behind the pool's back throws here
        copy->OnObjectSpawn();
        return copy;
    }

    // Parks a copy at the end of its template's pool. Throws MissingPoolError when that template has
    // no pool here.
    void AddObjectFromActiveToPool(T* copy) {
        if (!copy) throw std::invalid_argument("AddObjectFromActiveToPool needs a copy");
        const Engine::Template* tmpl = copy->TemplateReference();
        // Both branches are lvalues, so a warm return does not copy the path.
        static const std::string noTemplate = "(none)";
        Pool& list = PoolOf(tmpl, tmpl ? tmpl->Path() : noTemplate);
        list.emplace_back(copy);
        copy->transform()->SetPosition(_nonSeenPosition);
        copy->OnObjectDespawn();
    }

    // The parked copies of every pool, by template.
    const std::unordered_map<const Engine::Template*, Pool>& ObjectPool() const { return _objectPool; }
    Engine::Vector3 NonSeenPosition() const { return _nonSeenPosition; }

protected:
    // Appends one new parked copy.
    void CreateAndAddToPool(Pool& list, const Engine::Template& tmpl) { list.emplace_back(MakeParkedCopy(tmpl)); }

    // Appends new parked copies until the pool holds MinReserveSize.
    void FillPool(Pool& list, const Engine::Template& tmpl) {
        const int minReserve = Prototype(tmpl).MinReserveSize();
        while (static_cast<int>(list.size()) < minReserve) CreateAndAddToPool(list, tmpl);
    }

    // The templates with a pool, in the order their pools were made.
    const std::vector<const Engine::Template*>& PoolOrder() const { return _poolOrder; }

private:
    static const T& Prototype(const Engine::Template& tmpl) {
        const T* prototype = tmpl.Prototype<T>();
        if (!prototype)
            throw std::invalid_argument("The template " + tmpl.Path() + " has no element of this pool's type on its root");
        return *prototype;
    }

    Pool& PoolOf(const Engine::Template* tmpl, const std::string& name) {
        auto it = _objectPool.find(tmpl);
        if (it == _objectPool.end()) throw MissingPoolError(name);
        return it->second;
    }

    // New copies are neither hidden nor told they spawned: parking them out of sight is enough.
    T* MakeParkedCopy(const Engine::Template& tmpl) {
        T* copy = General::ObjectInstantiater::Instance()->InstantiateObject<T>(tmpl);
        if (!copy) throw std::runtime_error("Could not make a copy of the template " + tmpl.Path());
        copy->SetTemplateReference(&tmpl);
        copy->transform()->SetPosition(_nonSeenPosition);
        return copy;
    }

    Engine::Vector3 _nonSeenPosition{0, -100, -10000};
    std::unordered_map<const Engine::Template*, Pool> _objectPool;
    std::vector<const Engine::Template*> _poolOrder;
};

}  // namespace TulverminkRemaster::Services
