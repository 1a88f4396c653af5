/*
 * Draws a widget fixture with the real renderer and checks the picture by sampling pixels at known
 * canvas positions. SetUp loads the fixture into the runtime's scene, gives the camera node a
 * small texture, rebuilds the layout and draws once, so a test body starts with a finished frame.
 * A test that changes a widget has to draw again before it samples, because the pixel buffer holds
 * the last frame drawn.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateLoader.h"
#include "tests/engine/render/OffscreenCanvas.h"

namespace Engine::RenderTests {
namespace {

using Rgb = std::array<int, 3>;

// Compares channel by channel, and a difference equal to the tolerance still passes: 240 against
// 237 is near at the default of 3, 241 is not.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

const Rgb kBackground{237, 240, 245};
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 160, 0}, kOrange{255, 128, 0};

// The widget fixture drawn once into an offscreen canvas.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        TemplateResult loaded = TemplateLoader(QUEMBRY_FIXTURES_DIR).Load("render/Widgets");
        ASSERT_TRUE(loaded.ok()) << loaded.Message();
        // The scene takes over the loaded tree; widgets is just a plain pointer into it for later
        // lookups.
        widgets = &runtime.Scene().Adopt(std::move(loaded.root));
        camera = std::make_shared<Texture>();
        camera->Resize(2, 2);
        // Four RGBA pixels in row order, red and green above blue and yellow. All four differ, so
        // a flipped axis or swapped channel shows up in RawImageShowsItsTexture.
        const std::uint8_t quads[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        for (int i = 0; i < 4; ++i) std::copy(quads[i], quads[i] + 4, camera->pixels.data() + i * 4);
        widgets->Find("Camera")->GetComponent<RawImage>()->texture = camera;
        LayoutRebuilder::Rebuild(runtime.Scene());
        // A fatal failure in SetUp skips the test body, so a renderer error is reported here and
        // not as a row of wrong colours.
        ASSERT_TRUE(canvas.renderer->Error().empty()) << canvas.renderer->Error();
        canvas.Draw(runtime.Scene());
    }

    // Members are destroyed in reverse order: the canvas and its renderer go first, while the
    // texture and the scene still exist.
    Runtime runtime;
    GameObject* widgets = nullptr;
    std::shared_ptr<Texture> camera;
    OffscreenCanvas canvas;
};

TEST_F(RendererTest, FillsShowTheirAmount) {
    // Horizontal bar 100..500 at half fill: the left half is red, the right half is empty.
    EXPECT_TRUE(Near(canvas.At(110, 120), kRed));
    // The fill ends at 100 + 400 * 0.5 = 300, so the samples at 295 and 305 straddle the edge
    // closely.
    EXPECT_TRUE(Near(canvas.At(295, 120), kRed));
    EXPECT_TRUE(Near(canvas.At(305, 120), kBackground));
    EXPECT_TRUE(Near(canvas.At(490, 120), kBackground));
    // Vertical bar 100..300 filled from the bottom.
    EXPECT_TRUE(Near(canvas.At(620, 290), kBlue));
    // Canvas y grows downwards, so a fill from the bottom ends at 300 - 200 * 0.5 = 200, between
    // this sample and the next.
    EXPECT_TRUE(Near(canvas.At(620, 205), kBlue));
    EXPECT_TRUE(Near(canvas.At(620, 195), kBackground));
    // A quarter of a radial fill from the bottom, clockwise: the bottom-left quarter.
    EXPECT_TRUE(Near(canvas.At(150, 330), kGreen));
    EXPECT_TRUE(Near(canvas.At(250, 330), kBackground));
    EXPECT_TRUE(Near(canvas.At(150, 230), kBackground));
    EXPECT_TRUE(Near(canvas.At(250, 230), kBackground));
}

TEST_F(RendererTest, HiddenNodesDrawNothingAndLaterSiblingsLieOnTop) {
    // The inactive green node would cover the whole canvas.
    EXPECT_TRUE(Near(canvas.At(5, 5), kBackground));
    // Together with the sample at (5, 5) this probes two opposite corners, where the green would
    // show if the node were drawn.
    EXPECT_TRUE(Near(canvas.At(700, 1270), kBackground));
    EXPECT_TRUE(Near(canvas.At(400, 340), kRed));
    EXPECT_TRUE(Near(canvas.At(500, 340), kBlue));
}

TEST_F(RendererTest, CanvasGroupAlphaFadesItsChildren) {
    // Integer division gives {118, 120, 122}, what black at an alpha of one half leaves of the
    // background. The tolerance of 4 leaves room for rounding in the blend.
    Rgb half{kBackground[0] / 2, kBackground[1] / 2, kBackground[2] / 2};
    EXPECT_TRUE(Near(canvas.At(450, 230), half, 4));
}

TEST_F(RendererTest, RotationTurnsTheRectangle) {
    // An 80 x 80 square turned by 45 degrees about its centre (650, 400): its centre and the
    // tips of the diamond are coloured, the corners of the unturned square are not.
    EXPECT_TRUE(Near(canvas.At(650, 400), kOrange));
    // Half the diagonal of the square is 40 * 1.414 = 56.6, so 52 above the centre is inside the
    // diamond but outside the unturned square, which ends at 40. The next two samples are the
    // reverse: 38 along both axes is inside the square, but 38 + 38 = 76 is beyond the diamond's
    // 56.6.
    EXPECT_TRUE(Near(canvas.At(650, 400 - 52), kOrange));
    EXPECT_TRUE(Near(canvas.At(612, 362), kBackground));
    EXPECT_TRUE(Near(canvas.At(688, 438), kBackground));
}

TEST_F(RendererTest, TurkishLettersDrawDistinctGlyphs) {
    std::vector<std::vector<std::uint8_t>> glyphs;
    for (int i = 0; i < 8; ++i) {
        // The letters sit in cells 80 wide from x = 40, so the eighth covers 600 to 680.
        auto patch = canvas.Patch(40 + 80 * i, 420, 80, 100);
        int ink = 0;
        // The red channel alone tells dark ink from the background, whose red is 237.
        for (std::size_t p = 0; p < patch.size(); p += 4) ink += patch[p] < 128;
        EXPECT_GT(ink, 40) << "letter " << i << " drew nothing";
        glyphs.push_back(std::move(patch));
    }
    // A font without these letters draws the same box for each of them.
    for (std::size_t a = 0; a < glyphs.size(); ++a)
        for (std::size_t b = a + 1; b < glyphs.size(); ++b) EXPECT_NE(glyphs[a], glyphs[b]) << a << " and " << b;
}

TEST_F(RendererTest, RichTextRunsTakeTheirColours) {
    int green = 0, red = 0, black = 0;
    for (int y = 530; y < 580; ++y)
        for (int x = 40; x < 680; ++x) {
            Rgb c = canvas.At(x, y);
            // Glyph edges blend into the background, so the test counts pixels within a wide
            // tolerance and asks for a minimum, not for exact positions.
            green += Near(c, kGreen, 40);
            red += Near(c, kRed, 40);
            black += Near(c, {0, 0, 0}, 40);
        }
    EXPECT_GT(green, 30);
    EXPECT_GT(red, 20);
    EXPECT_GT(black, 100);
}

TEST_F(RendererTest, ScrollViewClipsItsContent) {
    // The content is 600 high in a 200-high viewport (600..800): nothing shows below it.
    EXPECT_TRUE(Near(canvas.At(100, 630), {255, 208, 0}));
    EXPECT_TRUE(Near(canvas.At(100, 780), {32, 64, 192}));
    EXPECT_TRUE(Near(canvas.At(100, 815), kBackground));
    // Scrolled down by 100, the first row has moved up out of view.
    widgets->Find("Scroll")->GetComponent<ScrollRect>()->Drag({0, -100});
    canvas.Draw(runtime.Scene());
    EXPECT_TRUE(Near(canvas.At(100, 630), {32, 64, 192}));
    EXPECT_TRUE(Near(canvas.At(100, 815), kBackground));
}

TEST_F(RendererTest, PasswordsShowBulletsAndEmptyFieldsThePlaceholder) {
    // The patches must match byte for byte, with no tolerance, so the fixture has to lay out the
    // fields at y = 600 and y = 690 alike.
    EXPECT_EQ(canvas.Patch(380, 600, 300, 70), canvas.Patch(380, 690, 300, 70));
    int grey = 0;
    for (int y = 780; y < 850; ++y)
        for (int x = 380; x < 680; ++x) grey += Near(canvas.At(x, y), {128, 128, 128}, 30);
    EXPECT_GT(grey, 50);
}

TEST_F(RendererTest, FocusedInputShowsACaret) {
    // Patch returns a copy, which is needed here because the next Draw overwrites the pixel
    // buffer.
    auto before = canvas.Patch(380, 690, 300, 70);
    auto* field = widgets->Find("Bullets")->GetComponent<InputField>();
    EventSystem events(runtime.Scene());
    events.Focus(field);
    canvas.Draw(runtime.Scene());
    EXPECT_NE(before, canvas.Patch(380, 690, 300, 70));
}

TEST_F(RendererTest, OpenDropdownListLiesOverEverything) {
    auto* dropdown = widgets->Find("Choice")->GetComponent<Dropdown>();
    dropdown->Show();
    canvas.Draw(runtime.Scene());
    // The third item covers the loading animation, a later sibling; the chosen item is marked.
    Rect third = dropdown->ItemCanvasRect(2);
    // Makes sure that the probe point really lies in the third item; otherwise its colour would
    // say nothing about the list.
    ASSERT_TRUE(third.Contains({600, 1100}));
    EXPECT_TRUE(Near(canvas.At(600, 1100), {255, 255, 255}));
    Rect chosen = dropdown->ItemCanvasRect(1);
    EXPECT_TRUE(Near(canvas.At(static_cast<int>(chosen.xMax()) - 10, static_cast<int>(chosen.center().y)), {219, 232, 250}));
}

TEST_F(RendererTest, RawImageShowsItsTexture) {
    // The four samples fall in the four quadrants of the stretched 2 x 2 texture, and the wider
    // tolerance leaves room for scaling.
    EXPECT_TRUE(Near(canvas.At(80, 1040), kRed, 10));
    EXPECT_TRUE(Near(canvas.At(200, 1040), {0, 255, 0}, 10));
    EXPECT_TRUE(Near(canvas.At(80, 1160), kBlue, 10));
    EXPECT_TRUE(Near(canvas.At(200, 1160), {255, 255, 0}, 10));
    // A new version of the texture is uploaded again.
    std::fill(camera->pixels.begin(), camera->pixels.end(), 255);
    ++camera->version;
    canvas.Draw(runtime.Scene());
    EXPECT_TRUE(Near(canvas.At(80, 1040), {255, 255, 255}, 10));
}

TEST_F(RendererTest, SignatureTellsAnUnchangedFrameFromAChangedOne) {
    // SetUp has already drawn, so this belongs to a finished frame. The later values are likewise
    // read after a Draw.
    std::uint64_t first = canvas.renderer->Signature();
    canvas.Draw(runtime.Scene());
    EXPECT_EQ(first, canvas.renderer->Signature());
    // The loading animation turns its radial image.
    auto still = canvas.Patch(560, 1080, 120, 120);
    widgets->Find("Spinner")->GetComponent<RectTransform>()->localRotation = 90;
    canvas.Draw(runtime.Scene());
    EXPECT_NE(first, canvas.renderer->Signature());
    EXPECT_NE(still, canvas.Patch(560, 1080, 120, 120));
    std::uint64_t turned = canvas.renderer->Signature();
    // The next signature is compared with the turned frame, so the bar alone has to account for
    // the change. Its fill now ends at 100 + 400 * 0.75 = 400, which turns x = 350 red.
    widgets->Find("HBar")->GetComponent<Image>()->SetFillAmount(0.75f);
    canvas.Draw(runtime.Scene());
    EXPECT_NE(turned, canvas.renderer->Signature());
    EXPECT_TRUE(Near(canvas.At(350, 120), kRed));
}

TEST_F(RendererTest, WritesThePictureAsPng) {
    std::string file = std::string(QUEMBRY_BINARY_DIR) + "/render-widgets.png";
    ASSERT_TRUE(WritePng(file, 720, 1280, canvas.pixels));
    cv::Mat back = cv::imread(file, cv::IMREAD_COLOR);
    ASSERT_EQ(back.cols, 720);
    ASSERT_EQ(back.rows, 1280);
    // OpenCV takes the row before the column, so this is the pixel x = 110, y = 120 inside the red
    // bar. It also stores blue first, hence the reversed indexes below.
    auto bgr = back.at<cv::Vec3b>(120, 110);
    EXPECT_TRUE(Near({bgr[2], bgr[1], bgr[0]}, kRed));
}

}  // namespace
}  // namespace Engine::RenderTests
