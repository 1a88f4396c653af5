/*
 * Feeds synthetic SDL events through the input mapper into real widgets and checks the canvas
 * placement of the display. A test queues events with the helpers, and Pump drains the queue into
 * the mapper, which converts window points to canvas points and passes them to the event system.
 * Nothing reaches a widget before Pump, so the order of pushing is the order of handling. SDL's
 * modifier state is not queued: it applies from the moment it is set.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/InputMapper.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TemplateLoader.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

// SDL events pushed onto SDL's own queue and read back, as the frame loop reads them.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before SDL_Init, which picks the video driver; the offscreen one needs no
        // screen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        TemplateResult loaded = TemplateLoader(QUEMBRY_FIXTURES_DIR).Load("render/Widgets");
        ASSERT_TRUE(loaded.ok()) << loaded.Message();
        // The scene takes over the loaded tree, and widgets only points into it.
        widgets = &runtime.Scene().Adopt(std::move(loaded.root));
        // Lays the widgets out first, so that the fixed points used by the tests fall on them.
        LayoutRebuilder::Rebuild(runtime.Scene());
        // Drops events that starting SDL may have queued, which would otherwise reach the mapper
        // and could change the count from Pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union, so the position
        // goes into the one that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer; the event was zeroed, so the text stays
        // terminated.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        Push(e);
    }
    void Wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    // Returns how many of the queued events the mapper reported as handled.
    int Pump() {
        int handled = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handled += mapper.Handle(e);
        return handled;
    }

    Runtime runtime;
    GameObject* widgets = nullptr;
    // Declared after runtime and before mapper because members are built in this order and each
    // needs the one before it.
    EventSystem events{runtime.Scene()};
    // The window shows the canvas at half size.
    InputMapper mapper{events, [](float x, float y) { return Vector2{x * 2, y * 2}; }};
};

TEST_F(InputMapperTest, ClickIsATapAtTheCanvasPoint) {
    auto* toggle = widgets->Find("Check")->GetComponent<Toggle>();
    ASSERT_TRUE(toggle->isOn);
    // With the doubling above, this window point is (200, 930) on the canvas.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 465);
    Mouse(SDL_MOUSEBUTTONUP, 100, 465);
    EXPECT_EQ(Pump(), 2);
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(InputMapperTest, PressAndMoveIsADragNotATap) {
    auto* slider = widgets->Find("Slider")->GetComponent<Slider>();
    auto* toggle = widgets->Find("Check")->GetComponent<Toggle>();
    Mouse(SDL_MOUSEBUTTONDOWN, 95, 430);
    // The whole drag runs from x = 95 to 170 in the window, which is 190 to 340 on the canvas.
    Mouse(SDL_MOUSEMOTION, 130, 430);
    Mouse(SDL_MOUSEMOTION, 170, 430);
    Mouse(SDL_MOUSEBUTTONUP, 170, 430);
    Pump();
    EXPECT_GT(slider->NormalizedValue(), 0.95f);
    EXPECT_TRUE(toggle->isOn);
}

TEST_F(InputMapperTest, WheelScrollsTheViewUnderThePointer) {
    auto* scroll = widgets->Find("Scroll")->GetComponent<ScrollRect>();
    float top = scroll->verticalNormalizedPosition();
    // The Wheel helper sets no position, so this motion decides which view is scrolled.
    Mouse(SDL_MOUSEMOTION, 50, 350);
    Wheel(-2);
    Pump();
    EXPECT_LT(scroll->verticalNormalizedPosition(), top);
}

TEST_F(InputMapperTest, TypingBackspaceAndPasteGoToTheFocusedField) {
    auto* field = widgets->Find("Empty")->GetComponent<InputField>();
    // The tap gives the field the focus; typed text would have no target without it.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 407);
    Mouse(SDL_MOUSEBUTTONUP, 250, 407);
    Text("ğüİ");
    // Each of the three letters takes two bytes in UTF-8, so backspace has to remove a whole
    // character, not one byte.
    Key(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(field->text(), "ğü");
    ASSERT_EQ(SDL_SetClipboardText("şı"), 0) << SDL_GetError();
    SDL_SetModState(KMOD_LCTRL);
    Key(SDLK_v, KMOD_LCTRL);
    Pump();
    // SDL keeps the modifier state until it is changed, so Ctrl would still count as held for
    // later events.
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(field->text(), "ğüşı");
}

TEST_F(InputMapperTest, EscapeAndCtrlWheelGoToTheirHooks) {
    int escapes = 0;
    std::vector<std::pair<float, float>> pinches;
    // Without hooks both are harmless.
    Key(SDLK_ESCAPE);
    // A wheel event has no modifier field of its own, so Ctrl has to be set in SDL's state and
    // stay set until Pump has run.
    SDL_SetModState(KMOD_LCTRL);
    Wheel(1);
    Pump();
    // Returns true, as the count is at least 1 after the increment.
    mapper.onEscape = [&] { return ++escapes > 0; };
    mapper.onPinch = [&](float before, float now) { pinches.push_back({before, now}); };
    Key(SDLK_ESCAPE);
    Wheel(1);
    Wheel(-1);
    Pump();
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(escapes, 1);
    // The wheel step pumped before the hook was set is not delivered late. Of the two that count,
    // up gives a growing pair and down a shrinking one.
    ASSERT_EQ(pinches.size(), 2u);
    EXPECT_LT(pinches[0].first, pinches[0].second);
    EXPECT_GT(pinches[1].first, pinches[1].second);
}

TEST(DisplayTest, CanvasIsLetterboxedInTheWindow) {
    // This test does not use the fixture, so it selects the offscreen driver itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // A wide window: the canvas keeps its proportions between bars at the sides.
    auto display = Display::Open({true, 1440, 1280, "test"}, error);
    ASSERT_TRUE(display) << error;
    SDL_Rect area = display->CanvasArea();
    // The 720 by 1280 canvas fits the window height at scale 1, which leaves 1440 - 720 = 720
    // pixels of width, or 360 for each side bar.
    EXPECT_EQ(area.x, 360);
    EXPECT_EQ(area.w, 720);
    EXPECT_EQ(area.h, 1280);
    Vector2 topLeft = display->WindowToCanvas(360, 0);
    // The right edge of the canvas lies at 360 + 720 = 1080 in the window.
    Vector2 bottomRight = display->WindowToCanvas(1080, 1280);
    EXPECT_NEAR(topLeft.x, 0, 0.5);
    EXPECT_NEAR(bottomRight.x, 720, 0.5);
    EXPECT_NEAR(bottomRight.y, 1280, 0.5);
    display->BeginFrame();
    SDL_SetRenderDrawColor(display->Sdl(), 10, 20, 30, 255);
    SDL_RenderClear(display->Sdl());
    display->Present();
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(display->ReadCanvas(pixels));
    // Four bytes per pixel at canvas size, without the bars. Red comes first and blue third, as
    // the clear colour 10, 20, 30 shows.
    EXPECT_EQ(pixels.size(), 720u * 1280u * 4u);
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[2], 30);
}

}  // namespace
}  // namespace Engine
