#pragma once

#include <memory>
#include <string>

namespace Engine {

// Base of everything that lives in the object tree. Its life token expires when the object is
// deleted, which is what lets a Handle read null afterwards.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return _life; }
    // True between Destroy() and the end of the frame that carries it out.
    bool IsDestroying() const { return _destroying; }

private:
    friend class Runtime;
    friend class GameObject;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    bool _destroying = false;
};

}  // namespace Engine
