/*
 * Checks which graphics UITree draws, in what order, and which one a raycast returns for a point.
 * Trees are built with the fixture's helpers, then one property at a time is changed and undone,
 * with the draw list or the hit compared along the way. Both answers follow the same ordering, so
 * the raycast target drawn last at a point is the one hit there. The last test loads a scene twice
 * to see that a kept canvas stays on top.
 */
#include <functional>
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

class UITreeTest : public UITestSupport::UITest {
protected:
    // Joins the names with spaces; an object with two graphics appears twice.
    static std::string DrawOrder() {
        std::vector<UITree::DrawItem> items;
        UITree::CollectDrawList(items);
        std::string names;
        for (const auto& item : items) names += (names.empty() ? "" : " ") + item.graphic->gameObject()->name();
        return names;
    }
};

TEST_F(UITreeTest, DrawOrderIsCanvasSortOrderThenDepthFirstInSiblingOrder) {
    // Made out of order on purpose: "Top" first with the highest order, two canvases tied at 5.
    Canvas* top = MakeCanvas("Top", 50);
    Canvas* scene = MakeCanvas("Scene", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    // The tie goes to the canvas made first, so Scene's images come before d1.
    Canvas* tied = MakeCanvas("Tied", 5);
    MakeImage("t1", top, {0, 0, 100, 100});
    Image* panels = MakeImage("s-panels", scene, {0, 0, 1080, 1920});
    Image* hudImage = MakeImage("s-hud", panels, {0, 0, 100, 100});
    Image* score = MakeImage("s-score", hudImage, {0, 0, 10, 10});
    MakeImage("s-popups", scene, {0, 0, 1080, 1920});
    score->gameObject()->AddComponent<Text>();  // a label drawn after the image on the same object
    MakeImage("b1", bottom, {0, 0, 100, 100});
    MakeImage("d1", tied, {0, 0, 100, 100});
    // Not a UI object: it and its UI child are left out.
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetParent(RectOf(bottom)->transform(), false);
    // MakeRect takes the parent's RectTransform, which `plain` lacks, so the child is made under
    // the canvas and moved afterwards.
    MakeRect("under-plain", bottom, {0, 0, 10, 10})->SetParent(plain->transform());
    plain->transform()->GetChild(0)->gameObject()->AddComponent<Image>();

    EXPECT_EQ(DrawOrder(), "b1 s-panels s-hud s-score s-score s-popups d1 t1");

    // Left out with everything below: an inactive object, a zero scale, a disabled graphic and a
    // disabled canvas; a new sort order moves a whole canvas.
    struct Case {
        const char* name;
        std::function<void()> change, undo;
        const char* expected;
    };
    GameObject* hud = hudImage->gameObject();
    // Disabling s-panels drops just that image and keeps its children, while an inactive or
    // zero-scaled s-hud takes s-score with it. One zero axis is enough. Raising Bottom from -1 to
    // 60 moves it past Top's 50.
    const std::vector<Case> cases = {
        {"inactive object", [&] { hud->SetActive(false); }, [&] { hud->SetActive(true); },
         "b1 s-panels s-popups d1 t1"},
        {"zero x scale", [&] { hud->transform()->SetLocalScale({0, 1, 1}); },
         [&] { hud->transform()->SetLocalScale({1, 1, 1}); }, "b1 s-panels s-popups d1 t1"},
        {"disabled image", [&] { panels->SetEnabled(false); }, [&] { panels->SetEnabled(true); },
         "b1 s-hud s-score s-score s-popups d1 t1"},
        {"disabled canvas", [&] { scene->SetEnabled(false); }, [&] { scene->SetEnabled(true); }, "b1 d1 t1"},
        {"sort order raised", [&] { bottom->SetSortOrder(60); }, [&] { bottom->SetSortOrder(-1); },
         "s-panels s-hud s-score s-score s-popups d1 t1 b1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(DrawOrder(), c.expected);
        // Undone each time so that the next case starts from the same tree.
        c.undo();
    }
    EXPECT_EQ(DrawOrder(), "b1 s-panels s-hud s-score s-score s-popups d1 t1");
    // A canvas inside another is part of its tree: its own sort order is not used.
    hud->AddComponent<Canvas>()->SetSortOrder(100);
    // An order of 100 would have put s-hud and s-score last if it counted.
    EXPECT_EQ(DrawOrder(), "b1 s-panels s-hud s-score s-score s-popups d1 t1");
}

TEST_F(UITreeTest, TheHitIsTheTopmostRaycastTargetUnderThePoint) {
    Canvas* scene = MakeCanvas("Scene", 0);
    Canvas* global = MakeCanvas("Global", 50);
    Image* background = MakeImage("background", scene, {0, 0, 1080, 1920});
    Image* card = MakeImage("card", background, {100, 100, 400, 400});
    Image* icon = MakeImage("icon", card, {50, 50, 100, 100});  // screen 150..250
    Image* later = MakeImage("later", background, {300, 300, 400, 400});
    Image* bar = MakeImage("bar", global, {0, 1800, 1080, 120});
    MakeImage("scene-top", scene, {0, 1700, 1080, 220});

    struct Probe {
        Vector2 point;
        const char* expected;
    };
    // A rect includes its left and lower edges but not its right one: the card covers x from 100
    // up to, but not including, 500. The point (400, 400) lies in both card and later, and the
    // later sibling wins.
    const std::vector<Probe> probes = {
        {{200, 200}, "icon"},        // a child over its parent
        {{120, 120}, "card"},        // outside the child
        {{400, 400}, "later"},       // a later sibling over an earlier one's subtree
        {{50, 50}, "background"},    //
        {{540, 1850}, "bar"},        // the higher canvas over the scene's last child
        {{540, 1750}, "scene-top"},  //
        {{100, 100}, "card"},        // lower-left edges are inside
        {{500, 120}, "background"},  // right edges are outside
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.expected);
        EXPECT_EQ(NameOf(UITree::Raycast(p.point)), p.expected);
    }

    // What lets a point through to the next image below, or covers it.
    struct Case {
        const char* name;
        Vector2 point;
        std::function<void()> change, undo;
        const char* before;
        const char* after;
    };
    // A zero scale on the card removes the icon with it, so the hit falls to the background and
    // not to the card. The bar, once stretched over the screen, beats the icon because its canvas
    // has sort order 50 against 0.
    const std::vector<Case> cases = {
        {"not a raycast target", {200, 200}, [&] { icon->SetRaycastTarget(false); },
         [&] { icon->SetRaycastTarget(true); }, "icon", "card"},
        {"inactive", {200, 200}, [&] { icon->gameObject()->SetActive(false); },
         [&] { icon->gameObject()->SetActive(true); }, "icon", "card"},
        {"disabled", {200, 200}, [&] { icon->SetEnabled(false); }, [&] { icon->SetEnabled(true); }, "icon", "card"},
        {"parent at zero scale", {200, 200}, [&] { card->transform()->SetLocalScale({1, 0, 1}); },
         [&] { card->transform()->SetLocalScale({1, 1, 1}); }, "icon", "background"},
        {"moved behind by sibling order", {400, 400}, [&] { RectOf(later)->SetAsFirstSibling(); },
         [&] { RectOf(later)->SetAsLastSibling(); }, "later", "card"},
        {"covered by the global bar", {200, 200},
         [&] {
             RectOf(bar)->SetAnchoredPosition({0, 0});
             RectOf(bar)->SetSizeDelta({1080, 1920});
         },
         [&] {
             RectOf(bar)->SetAnchoredPosition({0, 1800});
             RectOf(bar)->SetSizeDelta({1080, 120});
         },
         "icon", "bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOf(UITree::Raycast(c.point)), c.before);
        c.change();
        EXPECT_EQ(NameOf(UITree::Raycast(c.point)), c.after);
        c.undo();
        // The hit has to come back after the undo, which also keeps the cases independent of each
        // other.
        EXPECT_EQ(NameOf(UITree::Raycast(c.point)), c.before);
    }
    // No image reaches left of x 0, so there is no hit.
    EXPECT_EQ(UITree::Raycast({-1, 10}), nullptr);
}

TEST_F(UITreeTest, APersistentCanvasStaysAboveEachNewSceneCanvas) {
    Canvas* global = MakeCanvas("Global", 50);
    SceneManager::DontDestroyOnLoad(global->gameObject());
    MakeImage("money", global, {0, 1800, 1080, 120});
    int builds = 0;
    // The builder runs at each load, and the counter gives each scene's image its own name, so a
    // leftover from the earlier load would show in the draw order.
    SceneManager::RegisterScene(1, "Game", [&](Scene&) {
        ++builds;
        Canvas* scene = MakeCanvas("SceneCanvas", 0);
        MakeImage("hud-" + std::to_string(builds), scene, {0, 0, 1080, 1920});
    });
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        SceneManager::LoadScene(1);
        Step();
        const std::string hud = "hud-" + std::to_string(load);
        EXPECT_EQ(DrawOrder(), hud + " money");
        // Both images cover this point; money wins by canvas order, 50 over 0, though it was made
        // first.
        EXPECT_EQ(NameOf(UITree::Raycast({540, 1850})), "money");
        EXPECT_EQ(NameOf(UITree::Raycast({540, 100})), hud);
    }
}

}  // namespace
