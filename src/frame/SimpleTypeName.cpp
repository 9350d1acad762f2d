/*
 * Turns a type_info into a short class name for the log by demangling it and cutting the leading
 * namespaces.
 */
#include "frame/SimpleTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quorlin::AppSDK::Core {

std::string SimpleTypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Only the outermost name loses its namespaces; "::" inside template arguments stays.
    size_t templateStart = full.find('<');
    // For "a::Box<b::C>" head is "a::Box", so the result is "Box<b::C>"; without a '<' head is the
    // whole name.
    std::string head = full.substr(0, templateStart);
    size_t lastScope = head.rfind("::");
    if (lastScope == std::string::npos) return full;
    return full.substr(lastScope + 2);
}

}  // namespace Quorlin::AppSDK::Core
