/*
 * Checks the object pool's contract: when copies are made, in what order they are reused, which
 * calls they hear and what happens when a pool or a provider is missing. The usual path is to load
 * a template, create its pool, take copies with GetObject and give them back with
 * AddObjectFromActiveToPool. The later tests go through spawners and a manager, which find the
 * provider through its static instance, so they also depend on which provider was initialized
 * last. Counting live copies in the scene reveals copies made or lost unexpectedly.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PoolingFixture.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace PoolingTests;
using Engine::Vector3;
using TulverminkRemaster::General::InGameItemSpawner;
using TulverminkRemaster::Services::MissingPoolError;

namespace {

const Vector3 kPark{0, -100, -10000};

// Counts parked copies as well as those handed out, so taking or returning one does not change the
// result.
std::size_t LiveCopies() { return Engine::FindObjectsOfType<TestElement>().size(); }

TEST_F(PoolingTest, PoolOfOneHandsOutTheReadyCopyThenMakesOneAndReusesInReturnOrder) {
    const Engine::Template& t = Element(1, 1);
    provider.CreateObjectPool(t);
    ASSERT_EQ(Parked(t), 1u);
    TestElement* ready = ParkedAt(t, 0);
    EXPECT_EQ(ready->TemplateReference(), &t);
    EXPECT_EQ(ready->transform()->position(), kPark);

    TestElement* first = provider.GetObject(t);
    EXPECT_EQ(first, ready);
    EXPECT_EQ(Parked(t), 0u);
    // The pool is empty now, so the request first makes one copy to meet the reserve of 1 and then
    // hands it out.
    TestElement* second = provider.GetObject(t);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->TemplateReference(), &t);
    EXPECT_EQ(LiveCopies(), 2u);
    // Handed out, a copy stays parked until its manager moves it.
    EXPECT_EQ(second->transform()->position(), kPark);

    second->MoveObjectToPos({0, 0, 20});
    provider.AddObjectFromActiveToPool(second);
    provider.AddObjectFromActiveToPool(first);
    EXPECT_EQ(second->transform()->position(), kPark);
    // Second was returned before first, so it comes out first; both are reused and no third copy
    // is made.
    EXPECT_EQ(provider.GetObject(t), second);
    EXPECT_EQ(provider.GetObject(t), first);
    EXPECT_EQ(LiveCopies(), 2u);
}

TEST_F(PoolingTest, ARequestFirstTopsThePoolUpToTheMinimumReserve) {
    const Engine::Template& t = Element(1, 3);
    provider.CreateObjectPool(t);
    TestElement* original = ParkedAt(t, 0);
    // The pool holds 1 and the reserve is 3, so two copies are added before one is taken, leaving
    // 2. The added ones go behind the original, which is why the original is the one handed out.
    TestElement* taken = provider.GetObject(t);
    EXPECT_EQ(taken, original);
    EXPECT_EQ(Parked(t), 2u);
    EXPECT_EQ(LiveCopies(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Making a spare is neither a take nor a return, so it must not trigger either callback.
        EXPECT_EQ(ParkedAt(t, i)->spawnCalls, 0);
        EXPECT_EQ(ParkedAt(t, i)->despawnCalls, 0);
        EXPECT_EQ(ParkedAt(t, i)->transform()->position(), kPark);
    }
}

TEST_F(PoolingTest, OneTemplateFileHasOnePoolHoweverOftenItIsNamed) {
    provider.CreateObjectPool(Element(4, 1));
    // A second section naming the same file gets the same template and so the same pool.
    const Engine::Template* again = Engine::TemplateRegistry::Load("templates/Element.json");
    ASSERT_NE(again, nullptr);
    // Pools are keyed by the template's address, so creating one again for the same template adds
    // no copies.
    provider.CreateObjectPool(*again);
    EXPECT_EQ(provider.ObjectPool().size(), 1u);
    EXPECT_EQ(Parked(*again), 4u);
    EXPECT_EQ(LiveCopies(), 4u);

    // A different file is a different pool, even with the same contents.
    provider.CreateObjectPool(Element(4, 1, "templates/Twin.json"));
    EXPECT_EQ(provider.ObjectPool().size(), 2u);
    EXPECT_EQ(LiveCopies(), 8u);
}

TEST_F(PoolingTest, CopiesComeBackFirstInFirstOutAndHearOnlyTakesAndReturns) {
    const Engine::Template& t = Element(3, 1);
    provider.CreateObjectPool(t);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ParkedAt(t, i)->spawnCalls, 0);
        EXPECT_EQ(ParkedAt(t, i)->despawnCalls, 0);
    }
    TestElement* a = provider.GetObject(t);
    TestElement* b = provider.GetObject(t);
    TestElement* c = provider.GetObject(t);
    for (TestElement* e : {a, b, c}) {
        EXPECT_EQ(e->spawnCalls, 1);
        EXPECT_EQ(e->despawnCalls, 0);
    }
    provider.AddObjectFromActiveToPool(b);
    provider.AddObjectFromActiveToPool(c);
    provider.AddObjectFromActiveToPool(a);
    for (TestElement* e : {a, b, c}) EXPECT_EQ(e->despawnCalls, 1);

    // A braced list is evaluated from left to right, so the vector records the order in which the
    // pool gave the copies out.
    const std::vector<TestElement*> order = {provider.GetObject(t), provider.GetObject(t), provider.GetObject(t)};
    EXPECT_EQ(order, (std::vector<TestElement*>{b, c, a}));
    for (TestElement* e : {a, b, c}) EXPECT_EQ(e->spawnCalls, 2);
    EXPECT_EQ(LiveCopies(), 3u);
}

TEST_F(PoolingTest, ATemplateWithoutAPoolIsAnErrorNamingIt) {
    const Engine::Template& pooled = Element(1, 1);
    const Engine::Template& unpooled = Element(1, 1, "templates/Unpooled.json");
    provider.CreateObjectPool(pooled);
    try {
        provider.GetObject(unpooled);
        // FAIL returns from the test, so a missing exception cannot go unnoticed.
        FAIL() << "GetObject of an unpooled template must throw";
    } catch (const MissingPoolError& e) {
        EXPECT_EQ(std::string(e.what()), "There is no pool for the template templates/Unpooled.json");
    }

    // Given back to a provider that never pooled its template.
    TestElement* copy = provider.GetObject(pooled);
    TestProvider other;
    // The pool is looked up in the provider that receives the copy, and this one has none for the
    // copy's template.
    EXPECT_THROW(other.AddObjectFromActiveToPool(copy), MissingPoolError);

    // A template whose root is not an element of this pool's type has no pool to make.
    const Engine::Template* plain =
        Engine::TemplateRegistry::LoadText("templates/Plain.json", R"({ "components": [ { "type": "MeshFilter" } ] })");
    ASSERT_NE(plain, nullptr);
    EXPECT_THROW(provider.CreateObjectPool(*plain), std::invalid_argument);
    // The refused creation must not leave an empty entry in the map.
    EXPECT_EQ(provider.ObjectPool().count(plain), 0u);
}

TEST_F(PoolingTest, TheNewestInitializedProviderIsTheInstanceUntilItGoes) {
    EXPECT_EQ(TestProvider::Instance(), &provider);
    {
        TestProvider next;
        // Constructing a provider changes nothing; Initialize is what makes it the instance.
        EXPECT_EQ(TestProvider::Instance(), &provider);
        next.Initialize();
        EXPECT_EQ(TestProvider::Instance(), &next);
    }
    // The instance becomes null instead of falling back to the fixture's provider, although that
    // one still exists.
    EXPECT_EQ(TestProvider::Instance(), nullptr);
}

TEST_F(PoolingTest, AnItemSpawnerReturnsItsCopyOnce) {
    const Engine::Template& t = Element(2, 1);
    provider.CreateObjectPool(t);
    InGameItemSpawner<TestElement> spawner(&t);
    EXPECT_FALSE(spawner.SpawnedObject());
    TestElement* copy = spawner.SpawnObj();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(spawner.SpawnedObject().Get(), copy);
    EXPECT_EQ(Parked(t), 1u);

    spawner.DestroyObj();
    // The first call returned the copy and emptied the spawner's reference, so this one does
    // nothing. Otherwise the same copy would be in the pool twice and could be handed to two
    // users.
    spawner.DestroyObj();
    EXPECT_FALSE(spawner.SpawnedObject());
    EXPECT_EQ(Parked(t), 2u);
    EXPECT_EQ(copy->despawnCalls, 1);
    EXPECT_EQ(LiveCopies(), 2u);
}

TEST_F(PoolingTest, WithoutAProviderAnItemSpawnerFailsClearly) {
    const Engine::Template& t = Element(1, 1);
    {
        // Replaces the fixture's provider as the instance, then goes with its run.
        TestProvider scoped;
        scoped.Initialize();
    }
    // If an instance were left, the spawner below would reach a provider and the test would no
    // longer cover the missing one.
    ASSERT_EQ(TestProvider::Instance(), nullptr);
    InGameItemSpawner<TestElement> spawner(&t);
    EXPECT_THROW(spawner.SpawnObj(), std::logic_error);
    EXPECT_EQ(LiveCopies(), 0u);
}

TEST_F(PoolingTest, AParkedCopyForgetsTheManagerOfItsTornDownSection) {
    const Engine::Template& t = Element(1, 1);
    provider.CreateObjectPool(t);
    auto manager = std::make_shared<TestManager>(&t);
    TestElement* copy = manager->Spawn();
    // The copy holds its manager weakly, so the link does not keep the manager alive.
    copy->OwnerManager = manager;
    manager->MoveObjToPos({2.5f, 0, 40});
    EXPECT_EQ(copy->transform()->position(), Vector3(2.5f, 0, 40));
    EXPECT_EQ(copy->OwnerManager.lock(), manager);

    // The section record drops its managers after returning their copies.
    manager->DestroyObjects();
    EXPECT_TRUE(manager->IsObjectsDestroyed());
    // This drops the last owning reference, so the copy's weak link must now give null.
    manager.reset();
    EXPECT_EQ(copy->OwnerManager.lock(), nullptr);
    EXPECT_EQ(copy->transform()->position(), kPark);
    EXPECT_EQ(provider.GetObject(t), copy);
}

TEST_F(PoolingTest, APlainObjectSpawnerMakesAndDestroysWholeCopies) {
    const Engine::Template& t = Element(1, 1);
    TulverminkRemaster::General::ObjectSpawner<TestElement> spawner(&t);
    TestElement* copy = spawner.SpawnObj();
    ASSERT_NE(copy, nullptr);
    // This spawner works without a pool, so the copy does not get the pool's spawn callback.
    EXPECT_EQ(copy->spawnCalls, 0);
    // The four objects are the root, Visuals, Mesh and Hit.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->ObjectCount(), 4u);

    spawner.DestroyObj();
    EXPECT_EQ(spawner.SpawnedObject().Get(), copy);  // until the end of the frame
    Step();
    EXPECT_FALSE(spawner.SpawnedObject());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->ObjectCount(), 0u);
    // The reference is already empty, so this must pass without an error in the log.
    spawner.DestroyObj();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
