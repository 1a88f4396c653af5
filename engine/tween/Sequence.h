#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// Tweens and callbacks placed on one time line. Parts are driven by the sequence, not by
// the runner; killing the sequence stops them all.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    // After everything placed so far.
    std::shared_ptr<Sequence> Append(std::shared_ptr<Tween> tween);
    // At the start of the last appended part.
    std::shared_ptr<Sequence> Join(std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> Insert(double atSeconds, std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> AppendInterval(double seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);

protected:
    void Apply(double eased) override;
    double Curve(double p) const override { return p; }
    void OnLoopStart() override;

private:
    struct Part {
        double start;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool called = false;
    };
    void Place(Part part);
    std::shared_ptr<Sequence> Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

    std::vector<Part> _parts;
    double _length = 0;
    double _lastStart = 0;
};

}  // namespace Engine
