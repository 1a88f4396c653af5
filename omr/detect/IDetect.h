/*
 * Lets a detector be started, disposed and deleted through one interface.
 */
#pragma once

namespace quembry::Detect {

class IDetect {
public:
    virtual ~IDetect() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

}  // namespace quembry::Detect
