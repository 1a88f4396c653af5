/*
 * Subscribes to a fixed table of reader events on construction and unsubscribes on destruction. In
 * between, the dispatcher's calls arrive in OnEvent, which appends to one list that Last and Count
 * scan afresh on each query.
 */
#include "omr/read/OpticReadRecorder.h"

namespace quembry::OpticReads {

using Pleko::Observer::Callback;
using Pleko::Observer::DispatchManager;

namespace {

// An event left out of this table is never subscribed to, so a new enumerator has to be added here
// too.
constexpr OpticReadEvent kAll[] = {
    OpticReadEvent::ReTry,       OpticReadEvent::CloseMenu,   OpticReadEvent::UpdateProcessMessage,
    OpticReadEvent::ShowSaveBtn, OpticReadEvent::HideSaveBtn, OpticReadEvent::SaveSuccess,
    OpticReadEvent::SaveFail,    OpticReadEvent::ShowForm,    OpticReadEvent::PrepSaveSuccess,
};

}  // namespace

OpticReadRecorder::OpticReadRecorder() {
    if (auto* dispatcher = DispatchManager::Instance()) {
        for (const OpticReadEvent e : kAll)
            dispatcher->AddListener(*this, e, Callback::Of<&OpticReadRecorder::OnEvent>(this));
    }
}

OpticReadRecorder::~OpticReadRecorder() {
    if (DispatchManager::IsApplicationQuit()) return;
    if (auto* dispatcher = DispatchManager::Instance()) dispatcher->RemoveAllListeners(*this);
}

void OpticReadRecorder::OnHandlerObserver(const Pleko::Observer::ObserverParam& param, const Callback& callBack) {
    callBack(param);
}

void OpticReadRecorder::OnEvent(const Pleko::Observer::ObserverParam& param) {
    // The key is what tells which event was raised, so a param without one is dropped.
    if (!param.Key) return;
    _events.push_back({static_cast<OpticReadEvent>(param.Key->Value()), param});
}

const OpticReadRecorder::Raised* OpticReadRecorder::Last(OpticReadEvent e) const {
    // Searching from the back makes the first match the latest. The pointer goes into the vector,
    // so a later event or Clear invalidates it.
    for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
        if (it->event == e) return &*it;
    }
    return nullptr;
}

int OpticReadRecorder::Count(OpticReadEvent e) const {
    int n = 0;
    for (const Raised& r : _events) n += r.event == e ? 1 : 0;
    return n;
}

}  // namespace quembry::OpticReads
