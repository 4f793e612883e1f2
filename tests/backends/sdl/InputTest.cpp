// Mouse and finger events through SDL into the world's input and the controls. The window is
// twice as wide as the logical screen, so there are 360 px bars left and right and every
// position must go through the letterbox to come out right.
#include "SdlFixture.h"
#include "backends/sdl/InputMapper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"

namespace hf::sdl::test {
namespace {

// The window is as high as the logical screen, so nothing is scaled and only x shifts: logical x
// 100 is window x 460.
constexpr int kBar = 360;  // (1440 - 720) / 2

// Tests push events into SDL's own queue with Mouse or Finger, hand them to the mapper with Pump,
// and close the frame with EndFrame. Nothing pushed is seen before the next Pump.
class InputTest : public SdlWorld {
protected:
    void SetUp() override {
        Open(ProbeAssets(), "Probe", 2 * kLogicalWidth, kLogicalHeight);
        world().Frame();
        frame->Draw(world(), screen->PixelScale());
        // The listeners count into the fixture, so the counts outlive the buttons, and a test that
        // clicks several times must zero them itself.
        Object("Canvas/Press").Get<Button>()->AddListener(nullptr, this, [this] { ++pressClicks; });
        Object("Canvas/Covered").Get<Button>()->AddListener(nullptr, this, [this] { ++coveredClicks; });
    }
    Uint32 Window() const { return SDL_GetWindowID(screen->Window()); }
    // Logical coordinates, sent as window coordinates.
    void Mouse(Uint32 type, float x, float y) {
        // SDL mouse positions are whole pixels, so a fraction in x or y is cut off here.
        MouseInWindow(type, static_cast<int>(x) + kBar, static_cast<int>(y));
    }
    void Finger(Uint32 type, float x, float y) {
        // SDL gives finger positions as a share of the window, bars included: logical (72, 320) is
        // sent as (72 + 360) / 1440 = 0.3 and 320 / 1280 = 0.25.
        FingerInWindow(type, (x + kBar) / (2.0f * kLogicalWidth), y / kLogicalHeight);
    }
    void MouseInWindow(Uint32 type, int x, int y) {
        // Zeroing leaves the mouse's `which` at 0, which is not SDL_TOUCH_MOUSEID, so the event
        // does not pass for a mouse event made from a touch.
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and motion and button events lay out x and y differently, so the
        // member filled must fit the type. Any type but motion is treated as the left button.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = Window();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = Window();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // A position over the window, each axis from 0 to 1.
    void FingerInWindow(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = Window();
        e.tfinger.touchId = 1;
        // The same ids every time make down, motion and up one finger's story; these helpers
        // cannot play two fingers at once.
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Frame step 1 as the window runs it.
    void Pump() {
        // BeginFrame must come before the frame's first event. A Pump with nothing queued still
        // counts as a new frame for the mapper, which the tap test relies on.
        mapper.BeginFrame(world());
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapper.OnEvent(e, world());
    }
    // Marks that last one frame, such as a button or key going down, are expected to be gone after
    // this; held state stays.
    void EndFrame() { world().Frame(); }

    InputMapper mapper;
    int pressClicks = 0, coveredClicks = 0;
};

TEST_F(InputTest, MousePositionsArriveInLogicalPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Pump();
    EXPECT_TRUE(world().input.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(world().input.mousePosition.x, 100);
    EXPECT_FLOAT_EQ(world().input.mousePosition.y, 200);
    EXPECT_EQ(world().input.touchCount, 0) << "a click is never a touch";
    EndFrame();
    EXPECT_FALSE(world().input.GetMouseButtonDown(0)) << "down only in the frame of the press";
    EXPECT_TRUE(world().input.mouseHeld[0]);
}

TEST_F(InputTest, FingersArriveInLogicalPixelsWithTheirPhases) {
    Finger(SDL_FINGERDOWN, 72, 320);
    Pump();
    ASSERT_EQ(world().input.touchCount, 1);
    EXPECT_EQ(world().input.touch.phase, TouchPhase::Began);
    // The position went through a float share of the window and back, hence a tolerance of half a
    // pixel.
    EXPECT_NEAR(world().input.touch.position.x, 72, 0.5);
    EXPECT_NEAR(world().input.touch.position.y, 320, 0.5);
    EXPECT_FALSE(world().input.GetMouseButtonDown(0)) << "a touch is never a click";
    EndFrame();
    Finger(SDL_FINGERMOTION, 90, 330);
    Pump();
    EXPECT_EQ(world().input.touch.phase, TouchPhase::Moved);
    EndFrame();
    Finger(SDL_FINGERUP, 90, 330);
    Pump();
    EXPECT_EQ(world().input.touch.phase, TouchPhase::Ended);
    EndFrame();
    // The touch still counts during the frame in which it ended, so the game can see Ended, and is
    // gone once that frame has run.
    EXPECT_EQ(world().input.touchCount, 0);
}

TEST_F(InputTest, ATapWithinOneFrameBeginsThenEnds) {
    Finger(SDL_FINGERDOWN, 50, 60);
    Finger(SDL_FINGERUP, 50, 60);
    Pump();
    ASSERT_EQ(world().input.touchCount, 1);
    // One touch has one phase per frame. With both events in the same Pump, Ended has to wait for
    // the next one, or the game would miss Began.
    EXPECT_EQ(world().input.touch.phase, TouchPhase::Began);
    EndFrame();
    Pump();
    ASSERT_EQ(world().input.touchCount, 1);
    EXPECT_EQ(world().input.touch.phase, TouchPhase::Ended);
    EndFrame();
    EXPECT_EQ(world().input.touchCount, 0);
}

// One press and release: where each happens, and how many clicks each of the two buttons should
// have counted afterwards.
struct ClickCase {
    const char* what;
    bool finger;
    float downX, downY, upX, upY;
    int pressClicks, coveredClicks;
};

TEST_F(InputTest, AClickCountsWhenReleasedOnTheButtonItBeganOn) {
    const ClickCase cases[] = {
        {"mouse press and release on the button", false, 400, 840, 410, 850, 1, 0},
        {"finger tap on the button", true, 400, 840, 400, 840, 1, 0},
        {"released elsewhere on the button, over its caption", false, 400, 840, 350, 820, 1, 0},
        {"released off the button", false, 400, 840, 600, 840, 0, 0},
        {"pressed off the button, released on it", false, 600, 840, 400, 840, 0, 0},
        {"a popup covers the button", false, 100, 840, 100, 840, 0, 0},
        {"finger dragged off the button", true, 400, 840, 400, 1000, 0, 0},
    };
    for (const ClickCase& c : cases) {
        // All cases run in one world, so counts left from the case before would spoil this one.
        pressClicks = coveredClicks = 0;
        c.finger ? Finger(SDL_FINGERDOWN, c.downX, c.downY) : Mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
        Pump();
        EndFrame();
        if (c.finger) {
            // The pointer moves to the release point before it lets go, so a drag off the button
            // is seen as a drag.
            Finger(SDL_FINGERMOTION, c.upX, c.upY);
            Finger(SDL_FINGERUP, c.upX, c.upY);
        } else {
            Mouse(SDL_MOUSEMOTION, c.upX, c.upY);
            Mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
        }
        Pump();
        EndFrame();
        // An empty frame lets anything carried over from the release finish before the counts are
        // read and the next case starts.
        Pump();
        EndFrame();
        EXPECT_EQ(pressClicks, c.pressClicks) << c.what;
        EXPECT_EQ(coveredClicks, c.coveredClicks) << c.what;
        EXPECT_FALSE(Object("Canvas/Press").Get<Button>()->pressed) << c.what;
    }
}

TEST_F(InputTest, HoverAndPressedLooksFollowThePointer) {
    Button* press = Object("Canvas/Press").Get<Button>();
    Mouse(SDL_MOUSEMOTION, 400, 840);
    Pump();
    EXPECT_TRUE(press->hovered);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 840);
    Pump();
    EXPECT_TRUE(press->pressed);
    // No release is sent, so the press is still under way: coming back to 400 must restore the
    // pressed look without a second button down.
    Mouse(SDL_MOUSEMOTION, 650, 840);
    Pump();
    EXPECT_FALSE(press->pressed) << "dragged off, it no longer looks pressed";
    EXPECT_FALSE(press->hovered);
    Mouse(SDL_MOUSEMOTION, 400, 840);
    Pump();
    EXPECT_TRUE(press->pressed);
}

TEST_F(InputTest, SlidersFollowADragAndClampAtTheirEnds) {
    Slider* volume = Object("Canvas/Volume").Get<Slider>();  // 100..500 px, 0..10
    Finger(SDL_FINGERDOWN, 200, 315);
    Pump();
    // (200 - 100) / 400 of the track, times 10, is 2.5; x = 400 gives 7.5 in the same way.
    EXPECT_NEAR(volume->value, 2.5f, 0.05f);
    EndFrame();
    Finger(SDL_FINGERMOTION, 400, 600);  // far below the track: the drag goes on
    Pump();
    EXPECT_NEAR(volume->value, 7.5f, 0.05f);
    // Unclamped, x = 700 would give 15.
    Finger(SDL_FINGERMOTION, 700, 600);
    Pump();
    EXPECT_FLOAT_EQ(volume->value, 10);
    Finger(SDL_FINGERUP, 700, 600);
    Pump();
    // Were the drag still on, x = 20 would pull the value down to 0, so a value still at 10 shows
    // that the release ended it.
    Finger(SDL_FINGERDOWN, 20, 600);  // released: a press elsewhere leaves it alone
    Pump();
    EXPECT_FLOAT_EQ(volume->value, 10);
}

TEST_F(InputTest, ControlsThatAreHiddenOrNotInteractableTakeNoClick) {
    Button* press = Object("Canvas/Press").Get<Button>();
    press->interactable = false;
    // ControlAt is asked directly, with no events or frames between, so each change must count at
    // once.
    EXPECT_EQ(ControlAt(world(), {400, 840}), nullptr);
    press->interactable = true;
    EXPECT_EQ(ControlAt(world(), {400, 840}), press);
    Object("Canvas/Press").SetActive(false);
    EXPECT_EQ(ControlAt(world(), {400, 840}), nullptr);
    // The popup alone kept Covered from being found at this point; with it hidden, the same
    // position reaches the button.
    Object("Canvas/Popup").SetActive(false);
    EXPECT_EQ(ControlAt(world(), {100, 840}), Object("Canvas/Covered").Get<Button>());
}

TEST_F(InputTest, APressedButtonDestroyedMidClickIsForgotten) {
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 840);
    Pump();
    // The button goes while the mouse is still down, and a frame runs before the release, which
    // must then find no button to click.
    world().Destroy(Object("Canvas/Press"));
    EndFrame();
    Mouse(SDL_MOUSEBUTTONUP, 400, 840);
    Pump();
    EXPECT_EQ(pressClicks, 0);
}

TEST_F(InputTest, EscReachesTheGameAsTheBackKeyForOneFrameAndOtherKeysDoNot) {
    auto key = [this](SDL_Keycode sym, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = Window();
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    };
    // Neither key may set the flag, so one Pump and one check cover both.
    key(SDLK_a, false);
    key(SDLK_ESCAPE, true);  // a held key repeating is no new press
    Pump();
    EXPECT_FALSE(world().input.backDown);
    key(SDLK_ESCAPE, false);
    Pump();
    EXPECT_TRUE(world().input.backDown);
    EndFrame();
    EXPECT_FALSE(world().input.backDown);
}

TEST_F(InputTest, KeysReachTheGameByLowercaseNameWithCtrlForOneFrameAndRepeatsDoNot) {
    auto key = [this](SDL_Keycode sym, Uint16 mod, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = Window();
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    };
    // All three keys arrive in one frame, so Ctrl has to be kept with each key and not once for
    // the frame.
    key(SDLK_r, KMOD_NONE, false);
    key(SDLK_s, KMOD_LCTRL, false);
    key(SDLK_u, KMOD_NONE, true);
    Pump();
    const Input& in = world().input;
    EXPECT_TRUE(in.GetKeyDown("r", false));
    // The Ctrl argument must match exactly: plain R is not Ctrl+R, and Ctrl+S is not plain S.
    EXPECT_FALSE(in.GetKeyDown("r", true));
    EXPECT_TRUE(in.GetKeyDown("s", true));
    EXPECT_FALSE(in.GetKeyDown("s", false));
    EXPECT_FALSE(in.GetKeyDown("u", false));
    EndFrame();
    EXPECT_TRUE(world().input.keysDown.empty());
}

// The window shrinks to half the logical screen with no bars: the button's centre (400, 840)
// is at (200, 420) in the window, for the mouse and for a finger.
TEST_F(InputTest, AClickHitsTheButtonsCentreAfterTheInterfaceScaleResizedTheWindow) {
    screen->FollowInterfaceScale(50);
    int w = 0, h = 0;
    SDL_GetWindowSize(screen->Window(), &w, &h);
    // These asserts also stop the test before w and h are used as divisors below.
    ASSERT_EQ(w, kLogicalWidth / 2);
    ASSERT_EQ(h, kLogicalHeight / 2);
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        pressClicks = 0;
        for (const Uint32 type :
             {finger ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN, finger ? SDL_FINGERUP : SDL_MOUSEBUTTONUP}) {
            // Mouse and Finger would add the 360 px bar, which this window no longer has, so
            // positions are given in window terms. At half size, 200 and 420 must come out as 400
            // and 840.
            finger ? FingerInWindow(type, 200.0f / w, 420.0f / h) : MouseInWindow(type, 200, 420);
            Pump();
            // Only the mouse press is checked for its position; the finger's is proved by the
            // click it makes.
            if (type == SDL_MOUSEBUTTONDOWN) {
                EXPECT_FLOAT_EQ(world().input.mousePosition.x, 400);
                EXPECT_FLOAT_EQ(world().input.mousePosition.y, 840);
            }
            EndFrame();
        }
        EXPECT_EQ(pressClicks, 1);
        EXPECT_EQ(coveredClicks, 0);
    }
}

}  // namespace
}  // namespace hf::sdl::test
