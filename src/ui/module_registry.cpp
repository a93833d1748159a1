#include "ui/module_registry.h"

#include <stdexcept>

namespace plumaris::ui {

const ModuleInfo* find_module_info(const std::string& key) {
    for (const auto& info : module_catalogue()) {
        if (key == info.key) {
            return &info;
        }
    }
    return nullptr;
}

const std::vector<BuildStep>& module_build_order() {
    static const std::vector<BuildStep> order{
        {"geral", false},    {"geral", true},         {"dashboard", false},   {"dashboard", true},
        {"birds", false},    {"birds", true},         {"pairs", false},       {"pairs", true},
        {"births", false},   {"births", true},        {"expenses", false},    {"expenses", true},
        {"settings", false}, {"reproduction", false}, {"reproduction", true}, {"settings", true},
    };
    return order;
}

void ModuleRegistry::add(const std::string& key, ModuleFactory factory) {
    if (!find_module_info(key)) {
        throw std::invalid_argument("unknown module key: " + key);
    }
    if (!factory.create_view) {
        throw std::invalid_argument("a module needs a view: " + key);
    }
    factories_[key] = std::move(factory);
}

const ModuleFactory* ModuleRegistry::find(const std::string& key) const {
    auto it = factories_.find(key);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace plumaris::ui
