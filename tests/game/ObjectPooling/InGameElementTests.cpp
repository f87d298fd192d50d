/*
 * Checks what a pooled element does with its own parts: which transforms it moves, turns, scales
 * and strips, and what is reported when its template is loaded. The tests share one path: get a
 * template, create its pool with the provider, take a copy and act on it. CreateObjectPool comes
 * before GetObject for each template. Changes that wait for the end of the frame become visible
 * only after Step, and the log is counted to prove that messages appear once.
 */
#include <string>
#include <vector>

#include "PoolingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace PoolingTests;
using Engine::LogLevel;
using Engine::MeshFilter;
using Engine::MeshRenderer;
using Engine::Vector3;

namespace {

// Where a copy rests off the track: one just taken from the pool is still here until it is moved,
// and a returned one comes back here.
const Vector3 kPark{0, -100, -10000};

// The element must have a direct child Hit; the result is null when that child has no TestPointer.
TestPointer* PointerOf(TestElement* e) { return e->transform()->Find("Hit")->gameObject()->GetComponent<TestPointer>(); }

TEST_F(PoolingTest, ACopysReferencesPointIntoThatCopy) {
    const Engine::Template& t = Element(2, 1);
    provider.CreateObjectPool(t);
    TestElement* a = provider.GetObject(t);
    TestElement* b = provider.GetObject(t);
    for (TestElement* e : {a, b}) {
        // Each reference is compared with the copy's own children. One left pointing into another
        // copy would let moving one element shift the other.
        EXPECT_EQ(e->MoveCenter(), e->transform());
        EXPECT_EQ(e->Visuals(), e->transform()->Find("Visuals"));
        ASSERT_NE(PointerOf(e), nullptr);
        EXPECT_EQ(PointerOf(e)->Pointer(), e);
    }
    EXPECT_NE(a->Visuals(), b->Visuals());

    a->MoveObjectToPos({0, 0, 30});
    a->SetRotation({0, 90, 0});
    a->SetScale({2, 2, 2});
    EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 30));
    // Position goes to the move center, here the root, while rotation and scale go to Visuals
    // alone, so the root keeps its angle of 0.
    EXPECT_NEAR(a->Visuals()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(a->Visuals()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(a->transform()->eulerAngles().y, 0.0f, 1e-4f);
    // The collider moved with its copy, so physics sees the copy on the track.
    auto* box = a->transform()->Find("Hit")->gameObject()->GetComponent<Engine::BoxCollider>();
    // Hit is a sibling of Visuals, so turning and doubling Visuals does not touch the collider:
    // its center follows the root to z 30 and stays at height 1.
    EXPECT_NEAR(box->bounds().center.z, 30.0f, 1e-4f);
    EXPECT_NEAR(box->bounds().center.y, 1.0f, 1e-4f);

    EXPECT_EQ(b->transform()->position(), kPark);
    EXPECT_EQ(b->Visuals()->localScale(), Vector3::one());
    EXPECT_EQ(t.Root().position, Vector3::zero());
    // A copy made after the move starts from the recipe, not from a moved copy.
    TestElement* c = provider.GetObject(t);
    EXPECT_EQ(c->transform()->position(), kPark);
    EXPECT_EQ(c->Visuals()->localScale(), Vector3::one());
}

TEST_F(PoolingTest, TheLoadChecksWarnOncePerTemplate) {
    struct Case {
        const char* path;
        const char* text;
        std::vector<std::string> warnings;
        bool hasVisuals;
    };
    const std::vector<Case> cases = {
        {"templates/Fine.json",
         R"({ "name": "Fine", "components": [ { "type": "TestElement" } ], "children": [ { "name": "Visuals" } ] })",
         {},
         true},
        {"templates/Off.json",
         R"({ "name": "Off", "position": [0, 0, 1], "components": [ { "type": "TestElement" } ],
              "children": [ { "name": "Visuals", "position": [0, 1, 0] } ] })",
         {"Move center is not at zero position in Off", "Visuals is not at zero position in Off"},
         true},
        {"templates/Bare.json", R"({ "name": "Bare", "components": [ { "type": "TestElement" } ] })",
         {"Visuals is null in Bare"},
         false},
    };
    for (const Case& c : cases) {
        log.Clear();
        const Engine::Template* t = Engine::TemplateRegistry::LoadText(c.path, c.text);
        ASSERT_NE(t, nullptr) << c.path;
        // A second load of the same path and text returns the template already held. This load,
        // the pool and the first copy all come before the count, so a warning repeated by one of
        // them would fail it.
        EXPECT_EQ(Engine::TemplateRegistry::LoadText(c.path, c.text), t);
        provider.CreateObjectPool(*t);
        TestElement* copy = provider.GetObject(*t);
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size())) << c.path;
        for (const std::string& w : c.warnings) EXPECT_EQ(log.Count(w), 1) << w;
        EXPECT_EQ(copy->Visuals() != nullptr, c.hasVisuals) << c.path;
        EXPECT_EQ(copy->MoveCenter(), copy->transform()) << c.path;
    }
}

// A pool size past the bound is a typo that would take the memory of millions of copies.
TEST_F(PoolingTest, PoolSizesPastTheBoundFailTheTemplateNamingTheFileAndTheMember) {
    struct Case {
        const char* members;
        const char* error;  // null: the template loads
    };
    // 1000 itself is allowed and 1001 is the first size refused. The last case has a valid pool
    // size, so its error must name the reserve member.
    const std::vector<Case> cases = {
        {R"("_poolSize": 1000, "_minReserveSize": 1000)", nullptr},
        {R"("_poolSize": 1001)", "member _poolSize must be at most 1000, not 1001"},
        {R"("_poolSize": 2, "_minReserveSize": 50000)", "member _minReserveSize must be at most 1000, not 50000"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A path of its own keeps the cases apart in the registry and shows that the error names
        // the right file.
        const std::string path = "templates/Sized" + std::to_string(i) + ".json";
        log.Clear();
        const Engine::Template* t = Engine::TemplateRegistry::LoadText(
            path, std::string(R"({ "components": [ { "type": "TestElement", )") + c.members +
                      R"( } ], "children": [ { "name": "Visuals" } ] })");
        EXPECT_EQ(t != nullptr, c.error == nullptr) << c.members;
        if (c.error) {
            // For the second case the whole message is "templates/Sized1.json: components[0]
            // (TestElement): member _poolSize must be at most 1000, not 1001".
            EXPECT_EQ(log.Count(path + ": components[0] (TestElement): " + c.error), 1) << c.members;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0) << c.members;
    }
}

TEST_F(PoolingTest, AnElementWithoutVisualsIgnoresTheVisualCalls) {
    const Engine::Template* t =
        Engine::TemplateRegistry::LoadText("templates/Bare.json", R"({ "components": [ { "type": "TestElement" } ] })");
    ASSERT_NE(t, nullptr);
    provider.CreateObjectPool(*t);
    TestElement* copy = provider.GetObject(*t);
    copy->MoveObjectToPos({0, 0, 10});
    copy->SetRotation({0, 90, 0});
    copy->SetScale({3, 3, 3});
    copy->DestroyVisuals();
    // Stripping waits for the end of the frame, so a frame has to pass before its lack of effect
    // means anything.
    Step();
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 10));
    // The root must not stand in for the absent Visuals: it keeps scale one and angle 0, while the
    // move to z 10 works because that goes through the move center.
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
    EXPECT_NEAR(copy->transform()->eulerAngles().y, 0.0f, 1e-4f);
    EXPECT_FALSE(copy->VisualsDestroyed());
    provider.AddObjectFromActiveToPool(copy);
    EXPECT_EQ(copy->transform()->position(), kPark);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingTest, DestroyVisualsStripsTheDirectChildrenOnceAtTheEndOfTheFrame) {
    // Visuals has meshes of its own and Deep sits one level below A, to show that only direct
    // children are stripped. B has no MeshFilter, to cover a child with just one of the two
    // components.
    const Engine::Template* t = Engine::TemplateRegistry::LoadText("templates/Baked.json", R"({
      "components": [ { "type": "TestElement" } ],
      "children": [ { "name": "Visuals",
        "components": [ { "type": "MeshRenderer" }, { "type": "MeshFilter" } ],
        "children": [
          { "name": "A", "components": [ { "type": "MeshRenderer" }, { "type": "MeshFilter" } ],
            "children": [ { "name": "Deep", "components": [ { "type": "MeshRenderer" }, { "type": "MeshFilter" } ] } ] },
          { "name": "B", "components": [ { "type": "MeshRenderer" } ] } ] } ] })");
    ASSERT_NE(t, nullptr);
    provider.CreateObjectPool(*t);
    TestElement* copy = provider.GetObject(*t);
    Engine::Transform* visuals = copy->Visuals();
    auto* a = visuals->Find("A")->gameObject();
    auto* b = visuals->Find("B")->gameObject();
    auto* deep = visuals->Find("A/Deep")->gameObject();

    copy->DestroyVisuals();
    EXPECT_TRUE(copy->VisualsDestroyed());
    EXPECT_NE(a->GetComponent<MeshRenderer>(), nullptr);  // removal waits for the end of the frame
    Step();
    EXPECT_EQ(a->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(a->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(b->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(deep->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(deep->GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(visuals->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(visuals->gameObject()->GetComponent<MeshFilter>(), nullptr);

    // A second call removes nothing more, even a renderer added since; nor does a trip to the pool
    // bring the meshes back.
    a->AddComponent<MeshRenderer>();
    provider.AddObjectFromActiveToPool(copy);
    // The pool must hand back this same copy, or the checks that follow would look at one that was
    // never stripped.
    EXPECT_EQ(provider.GetObject(*t), copy);
    copy->DestroyVisuals();
    Step();
    EXPECT_NE(a->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(b->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_TRUE(copy->VisualsDestroyed());
}

TEST_F(PoolingTest, AutomaticReferencesGiveWayToAuthoredOnes) {
    // The child named Visuals is a decoy: the automatic lookup would pick it, but with
    // _autoSetVisuals off the authored path Body/Look has to win. Authored paths start at the
    // element's own root.
    const Engine::Template* t = Engine::TemplateRegistry::LoadText("templates/Manual.json", R"({
      "name": "Manual",
      "components": [ { "type": "TestElement", "_autoSetMoveCenter": false, "_moveCenter": "Body",
                        "_autoSetVisuals": false, "_visuals": "Body/Look" } ],
      "children": [ { "name": "Visuals" },
                    { "name": "Body", "children": [ { "name": "Look" } ] },
                    { "name": "Hit", "components": [ { "type": "TestPointer", "_pointer": null } ] } ] })");
    ASSERT_NE(t, nullptr);
    // The null pointer is reported while the template loads, before a copy exists; the copy taken
    // below then carries the null.
    EXPECT_EQ(log.Count("Pointer is null in Hit"), 1);
    provider.CreateObjectPool(*t);
    TestElement* copy = provider.GetObject(*t);
    EXPECT_EQ(copy->MoveCenter(), copy->transform()->Find("Body"));
    EXPECT_EQ(copy->Visuals(), copy->transform()->Find("Body/Look"));
    EXPECT_EQ(PointerOf(copy)->Pointer(), nullptr);
    copy->MoveObjectToPos({0, 0, 15});
    // Body is the move center here, so it alone travels to z 15 and the root stays parked.
    EXPECT_EQ(copy->transform()->Find("Body")->position(), Vector3(0, 0, 15));
    EXPECT_EQ(copy->transform()->position(), kPark);
}

}  // namespace
