/*
 * Provides the element, pointer, manager and fixture shared by the pooling tests. The fixture
 * registers the test components by name, so that templates written as JSON text can create them,
 * and then initializes a provider that spawners reach through the static instance. Tests build a
 * template with Element, create its pool through the provider and inspect the parked copies with
 * Parked and ParkedAt. TestManager wraps one spawner, so it owns at most one copy at a time.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "General/ComponentPointer.h"
#include "General/InGameElement.h"
#include "General/InGameItemSpawner.h"
#include "General/ObjectInstantiater.h"
#include "General/ObjectManager.h"
#include "Services/ObjectPooling/ObjectProvider.h"
#include "engine/content/ComponentFactory.h"
#include "engine/content/TemplateRegistry.h"

namespace PoolingTests {

// TestElement names the manager as a template argument, while the manager needs the complete
// element, so one of them has to be declared ahead.
class TestManager;

// An element that counts the pool's calls.
class TestElement : public TulverminkRemaster::General::InGameElement<TestManager, TestElement> {
public:
    int spawnCalls = 0;
    int despawnCalls = 0;
    void OnObjectSpawn() override { ++spawnCalls; }
    void OnObjectDespawn() override { ++despawnCalls; }
};

class TestPointer : public TulverminkRemaster::General::ComponentPointer<TestElement> {};

// The smallest manager: one pooled element.
class TestManager : public TulverminkRemaster::General::ObjectManager<TestElement> {
public:
    explicit TestManager(const Engine::Template* tmpl) : _spawner(tmpl) {}
    TestElement* Spawn() { return _spawner.SpawnObj(); }
    // The list has one entry even when nothing is spawned; that entry is then an empty reference.
    std::vector<Engine::Ref<TestElement>> SpawnedObjects() const override { return {_spawner.SpawnedObject()}; }
    void MoveObjToPos(Engine::Vector3 pos) override {
        if (TestElement* e = _spawner.SpawnedObject().Get()) e->MoveObjectToPos(pos);
    }
    // Also true before the first Spawn, because it only asks whether the spawner holds a copy.
    bool IsObjectsDestroyed() const override { return !_spawner.SpawnedObject(); }
    void DestroyObjects() override { _spawner.DestroyObj(); }

private:
    TulverminkRemaster::General::InGameItemSpawner<TestElement> _spawner;
};

using TestProvider = TulverminkRemaster::Services::ObjectProvider<TestElement>;

class PoolingTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The names must match the "type" strings in the templates, and must be registered before
        // a template that uses them is loaded.
        Engine::ComponentFactory::Register<TestElement>("TestElement");
        Engine::ComponentFactory::Register<TestPointer>("TestPointer");
        TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize();
        provider.Initialize();
    }

    // An element template with a Visuals child and a pointer on a collider child.
    static std::string ElementText(int poolSize, int minReserveSize) {
        return R"({ "name": "Element", "components": [ { "type": "TestElement", "_poolSize": )" +
               std::to_string(poolSize) + R"(, "_minReserveSize": )" + std::to_string(minReserveSize) +
               R"( } ], "children": [
                 { "name": "Visuals", "children": [ { "name": "Mesh", "components": [ { "type": "MeshRenderer" } ] } ] },
                 { "name": "Hit", "position": [0, 1, 0], "components": [
                     { "type": "BoxCollider", "size": [2, 2, 1] }, { "type": "TestPointer" } ] } ] })";
    }

    const Engine::Template& Element(int poolSize, int minReserveSize, const std::string& path = "templates/Element.json") {
        const Engine::Template* t = Engine::TemplateRegistry::LoadText(path, ElementText(poolSize, minReserveSize));
        // ASSERT macros cannot be used in a function that returns a value, so a failed load throws
        // and ends the test.
        if (!t) throw std::runtime_error("fixture template failed to load");
        return *t;
    }

    // at() throws when the template has no pool, so call this only after CreateObjectPool.
    std::size_t Parked(const Engine::Template& t) const { return provider.ObjectPool().at(&t).size(); }
    // Index 0 is the copy that the next request hands out.
    TestElement* ParkedAt(const Engine::Template& t, std::size_t i) const { return provider.ObjectPool().at(&t)[i].Get(); }

    // Each test gets a new fixture and with it a new provider, so pools do not carry over between
    // tests.
    TestProvider provider;
};

}  // namespace PoolingTests
