/*
 * Checks the module list once, when constructed, then answers lookups by key or role and gives the
 * orders for display and construction. The lookups rely on keys and roles being unique, which the
 * constructor enforces by throwing std::invalid_argument. Returned Module pointers point into
 * modules_, so they must not outlive the registry.
 */
#include "ui/module_registry.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace plumaris::ui {

ModuleRegistry::ModuleRegistry(std::vector<Module> modules) : modules_(std::move(modules)) {
    std::set<std::string> keys;
    std::set<int> places;
    std::set<ShellRole> roles;
    for (const Module& module : modules_) {
        const ModuleInfo& info = module.info;
        if (!keys.insert(info.key).second) {
            throw std::invalid_argument(std::string("module key given twice: ") + info.key);
        }
        if (!places.insert(info.place).second) {
            throw std::invalid_argument(std::string("module place given twice: ") + info.key);
        }
        // Several modules may have the role none; every other role belongs to at most one, so
        // key_of has a single match for it.
        if (info.role != ShellRole::none && !roles.insert(info.role).second) {
            throw std::invalid_argument(std::string("module role given twice: ") + info.key);
        }
        if (module.factory.create_controller && !module.factory.create_view) {
            throw std::invalid_argument(std::string("a module needs a view: ") + info.key);
        }
    }
}

const Module* ModuleRegistry::find(const std::string& key) const {
    auto it = std::find_if(modules_.begin(), modules_.end(),
                           [&key](const Module& module) { return key == module.info.key; });
    return it == modules_.end() ? nullptr : &*it;
}

bool ModuleRegistry::contains(const std::string& key) const {
    const Module* module = find(key);
    return module && module->factory.create_view;
}

std::string ModuleRegistry::key_of(ShellRole role) const {
    for (const Module& module : modules_) {
        if (module.info.role == role) {
            return module.info.key;
        }
    }
    return {};
}

std::vector<const Module*> ModuleRegistry::by_place() const {
    std::vector<const Module*> ordered;
    for (const Module& module : modules_) {
        ordered.push_back(&module);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const Module* a, const Module* b) { return a->info.place < b->info.place; });
    return ordered;
}

// Views come in registration order, controllers in place order, each as soon as its own view and
// the controllers before it are done. With x at place 3, y at 1 and z at 2, registered in that
// order, the steps are view x, view y, controller y, view z, controller z, controller x. A module
// without a controller factory still gets its controller step, which build_modules skips.
std::vector<BuildStep> ModuleRegistry::build_order() const {
    std::vector<const Module*> controllers;
    for (const Module* module : by_place()) {
        if (module->factory.create_view) {
            controllers.push_back(module);
        }
    }
    std::set<std::string> views_built;
    std::vector<BuildStep> steps;
    auto next = controllers.begin();
    for (const Module& module : modules_) {
        if (!module.factory.create_view) {
            continue;
        }
        steps.push_back({module.info.key, false});
        views_built.insert(module.info.key);
        while (next != controllers.end() && views_built.count((*next)->info.key) > 0) {
            steps.push_back({(*next)->info.key, true});
            ++next;
        }
    }
    return steps;
}

}  // namespace plumaris::ui
