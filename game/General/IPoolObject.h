#pragma once

namespace Engine {
class Template;
}

namespace TulverminkRemaster::General {

// The contract between a pooled element of type T and its pool. The template reference is the
// engine template the copy was made from: the key of the copy's pool.
template <class T>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    virtual const Engine::Template* TemplateReference() const = 0;
    virtual void SetTemplateReference(const Engine::Template* templateReference) = 0;
    // Copies made when the template's pool is created.
    virtual int PoolSize() const = 0;
    // Parked copies that must exist before one is taken.
    virtual int MinReserveSize() const = 0;
    // Called by the pool when the copy is taken out, and when it is given back; never on creation.
    virtual void OnObjectSpawn() = 0;
    virtual void OnObjectDespawn() = 0;
};

}  // namespace TulverminkRemaster::General
