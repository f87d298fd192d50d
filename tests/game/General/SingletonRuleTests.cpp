/*
 * Runs the two ways of keeping a singleton side by side, through the same steps: first
 * registration, repeated registration, then a newcomer. Both must give matching answers and end
 * with the first object in place.
 */
#include "EngineTest.h"
#include "General/SingletonRule.h"
#include "engine/core/Engine.h"

using namespace Engine;
using namespace TulverminkRemaster::General;

namespace {

// An empty type of its own, so its instance slot is shared with no real singleton.
class Service : public Component {};

// A class that keeps its own `Ref` slot, as singletons written before the instance slot do,
// gets the same single-object rule as one on InstanceSlot<T, SingleObjectRule>.
class SingletonRuleTest : public TestSupport::EngineTest {};

TEST_F(SingletonRuleTest, ARefSlotAndAnInstanceSlotKeepTheFirstAndDestroyTheNewcomerAlike) {
    using Slot = InstanceSlot<Service, SingleObjectRule>;
    Ref<Service> refSlot;
    Service* first = GameObject::Create("first")->AddComponent<Service>();
    // The newcomers are held by Ref so they can still be asked whether they live after being
    // destroyed.
    const Ref<Service> byRef(GameObject::Create("by ref")->AddComponent<Service>());
    const Ref<Service> bySlot(GameObject::Create("by slot")->AddComponent<Service>());

    EXPECT_TRUE(ApplySingletonRule(refSlot, first));
    EXPECT_EQ(Slot::RegisterInstance(first), Registration::Taken);
    EXPECT_TRUE(ApplySingletonRule(refSlot, first)) << "the registered one may register again";
    EXPECT_EQ(Slot::RegisterInstance(first), Registration::AlreadyRegistered);
    EXPECT_EQ(log.Count(kDuplicateSingletonMessage), 0);

    EXPECT_FALSE(ApplySingletonRule(refSlot, byRef.Get()));
    EXPECT_EQ(Slot::RegisterInstance(bySlot.Get()), Registration::Refused);
    EXPECT_EQ(log.Count(kDuplicateSingletonMessage), 2);
    // Refused objects are gone only after a frame has run.
    Step();
    EXPECT_FALSE(byRef.IsAlive());
    EXPECT_FALSE(bySlot.IsAlive());
    EXPECT_EQ(refSlot.Get(), first);
    EXPECT_EQ(Slot::Instance(), first);
}

}  // namespace
