/*
 * Runs a countdown frame by frame and dispatches the time left. StartTimer announces the full
 * length, Update subtracts the frame time, and Complete ends the run once the time drops below
 * zero.
 */
#include "framework/utils/CountDownTimer.h"

#include "engine/core/Time.h"

namespace Pleko::Utils {

void CountDownTimer::OnRegister() { _isPlaying = false; }

void CountDownTimer::StartTimer(double e) {
    _initLeftTime = e;
    _leftTime = e;
    _isPlaying = false;
    t = TimeSpanFromSeconds(e);
    Send(CountDownEvent::Update);
    _isPlaying = true;
}

void CountDownTimer::Update() {
    if (!_isPlaying) return;
    _leftTime -= Engine::Time::deltaTime;
    t = TimeSpanFromSeconds(_leftTime);
    if (_leftTime < 0) {
        // With 0.01 s left and a 0.016 s frame, _leftTime is -0.006; listeners get zero, not a
        // negative span.
        t = TimeSpan(0);
        Complete();
    } else {
        Send(CountDownEvent::Update);
    }
}

void CountDownTimer::Complete(const void*) {
    // Cleared before the dispatch, so a listener that calls StartTimer on completion leaves the
    // timer running.
    _isPlaying = false;
    Send(CountDownEvent::Complete);
}

void CountDownTimer::Pause() {
    _isPlaying = false;
    Send(CountDownEvent::Update);
}

void CountDownTimer::Play() { _isPlaying = true; }

void CountDownTimer::Stop() {
    _isPlaying = false;
    _leftTime = _initLeftTime;
    t = TimeSpanFromSeconds(_leftTime);
    Send(CountDownEvent::Update);
}

void CountDownTimer::Send(CountDownEvent key) const {
    if (auto* dispatcher = Dispatcher()) dispatcher->Dispatch(key, t);
}

}  // namespace Pleko::Utils
