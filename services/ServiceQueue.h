#pragma once

#include <functional>
#include <map>
#include <string>

namespace AppServices {

// The requests in flight, by a random 128-bit id, with the operation's service name. The start
// hook shows the loading animation; the end hook hides it, and only when the queue is empty.
class ServiceQueue {
public:
    std::function<void()> CallServiceAction;
    std::function<void()> CompleteServiceAction;

    static std::string NewGuid();

    void AddServiceQueue(const std::string& guid, const std::string& service);
    void RemoveServiceQueue(const std::string& guid);

    bool IsEmpty() const { return _entries.empty(); }
    const std::map<std::string, std::string>& Entries() const { return _entries; }

private:
    std::map<std::string, std::string> _entries;
};

}  // namespace AppServices
