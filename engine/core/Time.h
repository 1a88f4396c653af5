#pragma once

namespace Engine {

// Frame time, set by the Runtime at the start of every frame. Scaled values stop when
// timeScale is 0; unscaled ones keep running (pause screens, notifications).
struct Time {
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double deltaTime = 0;
    static inline double unscaledDeltaTime = 0;
    static inline double timeScale = 1;
    static inline long frameCount = 0;

    static void Reset() {
        time = unscaledTime = deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace Engine
