/*
 * Tests bindings between keys and commands directly on a Binding or a CommandBinder, without a
 * dispatcher. Commands that run note their name in a shared list, which SetUp empties before each
 * test.
 */
#include "framework/bind/Binding.h"
#include "framework/command/CommandBinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/AppCMDKey.h"

using namespace Pleko::Bind;
using Pleko::Command::CommandBinder;
using Pleko::Command::ICommand;
using Pleko::Observer::ObserverParam;
using quembry::AppCMDKey;

namespace {

std::vector<std::string> ran;

struct CountCMD : ICommand {
    void Execute(const ObserverParam&) override { ran.push_back("Count"); }
};
struct OtherCMD : ICommand {
    void Execute(const ObserverParam&) override { ran.push_back("Other"); }
};
struct KeyType {};

class BinderTest : public ::testing::Test {
protected:
    void SetUp() override { ran.clear(); }
    CommandBinder map;
};

// The three To calls reach the resolver three times, although the repeated CountCMD adds no entry.
// The lambda may refer to binding inside its own initialiser because it runs later, from To.
TEST_F(BinderTest, EachCommandTypeIsBoundOnceInOrderAndTheResolverSeesEveryAddition) {
    int resolved = 0;
    Binding binding([&](IBinding& b) {
        ++resolved;
        EXPECT_EQ(&b, &binding);
    });
    binding.Bind(AppCMDKey::RunApp).To<CountCMD>().To<OtherCMD>().To<CountCMD>();
    ASSERT_EQ(binding.Binded().size(), 2u);
    EXPECT_EQ(binding.Binded()[0].type, typeid(CountCMD));
    EXPECT_EQ(binding.Binded()[1].type, typeid(OtherCMD));
    EXPECT_EQ(resolved, 3);
}

// Each entry pairs a key with a flag for having run. Asking twice still leaves one entry, and its
// flag stays false until a run.
TEST_F(BinderTest, SingleRunListsTheKeyOnceNotYetRun) {
    Binding binding;
    binding.Bind(AppCMDKey::RunApp).SingleRun().SingleRun();
    ASSERT_EQ(binding.SingleRunList().size(), 1u);
    EXPECT_TRUE(binding.SingleRunList()[0].first.Is(AppCMDKey::RunApp));
    EXPECT_FALSE(binding.SingleRunList()[0].second);
}

TEST_F(BinderTest, ATypeIsAKeyOfItsOwn) {
    map.Bind<KeyType>()->To<OtherCMD>();
    ASSERT_NE(map.GetBind<KeyType>(), nullptr);
    EXPECT_EQ(map.GetBind(AppCMDKey::RunApp), nullptr);
    map.ExecuteCommand({Pleko::Observer::DispatchKey::OfType<KeyType>(), {}, {}});
    EXPECT_EQ(ran, (std::vector<std::string>{"Other"}));
}

// The handle obtained before UnBind stays usable but its command list is emptied, so code that
// kept it cannot run the old commands. Executing an unbound key does nothing.
TEST_F(BinderTest, UnBindEmptiesAndForgetsTheBinding) {
    auto binding = map.Bind(AppCMDKey::RunApp);
    binding->To<CountCMD>();
    map.UnBind(AppCMDKey::RunApp);
    EXPECT_TRUE(binding->Binded().empty());
    EXPECT_EQ(map.GetBind(AppCMDKey::RunApp), nullptr);
    map.ExecuteCommand({AppCMDKey::RunApp, {}, {}});
    EXPECT_TRUE(ran.empty());
    map.UnBind<KeyType>();  // nothing bound: nothing happens
}

TEST_F(BinderTest, EveryRunMakesNewInstances) {
    // Static because a local class cannot use the automatic variables of the function around it.
    // Two runs give a count of 2, so binding itself creates no instance.
    static int made = 0;
    struct MadeCMD : ICommand {
        MadeCMD() { ++made; }
        void Execute(const ObserverParam&) override {}
    };
    map.Bind(AppCMDKey::UpdateSchoolName)->To<MadeCMD>();
    map.ExecuteCommand({AppCMDKey::UpdateSchoolName, {}, {}});
    map.ExecuteCommand({AppCMDKey::UpdateSchoolName, {}, {}});
    EXPECT_EQ(made, 2);
}

}  // namespace
