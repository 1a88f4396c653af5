#pragma once

#include "framework/utils/TimeSpan.h"
#include "framework/views/View.h"

namespace Pleko::Utils {

enum class CountDownEvent { Complete = 0, Update = 1 };

// Counts down on the engine's scaled time and tells the time left through dispatches of
// CountDownEvent::Update and CountDownEvent::Complete, with the time left as a TimeSpan in Data;
// screens show it with FormatTimer.
class CountDownTimer : public Views::View {
public:
    void StartTimer(double e);
    void Play();
    void Pause();
    void Stop();
    void Complete(const void* obj = nullptr);

    bool IsPlaying() const { return _isPlaying; }
    double LeftTime() const { return _leftTime; }
    void LeftTime(double seconds) { _leftTime = seconds; }

    void OnRegister() override;
    void Update() override;

private:
    void Send(CountDownEvent key) const;

    double _initLeftTime = 0;
    double _leftTime = 0;
    bool _isPlaying = false;
    TimeSpan t{0};
};

}  // namespace Pleko::Utils
