#pragma once

namespace Pleko::Core {

// The start and update order of a component class (lower first); a component returns its class's
// Order from ExecutionOrder(). An explicit order also moves the shared counter, so a class declared
// afterwards without one takes the next number.
class ScriptOrder {
public:
    explicit ScriptOrder(int order) : Order(order) { ReserveOrder = order; }
    ScriptOrder() : Order(++ReserveOrder) {}

    const int Order;
    static inline int ReserveOrder = -9999;
};

// The orders of the classes that make up the start scene.
namespace ScriptOrders {
inline const ScriptOrder StandaloneDebugger{-20000};
inline const ScriptOrder MenuManager{-15000};
inline const ScriptOrder GameManager{-10001};
inline const ScriptOrder WebServiceManager{-10001};
inline const ScriptOrder Context{-10000};
}  // namespace ScriptOrders

}  // namespace Pleko::Core
