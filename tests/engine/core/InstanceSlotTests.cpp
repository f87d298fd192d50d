#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

class Probe : public Component {};

class InstanceSlotTest : public EngineTest {};

// What one policy made of: a first object registering, a second one, then the first again.
struct Outcome {
    Registration second = Registration::Taken;
    Registration again = Registration::Taken;
    bool firstHeld = false;        // after the second registration
    bool newcomerDestroyed = false;
    std::vector<std::string> secondLines;  // "W:text" / "E:text"
    std::vector<std::string> againLines;
    std::string thrown;
    bool operator==(const Outcome&) const = default;
};

std::vector<std::string> Lines(const RecordingLogSink& log) {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        if (e.level != LogLevel::Log) lines.push_back((e.level == LogLevel::Warning ? "W:" : "E:") + e.text);
    return lines;
}

template <class Policy>
Outcome RunPolicy() {
    using Slot = InstanceSlot<Probe, Policy>;
    RecordingLogSink log;
    Probe* first = GameObject::Create("first")->AddComponent<Probe>();
    Probe* second = GameObject::Create("second")->AddComponent<Probe>();
    Outcome o;
    if (Slot::RegisterInstance(first) != Registration::Taken) o.thrown = "first refused";
    try {
        o.second = Slot::RegisterInstance(second);
    } catch (const std::logic_error& e) {
        o.thrown = e.what();
        o.second = Registration::Refused;
    }
    o.firstHeld = Slot::Instance() == first;
    o.newcomerDestroyed = second->gameObject()->IsMarkedForDestroy();
    o.secondLines = Lines(log);
    log.Clear();
    // The registered object registering again (a re-run Initialize).
    try {
        o.again = Slot::RegisterInstance(Slot::Instance());
    } catch (const std::logic_error& e) {
        o.thrown += std::string("|again:") + e.what();
        o.again = Registration::Refused;
    }
    o.againLines = Lines(log);
    return o;
}

}  // namespace

TEST_F(InstanceSlotTest, EachPolicyKeepsItsRuleForASecondInstanceAndForTheSameOneAgain) {
    using namespace InstancePolicy;
    using R = Registration;
    struct Row {
        const char* name;
        Outcome (*run)();
        Outcome expected;
    };
    const Row rows[] = {
        {"replace", &RunPolicy<Replace>, {R::Taken, R::AlreadyRegistered, false, false, {}, {}, ""}},
        {"keep first silently", &RunPolicy<KeepFirst>, {R::Refused, R::Refused, true, false, {}, {}, ""}},
        {"warn, keep first", &RunPolicy<WarnKeepFirst<"one only">>,
         {R::Refused, R::Refused, true, false, {"W:one only"}, {"W:one only"}, ""}},
        {"warn, keep first, same object welcome", &RunPolicy<WarnKeepFirst<"one only", false>>,
         {R::Refused, R::AlreadyRegistered, true, false, {"W:one only"}, {}, ""}},
        {"error, keep first", &RunPolicy<ErrorKeepFirst<"one only">>,
         {R::Refused, R::Refused, true, false, {"E:one only"}, {"E:one only"}, ""}},
        {"error, keep first, same object welcome", &RunPolicy<ErrorKeepFirst<"one only", false>>,
         {R::Refused, R::AlreadyRegistered, true, false, {"E:one only"}, {}, ""}},
        {"destroy newcomer", &RunPolicy<DestroyNewcomer<"aborted">>,
         {R::Refused, R::AlreadyRegistered, true, true, {"E:aborted"}, {}, ""}},
        {"throw on second", &RunPolicy<ThrowOnSecond<"only one">>,
         {R::Refused, R::Refused, true, false, {}, {}, "only one|again:only one"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::ResetWorld();
        const Outcome got = row.run();
        EXPECT_EQ(got.second, row.expected.second);
        EXPECT_EQ(got.again, row.expected.again);
        EXPECT_EQ(got.firstHeld, row.expected.firstHeld);
        EXPECT_EQ(got.newcomerDestroyed, row.expected.newcomerDestroyed);
        EXPECT_EQ(got.secondLines, row.expected.secondLines);
        EXPECT_EQ(got.againLines, row.expected.againLines);
        EXPECT_EQ(got.thrown, row.expected.thrown);
    }
}

namespace {

struct SecondProbeSlot {};

// A plain object that registers itself; its slot is its base.
struct Service : InstanceSlot<Service, InstancePolicy::Replace> {
    int id = 0;
};

struct Missing {};
struct ThrowWhenAbsent : InstancePolicy::Replace {
    template <class T>
    [[noreturn]] static void Absent() {
        throw std::runtime_error("none registered");
    }
};

}  // namespace

TEST_F(InstanceSlotTest, TheDestroyedNewcomerGoesAtTheEndOfTheFrameAndTheFirstStays) {
    using Slot = InstanceSlot<Probe, InstancePolicy::DestroyNewcomer<"aborted">, SecondProbeSlot>;
    Probe* first = GameObject::Create("first")->AddComponent<Probe>();
    const Ref<Probe> second(GameObject::Create("second")->AddComponent<Probe>());
    Slot::RegisterInstance(first);
    EXPECT_EQ(Slot::RegisterInstance(second.Get()), Registration::Refused);
    EXPECT_TRUE(second.IsAlive()) << "the caller's set-up still runs";
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(Slot::Instance(), first);
}

TEST_F(InstanceSlotTest, AnEngineObjectReadsAsNoneOnceItIsFreed) {
    using Slot = InstanceSlot<Probe, InstancePolicy::WarnKeepFirst<"dup">>;
    GameObject* go = GameObject::Create("first");
    Slot::RegisterInstance(go->AddComponent<Probe>());
    Destroy(go);
    EXPECT_TRUE(Slot::HasInstance()) << "until the end of the frame";
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Slot::HasInstance());
    EXPECT_EQ(Slot::TryInstance(), nullptr);
    // The next one registers without a warning.
    RecordingLogSink log;
    Probe* next = GameObject::Create("next")->AddComponent<Probe>();
    EXPECT_EQ(Slot::RegisterInstance(next), Registration::Taken);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InstanceSlotTest, APlainObjectClearsItsSlotWhenItGoesAndACopyIsNotRegistered) {
    {
        Service a;
        a.id = 1;
        Service::RegisterInstance(&a);
        {
            Service copy = a;
            EXPECT_EQ(copy.id, 1);
        }
        EXPECT_EQ(Service::Instance(), &a) << "a copy going takes nothing with it";
        Service b;
        Service::RegisterInstance(&b);
        EXPECT_EQ(Service::Instance(), &b);
        Service::ReleaseInstance(&a);
        EXPECT_EQ(Service::Instance(), &b) << "only the registered one releases";
    }
    EXPECT_FALSE(Service::HasInstance());

    Service c;
    Service::RegisterInstance(&c);
    Application::ResetWorld();
    EXPECT_EQ(Service::TryInstance(), nullptr) << "the world's reset empties every slot";
}

TEST_F(InstanceSlotTest, OnlyAPolicyWithAnAbsentRuleRaisesFromInstance) {
    using Raising = InstanceSlot<Missing, ThrowWhenAbsent>;
    using Quiet = InstanceSlot<Missing, InstancePolicy::Replace>;
    EXPECT_THROW(Raising::Instance(), std::runtime_error);
    EXPECT_EQ(Raising::TryInstance(), nullptr);
    EXPECT_FALSE(Raising::HasInstance());
    EXPECT_EQ(Quiet::Instance(), nullptr);
    Missing m;
    Raising::SetInstance(&m);
    EXPECT_EQ(Raising::Instance(), &m);
    Application::ResetWorld();
    EXPECT_THROW(Raising::Instance(), std::runtime_error);
}
