/*
 * Keeps parts with absolute start times and turns the sequence's own progress back into seconds to
 * drive them. Every placement updates the length that the base Tween uses as its duration.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace Engine {

void Sequence::Place(Part part) {
    double length = part.tween ? part.tween->TotalDuration() : 0;
    // An inserted or joined part may end before the others, so the length only grows here.
    _length = std::max(_length, part.start + length);
    _parts.push_back(std::move(part));
    SetDuration(_length);
}

std::shared_ptr<Sequence> Sequence::Append(std::shared_ptr<Tween> tween) {
    // Join reads this start. Append 2 s, then Join 3 s: both start at 0, and the next Append
    // starts at 3.
    _lastStart = _length;
    Place({_length, std::move(tween), {}});
    return Self();
}

std::shared_ptr<Sequence> Sequence::Join(std::shared_ptr<Tween> tween) {
    Place({_lastStart, std::move(tween), {}});
    return Self();
}

std::shared_ptr<Sequence> Sequence::Insert(double atSeconds, std::shared_ptr<Tween> tween) {
    Place({atSeconds, std::move(tween), {}});
    return Self();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(double seconds) {
    _length += seconds;
    SetDuration(_length);
    return Self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    Place({_length, nullptr, std::move(callback)});
    return Self();
}

void Sequence::Apply(double progress) {
    double time = progress * Duration();
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Part& part = _parts[i];
        if (time < part.start) continue;
        if (part.tween) {
            part.tween->Goto(time - part.start);
        } else if (!part.called) {
            part.called = true;
            // The flag is set and the callback copied before the call, because the callback may
            // add parts and so move _parts in memory.
            auto callback = part.callback;
            if (callback) callback();
        }
    }
}

void Sequence::OnLoopStart() {
    // Rewinds backwards so that, where parts move the same value, the earliest placed one writes
    // its start value last.
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        if (it->tween) it->tween->Goto(0);
        it->called = false;
    }
}

}  // namespace Engine
