/*
 * Checks how JSON text becomes a Template and how Instantiate turns that into live objects in the
 * active scene. The registry keeps one template per path; the template stays outside the scene and
 * serves as the recipe for later copies. Probe is a component that records what it sees when it
 * wakes, so tests can tell whether values and references were set before Awake or after it.
 * Component types must be registered by name before a text that uses them is loaded, which the
 * fixture does for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/content/ComponentFactory.h"
#include "engine/content/Instantiate.h"
#include "engine/content/PathRef.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// A component with one member of every kind a template can hold, recording what it saw.
class Probe : public Component {
public:
    int _count = 0;
    float _speed = 0;
    bool _flag = false;
    std::string _label;
    Vector3 _offset;
    // The reference members hold a path in JSON and resolve to an object or component inside the
    // copy. An empty path means the template's root.
    PathRef<Transform> _self;
    PathRef<Transform> _visuals;
    PathRef<MeshRenderer> _mesh;

    int awakeCount = 0;
    int updateCount = 0;
    // Starts at -1, which no test authors, so it cannot be mistaken for a value seen in Awake.
    int countSeenInAwake = -1;
    Transform* visualsSeenInAwake = nullptr;
    // Shared by all Probes and not reset between tests by itself, so the fixture sets it to 0.
    static inline int templateLoads = 0;

    // Ties each JSON member name to its field. A name missing from this list is unknown to the
    // loader: _cuont in a text gives a warning and sets nothing.
    template <class V>
    void VisitFields(V& v) {
        v("_count", _count);
        v("_speed", _speed);
        v("_flag", _flag);
        v("_label", _label);
        v("_offset", _offset);
        v("_self", _self);
        v("_visuals", _visuals);
        v("_mesh", _mesh);
    }
    void OnTemplateLoad(TemplateLoadContext&) { ++templateLoads; }

    // Values are copied at this moment because a later look at the fields could not tell whether
    // they were set before or after waking.
    void Awake() override {
        ++awakeCount;
        countSeenInAwake = _count;
        visualsSeenInAwake = _visuals.Get();
    }
    void Update() override { ++updateCount; }
};

// Registered but absent from the sample template, for the cases where a requested type is not
// there.
class Other : public Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

// The sample used by most tests. It makes four objects (Element, Visuals, Mesh, Hit) and two
// colliders, the box on the root and the sphere on Hit; the counts checked below rest on this, so
// change them together. The mesh path, Visuals/Mesh, must lead to an object that has a
// MeshRenderer.
constexpr const char* kElement = R"({
  "name": "Element",
  "layer": "Obstacle",
  "position": [0, 0, 5],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [
    { "type": "Probe", "_count": 3, "_speed": 1.5, "_flag": true, "_label": "x", "_offset": [1, 2, 3],
      "_self": "", "_visuals": "Visuals", "_mesh": "Visuals/Mesh" },
    { "type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 1], "isTrigger": true }
  ],
  "children": [
    { "name": "Visuals", "children": [
        { "name": "Mesh", "layer": "Scenery", "position": [0, 0.5, 0],
          "components": [ { "type": "MeshRenderer", "mesh": "cube", "color": [1, 0, 0, 1] },
                          { "type": "MeshFilter", "enabled": false } ] } ] },
    { "name": "Hit", "components": [ { "type": "SphereCollider", "center": [0, 0.8, 0], "radius": 0.5 } ] }
  ]
})";

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs again for each test, which works because registering the same name for the same
        // type is quiet.
        ComponentFactory::Register<Probe>("Probe");
        ComponentFactory::Register<Other>("Other");
        Probe::templateLoads = 0;
    }
};

TEST_F(TemplateTest, APathLoadsOnceAndAlwaysAnswersTheSameTemplate) {
    const Template* a = TemplateRegistry::LoadText("templates/Element.json", kElement);
    ASSERT_NE(a, nullptr);
    // A known path answers from the registry without looking at the text, so even broken JSON
    // returns the first template and logs nothing.
    EXPECT_EQ(TemplateRegistry::LoadText("templates/Element.json", "not even JSON"), a);
    EXPECT_EQ(TemplateRegistry::Load("templates/Element.json"), a);
    // Identity comes from the path, not the content: the same text under another path makes a
    // second template with its own id.
    const Template* b = TemplateRegistry::LoadText("templates/Second.json", kElement);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_EQ(TemplateRegistry::Count(), 2u);
    EXPECT_EQ(Probe::templateLoads, 2);  // once per template, not per load or per copy
    Instantiate(*a);
    Instantiate(*a);
    EXPECT_EQ(Probe::templateLoads, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplateTest, FilesAreReadFromTheAssetsFolderOnce) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tulvermink_template_test";
    std::filesystem::create_directories(root / "templates");
    // No layer names here: the layer table is read from the assets folder too.
    { std::ofstream(root / "templates" / "Element.json") << R"({ "components": [ { "type": "Probe" } ] })"; }
    const std::string oldRoot = AssetPaths::Root();
    AssetPaths::SetRoot(root.string());

    // The inner block above closes the stream, so the text is on disk before it is read here.
    const Template* first = TemplateRegistry::Load("templates/Element.json");
    // A later change on disk is not seen: the path already has its template.
    { std::ofstream(root / "templates" / "Element.json") << "{"; }
    // The file now holds a lone brace, which would fail to parse, so getting a template back shows
    // that it was not read again.
    const Template* second = TemplateRegistry::Load("templates/Element.json");

    // Cleanup comes before the assertions: a failed ASSERT leaves the test at once and would
    // otherwise leave the changed root behind for later tests.
    AssetPaths::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->Path(), "templates/Element.json");
    EXPECT_EQ(first->Name(), "Element");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplateTest, TemplatesStayOutOfEveryScene) {
    const Template* t = TemplateRegistry::LoadText("templates/Element.json", kElement);
    ASSERT_NE(t, nullptr);
    // A few frames give a prototype that had slipped into the scene the chance to wake and update,
    // which the zeros below rule out.
    Step(3);
    const Probe* prototype = t->Prototype<Probe>();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->awakeCount, 0);
    EXPECT_EQ(prototype->updateCount, 0);
    // A prototype component belongs to no game object, so code working on it must not assume an
    // owner.
    EXPECT_EQ(prototype->gameObject(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 0u);
    EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<BoxCollider>(true), nullptr);
    EXPECT_EQ(PhysicsWorld::ColliderCount(), 0);

    Probe* copy = Instantiate<Probe>(*t);
    ASSERT_NE(copy, nullptr);
    Step(2);
    EXPECT_EQ(copy->awakeCount, 1);
    // Two steps give two updates, so the copy already updates in the first frame after it is made.
    EXPECT_EQ(copy->updateCount, 2);
    EXPECT_EQ(prototype->updateCount, 0);
    EXPECT_EQ(FindObjectOfType<Probe>(), copy);
    EXPECT_EQ(PhysicsWorld::ColliderCount(), 2);
    // The four objects of one copy; the template itself adds none.
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 4u);
}

TEST_F(TemplateTest, ACopyHasTheAuthoredValuesBeforeItWakes) {
    const Template* t = TemplateRegistry::LoadText("templates/Element.json", kElement);
    ASSERT_NE(t, nullptr);
    Probe* p = Instantiate<Probe>(*t);
    ASSERT_NE(p, nullptr);
    GameObject* root = p->gameObject();

    EXPECT_EQ(p->countSeenInAwake, 3);
    // References are resolved before Awake as well, so a component may follow them there.
    EXPECT_EQ(p->visualsSeenInAwake, root->transform()->Find("Visuals"));
    EXPECT_FLOAT_EQ(p->_speed, 1.5f);
    EXPECT_TRUE(p->_flag);
    EXPECT_EQ(p->_label, "x");
    EXPECT_EQ(p->_offset, Vector3(1, 2, 3));

    EXPECT_EQ(root->name(), "Element");
    EXPECT_EQ(root->layer(), LayerTable::NameToLayer("Obstacle"));
    EXPECT_EQ(root->transform()->position(), Vector3(0, 0, 5));
    // The angle is authored in degrees and read back from the stored rotation, so it is compared
    // with a tolerance.
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));

    Transform* mesh = root->transform()->Find("Visuals/Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->gameObject()->layer(), LayerTable::NameToLayer("Scenery"));
    EXPECT_EQ(mesh->localPosition(), Vector3(0, 0.5f, 0));
    auto* renderer = mesh->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh(), "cube");
    EXPECT_EQ(renderer->color(), Color::red());
    EXPECT_TRUE(renderer->enabled());
    ASSERT_NE(mesh->gameObject()->GetComponent<MeshFilter>(), nullptr);
    // Mesh carries one enabled and one disabled component, so the flag belongs to the component
    // and not to its object.
    EXPECT_FALSE(mesh->gameObject()->GetComponent<MeshFilter>()->enabled());

    auto* box = root->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vector3(2, 2, 1));
    auto* sphere = root->transform()->Find("Hit")->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    // The text gives no isTrigger for the sphere, so the default, false, must hold even though the
    // box sets it.
    EXPECT_FALSE(sphere->isTrigger());
    // The root's scale of 2 doubles the sphere, which sits 0.8 · 2 above the root.
    EXPECT_NEAR(sphere->worldRadius(), 1.0f, 1e-5f);
    // Turning about y does not change height, and neither Hit nor the root is raised, so y is 0 +
    // 0.8 × 2 = 1.6.
    EXPECT_NEAR(sphere->worldCenter().y, 1.6f, 1e-5f);
}

TEST_F(TemplateTest, ReferencesPointIntoEachCopyAndMovingACopyLeavesTheRecipeAlone) {
    const Template* t = TemplateRegistry::LoadText("templates/Element.json", kElement);
    ASSERT_NE(t, nullptr);
    Probe* a = Instantiate<Probe>(*t);
    Probe* b = Instantiate<Probe>(*t);
    ASSERT_TRUE(a && b);

    // Each copy is checked against its own hierarchy. A reference left pointing at the other copy
    // would pass a null check but fail here.
    for (Probe* p : {a, b}) {
        Transform* root = p->transform();
        EXPECT_EQ(p->_self.Get(), root);
        EXPECT_EQ(p->_visuals.Get(), root->Find("Visuals"));
        EXPECT_EQ(p->_mesh.Get(), root->Find("Visuals/Mesh")->gameObject()->GetComponent<MeshRenderer>());
    }
    EXPECT_NE(a->_visuals.Get(), b->_visuals.Get());
    EXPECT_NE(a->_mesh.Get(), b->_mesh.Get());

    // Changes both the root and a child of one copy, so values shared with the other copy or the
    // recipe would show up in the checks that follow.
    a->transform()->SetPosition({10, -100, -10000});
    a->_visuals->SetLocalScale({3, 3, 3});
    EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(t->Root().position, Vector3(0, 0, 5));
    EXPECT_EQ(t->Root().FindChild("Visuals")->scale, Vector3::one());
    // Made after the changes, so it shows that later copies still start from the authored values.
    Probe* c = Instantiate<Probe>(*t);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform()->position(), Vector3(0, 0, 5));
    EXPECT_EQ(c->_visuals->localScale(), Vector3::one());
    // A's collider followed A to the park point; C's stands where the recipe puts it.
    EXPECT_NEAR(a->gameObject()->GetComponent<BoxCollider>()->bounds().center.z, -10000.0f, 1e-2f);
    // The box's offset is along y only, so its z equals the root's: -10000 for a and 5 for c. The
    // tolerance for a is wider because floats near 10000 lie about 0.001 apart.
    EXPECT_NEAR(c->gameObject()->GetComponent<BoxCollider>()->bounds().center.z, 5.0f, 1e-4f);
}

TEST_F(TemplateTest, ABadTemplateIsNullAndItsErrorNamesTheFileAndTheMember) {
    // A faulty text and the complete message it must log.
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages locate the fault by a path with indexes from 0, so a bad layer on the second child
    // reads children[1].layer. Faults inside a component's own fields name the component and its
    // type first, then the member. The full text is compared, so a change of wording in the loader
    // has to be made here too.
    const std::vector<Case> cases = {
        {"{ \"name\": ", "templates/Bad.json: the text is not valid JSON"},
        {"[1, 2]", "templates/Bad.json: the text is not a JSON object"},
        {R"({ "children": [ { "components": [ { "type": "Nope" } ] } ] })",
         "templates/Bad.json: member children[0].components[0].type names an unknown component type \"Nope\""},
        {R"({ "components": [ { "_count": 1 } ] })",
         "templates/Bad.json: member components[0].type must name a component type"},
        {R"({ "layer": "Nowhere" })", "templates/Bad.json: member layer names an unknown layer \"Nowhere\""},
        {R"({ "children": [ {}, { "layer": 11 } ] })", "templates/Bad.json: member children[1].layer must be a layer name"},
        {R"({ "children": [ { "position": [0, 1] } ] })",
         "templates/Bad.json: member children[0].position must be [x, y, z]"},
        {R"({ "children": [ { "name": "a/b" } ] })", "templates/Bad.json: member children[0].name must not contain \"/\""},
        {R"({ "components": [ { "type": "Probe", "_count": "three" } ] })",
         "templates/Bad.json: components[0] (Probe): member _count must be a whole number"},
        {R"({ "components": [ { "type": "Probe", "_visuals": 4 } ] })",
         "templates/Bad.json: components[0] (Probe): member _visuals must be a path from the template's root or null"},
        {R"({ "components": [ { "type": "Probe", "_visuals": "Visuals" } ] })",
         "templates/Bad.json: components[0] (Probe): member _visuals names no object at path \"Visuals\""},
        {R"({ "components": [ { "type": "Probe", "_mesh": "Visuals" } ], "children": [ { "name": "Visuals" } ] })",
         "templates/Bad.json: components[0] (Probe): member _mesh names an object without the referenced component at "
         "path \"Visuals\""},
        {R"({ "children": [ { "components": [ { "type": "BoxCollider", "size": "big" } ] } ] })",
         "templates/Bad.json: children[0].components[0] (BoxCollider): member size must be [x, y, z]"},
        {R"({ "components": [ { "type": "MeshFilter", "enabled": 0 } ] })",
         "templates/Bad.json: member components[0].enabled must be true or false"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 cannot include a message from an earlier one.
        log.Clear();
        EXPECT_EQ(TemplateRegistry::LoadText("templates/Bad.json", c.text), nullptr) << c.text;
        EXPECT_EQ(log.Count(c.error), 1) << c.text;
        // A failed text leaves no entry for its path. The loop depends on this: it uses one path
        // throughout, and a remembered failure would hide the later cases.
        EXPECT_EQ(TemplateRegistry::Find("templates/Bad.json"), nullptr);
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 0u);
}

TEST_F(TemplateTest, MissingFilesAndPathsOutsideTheAssetsAreErrors) {
    EXPECT_EQ(TemplateRegistry::Load("templates/DoesNotExist.json"), nullptr);
    EXPECT_EQ(log.Count("templates/DoesNotExist.json: cannot read the file"), 1);
    // The path is refused for its form, with a message of its own, instead of being reported as a
    // file that cannot be read.
    EXPECT_EQ(TemplateRegistry::Load("../outside.json"), nullptr);
    EXPECT_EQ(log.Count("../outside.json: a template path must be a relative path inside the assets folder"), 1);
    EXPECT_EQ(TemplateRegistry::Count(), 0u);
}

TEST_F(TemplateTest, UnknownMembersOnlyWarn) {
    // Two misspelt members, one on the object and one in a component: both are reported with their
    // place, and the template still loads.
    const Template* t = TemplateRegistry::LoadText(
        "templates/Odd.json", R"({ "colour": 1, "components": [ { "type": "Probe", "_cuont": 2 } ] })");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(log.Count("templates/Odd.json: unknown member colour is ignored"), 1);
    EXPECT_EQ(log.Count("templates/Odd.json: components[0] (Probe): unknown member _cuont is ignored"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Without a name the root is named after its file.
    EXPECT_EQ(t->Name(), "Odd");
}

TEST_F(TemplateTest, ATypedCopyOfATemplateWithoutThatTypeMakesNothing) {
    const Template* t = TemplateRegistry::LoadText("templates/Element.json", kElement);
    ASSERT_NE(t, nullptr);
    // The type is checked before anything is made, or the copy is undone; either way the scene
    // count below must stay 0.
    EXPECT_EQ(Instantiate<Other>(*t), nullptr);
    EXPECT_EQ(log.Count("templates/Element.json: the template's root has no component of the requested type"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 0u);
}

TEST_F(TemplateTest, ANameTakenByAnotherTypeKeepsItsFirstType) {
    // The fixture has already registered this name for Probe, so this second claim must be refused
    // with an error and change nothing.
    ComponentFactory::Register<Other>("Probe");
    EXPECT_EQ(log.Count("ComponentFactory: the component type name \"Probe\" is already registered for another type"), 1);
    const Template* t = TemplateRegistry::LoadText("templates/P.json", R"({ "components": [ { "type": "Probe" } ] })");
    ASSERT_NE(t, nullptr);
    // Finding a Probe shows that the name still makes its first type.
    EXPECT_NE(t->Prototype<Probe>(), nullptr);
    log.Clear();
    // The same name with the same type is no conflict and must log no error.
    ComponentFactory::Register<Probe>("Probe");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
