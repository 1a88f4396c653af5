/*
 * Fills in one binding step by step, each call returning the same object so that calls can be
 * chained.
 */
#include "framework/bind/Binding.h"

#include <algorithm>

namespace Pleko::Bind {

IBinding& Binding::Bind(const KeyType& obj) {
    _key = obj;
    return *this;
}

IBinding& Binding::To(const CommandType& obj) {
    if (std::find(_binded.begin(), _binded.end(), obj) == _binded.end()) _binded.push_back(obj);
    // Runs even when the command was already listed.
    if (_resolver) _resolver(*this);
    return *this;
}

IBinding& Binding::SingleRun() {
    // Without a key nothing is listed, so Bind comes first.
    if (!_key) return *this;
    bool listed = std::any_of(_singleRunList.begin(), _singleRunList.end(), [&](auto& e) { return e.first == *_key; });
    if (!listed) _singleRunList.emplace_back(*_key, false);
    return *this;
}

}  // namespace Pleko::Bind
