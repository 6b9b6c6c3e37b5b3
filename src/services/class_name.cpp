#include "services/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {
std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // "qv::Scene", "(anonymous namespace)::BoardWindow": the last part is the class.
    std::size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
}  // namespace

std::string className(const std::type_info& type) {
    // Journeys ask for the class of every node they look at, so each type is demangled once.
    static std::mutex mutex;
    static auto* known = new std::unordered_map<const std::type_info*, std::string>();  // never destroyed
    std::lock_guard lock(mutex);
    auto found = known->find(&type);
    if (found == known->end()) found = known->emplace(&type, demangle(type.name())).first;
    return found->second;
}
