#pragma once

namespace Pleko::Core {

// Marks an application context; GameManager keeps one per concrete type.
class IContext {
public:
    virtual ~IContext() = default;
};

}  // namespace Pleko::Core
