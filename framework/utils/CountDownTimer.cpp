#include "framework/utils/CountDownTimer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"

namespace Pleko::Utils {

namespace {
CountDownTimer::TimeSpan FromSeconds(double seconds) {
    return CountDownTimer::TimeSpan(static_cast<long long>(std::llround(seconds * 1000.0)));
}
}  // namespace

void CountDownTimer::OnRegister() { _isPlaying = false; }

void CountDownTimer::StartTimer(double e) {
    _initLeftTime = e;
    _leftTime = e;
    _isPlaying = false;
    t = FromSeconds(e);
    Send(CountDownEvent::Update);
    _isPlaying = true;
}

void CountDownTimer::Update() {
    if (!_isPlaying) return;
    _leftTime -= Engine::Time::deltaTime;
    t = FromSeconds(_leftTime);
    if (_leftTime < 0) {
        t = TimeSpan(0);
        Complete();
    } else {
        Send(CountDownEvent::Update);
    }
}

void CountDownTimer::Complete(const void*) {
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
    t = FromSeconds(_leftTime);
    Send(CountDownEvent::Update);
}

void CountDownTimer::Send(CountDownEvent key) const {
    if (auto* dispatcher = Dispatcher()) dispatcher->Dispatch(key, t);
}

std::string FormatTimeLeft(std::chrono::milliseconds span) {
    using namespace std::chrono;
    // Components as a .NET time span gives them: truncated towards zero, each carrying the sign.
    long long hours = duration_cast<std::chrono::hours>(span).count() % 24;
    long long minutes = duration_cast<std::chrono::minutes>(span).count() % 60;
    long long seconds = duration_cast<std::chrono::seconds>(span).count() % 60;
    auto d2 = [](long long v) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
        return std::string(text);
    };
    return d2(hours) + " : " + d2(minutes) + " : " + d2(seconds);
}

}  // namespace Pleko::Utils
