#pragma once
#include <string>

#include "engine/content/TemplateLoadContext.h"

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

// The most copies a template may ask its pool to make or to keep in reserve: a typo of a few
// digits would otherwise take the memory of millions of copies when the run starts.
inline constexpr int MaxPoolSize = 1000;

// Fails the template's load, naming the file and the member, when either size is past the bound.
inline void CheckPoolSizes(int poolSize, int minReserveSize, Engine::TemplateLoadContext& context) {
    if (poolSize > MaxPoolSize)
        context.Error("member _poolSize must be at most " + std::to_string(MaxPoolSize) + ", not " +
                      std::to_string(poolSize));
    if (minReserveSize > MaxPoolSize)
        context.Error("member _minReserveSize must be at most " + std::to_string(MaxPoolSize) + ", not " +
                      std::to_string(minReserveSize));
}

}  // namespace TulverminkRemaster::General
