/*
 * Checks the transform hierarchy: local values composed into world ones and back, re-parenting,
 * turning and moving, sibling order and lookup by path. The expected numbers are worked out for
 * axes with x right, y up and z forward, where a yaw of 90 degrees takes +z to +x and +x to -z.
 * Near and SameRotation allow a small tolerance because the results pass through floating-point
 * rotations. Most transforms come from Make, which creates an object and can hang it under a
 * parent.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"

using namespace Engine;

namespace {

// Gives back an AssertionResult, so a failure prints both vectors and not just "false". The
// tolerance limits the length of the difference, not each component, and a NaN fails because the
// comparison is then false.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Measures the turn between the two rotations in degrees, which is easier to judge in a failure
// than differences between quaternion components.
testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float toleranceDeg = 0.05f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

class TransformTest : public TestSupport::EngineTest {
protected:
    static Transform* Make(const std::string& name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->transform();
        // With false the fresh object's local values stay as they are and from now on count
        // relative to the parent.
        if (parent) t->SetParent(parent, false);
        return t;
    }
    static std::vector<std::string> ChildNames(const Transform* t) {
        std::vector<std::string> names;
        for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
        return names;
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughRotatedAndScaledParents) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent);
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    child->SetLocalScale({1, 3, 1});
    Transform* grandchild = Make("grandchild", child);
    // Traced for the grandchild: 1 up becomes 3 through the child's scale, and the pitch turns it
    // to (0, 0, 3). Adding the child's own position gives (1, 0, 3), the parent's scale (2, 0, 6),
    // its yaw (6, 0, -2), and its position (16, 0, -2).
    grandchild->SetLocalPosition({0, 1, 0});

    // Scaled by 2, then turned right by 90 degrees: local +x points to world -z.
    EXPECT_TRUE(Near(child->position(), {10, 0, -2}));
    // Up 1 in the child, stretched to 3, pitched to the child's forward, then the parent's frame.
    EXPECT_TRUE(Near(grandchild->position(), {16, 0, -2}));
    EXPECT_TRUE(SameRotation(grandchild->rotation(), Quaternion::Euler(90, 90, 0)));
    // Scales multiply down the chain for each axis: y is 2 * 3 * 1 = 6, the others 2 * 1 * 1 = 2.
    EXPECT_TRUE(Near(grandchild->lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(child->forward(), Vector3::down()));
    EXPECT_TRUE(Near(child->up(), Vector3::right()));
    EXPECT_TRUE(Near(child->right(), Vector3::back()));

    // Setting a world position writes the local one that reads back as it.
    struct Case {
        Transform* t;
        Vector3 world;
    };
    // Each case is checked before the next one runs, since moving the parent carries the child and
    // the grandchild along.
    for (const Case& c : {Case{parent, {-1, 2, 7}}, Case{child, {0, 0, 0}}, Case{grandchild, {3, -4, 5}}}) {
        SCOPED_TRACE(c.t->gameObject()->name());
        c.t->SetPosition(c.world);
        EXPECT_TRUE(Near(c.t->position(), c.world));
        // A world point taken into local space and back must come out unchanged, which checks the
        // two methods as inverses of each other.
        EXPECT_TRUE(Near(c.t->TransformPoint(c.t->InverseTransformPoint({1, 2, 3})), {1, 2, 3}));
    }
    // The loop has moved all three, so parent and child are put on one point to give the next
    // check simple numbers.
    parent->SetPosition({10, 0, 0});
    child->SetPosition({10, 0, 0});
    EXPECT_TRUE(Near(child->localPosition(), {0, 0, 0}));
    // World +6 along z is -6 along the parent's x, halved by its scale; the child's pitch leaves x alone.
    grandchild->SetPosition({10, 0, 6});
    EXPECT_TRUE(Near(grandchild->localPosition(), {-3, 0, 0}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});

    struct Case {
        bool worldPositionStays;
        Vector3 localPosition, position, localScale;
        Quaternion localRotation, rotation;
    };
    // Keeping world values, the object lies 5 behind the parent on world x; undoing the yaw makes
    // that -5 on z, and the scale halves it to -2.5. The yaw becomes 45 - 90 = -45. Keeping local
    // values, 5 on x is doubled to 10 and turned to world -z, giving (10, 0, -10), and the yaws
    // add up to 135.
    const std::vector<Case> cases = {
        {true, {0, 0, -2.5f}, {5, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, -45, 0), Quaternion::Euler(0, 45, 0)},
        {false, {5, 0, 0}, {10, 0, -10}, {1, 1, 1}, Quaternion::Euler(0, 45, 0), Quaternion::Euler(0, 135, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "keeping world values" : "keeping local values");
        Transform* t = Make("moved");
        t->SetPosition({5, 0, 0});
        t->SetRotation(Quaternion::Euler(0, 45, 0));
        t->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(t->parent(), parent);
        EXPECT_TRUE(Near(t->localPosition(), c.localPosition));
        EXPECT_TRUE(Near(t->position(), c.position));
        EXPECT_TRUE(Near(t->localScale(), c.localScale));
        EXPECT_TRUE(SameRotation(t->localRotation(), c.localRotation));
        EXPECT_TRUE(SameRotation(t->rotation(), c.rotation));

        // Back to the root keeping world values: the world values do not move.
        const Vector3 world = t->position();
        t->SetParent(nullptr);
        EXPECT_EQ(t->parent(), nullptr);
        EXPECT_TRUE(Near(t->localPosition(), world));
        EXPECT_TRUE(SameRotation(t->rotation(), c.rotation));
        // The scale seen in the world is kept on leaving the parent: 0.5 * 2 = 1 in the first
        // case, 1 * 2 = 2 in the second.
        EXPECT_TRUE(Near(t->lossyScale(), Vector3::Scale(c.localScale, {2, 2, 2})));
        Destroy(t->gameObject());
        // Destroy takes effect at the end of a frame, so this finishes off the object before the
        // next case creates its own.
        Step();
    }
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    // The chain is a, b, c from the top. Hanging a under c would close it into a ring, and a walk
    // up to the root would find no end, so the call must leave the chain as it was.
    a->SetParent(c);
    EXPECT_EQ(log.Count("Transform.SetParent: cannot parent an object under its own child"), 1);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    // An object under itself is the shortest ring and is refused with the same message, which
    // brings the count to 2.
    a->SetParent(a);
    EXPECT_EQ(log.Count("Transform.SetParent: cannot parent an object under its own child"), 2);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(TransformTest, EulerAnglesLocalAndWorld) {
    Transform* parent = Make("parent");
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = Make("child", parent);

    child->SetLocalEulerAngles({-30, 400, 10});
    // Angles are read back within one full turn: -30 comes out as 330 and 400 as 40. The tolerance
    // is wider than usual because these are degrees that went through a quaternion.
    EXPECT_TRUE(Near(child->localEulerAngles(), {330, 40, 10}, 1e-3f));

    // With yaw alone the angles simply add: 90 + 30 = 120 in the world, and a world yaw of 180
    // leaves 180 - 90 = 90 for the child.
    child->SetLocalEulerAngles({0, 30, 0});
    EXPECT_TRUE(Near(child->eulerAngles(), {0, 120, 0}, 1e-3f));
    child->SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 90, 0}, 1e-3f));
    // The parent's turn is taken off: a world pitch alone is a local pitch after a quarter turn back.
    child->SetEulerAngles({20, 0, 0});
    // Undoing the parent's yaw of 90 puts a yaw of -90 on top of the pitch, and that is read back
    // as 270.
    EXPECT_TRUE(Near(child->localEulerAngles(), {20, 270, 0}, 1e-3f));
    EXPECT_TRUE(Near(child->eulerAngles(), {20, 0, 0}, 1e-3f));
}

TEST_F(TransformTest, RotateAndTranslateInOwnOrWorldAxes) {
    struct Case {
        Space space;
        Vector3 forward, up, translated;
    };
    const std::vector<Case> cases = {
        // Pitching about its own right axis (world back) turns forward (world right) to down.
        {Space::Self, Vector3::down(), Vector3::right(), {0, -1, 0}},
        // Pitching about world x leaves a forward along x where it is.
        {Space::World, Vector3::right(), Vector3::forward(), {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == Space::Self ? "self" : "world");
        Transform* t = Make("t");
        // Turned first so that the object's own axes differ from the world's; from an unturned
        // start both spaces would give the same result.
        t->SetRotation(Quaternion::Euler(0, 90, 0));
        t->Rotate({90, 0, 0}, c.space);
        EXPECT_TRUE(Near(t->forward(), c.forward));
        EXPECT_TRUE(Near(t->up(), c.up));
        // In Self this moves along the forward that has just been turned down, giving (0, -1, 0);
        // in World the rotation plays no part.
        t->Translate({0, 0, 1}, c.space);
        EXPECT_TRUE(Near(t->position(), c.translated));
    }

    // Small turns add up, also under a rotated parent, where Self works in the local frame.
    Transform* parent = Make("parent");
    parent->SetRotation(Quaternion::Euler(0, 0, 90));
    Transform* child = Make("child", parent);
    // Without a space argument Rotate works in Self, so nine turns of 10 degrees make a local yaw
    // of 90 whatever the parent's roll is.
    for (int i = 0; i < 9; ++i) child->Rotate({0, 10, 0});
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0)));
    child->Rotate({0, 90, 0}, Space::World);
    // A World turn is multiplied on the left of the rotation so far, while the Self turns above
    // went in on the right.
    EXPECT_TRUE(SameRotation(child->rotation(),
                             Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0)));
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", root);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    struct Move {
        Transform* t;
        int index;
        std::vector<std::string> order;
    };
    // Each move starts from the order the one before it left. The index is the place the object
    // has afterwards, not a gap between the old places: a moved to 1 in a, b, c gives b, a, c.
    const std::vector<Move> moves = {
        {c, 0, {"c", "a", "b"}},
        {c, 99, {"a", "b", "c"}},   // clamped to the end
        {a, 1, {"b", "a", "c"}},
        {a, -5, {"a", "b", "c"}},   // clamped to the front
    };
    for (const Move& m : moves) {
        m.t->SetSiblingIndex(m.index);
        EXPECT_EQ(ChildNames(root), m.order) << m.t->gameObject()->name() << " to " << m.index;
    }
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
    c->SetAsLastSibling();
    // The order is a, b, c again at this point. When b leaves, the gap closes and c goes from
    // index 2 to 1.
    b->SetParent(nullptr);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    // Roots count in creation order among the roots of the scene.
    EXPECT_EQ(root->GetSiblingIndex(), 0);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    Transform* inner = Make("inner", a);
    // Two children of one name: a path goes on into the one that has the next part.
    Transform* x1 = Make("x", root);
    Transform* x2 = Make("x", root);
    Transform* y = Make("y", x2);
    struct Lookup {
        const char* path;
        Transform* from;
        Transform* found;
    };
    // Find starts with the children of from and not with from itself, so "a" is not found from a.
    // It goes deeper only where the path says so: "inner" is not found from root, but "a/inner"
    // is.
    const std::vector<Lookup> lookups = {
        {"a", root, a},         {"a/inner", root, inner}, {"inner", root, nullptr}, {"missing", root, nullptr},
        {"a/missing", root, nullptr}, {"x", root, x1},    {"x/y", root, y},         {"", root, nullptr},
        {"inner", a, inner},    {"a", a, nullptr},
    };
    for (const Lookup& l : lookups) EXPECT_EQ(l.from->Find(l.path), l.found) << l.path;
}

}  // namespace
