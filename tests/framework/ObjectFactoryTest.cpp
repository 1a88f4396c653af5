/*
 * Checks how ObjectFactory stores items under keys, loads them by path and hands them out either
 * as stored or as copies. The fixture replaces the loader with one that knows a single path and
 * counts its calls, so a test can tell a cached item from one loaded again. Items may be game
 * objects or components, and the type asked for must match.
 */
#include "framework/factory/ObjectFactory.h"

#include <memory>

#include "FrameworkFixture.h"

using Engine::GameObject;
using Pleko::Extensions::Factory::ObjectFactory;
using Pleko::Utils::LogLevel;

namespace {

struct Marker : Engine::Component {};

class ObjectFactoryTest : public FrameworkFixture {
protected:
    ObjectFactoryTest() : item("Item"), other("Other") {
        // The copy gets a different name, so a test can tell it from the stored item.
        item.SetCloner([](const GameObject& source) { return std::make_unique<GameObject>(source.Name() + " copy"); });
        factory = &rt().CreateObject("Factory").AddComponent<ObjectFactory>();
        factory->loader = [this](const std::string& path) {
            ++loads;
            return path == "Menus/Item" ? &item : nullptr;
        };
    }
    GameObject item, other;
    ObjectFactory* factory = nullptr;
    int loads = 0;
};

TEST_F(ObjectFactoryTest, AMissingKeyLogsAndGivesNothing) {
    EXPECT_EQ(factory->GetItem<GameObject>("Menus/Item", false), nullptr);
    // The message carries the name of the object the factory sits on, here "Factory".
    EXPECT_TRUE(Logged(LogLevel::Error, "[ObjectFactory] <color=red><b>Factory: NOT FIND ITEM</b></color>: Menus/Item"));
}

TEST_F(ObjectFactoryTest, AKeyIsLoadedOnceAndNeverReplaced) {
    factory->AddItemToFactory("Menus/Item");
    factory->AddItemToFactory("Menus/Item");
    // Even an object passed in directly does not displace the item already held under the key.
    factory->AddItemToFactory("Menus/Item", &other);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(factory->GetItem<GameObject>("Menus/Item", false), &item);
    factory->RemoveItemFromFactory("Menus/Item");
    EXPECT_EQ(factory->GetItem<GameObject>("Menus/Item", false), nullptr);
}

TEST_F(ObjectFactoryTest, AnUnknownPathKeepsNothing) {
    factory->AddItemToFactory("Menus/None");
    // A failed load leaves no null entry behind.
    EXPECT_TRUE(factory->FactorItems().empty());
}

TEST_F(ObjectFactoryTest, AutoInstantiateGivesACopyInTheScene) {
    factory->AddItemToFactory("row", &item);
    GameObject* copy = factory->GetItem<GameObject>("row", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &item);
    EXPECT_EQ(copy->Name(), "Item copy");
    // The copy is attached to the scene, not left without a parent.
    EXPECT_EQ(copy->Parent(), &rt().Scene());
}

TEST_F(ObjectFactoryTest, AnItemOfAnotherTypeGivesNothing) {
    auto& marker = rt().CreateObject("M").AddComponent<Marker>();
    factory->AddItemToFactory("marker", &marker);
    factory->AddItemToFactory("row", &item);
    EXPECT_EQ(factory->GetItem<Marker>("marker", false), &marker);
    EXPECT_EQ(factory->GetItem<GameObject>("marker", false), nullptr);
    EXPECT_EQ(factory->GetItem<Marker>("row", false), nullptr);
}

}  // namespace
