/*
 * Keeps the methods in a map of modules, each a map of methods, both keyed by lower-cased names,
 * so that add, hasModule and find match names whatever their letter case.
 */
#include "server/methods/method_catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace vnd::server {

namespace {

// Only the ASCII letters A to Z are lowered; other bytes, accented letters among them, pass
// through unchanged.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

void MethodCatalogue::add(std::string_view module, RemoteMethod method) {
    auto& methods = modules_[lowerCase(module)];
    const std::string key = lowerCase(method.name);
    // emplace keeps an existing entry and reports false, so adding "GetSetor" after "getsetor" to
    // the same module throws.
    if (!methods.emplace(key, std::move(method)).second) {
        throw std::logic_error("método remoto repetido: " + key);
    }
}

bool MethodCatalogue::hasModule(std::string_view module) const {
    return modules_.contains(lowerCase(module));
}

const RemoteMethod* MethodCatalogue::find(std::string_view module, std::string_view method) const {
    const auto m = modules_.find(lowerCase(module));
    if (m == modules_.end()) return nullptr;
    const auto found = m->second.find(lowerCase(method));
    return found == m->second.end() ? nullptr : &found->second;
}

void MethodCatalogue::forEach(
    const std::function<void(std::string_view module, const RemoteMethod&)>& visit) const {
    for (const auto& [module, methods] : modules_) {
        for (const auto& [name, method] : methods) visit(module, method);
    }
}

}  // namespace vnd::server
