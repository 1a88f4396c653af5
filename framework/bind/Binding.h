#pragma once

#include "framework/bind/IBinding.h"

namespace Pleko::Bind {

class Binding : public IBinding {
public:
    using Resolver = std::function<void(IBinding&)>;

    Binding() = default;
    explicit Binding(Resolver resolver) : _resolver(std::move(resolver)) {}

    using IBinding::Bind;
    using IBinding::To;
    IBinding& Bind(const KeyType& obj) override;
    // Adds a command type (each type once) and runs the resolver with this binding.
    IBinding& To(const CommandType& obj) override;
    // Marks the key's commands to run on the first dispatch only.
    IBinding& SingleRun() override;
    const std::vector<CommandType>& Binded() const override { return _binded; }
    SingleRunTable& SingleRunList() override { return _singleRunList; }
    const std::optional<KeyType>& Key() const override { return _key; }

    void Clear() { _binded.clear(); }

private:
    std::optional<KeyType> _key;
    std::vector<CommandType> _binded;
    SingleRunTable _singleRunList;
    Resolver _resolver;
};

}  // namespace Pleko::Bind
