/*
 * Builds SDL events by hand, passes them to an SdlInputSource and checks what Input reports once
 * frames have been stepped. Events reach the source through HandleEvent without going through
 * SDL's own queue, and nothing shows in Input until the next Step, so the grouping of events
 * between steps is what each test varies. A touch shows one phase per frame: when a press, a move
 * or a release arrive together, the later phase waits for a following frame. Mouse rows count from
 * the top while Input's y counts from the bottom, hence the flipped numbers in the expectations.
 */
#include <SDL_events.h>
#include <SDL_touch.h>

#include <optional>
#include <vector>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "WindowSetup.h"
#include "engine/render/gl/SdlInputSource.h"

using namespace Engine;

// The SDL front end fed with made-up events: no display is needed.
namespace {

class SdlInputSourceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Window and game screen have the same size here, so mouse positions change only by the
        // vertical flip. Tests about scaling or the letterbox set other sizes themselves.
        source.SetSizes(540, 960, 540, 960);
        Input::SetSource(&source);
    }

    // The default `which` of 0 stands for a real mouse. SDL_TOUCH_MOUSEID instead marks an event
    // SDL made from a finger, which the source has to drop so that one finger does not count
    // twice.
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
    // unlike the pixel coordinates of the mouse. The touch device is the same for every finger, so
    // only `id` tells them apart.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The scancode names the physical key and `sym` what the layout makes of it. They are separate
    // parameters so that a test can make them disagree.
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // Handles the events in order without stepping, so everything passed in one call falls within
    // the same frame.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) source.HandleEvent(e);
    }
    // Touch 0 after the next frame, if any.
    std::optional<Touch> Frame() {
        // Each call advances the game by a frame, so calling twice looks at two successive phases.
        // Tests that need a second touch or the wheel call Step themselves.
        Step();
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0);
    }

    // GoogleTest makes a new fixture for each test, so held keys, aliases and window sizes do not
    // carry over from one test to the next.
    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TheLeftButtonIsOneTouchWithItsPhasesInGameScreenPixels) {
    Feed({Button(SDL_MOUSEBUTTONDOWN, 100, 300)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fingerId, SdlInputSource::MouseFingerId);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, Vector2(100, 659));  // (x, H - 1 - row)

    // Two moves in one frame become a single Moved touch. Its delta runs from the last reported
    // position to the newest: 140 - 100 = 40 across and 679 - 659 = 20 up.
    Feed({Motion(120, 300), Motion(140, 280)});
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->position, Vector2(140, 679));
    EXPECT_EQ(t->deltaPosition, Vector2(40, 20));

    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Stationary);

    // The release gets a frame of its own as Ended, and the touch is gone in the frame after that.
    Feed({Button(SDL_MOUSEBUTTONUP, 140, 280)});
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_FALSE(Frame());
}

TEST_F(SdlInputSourceTest, TheWheelTurnsOfAFrameAddUpWithThePointersScreenPlace) {
    // The whole-number field loses the fraction that preciseY keeps, so a source reading the wrong
    // one would give a different sum.
    auto wheel = [](float y, int x, int row, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.preciseY = y;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.direction = direction;
        e.wheel.mouseX = x;
        e.wheel.mouseY = row;
        return e;
    };
    // 1 + 1.5 gives 2.5, where the whole-number fields would give 2. The place reported is that of
    // the last event: row 300 becomes 960 - 1 - 300 = 659.
    Feed({wheel(1, 10, 10), wheel(1.5f, 100, 300)});
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 2.5f);
    EXPECT_EQ(Input::mouseScrollPosition(), Vector2(100, 659));
    // A natural wheel reads the same way round; one SDL makes from a touch is dropped.
    Feed({wheel(2, 100, 300, SDL_MOUSEWHEEL_FLIPPED), wheel(5, 100, 300, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2);
    // The scroll belongs to a single frame; without new wheel events the next one reads zero.
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(SdlInputSourceTest, AClickWithinOneFrameIsBeganThenEnded) {
    // Both events arrive before the step. Reporting just the final state would lose the click, so
    // Began comes first and Ended is held back for the next frame.
    Feed({Button(SDL_MOUSEBUTTONDOWN, 10, 10), Button(SDL_MOUSEBUTTONUP, 10, 10)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(t->position, Vector2(10, 949));
}

TEST_F(SdlInputSourceTest, ASwipeWhoseLastMoveAndReleaseShareAFrameIsMovedThenEnded) {
    Feed({Button(SDL_MOUSEBUTTONDOWN, 100, 500)});
    Step();
    // Both moves count towards the frame's delta, 500 - 420 = 80 upwards, and the release must not
    // swallow them: Ended follows a frame later at the same final position, 960 - 1 - 420 = 539.
    Feed({Motion(100, 480), Motion(100, 420), Button(SDL_MOUSEBUTTONUP, 100, 420)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, Vector2(0, 80));
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(t->position, Vector2(100, 539));
}

TEST_F(SdlInputSourceTest, TwoClicksAtOneMousePixelLandOnTheSameScreenPixel) {
    std::vector<std::pair<TouchPhase, Vector2>> seen;
    for (int click = 0; click < 2; ++click) {
        Feed({Button(SDL_MOUSEBUTTONDOWN, 333, 222), Button(SDL_MOUSEBUTTONUP, 333, 222)});
        // Two frames per click let its Ended come out before the next press is fed.
        for (int f = 0; f < 2; ++f)
            if (auto t = Frame()) seen.emplace_back(t->phase, t->position);
    }
    const Vector2 p{333, 737};
    const std::vector<std::pair<TouchPhase, Vector2>> expected{
        {TouchPhase::Began, p}, {TouchPhase::Ended, p}, {TouchPhase::Began, p}, {TouchPhase::Ended, p}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlInputSourceTest, OnlyTheLeftButtonAndRealMouseEventsMakeATouch) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    // The cases run one after another on the same source, so an ignored event must leave nothing
    // behind that turns into a touch in a later case.
    const Case cases[] = {
        {"hovering", {Motion(50, 50), Motion(60, 60)}},
        {"right button", {Button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)}},
        {"middle button", {Button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_MIDDLE)}},
        {"mouse made from a finger", {Button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
        {"release without a press", {Button(SDL_MOUSEBUTTONUP, 50, 50)}},
    };
    for (const Case& c : cases) {
        for (const SDL_Event& e : c.events) source.HandleEvent(e);
        EXPECT_FALSE(Frame()) << c.name;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SdlInputSourceTest, ThroughTheLetterboxPressesOutsideAreIgnoredAndAHeldTouchIsClamped) {
    // A wide window: the 540-wide image starts at x 370.
    source.SetSizes(1280, 960, 540, 960);
    // The press at x 200 lies left of the image, which starts at (1280 - 540) / 2 = 370, so
    // neither it nor its release makes a touch.
    Feed({Button(SDL_MOUSEBUTTONDOWN, 200, 500), Button(SDL_MOUSEBUTTONUP, 200, 500)});
    EXPECT_FALSE(Frame());

    Feed({Button(SDL_MOUSEBUTTONDOWN, 400, 500)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->position, Vector2(30, 459));
    // Unclamped this would be x 100 - 370 = -270 and y 959 - 1200 = -241; both are held at 0. The
    // release below overshoots the other way, to 1630 and 1009, and is held at 539 and 959.
    Feed({Motion(100, 1200)});  // dragged off the image and below the window
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->position, Vector2(0, 0));
    Feed({Button(SDL_MOUSEBUTTONUP, 2000, -50)});
    t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(t->position, Vector2(539, 959));
}

TEST_F(SdlInputSourceTest, TheSourceFollowsTheWindowsSizeEvents) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1080;
    resized.window.data2 = 1920;
    // The size event is handled before the press, so the press already uses the new scale of one
    // half. The odd coordinates check the rounding: 201 / 2 gives 100, and row 601 / 2 gives 300,
    // so y is 959 - 300 = 659.
    Feed({resized, Button(SDL_MOUSEBUTTONDOWN, 201, 601)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->position, Vector2(100, 659));
}

TEST_F(SdlInputSourceTest, FingersAreTouchesOfTheirOwnBesideTheMouse) {
    // The finger lands at 0.5 x 540 = 270 and (1 - 0.25) x 960 = 720. Fractions have no pixel row
    // to flip, so the mouse's - 1 does not apply.
    Feed({Button(SDL_MOUSEBUTTONDOWN, 0, 0), Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f)});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch mouse = Input::GetTouch(0), finger = Input::GetTouch(1);
    EXPECT_EQ(mouse.fingerId, SdlInputSource::MouseFingerId);
    EXPECT_NE(finger.fingerId, mouse.fingerId);
    EXPECT_EQ(finger.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(finger.position.x, 270.0f);
    EXPECT_FLOAT_EQ(finger.position.y, 720.0f);

    Feed({Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 480.0f);
    // A finger that lifts without having been followed makes nothing.
    Feed({Finger(SDL_FINGERUP, 99, 0.1f, 0.1f)});
    // The steps also let the Ended still owed to finger 42 pass, leaving the held mouse button as
    // the one remaining touch.
    Step(3);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInputSource::MouseFingerId);
}

TEST_F(SdlInputSourceTest, KeysGoByScancodeAndRepeatsAreNotPresses) {
    // On an AZERTY layout the key in the A position reports 'q'; the game still reads A.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q), Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q, true)});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
    // These repeats come in a later frame than the press: the key counts as held, but not as
    // pressed again.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q, true), Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q, true)});
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Feed({Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q)});
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));

    // A tap within one frame still counts as went down.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE), Key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE)});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(SdlInputSourceTest, ScancodesMapOntoTheKeysTheGameReads) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // The last two rows are keys the game has no use for; they map to None.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},         {SDL_SCANCODE_D, KeyCode::D},          {SDL_SCANCODE_S, KeyCode::S},
        {SDL_SCANCODE_W, KeyCode::W},         {SDL_SCANCODE_F, KeyCode::F},          {SDL_SCANCODE_C, KeyCode::C},
        {SDL_SCANCODE_Z, KeyCode::Z},         {SDL_SCANCODE_SPACE, KeyCode::Space},  {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, KeyCode::DownArrow}, {SDL_SCANCODE_1, KeyCode::Alpha1}, {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},    {SDL_SCANCODE_F1, KeyCode::None},      {SDL_SCANCODE_LSHIFT, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputSource::MapScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

// On a desktop the arrows are what a player tries first: the window reads them as the game's keys.
TEST_F(SdlInputSourceTest, TheWindowsArrowKeysActAsTheGamesKeys) {
    TulverminkRemaster::App::MapArrowKeys(source);
    struct Case {
        SDL_Scancode arrow;
        SDL_Keycode sym;
        KeyCode reads;
        KeyCode arrowKey;
    };
    for (const Case& c : {Case{SDL_SCANCODE_LEFT, SDLK_LEFT, KeyCode::A, KeyCode::LeftArrow},
                          Case{SDL_SCANCODE_RIGHT, SDLK_RIGHT, KeyCode::D, KeyCode::RightArrow},
                          Case{SDL_SCANCODE_UP, SDLK_UP, KeyCode::Space, KeyCode::UpArrow},
                          Case{SDL_SCANCODE_DOWN, SDLK_DOWN, KeyCode::S, KeyCode::DownArrow}}) {
        SCOPED_TRACE(SDL_GetScancodeName(c.arrow));
        // The arrow must show up under the game's key and not under its own as well. It is
        // released before the next case, so no case starts with a key held.
        Feed({Key(SDL_KEYDOWN, c.arrow, c.sym)});
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.reads));
        EXPECT_FALSE(Input::GetKey(c.arrowKey));
        Feed({Key(SDL_KEYUP, c.arrow, c.sym)});
        Step();
        EXPECT_TRUE(Input::GetKeyUp(c.reads));
        EXPECT_FALSE(Input::GetKey(c.reads));
    }
}

// A key read as another shares that key's state: it stays down while either is held, and a press
// of one while the other is held is no new press.
TEST_F(SdlInputSourceTest, AKeyReadAsAnotherSharesItsHeldState) {
    source.SetKeyAlias(KeyCode::LeftArrow, KeyCode::A);
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT)});
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    Feed({Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a)});
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A)) << "the arrow still holds it";
    // The alias changes while the arrow is held: its release still matches its press.
    source.SetKeyAlias(KeyCode::LeftArrow, KeyCode::None);
    // The source has to remember which key the press was read as. Looking the alias up again at
    // the release would let go of LeftArrow and leave A stuck down.
    Feed({Key(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT)});
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Undone, the arrow is itself again; focus loss releases what a held alias pressed.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT)});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    source.SetKeyAlias(KeyCode::DownArrow, KeyCode::S);
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, SDLK_DOWN)});
    Step();
    // LeftArrow is held as itself and DownArrow as S, so both kinds of hold must be let go at
    // once.
    source.CancelHeld();
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(SdlInputSourceTest, LosingFocusCancelsHeldTouchesAndKeysAndTheNextPressWorks) {
    Feed({Button(SDL_MOUSEBUTTONDOWN, 100, 100), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d)});
    Step();
    // The mouse now has a move waiting when the focus goes, while the finger has none. So the
    // finger is Canceled in the next frame, and the mouse first reports Moved and is Canceled one
    // frame later.
    Feed({Motion(150, 100)});
    source.CancelHeld();
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);  // the move came before the loss
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    // The release after coming back belongs to no touch; a new press starts a new one.
    Feed({Button(SDL_MOUSEBUTTONUP, 150, 100), Motion(160, 100)});
    EXPECT_FALSE(Frame());
    Feed({Button(SDL_MOUSEBUTTONDOWN, 200, 100)});
    auto t = Frame();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, Vector2(200, 859));
}

}  // namespace
