/*
 * Checks what DrawListBuilder makes of a scene: which renderers become items, in what order, and
 * with which matrix, colour and layer. The fixture registers a hook that builds the list in the
 * Render phase, so a test sets up objects, calls Step() and reads the list of the last frame. Each
 * camera yields one pass, and a pass reaches its items through Opaque() and Transparent(). Items
 * are matched to renderers by creation index. Two tests also call the builder directly, to count
 * its allocations without the rest of the frame.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBendController.h"

using namespace Engine;

namespace {

// What the Render phase saw, built exactly as the GL renderer builds it.
DrawListBuilder* g_builder = nullptr;
// The phase hook is a plain function and can't carry the fixture with it, so it finds the builder
// and the list through these two pointers. They refer to members of the running test and are valid
// only from SetUp to TearDown.
DrawList* g_list = nullptr;
void BuildInRenderPhase() { g_builder->Build(*g_list); }

class DrawListTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_builder = &builder;
        g_list = &list;
        // Added after both pointers are set, since the hook uses them unchecked.
        Application::AddPhaseHook(FramePhase::Render, &BuildInRenderPhase);
    }
    void TearDown() override {
        // Must be removed before the fixture's members die; a later frame would otherwise build
        // through dangling pointers.
        Application::RemovePhaseHook(FramePhase::Render, &BuildInRenderPhase);
        EngineTest::TearDown();
    }

    // The pitch matches a camera looking down at the track. The depth argument decides the order
    // of passes, not anything about distance.
    Camera* MakeCamera(Vector3 position = {0, 3.5f, -6}, float depth = 0) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles({18, 0, 0});
        auto* c = go->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    }
    // Adds the filter along with the renderer, because a renderer without one is not drawn. The
    // mesh name may be unknown or empty, which the first test relies on.
    static MeshRenderer* MakeShape(const std::string& name, Vector3 position, Color color = Color::white(),
                                   const char* mesh = "Box") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetColor(color);
        go->AddComponent<MeshFilter>();
        return r;
    }
    // The creation indices of a pass's items, opaque ones then translucent ones.
    std::vector<std::uint64_t> Order(std::size_t pass = 0) const {
        // A missing pass makes at() throw, so the test fails instead of reading outside the
        // vector.
        std::vector<std::uint64_t> out;
        for (const DrawItem& i : list.Opaque(list.passes.at(pass))) out.push_back(i.creationIndex);
        for (const DrawItem& i : list.Transparent(list.passes.at(pass))) out.push_back(i.creationIndex);
        return out;
    }

    DrawListBuilder builder;
    DrawList list;
};

// All the shapes stand in view at the same spot, so each one that is missing is missing for its
// own reason and not because of culling.
TEST_F(DrawListTest, OnlyActiveEnabledRenderersWithAFilterAndAKnownMeshDraw) {
    MakeCamera();
    MeshRenderer* drawn = MakeShape("Drawn", {0, 0, 10});
    MakeShape("Inactive", {0, 0, 10})->gameObject()->SetActive(false);
    MakeShape("Disabled", {0, 0, 10})->SetEnabled(false);
    // Removal takes effect only at the end of the frame, so this renderer is still drawn in the
    // first of the three frames below.
    Destroy(MakeShape("NoFilter", {0, 0, 10})->gameObject()->GetComponent<MeshFilter>());
    MakeShape("Unknown", {0, 0, 10}, Color::white(), "Teapot");
    MakeShape("NoMesh", {0, 0, 10}, Color::white(), "");
    GameObject* parent = GameObject::Create("Parent");
    MakeShape("UnderInactiveParent", {0, 0, 10})->transform()->SetParent(parent->transform());
    // The child itself stays active; it is the inactive parent that keeps it from drawing.
    parent->SetActive(false);
    // Several frames are needed: the list of the last one no longer holds the shape that lost its
    // filter, and a mesh error repeated per frame would be counted more than once.
    Step(3);

    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(Order(), std::vector<std::uint64_t>{drawn->creationIndex()});
    // An unknown mesh is reported once, not every frame; no mesh at all is not an error.
    EXPECT_EQ(log.CountContaining("unknown mesh \"Teapot\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DrawListTest, AnActiveTintFeatureMixesTheColourOfRenderersUnderItsLayerOnly) {
    MakeCamera();
    GameObject* character = GameObject::Create("Character");
    // The layer is set on the parent alone, so the body is tinted only if the lookup goes up
    // through its ancestors.
    character->SetLayer(8);
    MeshRenderer* body = MakeShape("Body", {0, 0, 10}, Color(0, 0, 1, 1));
    body->transform()->SetParent(character->transform());
    MeshRenderer* road = MakeShape("Road", {0, 0, 12}, Color(0, 0, 1, 1));
    auto* feature = GameObject::Create("Feature")->AddComponent<RenderFeature>();
    // Storing the tint doesn't switch it on; that takes SetActive(true). An amount of 0.5 mixes
    // blue (0, 0, 1) and red (1, 0, 0) into (0.5, 0, 0.5).
    feature->SetTint(8, Color(1, 0, 0, 1), 0.5f);

    auto colourOf = [&](const MeshRenderer* r) {
        for (const DrawItem& i : list.items)
            if (i.creationIndex == r->creationIndex()) return i.color;
        // No expected value is negative, so a renderer absent from the list fails the checks
        // instead of passing as black.
        return Color(-1, -1, -1, -1);
    };
    Step();
    EXPECT_FLOAT_EQ(colourOf(body).r, 0.0f) << "off: no tint";
    feature->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(colourOf(body).r, 0.5f);
    EXPECT_FLOAT_EQ(colourOf(body).b, 0.5f);
    EXPECT_FLOAT_EQ(colourOf(road).r, 0.0f) << "not under the layer";
    feature->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(colourOf(body).r, 0.0f);
}

// A shell is a second item for the same renderer, with the same creation index but the shield
// colour and a larger matrix. The tests below tell the two apart by that colour, so no shape here
// may use it as its own.
TEST_F(DrawListTest, AnActiveShellFeatureDrawsEachRendererUnderItsLayerAgainTranslucentAndScaled) {
    MakeCamera();
    GameObject* character = GameObject::Create("Character");
    character->SetLayer(8);
    character->transform()->SetPosition({1, 0, 10});
    MeshRenderer* body = MakeShape("Body", {0, 0, 0}, Color(0, 0, 1, 1), "Capsule");
    body->transform()->SetParent(character->transform(), false);
    body->transform()->SetLocalPosition({0, 0.8f, 0});
    body->transform()->SetLocalScale({0.7f, 0.8f, 0.7f});
    MeshRenderer* glow = MakeShape("Glow", {0, 0, 0}, Color(1, 1, 0, 0.6f), "Disc");
    glow->transform()->SetParent(character->transform(), false);
    MeshRenderer* road = MakeShape("Road", {0, 0, 12}, Color(0.3f, 0.3f, 0.3f, 1));
    const RenderSettings& look = RenderSettings::Current();
    auto* feature = GameObject::Create("Feature")->AddComponent<RenderFeature>();
    feature->SetShell(8, look.shieldColor(), look.shieldScale());

    // The translucent items of the camera as (creation index, is it a shell).
    auto translucent = [&] {
        std::vector<std::pair<std::uint64_t, bool>> out;
        for (const DrawItem& i : list.Transparent(list.passes.at(0)))
            out.emplace_back(i.creationIndex, i.color == look.shieldColor());
        return out;
    };
    // The result points into the list, so it has to be read before the next Build() refills the
    // storage.
    auto shellOf = [&](const MeshRenderer* r) -> const DrawItem* {
        for (const DrawItem& i : list.Transparent(list.passes.at(0)))
            if (i.creationIndex == r->creationIndex() && i.color == look.shieldColor()) return &i;
        return nullptr;
    };

    Step();
    EXPECT_EQ(list.items.size(), 3u) << "off: no shell";
    feature->SetActive(true);
    Step();
    // The three objects plus shells for the body and the glow. The road is outside the character's
    // hierarchy and gets none.
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.passes.at(0).opaqueCount, 2u) << "the objects themselves are drawn as before";
    EXPECT_EQ(shellOf(road), nullptr) << "not under the layer";
    const DrawItem* shell = shellOf(body);
    ASSERT_NE(shell, nullptr);
    const Matrix4x4 world = DrawListBuilder::WorldMatrix(*body->transform());
    const float s = look.shieldScale();
    ASSERT_GT(s, 1.0f);
    for (int row = 0; row < 3; ++row) {
        // The position column stays as it was and only the 3 by 3 part is multiplied. With a scale
        // of 1.1, say, a width of 0.7 becomes 0.77 around the same centre; scaling the position
        // too would shift the shell away from its object.
        EXPECT_NEAR((*shell).model(row, 3), world(row, 3), 1e-5f) << "grown about the object's centre";
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR((*shell).model(row, column), world(row, column) * s, 1e-5f) << row << "," << column;
    }
    EXPECT_LT(shell->color.a, 1.0f);
    // Back to front, and a shell right after its own translucent object on a tie.
    const std::vector<std::pair<std::uint64_t, bool>> expected = {
        {glow->creationIndex(), false}, {glow->creationIndex(), true}, {body->creationIndex(), true}};
    // Both stand at z 10, but the camera looks down, so the lower one is further along its view:
    // about 16.30 for the glow at y 0 against 16.05 for the body at y 0.8.
    const float bodyDepth = shell->viewDepth, glowDepth = shellOf(glow)->viewDepth;
    ASSERT_GT(glowDepth, bodyDepth) << "the glow sits lower, so further along the pitched camera's view";
    EXPECT_EQ(translucent(), expected);

    // The earlier frames have already grown the buffers to this size. Calling the builder directly
    // keeps the rest of a frame out of the count.
    const std::uint64_t before = TestSupport::AllocationCount();
    for (int i = 0; i < 10; ++i) builder.Build(list);
    EXPECT_EQ(TestSupport::AllocationCount(), before) << "a warm frame with shells allocates nothing";

    // The feature is turned off in two separate ways, first through its object and then through
    // its own switch. The object is activated again in between so that each is tested alone.
    feature->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(list.items.size(), 3u) << "a feature on an inactive object draws no shell";
    feature->gameObject()->SetActive(true);
    feature->SetActive(false);
    Step();
    EXPECT_EQ(list.items.size(), 3u);
    EXPECT_TRUE(translucent() == (std::vector<std::pair<std::uint64_t, bool>>{{glow->creationIndex(), false}}));
}

TEST_F(DrawListTest, ARemovedRendererStopsDrawingAtTheEndOfItsFrameAndStaysGoneWhenReused) {
    MakeCamera();
    MeshRenderer* r = MakeShape("Element", {0, 0, 10});
    GameObject* go = r->gameObject();
    Step();
    ASSERT_EQ(list.items.size(), 1u);

    Destroy(r);
    Destroy(go->GetComponent<MeshFilter>());
    // The Render phase comes before the removal is carried out, so this frame's list still holds
    // the item and the next one doesn't.
    Step();
    EXPECT_EQ(list.items.size(), 1u) << "still drawn in the frame that removes it";
    Step();
    EXPECT_TRUE(list.items.empty());

    // Parked and reused, the copy is still invisible.
    go->SetActive(false);
    // Moved while inactive, the way a pooled object is placed again. Activation doesn't bring
    // removed components back.
    go->transform()->SetPosition({0, 0, 20});
    go->SetActive(true);
    Step();
    EXPECT_TRUE(list.items.empty());
}

// Culling looks at the object's extent along z and at nothing else. The camera is at z -6: a unit
// box at -7 ends at -6.5 and is dropped, while ground centred at -40 and 80 long reaches z 0 and
// is kept. Ahead, a box at 990 is drawn and one at 1000 is not. Height plays no part, so the
// object at y -500 stays.
TEST_F(DrawListTest, CullingByZDropsParkedCopiesAndKeepsWhatIsInView) {
    MakeCamera({0, 3.5f, -6});
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 scale;
        bool drawn;
    };
    const Case cases[] = {
        {"Parked", {0, -100, -10000}, {1, 1, 1}, false},
        {"AtFeet", {0, 0, 0}, {1, 1, 1}, true},
        {"FarAheadButInside", {0, 0, 990}, {1, 1, 1}, true},
        {"BeyondFar", {0, 0, 1000}, {1, 1, 1}, false},
        {"JustBehindCamera", {0, 0, -7}, {1, 1, 1}, false},
        {"LongGroundReachingPastTheCamera", {0, 0, -40}, {10, 1, 80}, true},
        {"FarBelowButAhead", {0, -500, 30}, {1, 1, 1}, true},  // a bent object far down is never culled
    };
    std::vector<std::uint64_t> expected;
    for (const Case& c : cases) {
        MeshRenderer* r = MakeShape(c.name, c.position);
        r->transform()->SetLocalScale(c.scale);
        // Collected in creation order, which is also the order opaque items are drawn in; their
        // distances here are not sorted.
        if (c.drawn) expected.push_back(r->creationIndex());
    }
    Step();
    EXPECT_EQ(Order(), expected);
}

// Creation order is mixed with distance on purpose. The opaque box at z 30 comes before the one at
// z 2 because it was created first. The translucent ones go 40, 20, 20, 5, and the two at 20 keep
// creation order although their alpha values differ.
TEST_F(DrawListTest, TranslucentItemsFollowOpaqueOnesBackToFrontWithCreationOrderOnTies) {
    MakeCamera({0, 3.5f, -6});
    MeshRenderer* near = MakeShape("NearGlass", {0, 0, 5}, Color(1, 1, 1, 0.5f));
    MeshRenderer* opaqueA = MakeShape("OpaqueA", {0, 0, 30});
    MeshRenderer* far = MakeShape("FarGlass", {0, 0, 40}, Color(1, 1, 1, 0.5f));
    MeshRenderer* tieA = MakeShape("TieA", {1, 0, 20}, Color(1, 1, 1, 0.2f));
    MeshRenderer* opaqueB = MakeShape("OpaqueB", {0, 0, 2});
    MeshRenderer* tieB = MakeShape("TieB", {1, 0, 20}, Color(1, 1, 1, 0.9f));
    Step();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.passes[0].opaqueCount, 2u);
    EXPECT_EQ(list.passes[0].transparentCount, 4u);
    const std::vector<std::uint64_t> expected{opaqueA->creationIndex(), opaqueB->creationIndex(), far->creationIndex(),
                                              tieA->creationIndex(),    tieB->creationIndex(),    near->creationIndex()};
    EXPECT_EQ(Order(), expected);
}

TEST_F(DrawListTest, CamerasDrawLowestDepthFirstAndNoCameraClearsToBlack) {
    // Runs before a camera exists: no pass is built, and the list carries a clear colour of its
    // own for that case.
    Step();
    EXPECT_TRUE(list.passes.empty());
    EXPECT_EQ(list.emptyClearColor, Color::black());

    Camera* high = MakeCamera({0, 0, 0}, 5);
    high->SetClearColor(Color::red());
    Camera* low = MakeCamera({0, 0, 0}, -1);
    low->SetClearColor(Color::green());
    // Same depth as the red camera but created later, so its pass comes after it.
    Camera* sameAsHigh = MakeCamera({0, 0, 0}, 5);
    sameAsHigh->SetClearColor(Color::blue());
    // With depth 0 it would be the second pass if it were enabled.
    Camera* off = MakeCamera({0, 0, 0}, 0);
    off->SetEnabled(false);
    MakeShape("Box", {0, 0, 10});
    Step();
    ASSERT_EQ(list.passes.size(), 3u);
    EXPECT_EQ(list.passes[0].clearColor, Color::green());
    EXPECT_EQ(list.passes[1].clearColor, Color::red());
    EXPECT_EQ(list.passes[2].clearColor, Color::blue());
    // The one box appears in each camera's pass, since every camera selects its own items.
    for (const CameraPass& p : list.passes) EXPECT_EQ(p.opaqueCount, 1u);
}

TEST_F(DrawListTest, ItemsCarryTheWorldMatrixThroughTheParentChainAndTheFrameState) {
    MakeCamera();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({1, 2, 30});
    root->transform()->SetEulerAngles({0, 90, 0});
    // An uneven scale above a rotated child gives a sheared world matrix, which a single position,
    // rotation and scale could not express. The result is right only if the matrices are
    // multiplied up the chain.
    root->transform()->SetLocalScale({2, 1, 3});
    MeshRenderer* child = MakeShape("Child", {0, 0, 0}, Color(0.2f, 0.4f, 0.6f, 1), "Wedge");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->SetLocalPosition({0.5f, 1, -1});
    child->transform()->SetLocalEulerAngles({30, 0, 10});
    // Set on the renderer, not on its object; this is the layer the item has to carry.
    child->SetLayer(7);
    auto* bend = GameObject::Create("Curved")->AddComponent<WorldBendController>();
    bend->SetVerticalOffset(12);
    Step();

    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    for (const Vector3 local : {Vector3(0, 0, 0), Vector3(0.5f, -0.5f, 0.5f), Vector3(-0.5f, 0.5f, 0.25f)}) {
        // The transform's own point conversion serves as the reference, so the item's matrix must
        // agree with it to within 1e-4 at the origin and at two points off it.
        const Vector3 expected = child->transform()->TransformPoint(local);
        const Vector3 got = item.model.MultiplyPoint3x4(local);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
    EXPECT_EQ(item.primitive, PrimitiveKind::Wedge);
    EXPECT_EQ(item.color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(item.layer, 7);
    EXPECT_FLOAT_EQ(list.bend.verticalOffset, 12);
    // Only the offset is set above; the curvature must be positive without the test giving one.
    EXPECT_GT(list.bend.verticalCurvature, 0.0f);
    EXPECT_EQ(list.width, 1080);
    EXPECT_EQ(list.height, 1920);
    EXPECT_NEAR(list.lightDirection.magnitude(), 1.0f, 1e-5f);
}

TEST_F(DrawListTest, AuthoredVisualsOfATemplateDrawWithTheirMeshColourAndLayer) {
    // The visual sits in a child without a position, so it takes its place at z 10, in view, from
    // the template's root.
    const Template* t = TemplateRegistry::LoadText("templates/Ramp.json", R"({
      "name": "Ramp", "position": [0, 0, 10],
      "children": [ { "name": "Visual", "scale": [2, 1.5, 4],
        "components": [ { "type": "MeshRenderer", "mesh": "Wedge", "color": [0.79, 0.64, 0.15, 1], "layer": 4 },
                        { "type": "MeshFilter" } ] } ] })");
    ASSERT_NE(t, nullptr);
    MakeCamera();
    Instantiate(*t);
    Step();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].primitive, PrimitiveKind::Wedge);
    EXPECT_EQ(list.items[0].color, Color(0.79f, 0.64f, 0.15f, 1));
    EXPECT_EQ(list.items[0].layer, 4);
    // Nothing is rotated, so this diagonal element is simply the child's y scale.
    EXPECT_FLOAT_EQ(list.items[0].model(1, 1), 1.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The scene holds 300 shapes in three lanes at z 0 to 299, every fourth one translucent: 75
// translucent and 225 opaque. Culling, sorting and parent chains are thus all at work while
// allocations are counted.
TEST_F(DrawListTest, AWarmFrameDoesNotAllocate) {
    MakeCamera();
    for (int i = 0; i < 300; ++i) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition({static_cast<float>(i % 3) * 2.5f - 2.5f, 0, static_cast<float>(i)});
        MeshRenderer* r = MakeShape("Child", {0, 0, 0}, Color(1, 1, 1, i % 4 == 0 ? 0.5f : 1.0f), "Sphere");
        r->transform()->SetParent(parent->transform(), false);
    }
    MakeShape("Parked", {0, -100, -10000});
    // Warms up the builder and the list, whose storage may still grow in these frames.
    Step(2);
    const std::uint64_t before = TestSupport::AllocationCount();
    for (int i = 0; i < 10; ++i) builder.Build(list);
    EXPECT_EQ(TestSupport::AllocationCount(), before);
    // The parked shape is culled, which leaves exactly the 300 from the loop. It also shows that
    // the repeated builds replace the items instead of adding to them.
    EXPECT_EQ(list.items.size(), 300u);
}

}  // namespace
