#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "framework/pooling/TemplateLoader.h"
#include "framework/utils/AppLogger.h"

namespace Pleko::Extensions::Factory {

// Loaded templates kept by key (resource paths in practice).
class ObjectFactory : public Engine::Component {
public:
    // Loads the templates that AddItemToFactory(path) asks for.
    Pooling::TemplateLoader loader;

    void AddItemToFactory(const std::string& path);
    void AddItemToFactory(const std::string& key, Engine::Object* obj);
    void RemoveItemFromFactory(const std::string& key);

    // The kept object, or a copy of it under the scene root when autoInstantiate is set, when it is
    // a T; null otherwise. Only objects of the tree can be copied.
    template <class T>
    T* GetItem(const std::string& key, bool autoInstantiate) {
        auto it = factorItems.find(key);
        if (it == factorItems.end() || !it->second) {
            Utils::AppLogger::Error("ObjectFactory", "<color=red><b>Factory: NOT FIND ITEM</b></color>: " + key);
            return nullptr;
        }
        Engine::Object* item = it->second.Get();
        if (autoInstantiate) item = Copy(*item);
        return dynamic_cast<T*>(item);
    }

    const std::unordered_map<std::string, Engine::Handle<Engine::Object>>& FactorItems() const { return factorItems; }

private:
    static Engine::Object* Copy(Engine::Object& item);

    std::unordered_map<std::string, Engine::Handle<Engine::Object>> factorItems;
};

}  // namespace Pleko::Extensions::Factory
