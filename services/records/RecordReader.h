#pragma once

#include "engine/json/Record.h"

#include <memory>
#include <string_view>

namespace AppServices {

// Reads a service answer into a new record; null when the body is empty or holds no JSON object
// (the senders turn that into their failure record).
template <Engine::Json::Record T>
std::shared_ptr<T> ReadServiceRecord(std::string_view body) {
    auto record = std::make_shared<T>();
    if (!Engine::Json::ReadRecord(body, *record)) {
        return nullptr;
    }
    return record;
}

}  // namespace AppServices
