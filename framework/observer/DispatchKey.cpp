/*
 * Builds readable text for a key: the type name, plus the number in parentheses for enum values.
 */
#include "framework/observer/DispatchKey.h"

#include "framework/core/TypeName.h"

namespace Pleko::Observer {

std::string DispatchKey::ToString() const {
    std::string type = Core::DemangledName(_type.name());
    return _isTypeKey ? type : type + "(" + std::to_string(_value) + ")";
}

}  // namespace Pleko::Observer
