/*
 * Keeps track of running requests and calls the hooks around them. A request is added under an id
 * from NewGuid() and must be removed with the same id, or the queue never becomes empty.
 */
#include "services/ServiceQueue.h"

#include <cstdio>
#include <random>

namespace AppServices {

std::string ServiceQueue::NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // The text has 32 hex digits and 4 hyphens, plus the closing null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

void ServiceQueue::AddServiceQueue(const std::string& guid, const std::string& service) {
    _entries[guid] = service;
    if (CallServiceAction) {
        CallServiceAction();
    }
}

void ServiceQueue::RemoveServiceQueue(const std::string& guid) {
    // Erased before the hook runs, so a hook that asks whether the queue is empty no longer counts
    // this request.
    _entries.erase(guid);
    if (CompleteServiceAction) {
        CompleteServiceAction();
    }
}

}  // namespace AppServices
