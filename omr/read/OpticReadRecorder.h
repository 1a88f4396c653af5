#pragma once

#include "framework/observer/DispatchManager.h"
#include "framework/observer/IObserver.h"
#include "omr/read/OpticReadEvent.h"

#include <vector>

namespace quembry::OpticReads {

// Listens to every OpticReadEvent while it lives and keeps what was raised, in order.
class OpticReadRecorder : public Pleko::Observer::IObserver {
public:
    OpticReadRecorder();
    ~OpticReadRecorder() override;
    OpticReadRecorder(const OpticReadRecorder&) = delete;
    OpticReadRecorder& operator=(const OpticReadRecorder&) = delete;

    std::vector<Pleko::Observer::DispatchKey>& DispatchKeys() override { return _keys; }
    void OnHandlerObserver(const Pleko::Observer::ObserverParam& param,
                           const Pleko::Observer::Callback& callBack) override;

    struct Raised {
        OpticReadEvent event;
        Pleko::Observer::ObserverParam param;
    };
    const std::vector<Raised>& Events() const { return _events; }
    // The last time `e` was raised, or null.
    const Raised* Last(OpticReadEvent e) const;
    int Count(OpticReadEvent e) const;
    void Clear() { _events.clear(); }

private:
    void OnEvent(const Pleko::Observer::ObserverParam& param);

    std::vector<Pleko::Observer::DispatchKey> _keys;
    std::vector<Raised> _events;
};

}  // namespace quembry::OpticReads
