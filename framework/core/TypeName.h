#pragma once

#include <string>
#include <typeinfo>

namespace Pleko::Core {

// The full C++ name of a type ("Pleko::Core::GameManager").
std::string DemangledName(const char* mangled);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T).name());
}

}  // namespace Pleko::Core
