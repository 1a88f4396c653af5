/*
 * Owns the SDL window, its software renderer and the canvas texture that frames are drawn into. A
 * frame starts by making the canvas the render target and ends by copying it, scaled and centred,
 * to the window. The same centred rectangle serves to map window points back to the canvas, so
 * picture and pointer agree.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Engine {

namespace {
constexpr int kCanvasWidth = static_cast<int>(Canvas::width);
constexpr int kCanvasHeight = static_cast<int>(Canvas::height);
}  // namespace

std::unique_ptr<Display> Display::Open(const Options& options, std::string& error) {
    // SDL chooses its video driver while the video system starts, so this hint has to come before
    // that.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The software renderer writes the window's own surface; a GL-backed one would load the
    // system's GL stack for nothing (and, headless, EGL that leaks at exit).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the video system could not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Display> display(new Display());
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (display->_window)
        display->_renderer =
            SDL_CreateRenderer(display->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (display->_renderer)
        // The software renderer's own pixel order: blits into it take the fast paths.
        display->_canvas = SDL_CreateTexture(display->_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             kCanvasWidth, kCanvasHeight);
    // One check covers all three steps, because a failed window or renderer leaves the canvas null
    // as well. Returning destroys the half-built display, whose destructor releases what was made
    // and quits SDL.
    if (!display->_canvas) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it counts for textures made from here on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return display;
}

// Releases in reverse order of creation, as the texture belongs to the renderer and the renderer
// to the window. SDL_Quit ends every SDL subsystem, not just video.
Display::~Display() {
    if (_canvas) SDL_DestroyTexture(_canvas);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void Display::BeginFrame() { SDL_SetRenderTarget(_renderer, _canvas); }

SDL_Rect Display::CanvasArea() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // The smaller ratio makes the whole canvas fit. An output twice the canvas width and three
    // times its height gives scale 2, leaving a bar of half a canvas height above and below.
    float scale = std::min(static_cast<float>(w) / Canvas::width, static_cast<float>(h) / Canvas::height);
    int cw = static_cast<int>(std::lround(Canvas::width * scale));
    int ch = static_cast<int>(std::lround(Canvas::height * scale));
    return {(w - cw) / 2, (h - ch) / 2, cw, ch};
}

void Display::Present() {
    SDL_SetRenderTarget(_renderer, nullptr);
    // A clip still in force would cut the canvas copy.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Rect area = CanvasArea();
    SDL_RenderCopy(_renderer, _canvas, nullptr, &area);
    SDL_RenderPresent(_renderer);
}

// Leaves the canvas as the render target, and resizes the caller's buffer to fit.
bool Display::ReadCanvas(std::vector<std::uint8_t>& rgba) {
    SDL_SetRenderTarget(_renderer, _canvas);
    rgba.assign(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4, 0);
    return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kCanvasWidth * 4) == 0;
}

Vector2 Display::WindowToCanvas(float x, float y) const {
    // Mouse events come in window points; the renderer's output may have more pixels (HiDPI).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    // With a window 450 points wide and an output of 900 pixels, x = 100 becomes pixel 200.
    float px = ww > 0 ? x * static_cast<float>(ow) / static_cast<float>(ww) : x;
    float py = wh > 0 ? y * static_cast<float>(oh) / static_cast<float>(wh) : y;
    SDL_Rect area = CanvasArea();
    // An output without size has no area to map into; this avoids dividing by zero.
    if (area.w <= 0 || area.h <= 0) return {};
    // Points on the bars are not clamped: they come out negative or beyond the canvas size.
    return {(px - static_cast<float>(area.x)) * Canvas::width / static_cast<float>(area.w),
            (py - static_cast<float>(area.y)) * Canvas::height / static_cast<float>(area.h)};
}

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The matrix below is only a view of the buffer, so a short one would be read past its end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    cv::Mat picture(height, width, CV_8UC4, const_cast<std::uint8_t*>(rgba.data()));
    cv::Mat bgra;
    cv::cvtColor(picture, bgra, cv::COLOR_RGBA2BGRA);
    try {
        // OpenCV picks the format by the file's extension and throws when it knows no writer for
        // it.
        return cv::imwrite(file, bgra);
    } catch (const cv::Exception&) {
        return false;
    }
}

}  // namespace Engine
