/*
 * Steps the loading panel frame by frame and checks when its parts appear, move and call back.
 * Sixty steps make one second, so the expected frame numbers translate directly into times. The
 * panel has a background and a front layer that move one after the other: the background leads
 * when covering, the front layer leads when uncovering. The callbacks mark the points at which the
 * splash or the cover has finished.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/Global/LoadingText.h"
#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace TulverminkRemaster;
using UI::LoadingPanel;
using UI::LoadingScreenPanelData;
using UI::ScreenPoints;

namespace {

class LoadingPanelTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = Scenes::BuildLoadingPanel();
        panel = screen.panel;
    }
    Transform* Child(const std::string& path) {
        Transform* t = panel->transform()->Find(path);
        // ADD_FAILURE is used because ASSERT macros need a function that returns void; the message
        // names the path that was not found.
        if (!t) ADD_FAILURE() << "no " << path;
        return t;
    }
    RectTransform* Layer(const std::string& name) { return Child(name)->gameObject()->GetComponent<RectTransform>(); }
    static float Y(RectTransform* r) { return r->position().y; }

    Scenes::LoadingScreen screen;
    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, PresetsShowTheirPartsAndThePanelIsPersistent) {
    EXPECT_EQ(LoadingPanel::Instance(), panel);
    EXPECT_EQ(panel->gameObject()->scene(), SceneManager::PersistentScene());
    // Both layers are authored at the centre, so the splash plays covered.
    EXPECT_EQ(Layer("BackGround")->position(), ScreenPoints::Center());
    EXPECT_EQ(Layer("FrontPanel")->position(), ScreenPoints::Center());

    struct Row {
        const char* name;
        LoadingScreenPanelData data;
        bool text, logo1, logo2, logo3;
    };
    // The start preset runs first, so the normal one has to switch two logos off and the third on,
    // not merely leave things as they were.
    for (const Row& r : {Row{"start", LoadingScreenPanelData::StartScreenPanelData(), true, true, true, false},
                         Row{"normal", LoadingScreenPanelData::NormalScreenPanelData(), true, false, false, true}}) {
        SCOPED_TRACE(r.name);
        panel->InitializeScreen(r.data);
        EXPECT_EQ(Child("FrontPanel/LoadingText")->gameObject()->activeSelf(), r.text);
        EXPECT_EQ(Child("FrontPanel/MarbeckIcon")->gameObject()->activeSelf(), r.logo1);
        EXPECT_EQ(Child("FrontPanel/TessorIcon")->gameObject()->activeSelf(), r.logo2);
        EXPECT_EQ(Child("FrontPanel/MarbeckOriginalIcon")->gameObject()->activeSelf(), r.logo3);
        // Zero scale is expected even in the start row, where the logo is active: it stays
        // invisible until the splash pops it.
        EXPECT_EQ(Child("FrontPanel/MarbeckIcon")->localScale(), Vector3(0, 0, 0));
        EXPECT_EQ(Child("FrontPanel/TessorIcon")->localScale(), Vector3(0, 0, 0));
    }
}

// With no settings asset registered the defaults hold: the logos pop from F+30 and F+60 and the
// callback comes in F+120, even after the Normal preset hid them.
TEST_F(LoadingPanelTest, SplashPopsBothLogosAndCallsBackAtTwoSeconds) {
    // Hides both logos first, so the splash itself has to activate them again.
    panel->InitializeScreen(LoadingScreenPanelData::NormalScreenPanelData());
    GameObject* text = Child("FrontPanel/LoadingText")->gameObject();
    Transform* logo1 = Child("FrontPanel/MarbeckIcon");
    Transform* logo2 = Child("FrontPanel/TessorIcon");
    int frame = 0;
    int calledAt = -1;
    // The callback captures frame by reference and runs inside Step, so it records the number of
    // the frame being stepped.
    panel->ShowIcons([&] { calledAt = frame; });
    EXPECT_FALSE(text->activeSelf());
    int logo1At = -1, logo2At = -1;
    for (frame = 1; frame <= 130; ++frame) {
        Step();
        // The -1 marker keeps the first frame on which the logo is active; later frames do not
        // overwrite it.
        if (logo1At < 0 && logo1->gameObject()->activeSelf()) logo1At = frame;
        if (logo2At < 0 && logo2->gameObject()->activeSelf()) logo2At = frame;
    }
    EXPECT_EQ(logo1At, 30);
    EXPECT_EQ(logo2At, 60);
    EXPECT_EQ(calledAt, 120);
    EXPECT_EQ(logo1->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(logo2->localScale(), Vector3(1, 1, 1));
}

TEST_F(LoadingPanelTest, CoverCallsBackAtOneSecondAndUncoverSendsTheLayersDown) {
    RectTransform* back = Layer("BackGround");
    RectTransform* front = Layer("FrontPanel");
    int frame = 0;
    int coveredAt = -1;
    panel->RunAnimationTopToCenter([&] { coveredAt = frame; });
    EXPECT_NEAR(Y(back), ScreenPoints::Top().y, 1e-2f);
    EXPECT_NEAR(Y(front), ScreenPoints::Top().y, 1e-2f);
    // The loop leaves frame at 31 and the next one carries on from there, so the callback at 60 is
    // counted from the start of the cover.
    for (frame = 1; frame <= 30; ++frame) Step();
    EXPECT_NEAR(Y(back), ScreenPoints::Center().y, 1e-2f) << "the background first";
    EXPECT_NEAR(Y(front), ScreenPoints::Top().y, 1e-2f);
    for (; frame <= 65; ++frame) Step();
    EXPECT_EQ(coveredAt, 60);
    EXPECT_NEAR(Y(front), ScreenPoints::Center().y, 1e-2f);

    panel->RunAnimationCenterToBottom({});
    Step(30);
    EXPECT_NEAR(Y(front), ScreenPoints::Bottom().y, 1e-2f) << "the front layer first";
    EXPECT_NEAR(Y(back), ScreenPoints::Center().y, 1e-2f);
    Step(30);
    EXPECT_NEAR(Y(back), ScreenPoints::Bottom().y, 1e-2f);

    // A cover during an uncover stops the uncover, whose delayed background move would otherwise
    // land after the cover and leave the front layer alone.
    panel->RunAnimationCenterToBottom({});
    // Ten frames in, the front layer is moving and the background's own move is still waiting. If
    // it survived, it would finish at frame 50 of the new count (60 - 10), after the cover has
    // brought the background to the centre at 30.
    Step(10);
    coveredAt = -1;
    frame = 0;
    panel->RunAnimationTopToCenter([&] { coveredAt = frame; });
    // Ninety frames go well past both the callback at 60 and any leftover move, so the final
    // positions are settled.
    for (frame = 1; frame <= 90; ++frame) Step();
    EXPECT_EQ(coveredAt, 60);
    EXPECT_NEAR(Y(back), ScreenPoints::Center().y, 1e-2f);
    EXPECT_NEAR(Y(front), ScreenPoints::Center().y, 1e-2f);
}

TEST_F(LoadingPanelTest, DotsCycleEveryHalfSecond) {
    Text* dots = Child("FrontPanel/LoadingText/Dots")->gameObject()->GetComponent<Text>();
    std::vector<int> counts;
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        // Stops one frame short of the interval to show that nothing changes early; the single
        // step after it is the 30th frame, half a second.
        Step(29);
        EXPECT_EQ(screen.text->DotAmount(), i == 0 ? 0 : counts.back()) << "no change before the interval";
        Step();
        counts.push_back(screen.text->DotAmount());
        texts.push_back(std::string(dots->text()));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0}));
    // The fourth change wraps the count to 0, but the text then shows one dot, the same as for a
    // count of 1, so the label is not empty at the wrap.
    EXPECT_EQ(texts, (std::vector<std::string>{".", "..", "...", "."}));
}

}  // namespace
