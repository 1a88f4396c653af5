#pragma once

#include "omr/detect/AbsDetect.h"

namespace quembry::Detect {

// The camera base with a user-interface element as its preview: the element is turned by the
// frame's rotation and sized 853 x 640.
class AbsDetectUI : public AbsDetect {
public:
    // A start-up of this object's own that is still running is cancelled first.
    void Initialize() override;
    void OnInited() override;
};

}  // namespace quembry::Detect
