#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TemplateLoader.h"

namespace {

// A screen with every widget kind, drawn offscreen at 720 x 1280 with the software renderer.
struct Screen {
    Screen() {
        Engine::TemplateResult loaded = Engine::TemplateLoader(QUEMBRY_FIXTURES_DIR).Load("render/Widgets");
        if (!loaded.ok()) std::abort();
        widgets = &runtime.Scene().Adopt(std::move(loaded.root));
        // The loading animation keeps a screen busy; an idle screen has none.
        widgets->Find("Spinner")->SetActive(false);
        Engine::LayoutRebuilder::Rebuild(runtime.Scene());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Engine::Renderer>(sdl, Engine::Renderer::Options{.resourcesDir = QUEMBRY_FIXTURES_DIR});
    }
    ~Screen() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        renderer->Draw(runtime.Scene());
        // The software renderer queues commands; reading one pixel makes it carry them out.
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    Engine::Runtime runtime;
    Engine::GameObject* widgets = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Engine::Renderer> renderer;
};

// A frame of a screen whose texts are all cached: what the frame loop pays while idle.
void BM_IdleFrame(benchmark::State& state) {
    Screen screen;
    screen.Frame();
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

// A frame after a fill changed: no new text, the same cost as idle plus nothing.
void BM_FrameWithChangingFill(benchmark::State& state) {
    Screen screen;
    screen.Frame();
    auto* bar = screen.widgets->Find("HBar")->GetComponent<Engine::Image>();
    float amount = 0;
    for (auto _ : state) {
        amount = amount >= 1 ? 0 : amount + 0.01f;
        bar->SetFillAmount(amount);
        screen.Frame();
    }
}
BENCHMARK(BM_FrameWithChangingFill)->Unit(benchmark::kMillisecond);

// The first frame of a screen: every text is laid out and rendered.
void BM_ColdFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        screen->Frame();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
