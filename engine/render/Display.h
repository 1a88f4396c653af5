#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/ui/Models.h"

namespace Engine {

// The window (or, headless, the offscreen driver's window) with a software renderer. Frames
// are drawn into a canvas-sized target, which Present scales into the window keeping its
// proportions, with bars on the sides or at the top and bottom.
class Display {
public:
    struct Options {
        bool headless = false;
        int width = 450;
        int height = 800;
        std::string title = "quembry";
    };

    // Null with `error` set when SDL or the window could not start.
    static std::unique_ptr<Display> Open(const Options& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* Sdl() const { return _renderer; }
    SDL_Window* Window() const { return _window; }
    // Directs drawing at the canvas target.
    void BeginFrame();
    // Shows the canvas in the window.
    void Present();
    // The canvas as RGBA rows, top row first (Canvas::width x Canvas::height).
    bool ReadCanvas(std::vector<std::uint8_t>& rgba);
    // A window point in canvas coordinates.
    Vector2 WindowToCanvas(float x, float y) const;
    // Where the canvas lies in the window's pixels.
    SDL_Rect CanvasArea() const;

private:
    Display() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _canvas = nullptr;
};

// Writes RGBA rows as a PNG file; false when it could not be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace Engine
