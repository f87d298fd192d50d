/*
 * Follows obstacles, scenery items and repeating tiles from spawn record to pool and back. A
 * record names a template and a placement; its data spawner takes copies from the pool, places
 * them and returns a manager, which later moves, strips or returns them. Copies refer back to
 * their manager only weakly, so the test that holds the returned manager decides how long it
 * lives. The tests therefore keep plain pointers to copies and check pool counts, positions and
 * owners before and after a return.
 */
#include <memory>
#include <vector>

#include "ElementsFixture.h"
#include "InGameLevelGeneration/EnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/EnvironmentItemManager.h"
#include "InGameLevelGeneration/EnvironmentItemPointer.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemManager.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemPointer.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/ObstaclePointer.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "Services/ObjectPooling/MissingPoolError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"

using namespace ElementsTests;
using Engine::LogLevel;
using Engine::Vector3;
using Level::EnvironmentItem;
using Level::EnvironmentItemDataSpawner;
using Level::EnvironmentItemSpawnData;
using Level::InfiniteEnvironmentItem;
using Level::InfiniteEnvironmentItemDataSpawner;
using Level::InfiniteEnvironmentItemSpawnData;
using Level::Obstacle;
using Level::ObstacleDataSpawner;
using Level::ObstacleSpawnData;

namespace {

// Like the two builders below, it stores the template's address, so the template must outlive the
// record. The combined flag says that the visuals are drawn elsewhere as part of a merged mesh, so
// a spawned copy drops its own.
ObstacleSpawnData ObstacleRecord(const Engine::Template& t, Vector3 localPosition, bool combined = false) {
    ObstacleSpawnData data;
    data.TemplateReference = &t;
    data.LocalPosition = localPosition;
    data.VisualsCombined = combined;
    return data;
}

// Rotation and scale are meant for the item's visuals, not for its own transform. A zero scale
// asks to keep the scale the visuals already have.
EnvironmentItemSpawnData ItemRecord(const Engine::Template& t, Vector3 localPosition, Vector3 rotation, Vector3 scale,
                                    bool combined = false) {
    EnvironmentItemSpawnData data;
    data.TemplateReference = &t;
    data.LocalPosition = localPosition;
    data.LocalRotation = rotation;
    data.LocalScale = scale;
    data.VisualsCombined = combined;
    return data;
}

InfiniteEnvironmentItemSpawnData TileRecord(const Engine::Template& t, Vector3 localPosition, bool combined = false) {
    InfiniteEnvironmentItemSpawnData data;
    data.TemplateReference = &t;
    data.LocalPosition = localPosition;
    data.VisualsCombined = combined;
    return data;
}

// For values that pass through scaling or rotation, where exact equality would fail on rounding.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(ElementsTest, TemplatesReadTheElementFieldsAndPointersLeadToTheCopy) {
    const Engine::Template& gateway = LoadTemplate("Gateway.json");
    // The prototype is the template's own component, readable as soon as the template is loaded.
    // Taking a copy, as further down, needs a pool first.
    const Obstacle* prototype = gateway.Prototype<Obstacle>();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->Type, Level::ObstacleType::Tutorial);
    EXPECT_TRUE(prototype->IsGateway());
    EXPECT_EQ(prototype->TemplateID(), "gateway-01");
    const Obstacle* barrier = LoadTemplate("Barrier.json").Prototype<Obstacle>();
    EXPECT_FALSE(barrier->IsGateway());
    EXPECT_EQ(barrier->Type, Level::ObstacleType::Obstacle);
    EXPECT_EQ(barrier->PoolSize(), 2);
    EXPECT_TRUE(LoadTemplate("ForcedLamp.json").Prototype<EnvironmentItem>()->ForceSpawnObject());
    EXPECT_FALSE(LoadTemplate("Tree.json").Prototype<EnvironmentItem>()->ForceSpawnObject());
    EXPECT_TRUE(LoadTemplate("ForcedFence.json").Prototype<InfiniteEnvironmentItem>()->ForceSpawnObject());

    // A power pick-up is an obstacle in the obstacle pools, told apart by its kind.
    const Engine::Template& powerUp = Pooled<Obstacle>("PowerUp.json");
    const Engine::Template& barrierT = Pooled<Obstacle>("Barrier.json");
    // Taken straight from the pool without a spawner, so the copies here have no section or
    // placement.
    Obstacle* p = obstacles.GetObject(powerUp);
    Obstacle* b = obstacles.GetObject(barrierT);
    EXPECT_NE(dynamic_cast<Level::PowerUp*>(p), nullptr);
    EXPECT_EQ(dynamic_cast<Level::PowerUp*>(b), nullptr);
    // The pointer has to lead to this very copy. One left on the prototype or on a sibling would
    // send a collision to the wrong object.
    EXPECT_EQ(p->transform()->Find("Hit")->gameObject()->GetComponent<Level::ObstaclePointer>()->Pointer(), p);
    EXPECT_EQ(b->transform()->Find("Hit")->gameObject()->GetComponent<Level::ObstaclePointer>()->Pointer(), b);

    const Engine::Template& lamp = Pooled<EnvironmentItem>("ForcedLamp.json");
    EnvironmentItem* l = items.GetObject(lamp);
    EXPECT_EQ(l->transform()->Find("Hit")->gameObject()->GetComponent<Level::EnvironmentItemPointer>()->Pointer(), l);
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    InfiniteEnvironmentItem* r = tiles.GetObject(road);
    EXPECT_EQ(
        r->transform()->Find("Ground")->gameObject()->GetComponent<Level::InfiniteEnvironmentItemPointer>()->Pointer(),
        r);
    // The templates above are well formed, so loading and copying them must log neither errors nor
    // warnings.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ElementsTest, AnObstacleRecordIsPlacedInItsSectionAndOwnedByItsManager) {
    const Engine::Template& barrier = Pooled<Obstacle>("Barrier.json");
    // Section 4 starts at 4 × 5 = 20, so the local z of 7.5 becomes 27.5 while x and y are taken
    // as given.
    ObstacleDataSpawner spawner(ObstacleRecord(barrier, {2.5f, 0, 7.5f}), 4);
    // The manager exists only from SpawnElement on; the spawner then shares the one it returned.
    EXPECT_EQ(spawner.ObstacleManager(), nullptr);
    std::shared_ptr<Level::ObstacleManager> manager = spawner.SpawnElement();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(spawner.ObstacleManager(), manager);
    Obstacle* obstacle = manager->Obstacle();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->transform()->position(), Vector3(2.5f, 0, 27.5f));
    // The owner is a weak pointer and has to be locked to compare it.
    EXPECT_EQ(obstacle->OwnerManager.lock(), manager);
    ASSERT_EQ(manager->SpawnedObjects().size(), 1u);
    EXPECT_EQ(manager->SpawnedObjects()[0].Get(), obstacle);
    EXPECT_FALSE(manager->IsObjectsDestroyed());
    // The pool starts with two copies, so one is left after a single spawn.
    EXPECT_EQ(Parked<Obstacle>(barrier), 1u);
    Step();
    EXPECT_TRUE(Draws(obstacle));  // not combined: keeps its meshes

    // The manager moves the obstacle; the collider goes with it.
    manager->MoveObjToPos({0, 0, 50});
    EXPECT_NEAR(
        obstacle->transform()->Find("Hit")->gameObject()->GetComponent<Engine::BoxCollider>()->bounds().center.z, 50.0f,
        1e-4f);
}

TEST_F(ElementsTest, ACombinedObstacleDropsItsMeshesAndKeepsItsCollider) {
    const Engine::Template& barrier = Pooled<Obstacle>("Barrier.json");
    std::shared_ptr<Level::ObstacleManager> manager =
        ObstacleDataSpawner(ObstacleRecord(barrier, {}, true), 0).SpawnElement();
    Obstacle* obstacle = manager->Obstacle();
    // The flag is set by the spawn itself; the meshes are looked at after a frame has passed, when
    // their removal has taken effect.
    EXPECT_TRUE(obstacle->VisualsDestroyed());
    Step();
    EXPECT_FALSE(Draws(obstacle));
    EXPECT_EQ(obstacle->transform()->Find("Visuals/Mesh")->gameObject()->GetComponent<Engine::MeshFilter>(), nullptr);
    // The collider and its pointer must survive the stripping, since the combined mesh replaces
    // only what is seen and the obstacle can still be hit.
    EXPECT_NE(obstacle->transform()->Find("Hit")->gameObject()->GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_NE(obstacle->transform()->Find("Hit")->gameObject()->GetComponent<Level::ObstaclePointer>(), nullptr);
}

TEST_F(ElementsTest, ReturnsHappenOnce) {
    const Engine::Template& powerUp = Pooled<Obstacle>("PowerUp.json");
    const Engine::Template& tree = Pooled<EnvironmentItem>("Tree.json");
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");

    // A collected power-up goes back through its OwnerManager; the section's teardown then
    // returns nothing more for it.
    std::shared_ptr<Level::ObstacleManager> pick =
        ObstacleDataSpawner(ObstacleRecord(powerUp, {0, 0, 5}), 0).SpawnElement();
    // Taken now because the manager answers null for its obstacle once it has returned it.
    Obstacle* collected = pick->Obstacle();
    EXPECT_EQ(Parked<Obstacle>(powerUp), 0u);
    ASSERT_FALSE(collected->OwnerManager.expired());
    // The locked pointer keeps the manager alive for the length of the call, even if its other
    // holders were to let go.
    collected->OwnerManager.lock()->DestroyObjects();
    EXPECT_TRUE(pick->IsObjectsDestroyed());
    EXPECT_EQ(pick->Obstacle(), nullptr);
    EXPECT_EQ(pick->SpawnedObjects()[0].Get(), nullptr);
    EXPECT_EQ(collected->transform()->position(), kPark);
    // After the return all three calls must do nothing: a second return would park the copy twice,
    // and the other two would strip or move a copy that belongs to the pool again.
    pick->DestroyObjects();
    pick->DestroyVisuals();
    pick->MoveObjToPos({0, 0, 1});
    EXPECT_EQ(Parked<Obstacle>(powerUp), 1u);
    EXPECT_EQ(collected->transform()->position(), kPark);
    EXPECT_FALSE(collected->VisualsDestroyed());

    std::shared_ptr<Level::EnvironmentItemManager> item =
        EnvironmentItemDataSpawner(ItemRecord(tree, {7, 0, 0}, {}, {}), 0).SpawnElement();
    // Called twice on purpose. The pool count of 2 afterwards shows that the item was parked once,
    // since a double return would make it 3.
    item->DestroyObjects();
    item->DestroyObjects();
    EXPECT_TRUE(item->IsObjectsDestroyed());
    EXPECT_EQ(Parked<EnvironmentItem>(tree), 2u);

    // Two tiles out of a pool of three leave one parked, and both come back on the first of the
    // two returns.
    std::shared_ptr<Level::InfiniteEnvironmentItemManager> row =
        InfiniteEnvironmentItemDataSpawner(TileRecord(road, {}), 2, 0).SpawnElement();
    EXPECT_FALSE(row->IsObjectsDestroyed());
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 1u);
    row->DestroyObjects();
    row->DestroyObjects();
    EXPECT_TRUE(row->IsObjectsDestroyed());
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 3u);
    // The list keeps its length after the return but its references are empty, so code that walks
    // it has to check each one.
    for (const Engine::Ref<InfiniteEnvironmentItem>& copy : row->SpawnedObjects()) EXPECT_EQ(copy.Get(), nullptr);

    // A copy handed out again is not returned by the manager that gave it back.
    Obstacle* again = obstacles.GetObject(powerUp);
    EXPECT_EQ(again, collected);
    pick->DestroyObjects();
    // Still 0: the old manager emptied its reference on the first return and cannot pull the copy
    // away from its new user.
    EXPECT_EQ(Parked<Obstacle>(powerUp), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ElementsTest, AParkedCopyForgetsAManagerThatWasDropped) {
    const Engine::Template& barrier = Pooled<Obstacle>("Barrier.json");
    const Engine::Template& tree = Pooled<EnvironmentItem>("Tree.json");
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    // The spawners are temporaries, gone at the end of each statement, so the three handles here
    // are the managers' holders for the rest of the test.
    auto obstacleManager = ObstacleDataSpawner(ObstacleRecord(barrier, {}), 0).SpawnElement();
    auto itemManager = EnvironmentItemDataSpawner(ItemRecord(tree, {}, {}, {}), 0).SpawnElement();
    auto tileManager = InfiniteEnvironmentItemDataSpawner(TileRecord(road, {}), 3, 0).SpawnElement();
    Obstacle* obstacle = obstacleManager->Obstacle();
    EnvironmentItem* item = itemManager->EnvironmentItem();
    std::vector<InfiniteEnvironmentItem*> copies;
    // Collected before the teardown, because returning the tiles empties the references in the
    // manager's list.
    for (const auto& copy : tileManager->SpawnedObjects()) copies.push_back(copy.Get());
    for (InfiniteEnvironmentItem* copy : copies) EXPECT_EQ(copy->OwnerManager.lock(), tileManager);

    // The section's teardown returns everything, then its record drops the managers.
    obstacleManager->DestroyObjects();
    itemManager->DestroyObjects();
    tileManager->DestroyObjects();
    // Dropping the handles must end the managers. If a copy or the pool held one strongly, the
    // expired checks below would fail.
    obstacleManager.reset();
    itemManager.reset();
    tileManager.reset();
    EXPECT_TRUE(obstacle->OwnerManager.expired());
    EXPECT_TRUE(item->OwnerManager.expired());
    for (InfiniteEnvironmentItem* copy : copies) EXPECT_TRUE(copy->OwnerManager.expired());
    EXPECT_EQ(obstacle->transform()->position(), kPark);
}

TEST_F(ElementsTest, ScenerySetsItsRotationAlwaysAndItsScaleUnlessZero) {
    struct Case {
        const char* name;
        Vector3 rotation;
        Vector3 scale;
        float expectedYaw;
        Vector3 expectedScale;
    };
    // The template's visuals stand at yaw 30 and scale (1, 2, 1).
    const std::vector<Case> cases = {
        {"zero rotation is the identity", {0, 0, 0}, {0, 0, 0}, 0, {1, 2, 1}},
        {"a yaw", {0, 90, 0}, {0, 0, 0}, 90, {1, 2, 1}},
        {"a scale", {0, 270, 0}, {2, 3, 2}, 270, {2, 3, 2}},
        {"below the zero threshold keeps", {0, 0, 0}, {1e-6f, 0, 0}, 0, {1, 2, 1}},
        {"just above the threshold applies", {0, 0, 0}, {2e-5f, 0, 0}, 0, {2e-5f, 0, 0}},
    };
    const Engine::Template& tree = Pooled<EnvironmentItem>("Tree.json");
    // Every manager is kept, so each case gets a copy that no earlier case touched.
    std::vector<std::shared_ptr<Level::EnvironmentItemManager>> kept;
    for (const Case& c : cases) {
        // Section 2 adds 2 × 5 = 10 to the local z of 2.5, giving 12.5. With five managers kept
        // and two copies in the pool at the start, the later cases also need the pool to supply
        // more.
        auto manager =
            EnvironmentItemDataSpawner(ItemRecord(tree, {-7, 0, 2.5f}, c.rotation, c.scale), 2).SpawnElement();
        EnvironmentItem* item = manager->EnvironmentItem();
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->transform()->position(), Vector3(-7, 0, 12.5f)) << c.name;
        const Engine::Quaternion expected = Engine::Quaternion::Euler({0, c.expectedYaw, 0});
        // The absolute dot product is 1 when both quaternions are the same rotation, whichever
        // sign they carry.
        EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(item->Visuals()->rotation(), expected)), 1.0f, 1e-5f) << c.name;
        ExpectNear(item->Visuals()->localScale(), c.expectedScale, c.name);
        EXPECT_EQ(item->OwnerManager.lock(), manager) << c.name;
        // Only the visuals turn and scale; the item's own transform stays as the template has it.
        EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(item->transform()->rotation(), Engine::Quaternion::identity())),
                    1.0f, 1e-6f)
            << c.name;
        EXPECT_EQ(item->transform()->localScale(), Vector3::one()) << c.name;
        kept.push_back(manager);
    }
}

TEST_F(ElementsTest, AReusedSceneryCopyKeepsItsLastScaleAndItsDroppedMeshes) {
    const Engine::Template& lamp = Pooled<EnvironmentItem>("ForcedLamp.json");
    // Combined and scaled at once, so this first use leaves two marks on the copy: scale 3 and no
    // meshes.
    auto first = EnvironmentItemDataSpawner(ItemRecord(lamp, {}, {}, {3, 3, 3}, true), 0).SpawnElement();
    EnvironmentItem* copy = first->EnvironmentItem();
    Step();
    EXPECT_FALSE(Draws(copy));
    first->DestroyObjects();
    // This record asks for neither a scale nor stripping. What the copy shows next is therefore
    // carried over from its first use: a return to the pool resets neither the scale nor the
    // meshes.
    auto second = EnvironmentItemDataSpawner(ItemRecord(lamp, {}, {}, {}), 1).SpawnElement();
    ASSERT_EQ(second->EnvironmentItem(), copy);
    EXPECT_EQ(copy->Visuals()->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(Draws(copy));
    EXPECT_EQ(copy->OwnerManager.lock(), second);
}

TEST_F(ElementsTest, RepeatingCopiesStandOneCellApart) {
    struct Case {
        int gridAmount;
        int copies;
    };
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    // The grid amount is the number of copies, but never less than one: 0 and -3 both still place
    // a single tile.
    for (const Case& c : std::vector<Case>{{4, 4}, {1, 1}, {0, 1}, {-3, 1}}) {
        InfiniteEnvironmentItemDataSpawner spawner(TileRecord(road, {2.5f, 0, 1}), c.gridAmount, 3);
        EXPECT_EQ(spawner.CopyCount(), c.copies);
        auto manager = spawner.SpawnElement();
        EXPECT_EQ(spawner.Manager(), manager);
        // A copy of the manager's list, so the loops below work on the tiles as they were spawned.
        const auto copies = manager->SpawnedObjects();
        ASSERT_EQ(static_cast<int>(copies.size()), c.copies) << c.gridAmount;
        for (int k = 0; k < c.copies; ++k) {
            ASSERT_NE(copies[k].Get(), nullptr);
            // Section 3 starts at 15 and the local z is 1, so the first tile is at 16 and the next
            // ones at 21, 26 and 31.
            EXPECT_EQ(copies[k]->transform()->position(), Vector3(2.5f, 0, 16 + 5.0f * k))
                << c.gridAmount << " copy " << k;
            EXPECT_EQ(copies[k]->OwnerManager.lock(), manager);
        }
        // Moving the row keeps the spacing.
        manager->MoveObjToPos({0, 0, 100});
        // The given position becomes that of the first tile and the others follow at steps of 5:
        // 100, 105, 110, 115.
        for (int k = 0; k < c.copies; ++k) EXPECT_EQ(copies[k]->transform()->position(), Vector3(0, 0, 100 + 5.0f * k));
        manager->DestroyObjects();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ElementsTest, CombinedRecordsDropVisualsAndScenerySpawnsOnlyWhenItShould) {
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    const Engine::Template& fence = Pooled<InfiniteEnvironmentItem>("ForcedFence.json");
    // These two need no pool, because they are only asked whether they should spawn and are never
    // spawned.
    const Engine::Template& tree = LoadTemplate("Tree.json");
    const Engine::Template& lamp = LoadTemplate("ForcedLamp.json");
    // A record is skipped only when its visuals are combined and its template does not force the
    // spawn. The tree shows both outcomes, the lamp the forced one, and the tiles follow the same
    // rule.
    EXPECT_TRUE(ItemRecord(tree, {}, {}, {}, false).ShouldBeSpawned());
    EXPECT_FALSE(ItemRecord(tree, {}, {}, {}, true).ShouldBeSpawned());
    EXPECT_TRUE(ItemRecord(lamp, {}, {}, {}, true).ShouldBeSpawned());
    EXPECT_TRUE(TileRecord(road, {}, false).ShouldBeSpawned());
    EXPECT_FALSE(TileRecord(road, {}, true).ShouldBeSpawned());
    EXPECT_TRUE(TileRecord(fence, {}, true).ShouldBeSpawned());

    auto manager = InfiniteEnvironmentItemDataSpawner(TileRecord(fence, {}, true), 2, 0).SpawnElement();
    Step();
    for (const auto& copy : manager->SpawnedObjects()) {
        // Forcing the spawn does not keep the meshes: the copies exist, but their visuals are
        // dropped because the record is combined.
        EXPECT_TRUE(copy->VisualsDestroyed());
        EXPECT_FALSE(Draws(copy.Get()));
    }
}

TEST_F(ElementsTest, AnElementWithoutVisualsCanBePlacedTurnedStrippedAndReturned) {
    const Engine::Template& rock = Pooled<EnvironmentItem>("BareRock.json");
    // The missing visuals are reported once while the template is loaded and pooled, not again for
    // later use.
    EXPECT_EQ(log.Count("Visuals is null in BareRock"), 1);
    auto manager =
        EnvironmentItemDataSpawner(ItemRecord(rock, {1, 0, 2}, {0, 45, 0}, {2, 2, 2}, true), 1).SpawnElement();
    EnvironmentItem* rockCopy = manager->EnvironmentItem();
    ASSERT_NE(rockCopy, nullptr);
    Step();
    // Section 1 adds 5 to the local z of 2. The placement works without visuals, while the scale
    // of 2 must not fall back onto the item's own transform.
    EXPECT_EQ(rockCopy->transform()->position(), Vector3(1, 0, 7));
    EXPECT_EQ(rockCopy->transform()->localScale(), Vector3::one());
    // With no visuals there was nothing to destroy, so the flag stays false even for a combined
    // record.
    EXPECT_FALSE(rockCopy->VisualsDestroyed());
    manager->DestroyObjects();
    EXPECT_EQ(rockCopy->transform()->position(), kPark);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ElementsTest, ARecordWithoutAPoolFailsInThePoolAndTakesNothing) {
    // Loaded but not pooled, like the two below: a known template does not get a pool by being
    // spawned.
    const Engine::Template& barrier = LoadTemplate("Barrier.json");
    const Engine::Template& tree = LoadTemplate("Tree.json");
    const Engine::Template& road = LoadTemplate("RoadTile.json");
    // Named, unlike the two spawners after it, so that it can still be asked for its manager after
    // the throw. A failed spawn must not leave one behind.
    ObstacleDataSpawner obstacle(ObstacleRecord(barrier, {}), 0);
    EXPECT_THROW(obstacle.SpawnElement(), TulverminkRemaster::Services::MissingPoolError);
    EXPECT_EQ(obstacle.ObstacleManager(), nullptr);
    EXPECT_THROW(EnvironmentItemDataSpawner(ItemRecord(tree, {}, {}, {}), 0).SpawnElement(),
                 TulverminkRemaster::Services::MissingPoolError);
    EXPECT_THROW(InfiniteEnvironmentItemDataSpawner(TileRecord(road, {}), 2, 0).SpawnElement(),
                 TulverminkRemaster::Services::MissingPoolError);

    // The time-sliced form fails the same way, and the awaiter sees the error.
    InfiniteEnvironmentItemDataSpawner async(TileRecord(road, {}), 2, 0);
    auto task = async.SpawnElementAsync(getter);
    // The failure comes before any waiting, so the task is already complete without a frame being
    // stepped. The call itself does not throw; the error stays in the task until Result is asked
    // for.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), TulverminkRemaster::Services::MissingPoolError);
    EXPECT_EQ(async.Manager(), nullptr);
}

}  // namespace
