#pragma once
// The remote data modules and their methods, found by name without regard to letter case.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/methods/remote_method.h"

namespace vnd::server {

class MethodCatalogue {
public:
    // Adds a method; a second method of the same name in the same module is a programming
    // error (std::logic_error).
    void add(std::string_view module, RemoteMethod method);
    bool hasModule(std::string_view module) const;
    // The method, or null when the module or the method is unknown.
    const RemoteMethod* find(std::string_view module, std::string_view method) const;
    // Calls `visit(module, method)` for every method, modules and methods in name order (lower
    // case), so that tests can hold every method against its documents.
    void forEach(
        const std::function<void(std::string_view module, const RemoteMethod&)>& visit) const;

private:
    std::map<std::string, std::map<std::string, RemoteMethod>> modules_;  // lower-case keys
};

// Every module and method this server offers.
const MethodCatalogue& remoteMethods();

}  // namespace vnd::server
