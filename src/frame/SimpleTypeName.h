#pragma once
// The simple (unqualified) C++ class name of a type, as the singleton lines of the log print it:
// "Quorlin::Casual::SDK::GameManager" gives "GameManager".
#include <string>
#include <typeinfo>

namespace Quorlin::AppSDK::Core {

// Demangles and strips the namespaces (but keeps template arguments) of a type_info name.
std::string SimpleTypeNameOf(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeNameOf(typeid(T));
    return name;
}

}  // namespace Quorlin::AppSDK::Core
