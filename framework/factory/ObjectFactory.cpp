/*
 * Fills a keyed set of templates and copies from it; the first object stored under a key stays
 * until that key is removed.
 */
#include "framework/factory/ObjectFactory.h"

namespace Pleko::Extensions::Factory {

using Utils::AppLogger;

void ObjectFactory::AddItemToFactory(const std::string& path) {
    if (factorItems.contains(path)) return;
    Engine::GameObject* loaded = loader ? loader(path) : nullptr;
    if (!loaded) {
        AppLogger::Error("ObjectFactory", "no template at '" + path + "'");
        return;
    }
    factorItems.emplace(path, loaded);
}

void ObjectFactory::AddItemToFactory(const std::string& key, Engine::Object* obj) {
    if (!obj || factorItems.contains(key)) return;
    factorItems.emplace(key, obj);
}

void ObjectFactory::RemoveItemFromFactory(const std::string& key) { factorItems.erase(key); }

// The cast limits copying to tree objects: anything else, or a missing runtime, gives null, which
// GetItem passes on as null.
Engine::Object* ObjectFactory::Copy(Engine::Object& item) {
    auto* source = dynamic_cast<Engine::GameObject*>(&item);
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!source || !runtime) return nullptr;
    return Engine::Instantiate(*source, runtime->Scene());
}

}  // namespace Pleko::Extensions::Factory
